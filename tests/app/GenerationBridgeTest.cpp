// The window's side of a run: rows arrive converted, with the family name
// they were generated with, in order, and a drain hands them over in bounded
// batches so that the window thread gets back to its events in between.

#include "app/ui/generation/GenerationBridge.h"
#include "generation/InputLimits.h"
#include "text/Gbk.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace quelmo;

namespace {

NameCandidate candidate(size_t number)
{
    NameCandidate row;
    row.cells[NameCandidate::Number] = std::to_string(number);
    row.cells[NameCandidate::FullName] = gbk("欧阳") + std::to_string(number);
    row.cells[NameCandidate::Score] = "90";
    row.familyName = gbk("欧阳");
    return row;
}

} // namespace

class GenerationBridgeTest : public QObject {
    Q_OBJECT
private slots:
    void rowsComeInBoundedBatchesInOrder()
    {
        GenerationBridge bridge;
        bridge.beginRun();
        constexpr size_t total = 10000;
        // Written by a worker, as a run does.
        std::thread worker([&] {
            for (size_t i = 1; i <= total; ++i)
                bridge.nameRowWritten(i - 1, candidate(i));
        });
        worker.join();
        QCOMPARE(bridge.pendingCount(), total);

        QList<ResultRow> received;
        QList<qsizetype> batches;
        connect(&bridge, &GenerationBridge::nameRowsWritten, this, [&](const QList<ResultRow>& rows) {
            batches.append(rows.size());
            received.append(rows);
        });
        // A slice with no time to spare hands over one batch and leaves the
        // rest for later turns of the event loop.
        bridge.drainSlice(0);
        QCOMPARE(batches.size(), 1);
        QVERIFY(batches[0] < qsizetype(total));
        QVERIFY(bridge.pendingCount() > 0);
        QTRY_COMPARE(bridge.pendingCount(), size_t(0));
        QCOMPARE(received.size(), qsizetype(total));
        for (qsizetype i = 0; i < received.size(); ++i) {
            QCOMPARE(received[i].cells[0], QString::number(i + 1));
            QCOMPARE(received[i].familyName, QStringLiteral("欧阳"));
        }
        QCOMPARE(received.last().cells[1], QStringLiteral("欧阳10000"));
    }

    void sortedListKeepsTheFamilyNames()
    {
        GenerationBridge bridge;
        bridge.beginRun();
        QList<ResultRow> replaced;
        connect(&bridge, &GenerationBridge::nameListReplaced, this,
                [&](const QList<ResultRow>& rows) { replaced = rows; });
        bridge.nameListFinished({candidate(2), candidate(1)});
        bridge.drain();
        QCOMPARE(replaced.size(), 2);
        QCOMPARE(replaced[0].cells[1], QStringLiteral("欧阳2"));
        QCOMPARE(replaced[1].familyName, QStringLiteral("欧阳"));
    }

    // The finished list comes in pieces from the worker and reaches the
    // window whole, once; a run discarded half-way reports none of it.
    void finishedListPiecesReachTheWindowWhole()
    {
        std::vector<NameCandidate> list;
        for (size_t i = 1; i <= 10; ++i)
            list.push_back(candidate(i));
        GenerationBridge bridge;
        bridge.beginRun();
        QList<QList<ResultRow>> replaced;
        connect(&bridge, &GenerationBridge::nameListReplaced, this,
                [&](const QList<ResultRow>& rows) { replaced.append(rows); });
        bridge.nameListPiece(list, 0, 4);
        bridge.nameListPiece(list, 4, 8);
        bridge.drain();
        QCOMPARE(replaced.size(), 0);
        bridge.nameListPiece(list, 8, 10);
        bridge.drain();
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0].size(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(replaced[0][i].cells[0], QString::number(i + 1));

        bridge.beginRun();
        bridge.nameListPiece(list, 0, 4);
        bridge.discardRun();
        bridge.beginRun();
        bridge.nameListPiece({candidate(7)}, 0, 1);
        bridge.drain();
        QCOMPARE(replaced.size(), 2);
        QCOMPARE(replaced[1].size(), 1);
        QCOMPARE(replaced[1][0].cells[0], QStringLiteral("7"));
    }

    // Out of memory on the worker: the rows it had not yet handed over are
    // dropped, its other reports kept, and the window hears of it once.
    void outOfMemoryDropsTheQueuedRows()
    {
        GenerationBridge bridge;
        bridge.beginRun();
        QSignalSpy rows(&bridge, &GenerationBridge::nameRowsWritten);
        QSignalSpy events(&bridge, &GenerationBridge::controlEventReached);
        QSignalSpy messages(&bridge, &GenerationBridge::messageRequested);
        QSignalSpy outOfMemory(&bridge, &GenerationBridge::runOutOfMemory);
        bridge.nameRowWritten(0, candidate(1));
        bridge.controlEvent(ControlEvent::FirstRowWritten);
        bridge.nameRowWritten(1, candidate(2));
        bridge.message({outOfMemoryMessage(), gbk("提示"), MessageIcon::Warning});
        bridge.drain();
        QCOMPARE(rows.count(), 0);
        QCOMPARE(events.count(), 1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(outOfMemory.count(), 1);
        QCOMPARE(outOfMemory[0][1].toString(), QStringLiteral("内存不足，已停止生成！"));
    }

    void aDiscardedRunReportsNothing()
    {
        GenerationBridge bridge;
        bridge.beginRun();
        QSignalSpy rows(&bridge, &GenerationBridge::nameRowsWritten);
        bridge.nameRowWritten(0, candidate(1));
        bridge.discardRun();
        bridge.nameRowWritten(1, candidate(2)); // too late: not accepted
        bridge.drain();
        QTest::qWait(20);
        QCOMPARE(rows.count(), 0);
    }
};

QTEST_MAIN(GenerationBridgeTest)
#include "GenerationBridgeTest.moc"

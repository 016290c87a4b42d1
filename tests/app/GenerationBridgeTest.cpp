// The window's side of a run: rows arrive converted, with the family name
// they were generated with, in order, and a drain hands them over in bounded
// batches so that the window thread gets back to its events in between.

#include "app/ui/GenerationBridge.h"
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

#pragma once

#include "app/ui/generation/ResultListModel.h"
#include "generation/GenerationOutput.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <mutex>
#include <variant>

namespace quelmo {

// The window's side of a generation run. The worker calls the
// GenerationOutput functions; each call only appends the data to a queue and,
// when the queue was empty, posts one drain to the window thread. The worker
// therefore never waits for the window thread, which may itself be waiting in
// pause() or stopNow() for the worker's call to return.
//
// Rows are converted to QString on the worker, before they are queued: the
// window thread only hands them on. It drains the queue in order, in slices
// of a few milliseconds (a slice that runs out of time posts the next one,
// so timers and painting come in between), and reports what it finds through
// the signals below. Consecutive rows are handed over as one batch, so a
// list of 100,000 rows does not cost 100,000 view updates.
//
// Every item carries the number of the run that made it. beginRun() starts a
// new number; discardRun() (after the run was stopped) drops everything still
// queued, and a drain reports nothing of an older run.
//
// Out of memory: the run's own message (GenerationRun catches the failure on
// the worker) drops what the run still had queued and is reported as
// runOutOfMemory; a report that fails on the window thread drops nothing by
// itself and is reported the same way. Either way the window stops the run
// and frees what it holds.
class GenerationBridge : public QObject, public GenerationOutput {
    Q_OBJECT
public:
    explicit GenerationBridge(QObject* parent = nullptr);
    ~GenerationBridge() override;

    // Window thread, before the run's worker starts: items from now on belong
    // to the new run.
    void beginRun();
    // Window thread, once the run is stopped and can write nothing more:
    // nothing it queued is reported.
    void discardRun();
    // Window thread: reports everything queued so far now (the pause button
    // uses it so that the list shows every row written before the halt).
    void drain();
    // Window thread: reports queued items for about sliceMs, then posts the
    // rest to a later turn of the event loop.
    void drainSlice(int sliceMs);
    // Items queued and not yet reported (for tests and diagnostics).
    size_t pendingCount() const;

    // GenerationOutput, called by the worker.
    void nameRowWritten(size_t index, const NameCandidate& row) override;
    void nameListFinished(const std::vector<NameCandidate>& rows) override;
    void nameListPiece(const std::vector<NameCandidate>& rows, size_t begin, size_t end) override;
    void englishRowWritten(const EnglishNameRow& row) override;
    void classicTextWritten(const std::string& gbkText) override;
    void controlEvent(ControlEvent event) override;
    void message(const GenerationMessage& message) override;
    void runFinished() override;

    static QStringList nameCells(const NameCandidate& row);
    static ResultRow nameRow(const NameCandidate& row);
    static QStringList englishCells(const EnglishNameRow& row);

signals:
    // Rows of the mode's list, in written order, appended at the end.
    void nameRowsWritten(const QList<quelmo::ResultRow>& rows);
    // The sorted, renumbered list that replaces the rows written before.
    void nameListReplaced(const QList<quelmo::ResultRow>& rows);
    void englishRowsWritten(const QList<QStringList>& rows);
    void classicTextReady(const QString& text);
    void controlEventReached(quelmo::ControlEvent event);
    void messageRequested(quelmo::MessageIcon icon, const QString& title, const QString& text);
    // The run ran out of memory (on the worker or in a report here); text
    // is what to tell the user.
    void runOutOfMemory(const QString& title, const QString& text);
    void runEnded();

private:
    struct NameRowItem {
        ResultRow row;
    };
    struct NameListItem {
        QList<ResultRow> rows;
    };
    struct EnglishRowItem {
        QStringList cells;
    };
    struct ClassicTextItem {
        std::string text;
    };
    struct EventItem {
        ControlEvent event;
    };
    struct MessageItem {
        GenerationMessage message;
    };
    struct FinishedItem {};
    using Payload = std::variant<NameRowItem, NameListItem, EnglishRowItem, ClassicTextItem, EventItem, MessageItem,
                                 FinishedItem>;
    struct Item {
        std::uint64_t run;
        Payload payload;
    };

    void push(Payload payload);
    // Takes the next item, or the run of consecutive rows of one kind at the
    // front of the queue (at most maxBatch); false when nothing of the
    // current run is left.
    bool takeNext(Item& first, QList<ResultRow>& rows, QList<QStringList>& englishRows);
    void report(const Item& item, const QList<ResultRow>& rows, const QList<QStringList>& englishRows);
    void postDrain();

    mutable std::mutex mutex_;
    std::deque<Item> queue_;
    // The finished list as its pieces come in; the worker's alone while a
    // run is going, the window thread's once it has ended.
    QList<ResultRow> finishing_;
    std::uint64_t run_ = 0;      // the current run's number
    bool accepting_ = false;     // false after discardRun until beginRun
};

} // namespace quelmo

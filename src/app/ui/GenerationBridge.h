#pragma once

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
// The window thread drains the queue in order and reports what it finds
// through the signals below, converted to QString. Consecutive rows are
// handed over as one batch, so a list of 100,000 rows does not cost 100,000
// view updates.
//
// Every item carries the number of the run that made it. beginRun() starts a
// new number; discardRun() (after the run was stopped) drops everything still
// queued, and a drain reports nothing of an older run.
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
    // Items queued and not yet reported (for tests and diagnostics).
    size_t pendingCount() const;

    // GenerationOutput, called by the worker.
    void nameRowWritten(size_t index, const NameCandidate& row) override;
    void nameListFinished(const std::vector<NameCandidate>& rows) override;
    void englishRowWritten(const EnglishNameRow& row) override;
    void classicTextWritten(const std::string& gbkText) override;
    void controlEvent(ControlEvent event) override;
    void message(const GenerationMessage& message) override;
    void runFinished() override;

    static QStringList nameCells(const NameCandidate& row);
    static QStringList englishCells(const EnglishNameRow& row);

signals:
    // Rows of the mode's list, in written order, appended at the end.
    void nameRowsWritten(const QList<QStringList>& rows);
    // The sorted, renumbered list that replaces the rows written before.
    void nameListReplaced(const QList<QStringList>& rows);
    void englishRowsWritten(const QList<QStringList>& rows);
    void classicTextReady(const QString& text);
    void controlEventReached(quelmo::ControlEvent event);
    void messageRequested(quelmo::MessageIcon icon, const QString& title, const QString& text);
    void runEnded();

private:
    struct NameRowItem {
        NameCandidate row;
    };
    struct NameListItem {
        std::vector<NameCandidate> rows;
    };
    struct EnglishRowItem {
        EnglishNameRow row;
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
    // front of the queue; false when nothing of the current run is left.
    bool takeNext(Item& first, QList<QStringList>& rows);
    void report(const Item& item, QList<QStringList>& rows);

    mutable std::mutex mutex_;
    std::deque<Item> queue_;
    std::uint64_t run_ = 0;      // the current run's number
    bool accepting_ = false;     // false after discardRun until beginRun
};

} // namespace quelmo

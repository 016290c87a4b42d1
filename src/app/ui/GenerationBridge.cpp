#include "app/ui/GenerationBridge.h"

#include "app/ui/QtGbk.h"

#include <QMetaObject>

namespace quelmo {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

GenerationBridge::GenerationBridge(QObject* parent) : QObject(parent) {}

GenerationBridge::~GenerationBridge() = default;

QStringList GenerationBridge::nameCells(const NameCandidate& row)
{
    QStringList cells;
    cells.reserve(int(row.cells.size()));
    for (const std::string& cell : row.cells)
        cells.append(fromGbk(cell));
    return cells;
}

QStringList GenerationBridge::englishCells(const EnglishNameRow& row)
{
    return {QString::number(row.number), fromGbk(row.name), fromGbk(row.cnword), fromGbk(row.mean)};
}

void GenerationBridge::beginRun()
{
    std::lock_guard lock(mutex_);
    ++run_;
    accepting_ = true;
}

void GenerationBridge::discardRun()
{
    std::lock_guard lock(mutex_);
    ++run_;
    accepting_ = false;
    queue_.clear();
}

size_t GenerationBridge::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void GenerationBridge::push(Payload payload)
{
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        if (!accepting_)
            return;
        post = queue_.empty();
        queue_.push_back({run_, std::move(payload)});
    }
    // One drain per batch: while the queue holds items a drain is either
    // posted already or running, and it empties the queue before it returns.
    if (post)
        QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void GenerationBridge::nameRowWritten(size_t, const NameCandidate& row)
{
    push(NameRowItem{row});
}

void GenerationBridge::nameListFinished(const std::vector<NameCandidate>& rows)
{
    push(NameListItem{rows});
}

void GenerationBridge::englishRowWritten(const EnglishNameRow& row)
{
    push(EnglishRowItem{row});
}

void GenerationBridge::classicTextWritten(const std::string& gbkText)
{
    push(ClassicTextItem{gbkText});
}

void GenerationBridge::controlEvent(ControlEvent event)
{
    push(EventItem{event});
}

void GenerationBridge::message(const GenerationMessage& message)
{
    push(MessageItem{message});
}

void GenerationBridge::runFinished()
{
    push(FinishedItem{});
}

bool GenerationBridge::takeNext(Item& first, QList<QStringList>& rows)
{
    std::vector<Item> batch;
    {
        std::lock_guard lock(mutex_);
        // Items of a run that was discarded are dropped on the way.
        while (!queue_.empty() && queue_.front().run != run_)
            queue_.pop_front();
        if (queue_.empty())
            return false;
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
        const size_t kind = batch.front().payload.index();
        const bool isRow = std::holds_alternative<NameRowItem>(batch.front().payload)
            || std::holds_alternative<EnglishRowItem>(batch.front().payload);
        while (isRow && !queue_.empty() && queue_.front().payload.index() == kind && queue_.front().run == run_) {
            batch.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
    }
    // The text conversion runs outside the lock: the worker goes on queueing.
    rows.clear();
    for (const Item& item : batch) {
        if (const auto* name = std::get_if<NameRowItem>(&item.payload))
            rows.append(nameCells(name->row));
        else if (const auto* english = std::get_if<EnglishRowItem>(&item.payload))
            rows.append(englishCells(english->row));
    }
    first = std::move(batch.front());
    return true;
}

void GenerationBridge::drain()
{
    Item item{0, FinishedItem{}};
    QList<QStringList> rows;
    // One item (or one batch of rows) at a time: a message box shown from a
    // report runs a nested event loop, and a drain started there carries on
    // from the front of the same queue, so the order is kept.
    while (takeNext(item, rows))
        report(item, rows);
}

void GenerationBridge::report(const Item& item, QList<QStringList>& rows)
{
    std::visit(Overloaded{
                   [&](const NameRowItem&) { emit nameRowsWritten(rows); },
                   [&](const NameListItem& list) {
                       QList<QStringList> all;
                       all.reserve(qsizetype(list.rows.size()));
                       for (const NameCandidate& row : list.rows)
                           all.append(nameCells(row));
                       emit nameListReplaced(all);
                   },
                   [&](const EnglishRowItem&) { emit englishRowsWritten(rows); },
                   [&](const ClassicTextItem& text) { emit classicTextReady(fromGbk(text.text)); },
                   [&](const EventItem& event) { emit controlEventReached(event.event); },
                   [&](const MessageItem& m) {
                       emit messageRequested(m.message.icon, fromGbk(m.message.title), fromGbk(m.message.text));
                   },
                   [&](const FinishedItem&) { emit runEnded(); },
               },
               item.payload);
}

} // namespace quelmo

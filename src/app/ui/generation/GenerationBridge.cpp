#include "app/ui/generation/GenerationBridge.h"

#include "app/ui/common/QtGbk.h"
#include "generation/InputLimits.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace quelmo {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Rows handed over in one signal: a bound on the work of one report.
constexpr int maxBatch = 4000;
// The window thread's time per posted drain before it lets events in.
constexpr int drainSliceMs = 8;

// Frees converted rows on a thread of their own: freeing 100,000 rows of
// eight texts takes the window thread most of a tenth of a second, which a
// stop or a close must not wait for. Where no thread can be made (out of
// memory), here.
template <class T>
void freeElsewhere(T&& big)
{
    try {
        std::thread([dropped = std::move(big)]() mutable { dropped = {}; }).detach();
    } catch (const std::system_error&) {
    }
}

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

ResultRow GenerationBridge::nameRow(const NameCandidate& row)
{
    return {nameCells(row), fromGbk(row.familyName)};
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
    std::deque<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        ++run_;
        accepting_ = false;
        dropped.swap(queue_);
    }
    // The run has ended: its half-converted list is ours now.
    freeElsewhere(std::move(dropped));
    freeElsewhere(std::exchange(finishing_, {}));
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
        postDrain();
}

void GenerationBridge::postDrain()
{
    QMetaObject::invokeMethod(this, [this] { drainSlice(drainSliceMs); }, Qt::QueuedConnection);
}

void GenerationBridge::nameRowWritten(size_t, const NameCandidate& row)
{
    // Converted here, on the worker: the window thread only appends.
    push(NameRowItem{nameRow(row)});
}

void GenerationBridge::nameListFinished(const std::vector<NameCandidate>& rows)
{
    nameListPiece(rows, 0, rows.size());
}

void GenerationBridge::nameListPiece(const std::vector<NameCandidate>& rows, size_t begin, size_t end)
{
    // Converted here, on the worker, a piece per call (a stop waits for one
    // piece at most); the window gets the whole list with the last piece.
    if (begin == 0) {
        // Reserved on an empty list: where the room cannot be had, the list
        // stays empty and the appends below report the failure.
        finishing_ = {};
        finishing_.reserve(qsizetype(rows.size()));
    }
    for (size_t i = begin; i < end; ++i)
        finishing_.append(nameRow(rows[i]));
    if (end == rows.size())
        push(NameListItem{std::exchange(finishing_, {})});
}

void GenerationBridge::englishRowWritten(const EnglishNameRow& row)
{
    push(EnglishRowItem{englishCells(row)});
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
    if (message.text == outOfMemoryMessage()) {
        // The rows the run has not yet handed to the window go first, so
        // that there is memory to take the message with (erased in place:
        // nothing here may allocate); the window frees the ones it holds
        // when the message reaches it.
        finishing_ = {};
        std::lock_guard lock(mutex_);
        std::erase_if(queue_, [](const Item& item) {
            return std::holds_alternative<NameRowItem>(item.payload)
                || std::holds_alternative<NameListItem>(item.payload)
                || std::holds_alternative<EnglishRowItem>(item.payload);
        });
    }
    push(MessageItem{message});
}

void GenerationBridge::runFinished()
{
    push(FinishedItem{});
}

bool GenerationBridge::takeNext(Item& first, QList<ResultRow>& rows, QList<QStringList>& englishRows)
{
    rows.clear();
    englishRows.clear();
    std::lock_guard lock(mutex_);
    // Items of a run that was discarded are dropped on the way.
    while (!queue_.empty() && queue_.front().run != run_)
        queue_.pop_front();
    if (queue_.empty())
        return false;
    first = std::move(queue_.front());
    queue_.pop_front();
    // The rows of one kind that follow the first, up to a batch.
    auto gather = [this](auto* item, auto& into, auto member) {
        using ItemType = std::remove_pointer_t<decltype(item)>;
        into.append(std::move(item->*member));
        while (into.size() < maxBatch && !queue_.empty() && queue_.front().run == run_) {
            auto* next = std::get_if<ItemType>(&queue_.front().payload);
            if (!next)
                break;
            into.append(std::move(next->*member));
            queue_.pop_front();
        }
    };
    if (auto* name = std::get_if<NameRowItem>(&first.payload))
        gather(name, rows, &NameRowItem::row);
    else if (auto* english = std::get_if<EnglishRowItem>(&first.payload))
        gather(english, englishRows, &EnglishRowItem::cells);
    return true;
}

void GenerationBridge::drain()
{
    // A slice without an end: everything queued, one item (or one batch of
    // rows) at a time. A message box shown from a report runs a nested event
    // loop, and a drain started there carries on from the front of the same
    // queue, so the order is kept.
    drainSlice(std::numeric_limits<int>::max());
}

void GenerationBridge::drainSlice(int sliceMs)
{
    QElapsedTimer clock;
    clock.start();
    Item item{0, FinishedItem{}};
    QList<ResultRow> rows;
    QList<QStringList> englishRows;
    bool outOfMemory = false;
    for (;;) {
        // Gathering a batch and reporting it both need memory.
        try {
            if (!takeNext(item, rows, englishRows))
                break;
            report(item, rows, englishRows);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            break;
        }
        if (clock.elapsed() >= sliceMs) {
            // The rest waits for a later turn; while the queue holds items
            // the worker posts nothing, so this post keeps the drain going.
            std::unique_lock lock(mutex_);
            const bool more = !queue_.empty();
            lock.unlock();
            if (more)
                postDrain();
            return;
        }
    }
    if (outOfMemory) {
        // Something the window does with a report could not get memory:
        // what the report held goes at once, and the window stops the run
        // and frees the rest (the queue with it).
        item = Item{0, FinishedItem{}};
        rows = {};
        englishRows = {};
        emit runOutOfMemory(QStringLiteral("提示"), fromGbk(outOfMemoryMessage()));
    }
}

void GenerationBridge::report(const Item& item, const QList<ResultRow>& rows, const QList<QStringList>& englishRows)
{
    std::visit(Overloaded{
                   [&](const NameRowItem&) { emit nameRowsWritten(rows); },
                   [&](const NameListItem& list) { emit nameListReplaced(list.rows); },
                   [&](const EnglishRowItem&) { emit englishRowsWritten(englishRows); },
                   [&](const ClassicTextItem& text) { emit classicTextReady(fromGbk(text.text)); },
                   [&](const EventItem& event) { emit controlEventReached(event.event); },
                   [&](const MessageItem& m) {
                       if (m.message.text == outOfMemoryMessage())
                           emit runOutOfMemory(fromGbk(m.message.title), fromGbk(m.message.text));
                       else
                           emit messageRequested(m.message.icon, fromGbk(m.message.title), fromGbk(m.message.text));
                   },
                   [&](const FinishedItem&) { emit runEnded(); },
               },
               item.payload);
}

} // namespace quelmo

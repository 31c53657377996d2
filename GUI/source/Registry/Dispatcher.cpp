#include "Registry/DispatchEntry.h"
#include "Registry/Dispatcher.h"
#include "Registry/ObjectReferences.h"
#include "Registry/Snapshot.h"
#include "Registry/ThreadingMode.h"
#include "Registry/UpdatePacket.h"
#include "Registry/UpdateQueue.h"
#include "Support/DeferredInvalidation.h"
#include "Support/PendingRecords.h"
#include "Support/SharedGridStep.h"
#include "Support/WindowClass.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>
#include <atomic>
#include <optional>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const UINT g_dispatcherSyncMessage = ::RegisterWindowMessage(_T("Ostrel.Grid.Dispatcher.SyncMessage"));

namespace {

const TCHAR kWindowClass[] = _T("Ostrel.Grid.Dispatcher");

// The first message parameter.
enum : WPARAM
{
    kUpdate = 0,   // drain the queue; the second parameter is 0, or the token of a slice's own continuation
    kDelete = 1,   // the second parameter is a pending CDeleteRecord
    kCall = 2      // the second parameter is a pending CCallRecord
};

const UINT_PTR kContinueTimer = 1;
// A slice of draining: short enough for input to be answered promptly between slices.
const unsigned long long kSliceMicroseconds = 8000;
// Reading the clock costs about as much as applying an update.
const unsigned kEntriesPerClockReading = 16;
// The shown rows' entries go first about once a frame: often enough for a shown cell to be well within
// a tenth of a second of its object, seldom enough for the other entries to keep their share of the
// slices (a shown object reported again meanwhile is applied once).
const unsigned long long kShownTurnMicroseconds = 15000;
// The candidates of the direct-access mode that a shown entries' turn reads at most (see ComesIntoView).
const size_t kCandidatesPerTurn = 128;
// While updates keep coming, a waiting repaint gets its turn at least this often: about 30 frames a
// second, less the time a frame takes to paint.
const ULONGLONG kRepaintAtLeastEveryMs = 25;
// The host's turn (see DrainAndContinue): once this long has passed since the host's message loop last
// had its turn, with slices and the paint passes between them, the next slice comes by a timer that
// nothing brings forward, so that the loop's timers fire and it finds its queue empty about every
// 50 ms, however far the reports run ahead of the grid.
const unsigned long long kBeforeHostsTurnMicroseconds = 50000;
// The length of a turn: the loop has had one when the thread spent this long (the shortest timer)
// outside the slices and the grids' paint passes.
const unsigned long long kHostsTurnMicroseconds = USER_TIMER_MINIMUM * 1000;
// The loop has had one too when a report asked for a drain this long after a slice had emptied the
// queue: meanwhile no wake-up of ours waited.
const unsigned long long kQuietMicroseconds = 1000;

unsigned long long Microseconds()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<unsigned long long>(now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency);
}

// The system's tick, the slices' coarse clock: it moves every few milliseconds and is read from memory,
// where the performance counter costs about as much as applying an update.
unsigned long long Ticks()
{
    return ::GetTickCount64();
}

// A deletion carried to the window's thread; it lives on the deleting thread's stack while that
// thread waits.
class CDeleteRecord : public CPendingRecord
{
public:
    explicit CDeleteRecord(const Common::CDataObject* deleted) : object(deleted) {}
    const Common::CDataObject* const object;
    bool carried = false;   // the window's thread took it up
};

// A call carried to the window's thread; it lives on the calling thread's stack while that thread
// waits.
class CCallRecord : public CPendingRecord
{
public:
    CCallRecord(CDispatcher::ThreadCall call, void* callArgument) : run(call), argument(callArgument) {}
    const CDispatcher::ThreadCall run;
    void* const argument;
    bool ran = false;
};

// The innermost row reading of the thread (CDispatcher::CRowReading).
thread_local CDispatcher::CRowReading* t_rowReading = nullptr;

}  // namespace

class CDispatcher::CState final : public CUpdateQueue<CDispatchEntry>::IOwner
{
public:
    CState()
        : queue(*this, &Microseconds, kSliceMicroseconds, kEntriesPerClockReading, kShownTurnMicroseconds, &Ticks,
                kCandidatesPerTurn)
    {
    }

    // Any thread. The wake-up is posted; when the window's posted-message queue is full, it goes as
    // a sent notice (which has no such limit), or, on the window's own thread, as a timer. A window
    // found gone ends the dispatcher.
    bool RequestDrain() override
    {
        const HWND target = window;
        if (target == NULL)
            return false;
        requestedAt.store(Microseconds(), std::memory_order_relaxed);
        if (::PostMessage(target, g_dispatcherSyncMessage, kUpdate, 0))
            return true;
        const bool requested = ::GetCurrentThreadId() == threadId
                                   ? ::SetTimer(target, kContinueTimer, USER_TIMER_MINIMUM, NULL) != 0
                                   : ::SendNotifyMessage(target, g_dispatcherSyncMessage, kUpdate, 0) != FALSE;
        if (!requested && !::IsWindow(target))
            End(target);
        return requested;
    }

    // The window's thread. The entry's updates are planned, every one, before the first is applied: a
    // handler of one of them that makes this thread apply anything finds the rest planned, and applies
    // them first (Registry/RowSteps.h). A call's exception ends with its entry.
    void Apply(CDispatchEntry& entry) override
    {
        if (entry.IsCall()) {
            try {
                entry.RunCall();
            } catch (CException* e) {
                e->Delete();
            } catch (...) {
            }
            return;
        }
        CObjectReferences& registry = CObjectReferences::Instance();
        const CObjectReferences::CApplying applying;
        if (entry.CountUpdates() == 1) {
            entry.ForEachUpdate([&registry](UpdatePacket& packet) {
                registry.PlanAndRun(std::move(packet));
                return true;
            });
            return;
        }
        entry.ForEachUpdate([&registry](UpdatePacket& packet) {
            registry.Plan(std::move(packet));
            return true;
        });
        registry.RunPlanned();
    }

    // The window's thread, before it takes a waiting entry (a slice, a call's catch-up): the changes
    // under way are finished first; answers whether new entries may be taken as well. A handler that
    // handles messages inside the notice of an applied step may have the thread apply more, whose
    // notices may nest again: inside steps nested as deep as they may (Registry/RowSteps.h), nothing
    // is applied, neither the steps under way nor new entries, and they wait until the handlers
    // return. So the stack stays bounded whatever the rows of an object and whatever waits.
    static bool FinishUnderWay()
    {
        CObjectReferences::Instance().RunPlanned();
        return CObjectReferences::MayNestSteps();
    }

    // Once, by whoever finds the window gone first.
    void End(HWND gone)
    {
        HWND expected = gone;
        if (!window.compare_exchange_strong(expected, NULL))
            return;
        threadId = 0;
        queue.Close();
    }

    // The window, read by the reporting threads; set once it exists, cleared when it goes.
    std::atomic<HWND> window{NULL};
    std::atomic<DWORD> threadId{0};

    CUpdateQueue<CDispatchEntry> queue;
    // What the next slice waits for, when it comes by the timer.
    enum class Waiting
    {
        Nothing,            // it comes by a posted wake-up, or none is owed
        InputOrPainting,    // the timer, or the end of a paint pass, whichever comes first
        HostsTurn           // the timer alone
    };
    // The window's thread: when a slice last let input and painting go first, and what the next slice
    // waits for.
    ULONGLONG lastYield = 0;
    Waiting waiting = Waiting::Nothing;
    // The window's thread, in microseconds: when the host's message loop last had its turn (0: not
    // yet known), when the last slice or grid paint pass ended, and when a slice last emptied the
    // queue (0 once a wake-up came since).
    unsigned long long hostsTurnAt = 0;
    unsigned long long busyUntil = 0;
    unsigned long long emptiedAt = 0;
    // When a report last asked for a drain (any thread).
    std::atomic<unsigned long long> requestedAt{0};
    // The window's thread: the token of the wake-up that a slice posted for the next (0: none on its
    // way). A report's wake-up posted during a slice serves the handlers of that slice's notices (a
    // slice nested in their loops); while the slice's own continuation is on its way, other wake-ups
    // are passed over, so that the next slice comes behind what was posted meanwhile.
    LPARAM continuation = 0;
    LPARAM lastToken = 0;
    LPARAM NewContinuation()
    {
        if (++lastToken <= 0)
            lastToken = 1;
        return continuation = lastToken;
    }
    void ContinueByTimer(CWnd& window)
    {
        continuation = 0;
        window.SetTimer(kContinueTimer, USER_TIMER_MINIMUM, NULL);
    }

    // The window's thread, as a slice gives the shown entries their turn (about once a frame): a report
    // pushed as a candidate whose object's first sort key now falls into a sorted run near a view goes
    // with the shown entries, and so is applied in this turn. The object is read here, as the rows read
    // it in the direct-access mode; only objects still shown (so subscribed, and deleted only through
    // this thread) are read. A turn reads at most kCandidatesPerTurn of them, the first reported
    // first, and only in the first half of its slice (a host's getter may be slow): under a flood into
    // a long flat list nearly every report is a candidate, and reading them all would cost the thread
    // more than the shown rows gain (measured: a fifth of its time, and the rows on screen later, not
    // sooner).
    bool ComesIntoView(const void* candidate) override
    {
        const auto* object = static_cast<const Common::CDataObject*>(candidate);
        try {
            return CObjectReferences::Instance().HasObject(object) &&
                   sortedViews.Match(*object, Common::FidAll, nullptr, nullptr);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        return false;
    }

    // Under shownLock: the queue marks the objects that any grid shows.
    void MarkShown()
    {
        std::vector<const void*> marked;
        for (const auto& grid : shownByGrid)
            marked.insert(marked.end(), grid.second.begin(), grid.second.end());
        queue.SetShown(marked);
    }

    // The objects each grid with a window shows (sorted), as it last told them. Taken before the
    // queue's lock.
    CShortLock shownLock;
    std::vector<std::pair<const void*, std::vector<const Common::CDataObject*>>> shownByGrid;

    // The sorted runs near the grids' views.
    CSortedViews sortedViews;
};

BEGIN_MESSAGE_MAP(CDispatcher, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(g_dispatcherSyncMessage, &ThisClass::OnSyncMessage)
END_MESSAGE_MAP()

CDispatcher& CDispatcher::Instance()
{
    static CDispatcher dispatcher;
    return dispatcher;
}

CDispatcher::CDispatcher() : m_pState(new CState)
{
    RegisterLibraryWindowClass(kWindowClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, NULL, NULL);
    // A pop-up that is never shown, out of sight, without owner.
    if (CreateEx(0, kWindowClass, NULL, WS_POPUP, CRect(-1000, -1000, -1000, -1000), NULL, 0))
        m_pState->window = m_hWnd;
    CObjectReferences::Instance().SetSink(this);
}

CDispatcher::~CDispatcher()
{
    CObjectReferences& registry = CObjectReferences::Instance();
    registry.UnsubscribeAll();
    registry.SetSink(nullptr);
    const bool ownThread = ::GetCurrentThreadId() == m_pState->threadId;
    End();
    try {
        if (::IsWindow(m_hWnd) && ownThread)
            DestroyWindow();
        else
            Detach();  // another thread's window: it goes with its thread
    } catch (...) {
    }
    delete m_pState;
}

int CDispatcher::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    m_pState->threadId = ::GetCurrentThreadId();
    return 0;
}

// The window goes with its thread, also when that thread ends without destroying it.
void CDispatcher::OnDestroy()
{
    End();
    CWnd::OnDestroy();
}

void CDispatcher::End()
{
    m_pState->End(m_pState->window);
}

DWORD CDispatcher::GetThreadId() const
{
    return m_pState->threadId;
}

size_t CDispatcher::GetQueuedCount()
{
    return m_pState->queue.GetCount();
}

void CDispatcher::Post(long fid, const Common::CDataObject* object)
{
    if (object == nullptr || m_pState->window.load(std::memory_order_relaxed) == NULL)
        return;
    CState& state = *m_pState;
    std::optional<CMemValue> value;   // none taken, not even an empty one (a cleared field)
    std::unique_ptr<CGridItem::Snapshots> snapshot;
    UpdateSequence reading = 0;
    if (Threading::GetMode() == Threading::MemorizedValues && fid != Common::FidNone) {
        // Numbered before the object is read: another thread's report of it may read it and queue
        // what it read meanwhile (see Registry/DispatchEntry.h).
        reading = state.queue.TakeNumber();
        if (fid == Common::FidAll)
            snapshot = TakeSnapshot(*object);
        else
            value = TakeFieldSnapshot(*object, fid);
    }
    // Whether the change can sort the row into a view: the values read here tell; in the direct-access
    // mode, where nothing is read here, the grids' thread reads the key before a slice (a host's setter
    // may report under a lock that its getters take too).
    typedef CUpdateQueue<CDispatchEntry>::Placement Placement;
    Placement placement = Placement::Ordinary;
    if (reading != 0) {
        if (state.sortedViews.Match(*object, fid, value ? &value->value : nullptr, snapshot.get()))
            placement = Placement::Shown;
    } else if (state.sortedViews.Concerns(*object, fid)) {
        placement = Placement::Candidate;
    }
    state.queue.Push(CDispatchEntry(object, fid, std::move(value), std::move(snapshot), reading), placement);
}

bool CDispatcher::PostCall(CallRunner run, const void* receiver, UINT_PTR code, LPARAM record)
{
    ASSERT(run != nullptr);
    if (m_pState->window == NULL)
        return false;
    m_pState->queue.Push(CDispatchEntry(run, receiver, code, record));
    return true;
}

void CDispatcher::SetShownObjects(const void* grid, std::vector<const Common::CDataObject*> objects,
                                  const std::vector<CSortedSpan>& spans)
{
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    CState& state = *m_pState;
    state.sortedViews.Set(grid, spans);
    CShortLock::CHold hold(state.shownLock);
    auto told = std::find_if(state.shownByGrid.begin(), state.shownByGrid.end(),
                             [grid](const auto& entry) { return entry.first == grid; });
    if (told != state.shownByGrid.end())
        told->second = std::move(objects);
    else
        state.shownByGrid.emplace_back(grid, std::move(objects));
    state.MarkShown();
}

void CDispatcher::ForgetShownObjects(const void* grid)
{
    CState& state = *m_pState;
    state.sortedViews.Forget(grid);
    CShortLock::CHold hold(state.shownLock);
    auto told = std::find_if(state.shownByGrid.begin(), state.shownByGrid.end(),
                             [grid](const auto& entry) { return entry.first == grid; });
    if (told == state.shownByGrid.end())
        return;
    state.shownByGrid.erase(told);
    state.MarkShown();
}

unsigned long long CDispatcher::GetLastReportNumber()
{
    return m_pState->queue.GetLastSequence();
}

CDispatcher::CRowReading::CRowReading(const Common::CDataObject* object, unsigned long long lastReportNumber)
    : m_object(object)
    , m_lastReportNumber(lastReportNumber)
    , m_outer(t_rowReading)
{
    t_rowReading = this;
}

CDispatcher::CRowReading::~CRowReading()
{
    ASSERT(t_rowReading == this);
    t_rowReading = m_outer;
}

void CDispatcher::OnUpdate(const std::set<long>& fids, const Common::CDataObject* object)
{
    for (long fid : fids)
        Post(fid, object);
}

void CDispatcher::OnUpdate(long fid, const Common::CDataObject* object)
{
    Post(fid, object);
}

// A window found gone before or during the send ends the dispatcher, and the deletion is carried out
// here.
void CDispatcher::OnDelete(const Common::CDataObject* object)
{
    if (object == nullptr)
        return;
    const HWND window = m_pState->window;
    if (window == NULL || ::GetCurrentThreadId() == m_pState->threadId) {
        Delete(object);
        return;
    }
    CDeleteRecord record(object);
    {
        CPendingRecords::CSent pending(record, this, kDelete);
        ::SendMessage(window, g_dispatcherSyncMessage, kDelete,
                      reinterpret_cast<LPARAM>(static_cast<CPendingRecord*>(&record)));
    }
    if (!record.carried && !::IsWindow(window)) {
        m_pState->End(window);
        Delete(object);
    }
}

bool CDispatcher::RunOnThread(ThreadCall run, void* argument)
{
    const HWND window = m_pState->window;
    if (window != NULL && ::GetCurrentThreadId() == m_pState->threadId) {
        run(argument);
        return true;
    }
    CCallRecord record(run, argument);
    if (window != NULL) {
        CPendingRecords::CSent pending(record, this, kCall);
        ::SendMessage(window, g_dispatcherSyncMessage, kCall,
                      reinterpret_cast<LPARAM>(static_cast<CPendingRecord*>(&record)));
    }
    return record.ran;
}

// A grid's sent call waits for this, so there is no slice. The time counts as the slices' does, so
// that the host's loop still gets its turn when calls and reports keep the thread busy. A handler's nested
// drain goes on with what this one left. Inside the notices of steps nested as deep as they may, the
// call finds the grids as they stand: the steps under way and the entries waiting come after it.
void CDispatcher::ApplyReportsThrough(unsigned long long number)
{
    CState& state = *m_pState;
    if (number == 0 || ::GetCurrentThreadId() != state.threadId)
        return;
    const CSharedGridStep step;
    const CObjectReferences::CApplying applying;
    const unsigned long long start = Microseconds();
    size_t applied = 0;
    {
        DeferredInvalidation::CBatch invalidations;
        if (CState::FinishUnderWay())
            applied = state.queue.DrainThrough(number);
    }
    if (applied == 0)
        return;
    // As a slice: a quiet spell before it was the host's turn, and its time runs towards the next.
    if (start - state.busyUntil >= kHostsTurnMicroseconds || state.hostsTurnAt == 0)
        state.hostsTurnAt = start;
    state.busyUntil = Microseconds();
}

// Without a reading of this thread for the object, the row reads the object as it is from now on.
// What waits for the object is not forgotten here: another thread's reading of it, made earlier, may
// still need it for its row.
unsigned long long CDispatcher::OnNewRow(const Common::CDataObject* object)
{
    for (const CRowReading* reading = t_rowReading; reading != nullptr; reading = reading->m_outer)
        if (reading->m_object == object)
            return reading->m_lastReportNumber;
    return m_pState->queue.GetLastSequence();
}

// The queue keeps one waiting entry per object at most: its index gets room for an entry of every
// object of a grid with a window as the objects are shown, mostly before the reports come, not while a
// flood fills it; and gives the room back as they go. The entries of other objects (rows of grids
// without a window, detached rows, readings) find room as they come.
void CDispatcher::OnWindowedObjects(size_t objects)
{
    m_pState->queue.KeepRoomFor(objects);
}

// Reports queued for the object before now would reach the rows of whatever object is made at its
// address later: they are forgotten first, and its marks go (a later object at the address is not
// shown until a grid says so).
void CDispatcher::Delete(const Common::CDataObject* object)
{
    const CSharedGridStep step;
    {
        CState& state = *m_pState;
        CShortLock::CHold hold(state.shownLock);
        for (auto& grid : state.shownByGrid) {
            auto found = std::lower_bound(grid.second.begin(), grid.second.end(), object);
            if (found != grid.second.end() && *found == object)
                grid.second.erase(found);
        }
        state.queue.Unshow(object);
    }
    m_pState->queue.Forget(object, m_pState->queue.GetLastSequence());
    CObjectReferences::Instance().OnDelete(object);
}

LRESULT CDispatcher::OnSyncMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kUpdate) {
        CState& state = *m_pState;
        if (state.continuation == 0 || lParam == state.continuation) {
            state.continuation = 0;
            DrainAndContinue();
        }
    } else if (wParam == kDelete) {
        CPendingRecords::CClaim claim = CPendingRecords::Instance().Claim(lParam, this, kDelete);
        if (claim) {
            CDeleteRecord& record = *static_cast<CDeleteRecord*>(claim.Get());
            record.carried = true;
            Delete(record.object);
        }
    } else if (wParam == kCall) {
        CPendingRecords::CClaim claim = CPendingRecords::Instance().Claim(lParam, this, kCall);
        if (claim) {
            CCallRecord& record = *static_cast<CCallRecord*>(claim.Get());
            record.run(record.argument);
            record.ran = true;
        }
    }
    return 0;
}

// A timer is retrieved only when no posted message, input or repaint waits, and after the timers that
// expired before it: when it comes, the host's message loop has had its turn.
void CDispatcher::OnTimer(UINT_PTR id)
{
    if (id != kContinueTimer)
        return;
    KillTimer(id);
    m_pState->waiting = CState::Waiting::Nothing;
    m_pState->hostsTurnAt = Microseconds();
    DrainAndContinue();
}

// The timer that waits behind painting fires no sooner than its minimum, often well after the pass has
// ended: under a flood that idle time costs a third of the updates a second. Input that waits keeps
// its turn: the timer stays. So does the host's turn.
void CDispatcher::OnPaintPassEnded()
{
    CState& state = *m_pState;
    if (::GetCurrentThreadId() != state.threadId)
        return;
    state.busyUntil = Microseconds();
    if (state.waiting != CState::Waiting::InputOrPainting)
        return;
    if ((HIWORD(::GetQueueStatus(QS_INPUT)) & QS_INPUT) != 0)
        return;
    state.waiting = CState::Waiting::Nothing;
    KillTimer(kContinueTimer);
    if (!PostMessage(g_dispatcherSyncMessage, kUpdate, state.NewContinuation()))
        state.ContinueByTimer(*this);
}

// Posted messages are retrieved before input and before painting, which come only when no posted
// message waits: a chain of posted wake-ups would starve both. So when input waits, or a repaint has
// waited long enough, the next slice comes by a timer, which is retrieved after them.
//
// Timers, and an empty queue (where a framework's loop does its idle work), come after everything
// else: while wake-ups follow each other they never come, nor while each slice empties the queue and
// the next report posts the next wake-up at once. So once 50 ms have passed since the host's loop
// last had its turn (slices, and the paint passes between them), the next slice waits for the timer
// alone (input and painting that are due still go first, as above): the loop handles what waits, the
// timers that expired before ours, and then finds its queue empty until ours comes. Counting the paint
// passes matters where they take longer than the slices (a large grid, a slow machine): counting the
// slices alone, a turn came only after several of them. The loop has had its turn when our timer
// comes, when the thread spent a timer's length outside the slices and the paint passes (waiting, or
// at the host's own work), or when the queue had emptied and the next report came a while later (no
// wake-up of ours waited meanwhile). The price: a pause of the shortest timer (about 10 ms) about
// every 50 ms while the reports keep the grid busy.
//
// The windows the slice's updates invalidate are told once, when the slice ends (nothing is painted
// meanwhile), rather than once for every changed cell and every moved row.
// The slice is one shared step of the grids (Support/SharedGridStep.h), not each entry: a grid
// destroyed from another thread meanwhile waits for the slice's end.
void CDispatcher::DrainAndContinue()
{
    const CSharedGridStep step;
    CState& state = *m_pState;
    if (state.waiting != CState::Waiting::Nothing)
        return;   // a wake-up that a report posted during a slice: the timer brings the next one
    // From here on a report posts a wake-up again: a handler of this slice's notices that handles
    // messages gets its own slices.
    state.queue.BeginSlice();
    const CObjectReferences::CApplying applying;
    if (!CState::FinishUnderWay()) {
        // Nested too deep: the thread comes back by the timer, and the handlers' loops go on meanwhile.
        state.queue.KeepRequested();
        state.waiting = CState::Waiting::HostsTurn;
        if (!SetTimer(kContinueTimer, USER_TIMER_MINIMUM, NULL))
            state.waiting = CState::Waiting::Nothing;
        return;
    }
    const unsigned long long start = Microseconds();
    if (state.emptiedAt != 0) {
        if (state.requestedAt.load(std::memory_order_relaxed) >= state.emptiedAt + kQuietMicroseconds)
            state.hostsTurnAt = start;
        state.emptiedAt = 0;
    }
    if (start - state.busyUntil >= kHostsTurnMicroseconds || state.hostsTurnAt == 0)
        state.hostsTurnAt = start;
    const ULONGLONG now = ::GetTickCount64();
    if (start - state.hostsTurnAt < kBeforeHostsTurnMicroseconds) {
        bool drained;
        {
            DeferredInvalidation::CBatch invalidations;
            drained = state.queue.Drain();
        }
        state.busyUntil = Microseconds();
        if (drained) {
            state.continuation = 0;
            state.lastYield = now;
            state.emptiedAt = state.busyUntil;
            return;
        }
        if (state.waiting != CState::Waiting::Nothing)
            return;   // a slice nested in this one's handlers has arranged the next
    }
    const DWORD queued = HIWORD(::GetQueueStatus(QS_INPUT | QS_PAINT));
    const bool inputWaits = (queued & QS_INPUT) != 0;
    const bool repaintDue = (queued & QS_PAINT) != 0 && now - state.lastYield >= kRepaintAtLeastEveryMs;
    CState::Waiting reason = CState::Waiting::Nothing;
    if (inputWaits || repaintDue) {
        state.lastYield = now;
        reason = CState::Waiting::InputOrPainting;
    } else if (Microseconds() - state.hostsTurnAt >= kBeforeHostsTurnMicroseconds) {
        reason = CState::Waiting::HostsTurn;
    }
    // The next slice is arranged here: a wake-up that a report posted during this slice is passed
    // over, so that the next slice comes behind what was posted meanwhile.
    state.queue.KeepRequested();
    state.continuation = 0;
    if (reason != CState::Waiting::Nothing) {
        state.waiting = reason;
        if (SetTimer(kContinueTimer, USER_TIMER_MINIMUM, NULL))
            return;
        state.waiting = CState::Waiting::Nothing;
    }
    if (!PostMessage(g_dispatcherSyncMessage, kUpdate, state.NewContinuation()))
        state.ContinueByTimer(*this);
}

}  // namespace Ostrel::GUI

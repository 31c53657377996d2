// The implementation's life: construction, the one-time initialisation on the window's thread, the
// clean-up when the window goes, destruction (the rows and contexts left, without notices, then the
// plug-ins, the drag source and the posted requests never handled); and the steps that may reach any
// grid of their thread (Support/SharedGridStep.h), whose end carries out the destructions they held
// up.
#include "GridImpl.h"
#include "GridEditingHost.h"
#include "GridExchangeHost.h"
#include "GridHeaderHost.h"
#include "GridImplView.h"
#include "GridKeyboardHost.h"
#include "GridLayoutHost.h"
#include "GridMouseHost.h"
#include "GridPaintHost.h"
#include "GridPrintSource.h"
#include "GridRowHost.h"
#include "GridSelectionView.h"
#include "GridSortHost.h"
#include "GridTooltipHost.h"
#include "Layout/WheelScroll.h"
#include "Registry/Dispatcher.h"
#include "Rows/RowChecker.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Support/LiveGrids.h"
#include "Support/SharedGridStep.h"

#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/Preferences.h>

#include <atomic>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

// The clipboard format for other processes is registered here as it comes to the grid.
CGrid::CGridImpl::CGridImpl(CGrid* grid)
    : m_life(grid)
    , m_view(new CGridImplView(*this))
    , m_paintHost(new CGridPaintHost(*this))
    , m_look(*m_paintHost, CPreferences::GetDefaultAppearance())
    , m_paint(*m_paintHost, *m_view, m_look, m_highlight)
    , m_sizes(*m_view, m_paint, m_look)
    , m_layoutHost(new CGridLayoutHost(*this))
    , m_layout(*m_layoutHost, *m_view, ReadWheelScrollLines())
    , m_highlight(*m_paintHost)
    , m_headerHost(new CGridHeaderHost(*this))
    , m_header(*m_headerHost, *m_view, *this)
    , m_tooltipHost(new CGridTooltipHost(*this))
    , m_tooltips(*m_tooltipHost, *m_view)
    , m_exchangeHost(new CGridExchangeHost(*this))
    , m_exchange(*m_exchangeHost, *m_view)
    , m_editingHost(new CGridEditingHost(*this))
    , m_editing(*m_editingHost, *m_view)
    , m_printSource(new CGridPrintSource(*this))
    , m_printing(*m_view, *m_printSource)
{
    ASSERT(grid != nullptr);
    m_rows.fixedContext = new CGridContext(this, FixedContext);
    m_rows.scrollableContext = new CGridContext(this, ScrollableContext);
    m_rows.host.reset(new CGridRowHost(*this));
    m_rows.model.reset(new CRowModel(*m_rows.host, *m_rows.fixedContext, *m_rows.scrollableContext));
    m_rows.rowsLock = m_rows.model->GetRowsLock();
    m_selection.view.reset(new CGridSelectionView(*this));
    m_selection.rows.reset(new CRowSelection(*m_rows.model, *m_selection.view));
    m_notifier.reset(new CGridNotifier(*grid, *m_selection.rows));
    m_sortHost.reset(new CGridSortHost(*this));
    m_sorting.reset(new CSortControl(*m_sortHost, *m_view, *m_rows.model, *m_selection.rows));
    m_mouseHost.reset(new CGridMouseHost(*this));
    m_mouse.reset(new CMouseInput(*m_mouseHost, *m_view, m_layout, m_header, *m_sorting, *m_rows.model,
                                  *m_selection.rows));
    m_keyboardHost.reset(new CGridKeyboardHost(*this));
    m_keyboard.reset(new CKeyboardInput(*m_keyboardHost, *m_view, *m_rows.model, *m_selection.rows));
}

CGrid::CGridImpl::~CGridImpl()
{
    // Deleted on its own thread inside the shared step during which its window went.
    LetHeldStepGo();
    // A paint context made from now on finds no record of this grid: the record asks the components.
    m_life.going = true;
    // Before anything goes: a header notice that another thread is running on this grid (one without
    // a window runs it there) ends first, and none begins afterwards.
    m_header.StopListening();
    {
        // The window, when there was one, took the rows with it; what is left goes without notices.
        // Until then the registry may reach the rows of a grid without a thread under its rows lock.
        CLock rows(m_rows.rowsLock->Get());
        WatchRows(*m_rows.model, *m_selection.rows);
        m_selection.rows->ForgetFocus();
        m_selection.rows.reset();
        m_selection.view.reset();
        m_rows.model.reset();
        m_rows.host.reset();
        delete m_rows.scrollableContext;
        m_rows.scrollableContext = nullptr;
        delete m_rows.fixedContext;
        m_rows.fixedContext = nullptr;
    }
    ReleasePlugins();
    m_exchange.ReleaseDragSource();
    // Posted requests that the window never handled go with the grid.
    CPendingRecords::Instance().DropAll(this);
}

void CGrid::CGridImpl::ReleasePlugins()
{
    m_sorting->ReleaseFilter();
    m_header.ReleasePlugins();
    m_exchange.ReleasePlugins();
    m_tooltips.ReleasePlugins();
    m_keyboard->ReleaseKeyManager();
    m_editing.ReleasePlugin();
}

CGrid* CGrid::CGridImpl::GetGrid() const { return m_life.grid; }

void CGrid::CGridImpl::RecordThread()
{
    CLock rows(m_rows.rowsLock->Get());
    m_life.guiThreadId = ::GetCurrentThreadId();
    m_life.guiThreadBlock = CurrentThreadBlock();
    Rows().BindToThread();
}

HWND CGrid::CGridImpl::GetWindow() const
{
    const HWND window = m_life.grid->GetSafeHwnd();
    return ::IsWindow(window) ? window : NULL;
}

void CGrid::CGridImpl::Initialize()
{
    if (m_life.initialized)
        return;
    m_life.initialized = true;
    RecordThread();
    // Data updates and the grids' own row updates reach rows on the dispatcher's thread only.
    ASSERT(CDispatcher::Instance().GetThreadId() == ::GetCurrentThreadId());
    // A registration that OLE refuses leaves a window without drops; one that throws is not revoked.
    try {
        Register(m_life.grid);
        m_life.registeredAsDropTarget = true;
    } catch (CException* e) {
        e->Delete();
        m_life.registeredAsDropTarget = false;
    }
    m_look.PrepareBackground();
    m_paint.CreateBackBuffer();
    // Tooltip windows the host plugged in before the grid had a window of its own are attached now.
    m_tooltips.OnWindowCreated();
    // The window's first layout: a subclassed control gets no size message that would run it, and
    // rows added before the window existed are placed in view from now on.
    m_layout.RecalcLayout();
}

void CGrid::CGridImpl::OnDestroy()
{
    // A handler inside a shared step destroyed the window (with its parent, say): that step may go on
    // in the grid's code, and a deletion from another thread, which finds the window gone, must wait
    // for its end all the same.
    if (CSharedGridStep::IsRunning())
        HoldStepForSharedStep();
    m_printing.ClosePrintPreviews();
    m_editing.StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    if (m_life.registeredAsDropTarget) {
        try {
            Revoke();
        } catch (CException* e) {
            e->Delete();
        }
    }
    WatchRows(*m_rows.model, *m_selection.rows);
    m_rows.model->DeleteAll(AllContexts);
    for (UINT_PTR timer = HighlightTimer; timer <= RelayoutTimer; ++timer)
        m_life.grid->KillTimer(timer);
    m_highlight.OnWindowDestroyed();
    m_look.OnWindowDestroyed();
    m_paint.OnWindowDestroyed();
    m_mouse->EndColumnOperation();
    m_tooltips.OnWindowDestroyed();
    // Requests posted to this window and not handled yet are never handled now, nor are those of calls
    // that found the window just before: a new window starts without pending relayouts.
    CPendingRecords::Instance().Close(this);
    m_layout.OnWindowDestroyed();
    CDispatcher::Instance().ForgetShownObjects(this);
}

void CGrid::CGridImpl::DestroyWindow()
{
    ASSERT(m_life.steps == 0);
    m_life.grid->DestroyWindow();
}

// The destroying thread waits for the event, or for the end of the grid's thread, whose windows go
// with it; a step of the grid's thread may wait for a message it sends to this one meanwhile. The
// destruction is marked through the window while it exists. Once it is gone (also while the request
// was on its way) the grid's thread may still be inside a step that reaches the grid, a notice's
// handler having destroyed the window with its parent: then the mark goes by way of the dispatcher's
// window, which lives on that thread too. Nothing else of that thread reaches a grid whose window
// went outside every step (its rows went with the window, and so did its requests) unless rows
// entered it there since, and this thread does not wait for it then.
void CGrid::CGridImpl::DestroyFromAnotherThread()
{
    HANDLE waits[2] = {::CreateEvent(NULL, TRUE, FALSE, NULL), ::OpenThread(SYNCHRONIZE, FALSE, m_life.guiThreadId)};
    m_life.destroyedEvent = waits[0];
    bool marked = Ask(TSDestroyWindow, false, &CGridImpl::MarkDestroyed);
    if (!marked && (m_life.steps.load(std::memory_order_acquire) > 0 ||
                    m_life.rowsAfterWindow.load(std::memory_order_acquire))) {
        CDispatcher& dispatcher = CDispatcher::Instance();
        if (dispatcher.GetThreadId() == m_life.guiThreadId)
            marked = dispatcher.RunOnThread(&CGridImpl::MarkDestroyedInStep, this);
    }
    if (marked && waits[0] != NULL && waits[1] != NULL) {
        for (;;) {
            const DWORD woke = ::MsgWaitForMultipleObjects(2, waits, FALSE, INFINITE, QS_SENDMESSAGE);
            if (woke != WAIT_OBJECT_0 + 2)
                break;
            MSG message;
            ::PeekMessage(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    for (HANDLE handle : waits)
        if (handle != NULL)
            ::CloseHandle(handle);
}

// On the grid's thread, without a window: a step of its own marks the destruction, so that its end
// (or that of the steps it is nested in) carries it out.
void CGrid::CGridImpl::MarkDestroyedInStep(void* grid)
{
    CGridImpl& impl = *static_cast<CGridImpl*>(grid);
    const CStep step(impl);
    impl.MarkDestroyed();
}

namespace {

// The grids of the calling thread whose destruction is marked and not yet carried out.
thread_local CGrid::CGridImpl* t_pendingDestructions = nullptr;
// The grids of the calling thread whose windows went during the shared step under way.
thread_local CGrid::CGridImpl* t_heldForSharedStep = nullptr;
// The calling thread's timer that carries out the destructions left behind by entry points, 0 while
// none is set.
thread_local UINT_PTR t_destructionTimer = 0;

void CALLBACK OnDestructionTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(NULL, timer);
    if (t_destructionTimer == timer)
        t_destructionTimer = 0;
    CGrid::CGridImpl::FinishPendingDestructions();
}

}  // namespace

void CGrid::CGridImpl::LeaveThreadList(CGridImpl*& list, CGridImpl* CGridLifeState::*next)
{
    for (CGridImpl** link = &list; *link != nullptr; link = &((*link)->m_life.*next))
        if (*link == this) {
            *link = m_life.*next;
            break;
        }
    m_life.*next = nullptr;
}

// Always inside the step that carried the call, whose end carries the destruction out.
bool CGrid::CGridImpl::MarkDestroyed()
{
    ASSERT(m_life.steps > 0);
    if (!m_life.destroyPending) {
        m_life.destroyPending = true;
        m_life.nextPending = t_pendingDestructions;
        t_pendingDestructions = this;
    }
    return true;
}

// The window's destruction runs steps of its own (its messages), which end with nothing pending. The
// waiting thread may free the grid as soon as the event is set: nothing is touched after it, and the
// grid is no live grid to its thread from then on.
void CGrid::CGridImpl::FinishDestructionWhenFree()
{
    if (!m_life.destroyPending || m_life.steps > 0 || CSharedGridStep::IsRunning())
        return;
    LeaveThreadList(t_pendingDestructions, &CGridLifeState::nextPending);
    m_life.destroyPending = false;
    const HANDLE destroyed = m_life.destroyedEvent;
    m_life.destroyedEvent = NULL;
    m_life.grid->DestroyWindow();
    LeaveLiveGrids();
    if (destroyed != NULL)
        ::SetEvent(destroyed);
}

// Whatever carries the destruction out comes after the entry point's caller has returned, and its
// handling posts nothing again: a timer's callback or the window's message is no entry point, and the
// pre-translation of that message posts no second one.
void CGrid::CGridImpl::FinishDestructionAfterStep(bool entryPoint)
{
    if (!entryPoint) {
        FinishDestructionWhenFree();
        return;
    }
    if (CSharedGridStep::IsRunning())
        return;
    const HWND window = GetWindow();
    if (window != NULL) {
        if (m_life.destroyPosted)
            return;
        if (::PostMessage(window, WM_NULL, 0, 0)) {
            m_life.destroyPosted = true;
            return;
        }
    }
    if (t_destructionTimer == 0)
        t_destructionTimer = ::SetTimer(NULL, 0, USER_TIMER_MINIMUM, &OnDestructionTimer);
    ASSERT(t_destructionTimer != 0);
}

void CGrid::CGridImpl::OnNullMessage()
{
    m_life.destroyPosted = false;
}

// The grid had a window (its thread is known) and has none now.
void CGrid::CGridImpl::OnRowEntered()
{
    if (m_life.grid->GetSafeHwnd() == NULL && m_life.guiThreadBlock.load(std::memory_order_relaxed) != nullptr)
        m_life.rowsAfterWindow.store(true, std::memory_order_release);
}

void CGrid::CGridImpl::LeaveLiveGrids()
{
    if (m_life.leftLiveGrids)
        return;
    m_life.leftLiveGrids = true;
    VERIFY(LeaveLiveGrid(m_life.grid));
}

void CGrid::CGridImpl::HoldStepForSharedStep()
{
    if (m_life.heldBySharedStep)
        return;
    VERIFY(EnterStep());
    m_life.heldBySharedStep = true;
    m_life.nextHeld = t_heldForSharedStep;
    t_heldForSharedStep = this;
}

void CGrid::CGridImpl::LetHeldStepGo()
{
    if (!m_life.heldBySharedStep)
        return;
    LeaveThreadList(t_heldForSharedStep, &CGridLifeState::nextHeld);
    m_life.heldBySharedStep = false;
    m_life.steps.store(m_life.steps.load(std::memory_order_relaxed) - 1, std::memory_order_release);
}

// A held grid whose count drops to 0 may be freed by a deleting thread at once: it is not touched
// after that.
void CGrid::CGridImpl::OnSharedStepsEnded()
{
    while (t_heldForSharedStep != nullptr) {
        CGridImpl& held = *t_heldForSharedStep;
        t_heldForSharedStep = held.m_life.nextHeld;
        held.m_life.nextHeld = nullptr;
        held.m_life.heldBySharedStep = false;
        held.m_life.steps.store(held.m_life.steps.load(std::memory_order_relaxed) - 1, std::memory_order_release);
    }
    FinishPendingDestructions();
}

// One at a time: a destruction's notices may let other steps begin and end meanwhile.
void CGrid::CGridImpl::FinishPendingDestructions()
{
    for (;;) {
        CGridImpl* free = t_pendingDestructions;
        while (free != nullptr && free->m_life.steps > 0)
            free = free->m_life.nextPending;
        if (free == nullptr || CSharedGridStep::IsRunning())
            return;
        free->FinishDestructionWhenFree();
    }
}

// --- the shared steps (Support/SharedGridStep.h) ------------------------------------------------------

namespace {

thread_local int t_sharedGridSteps = 0;

}  // namespace

CSharedGridStep::CSharedGridStep()
{
    ++t_sharedGridSteps;
}

CSharedGridStep::~CSharedGridStep()
{
    ASSERT(t_sharedGridSteps > 0);
    if (--t_sharedGridSteps == 0)
        CGrid::CGridImpl::OnSharedStepsEnded();
}

bool CSharedGridStep::IsRunning()
{
    return t_sharedGridSteps > 0;
}

}  // namespace Ostrel::GUI

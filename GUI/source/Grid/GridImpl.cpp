// The implementation's life: construction, the one-time initialisation on the window's thread, the
// clean-up when the window goes, destruction with the release of the plug-ins and the detached
// context; and the steps that may reach any grid of their thread (Support/SharedGridStep.h), whose
// end carries out the destructions they held up.
#include "GridImpl.h"
#include "GridEditingHost.h"
#include "GridExchangeHost.h"
#include "GridHeaderHost.h"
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
    , m_paintHost(new CGridPaintHost(*this))
    , m_look(*m_paintHost, CPreferences::GetDefaultAppearance())
    , m_paint(*m_paintHost, m_look)
    , m_layoutHost(new CGridLayoutHost(*this))
    , m_layout(*m_layoutHost, ReadWheelScrollLines())
    , m_highlight(*m_paintHost)
    , m_headerHost(new CGridHeaderHost(*this))
    , m_header(*m_headerHost, *this)
    , m_tooltipHost(new CGridTooltipHost(*this))
    , m_tooltips(*m_tooltipHost)
    , m_exchangeHost(new CGridExchangeHost(*this))
    , m_exchange(*m_exchangeHost)
    , m_editingHost(new CGridEditingHost(*this))
    , m_editing(*m_editingHost)
    , m_printSource(new CGridPrintSource(*this))
    , m_printing(*grid, *m_printSource)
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
    m_mouseHost.reset(new CGridMouseHost(*this));
    m_mouse.reset(new CMouseInput(*m_mouseHost, m_layout, *m_rows.model, *m_selection.rows));
    m_sortHost.reset(new CGridSortHost(*this));
    m_sorting.reset(new CSortControl(*m_sortHost, *m_rows.model, *m_selection.rows));
    m_keyboardHost.reset(new CGridKeyboardHost(*this));
    m_keyboard.reset(new CKeyboardInput(*m_keyboardHost, *m_rows.model, *m_selection.rows));
}

CGrid::CGridImpl::~CGridImpl()
{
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
    m_rows.rowsLock->Bind();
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
    // Requests posted to this window and not handled yet are never handled now; a new window starts
    // without pending relayouts.
    CPendingRecords::Instance().DropAll(this);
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
// window, which lives on that thread too.
void CGrid::CGridImpl::DestroyFromAnotherThread()
{
    HANDLE waits[2] = {::CreateEvent(NULL, TRUE, FALSE, NULL), ::OpenThread(SYNCHRONIZE, FALSE, m_life.guiThreadId)};
    m_life.destroyedEvent = waits[0];
    bool marked = Ask(TSDestroyWindow, false, &CGridImpl::MarkDestroyed);
    if (!marked && (m_life.steps.load(std::memory_order_acquire) > 0 || CSharedGridStep::IsRunningAnywhere())) {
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

}  // namespace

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
// waiting thread may free the grid as soon as the event is set: nothing is touched after it.
void CGrid::CGridImpl::FinishDestructionWhenFree()
{
    if (!m_life.destroyPending || m_life.steps > 0 || CSharedGridStep::IsRunning())
        return;
    for (CGridImpl** link = &t_pendingDestructions; *link != nullptr; link = &(*link)->m_life.nextPending)
        if (*link == this) {
            *link = m_life.nextPending;
            break;
        }
    m_life.destroyPending = false;
    m_life.nextPending = nullptr;
    const HANDLE destroyed = m_life.destroyedEvent;
    m_life.destroyedEvent = NULL;
    m_life.grid->DestroyWindow();
    if (destroyed != NULL)
        ::SetEvent(destroyed);
}

void CGrid::CGridImpl::FinishDestructionAfterStep(bool entryPoint)
{
    if (entryPoint && ::PostMessage(GetWindow(), WM_NULL, 0, 0))
        return;
    FinishDestructionWhenFree();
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
// Those of every thread.
std::atomic<int> g_sharedGridSteps{0};

}  // namespace

CSharedGridStep::CSharedGridStep()
{
    ++t_sharedGridSteps;
    g_sharedGridSteps.fetch_add(1, std::memory_order_relaxed);
}

CSharedGridStep::~CSharedGridStep()
{
    ASSERT(t_sharedGridSteps > 0);
    if (--t_sharedGridSteps == 0)
        CGrid::CGridImpl::FinishPendingDestructions();
    g_sharedGridSteps.fetch_sub(1, std::memory_order_relaxed);
}

bool CSharedGridStep::IsRunning()
{
    return t_sharedGridSteps > 0;
}

bool CSharedGridStep::IsRunningAnywhere()
{
    return g_sharedGridSteps.load(std::memory_order_relaxed) > 0;
}

}  // namespace Ostrel::GUI

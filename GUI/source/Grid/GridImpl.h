#pragma once

// The grid's implementation: the grid's life, its components and what coordinates them. Its state is
// private and grouped by concern: a component of its own where the concern has one (each asks the grid
// through a host of its own; see the members), else a Grid*State.h record. A public method of CGrid
// that only reaches one component names that component's member as its step, and the bridge runs it
// on the component (StepTarget, at the end of this file); the steps left here do more than pass a call
// on: they ask several components in turn (a row looked up, then the layout asked where it lies),
// react for the window, or hand the grid itself to the host's callbacks. Its other public members are
// the accessors of the components, which the window shell and the components' hosts use, and the
// handlers of the window's messages.
#include "CallBridge.h"
#include "GridLifeState.h"
#include "GridRecords.h"
#include "GridRowsState.h"
#include "GridSelectionState.h"
#include "Edit/GridEditing.h"
#include "Exchange/GridExchange.h"
#include "Header/HeaderBinding.h"
#include "Input/KeyboardInput.h"
#include "Input/MouseInput.h"
#include "Input/UserInputHelper.h"
#include "Layout/GridLayout.h"
#include "Notices/GridNotifier.h"
#include "Paint/GridHighlight.h"
#include "Paint/GridPaint.h"
#include "Paint/OptimalSizes.h"
#include "Print/GridPrinting.h"
#include "Rows/RowsLock.h"
#include "Sorting/SortControl.h"
#include "Tooltip/CellTooltips.h"

#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxole.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

class CGridContext;
class CGridEditingHost;
class CGridExchangeHost;
class CGridHeaderHost;
class CGridImplView;
class CGridKeyboardHost;
class CGridLayoutHost;
class CGridMouseHost;
class CGridPaintHost;
class CGridPrintSource;
class CGridSortHost;
class CGridTooltipHost;
class CRowModel;
class CRowSelection;

// The calling thread's environment block: a pointer that identifies the thread while it runs, read
// without a call into the system.
inline const void* CurrentThreadBlock()
{
#if defined(_MSC_VER)
    return NtCurrentTeb();
#elif defined(__x86_64__)
    const void* block;
    __asm__("movq %%gs:0x30, %0" : "=r"(block));
    return block;
#else
    const void* block;
    __asm__("movl %%fs:0x18, %0" : "=r"(block));
    return block;
#endif
}

// The primary base makes the grid's window an OLE drop target; its drag callbacks go to the exchange
// side (Exchange/GridExchange.h), and it is the implementation's command target.
class CGrid::CGridImpl final : public COleDropTarget,
                               public CHeader::INotify,
                               public CUserInputHelper
{
public:
    // The command codes of the call bridge, made from the code list.
    enum TSCommand
    {
#define TS_CODE(code, name, delivery) TS##name = code,
#include "CallBridgeCodes.h"
#undef TS_CODE
    };

    // The grid window's timers.
    enum TimerId
    {
        HighlightTimer = 0,
        AutoScrollTimer = 1,
        TooltipTimer = 2,
        ScrollBarTimer = 3,
        EnsureVisibleTimer = 4,
        RelayoutTimer = 5
    };

    explicit CGridImpl(CGrid* grid);
    ~CGridImpl() override;

    // --- life (GridImpl.cpp) -------------------------------------------------------------------------
    CGrid* GetGrid() const;
    // True when the grid's thread is known and is not the calling thread. Asked by every public call,
    // so it stays inline and compares thread environment blocks, which identify threads as their ids
    // do.
    bool IsForeignThread() const
    {
        const void* thread = m_life.guiThreadBlock.load(std::memory_order_relaxed);
        return thread != nullptr && thread != CurrentThreadBlock();
    }
    // Binds the grid to the calling thread, once a call that runs on another thread while the grid had
    // no thread (under its rows lock) has ended.
    void RecordThread();
    // While the grid has no thread of its own every thread counts as its thread, and a public call runs
    // on the calling thread holding the grid's rows lock (Rows/RowsLock.h), so that such calls, and the
    // registry's updates and deletions of its rows on the dispatcher's thread, take turns. Made by a
    // call that is not foreign; a grid bound to this thread takes nothing. MayRunHere: the call may
    // still run here (the grid may have got its thread on another one while the lock was awaited).
    class CUnboundCall;
    // The grid's window handle when the window exists, else NULL.
    HWND GetWindow() const;
    // The one-time initialisation on the window's thread; later calls do nothing.
    void Initialize();
    // The clean-up when the window is destroyed; the implementation, its settings and its plug-ins
    // live on.
    void OnDestroy();
    // The destructor's part on the grid's own thread, outside every step of the grid.
    void DestroyWindow();
    // A step of this grid on its thread: its window procedure, a public call run there at once, or an
    // entry point that reaches the grid from outside both (key pre-translation, the drop target's
    // callbacks, the messages of a cell's control that editing observes), each for its whole length.
    // A step may send a notice or call a plug-in that handles messages, among them another thread's
    // destruction of the grid, and goes on with the grid afterwards; so that destruction waits for the
    // outermost step's end. Nothing is counted on another thread (a grid without a thread runs its
    // calls under its rows lock instead).
    class CStep;
    // The same without a scope, for a host that holds a step for a component (IStepOwner): Enter
    // answers whether a step was counted (only on the grid's thread), and only then is it left. The
    // end of an entry point's step leaves a destruction to what comes after the entry point (see
    // FinishDestructionAfterStep).
    bool EnterStep();
    void LeaveStep(bool entryPoint = false);
    // Counts a step on the grid's thread, which the caller has made sure of.
    void CountStep();
    // The destructor's part on another thread than the grid's: the window, while it exists, is
    // destroyed on the grid's thread once no step that may reach the grid runs there, and until then
    // this thread waits, handling the messages sent to it. Without a window it waits in the same way
    // while the grid's thread is inside a step of the grid, or still inside the shared step under way
    // when the window went (which may be in the grid's code), or has rows of it that entered since
    // (the registry reaches them there), and not at all otherwise: that thread reaches the grid no
    // more, and it may be waiting for this one (for a lock that this thread holds and a filter of
    // another grid takes, say). Returns once nothing of the library touches the grid any more, or the
    // grid's thread has ended.
    void DestroyFromAnotherThread();
    // The carried part of it, on the grid's thread inside a step: marks the destruction, which the
    // end of the outermost step carries out when nothing else holds it up. Answers true.
    bool MarkDestroyed();
    // The same, carried by the dispatcher to the grid's thread once the window is gone.
    static void MarkDestroyedInStep(void* grid);
    // The calling thread's marked destructions whose grids run no step, when no shared step runs.
    static void FinishPendingDestructions();
    // The outermost shared step of the calling thread has ended: the steps it held for grids whose
    // windows went meanwhile end, and the destructions it held up are carried out.
    static void OnSharedStepsEnded();
    // The grid leaves the live grids (Support/LiveGrids.h), once: on the grid's thread before it lets
    // a deleting thread go on, else in the destructor.
    void LeaveLiveGrids();
    // The window handles a WM_NULL, as an entry point's end posts one to carry out a pending
    // destruction (its step's end does): the next such end may post again.
    void OnNullMessage();
    // A row was added or attached (the row host tells): once the window went, the grid's thread
    // reaches the grid again through that row.
    void OnRowEntered();

    // --- the call bridge (CallBridge.cpp, CallBridgeRunners.h) ---------------------------------------
    // The component whose member a public method names as its step (CallBridge::RunStep): one
    // specialisation per component, after the class, each answering the component's accessor.
    template <typename Component>
    Component& StepTarget();
    static UINT SyncMessage();
    LRESULT OnDispatchTSMessage(WPARAM code, LPARAM parameter);
    // A result: on the grid's thread the step runs at once; from another thread it is sent to the
    // window and waited for; without a window the empty answer comes back.
    template <typename Step, typename... Args>
    CallBridge::StepResult<Step> Ask(TSCommand code, CallBridge::Exactly<CallBridge::StepResult<Step>> empty,
                                     Step step, Args&&... args);
    // The same for a step without result: nothing happens without a window.
    template <typename Step, typename... Args>
    void Tell(TSCommand code, Step step, Args&&... args);
    // The same, but without a window the step runs on the calling thread (settings by reference):
    // nothing else uses the grid's thread then.
    template <typename Step, typename... Args>
    CallBridge::StepResult<Step> Reach(TSCommand code, Step step, Args&&... args);
    // On the grid's thread the step runs at once; from another thread, when the window exists, it is
    // queued behind the data updates reported before it (the dispatcher's road: nothing is lost when
    // the thread's posted-message queue is full) and runs later.
    template <typename Step, typename... Args>
    void Post(TSCommand code, Step step, Args&&... args);
    // Always posted, also on the grid's thread; from another thread queued as Post queues it, behind
    // the data updates reported before it. Answers whether it was posted or queued (false without a
    // window).
    template <typename Step, typename... Args>
    bool Defer(TSCommand code, Step step, Args&&... args);

    // --- notifications to the parent window (Notices/GridNotifier.h) ---------------------------------
    // The rows, the selection, the header binding, editing and the exchange side send their notices
    // through it; the public methods of its switch name its members.
    CGridNotifier& Notifier() { return *m_notifier; }

    // --- rows (RowMethods.cpp) -----------------------------------------------------------------------
    // The row model (Rows/RowModel.h) carries out the row operations on the two contexts; the public
    // row methods name its members.
    CRowModel& Rows() const { return *m_rows.model; }
    // A row added by a public call: the dispatcher's reports on its object made since the call read it
    // reach the new row.
    CGridItem* Add(CAddRequest& request);
    // The walks hand each row to the host's callback together with this grid.
    void ForEach(IForEach& proc, CGridItem* start);
    void ForEachVisible(IForEach& proc, CGridItem* start);
    // The row a click at that point hits: the layout's place, the model's row.
    CGridItem* GetItemByPoint(CPoint point);
    // Rows entered or left the row list of the context from fromRow on: the fixed rows are repainted,
    // the scrollable ones relaid out (requests gathered into one posted relayout).
    void OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage);
    // Expand boxes even for rows without children; a setting the mouse and the painters read.
    void ShowAlwaysPlusMinus(bool show);
    bool IsPlusMinusAlwaysVisible() const;

    // --- layout and scrolling (LayoutMethods.cpp) ----------------------------------------------------
    // The layout (Layout/GridLayout.h); the public methods of layout and scrolling name its members.
    // The other concerns read where the rows lie through its geometry.
    CGridLayout& Layout() { return m_layout; }
    IGridGeometry& Geometry() { return m_layout; }
    // Whether a row of this grid, by handle or by index, lies in view.
    bool IsInVisibleRect(const CRowLocator& locator);
    // A row's new height: the rows below move and the layout follows; the repaint is the caller's.
    void SetItemHeight(CGridItem* item, int height);
    // The window's size and scroll messages, which also move the focus of an edited cell's control,
    // hide the tooltips and rebuild the picture behind the rows.
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position);
    void OnVScroll(UINT code, UINT position);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // What the layout, and the paint beside it, ask of the grid (GridLayoutHost.h): the client
    // rectangle (empty without a window), the context and row of a shown row of this grid (false for
    // anything else), and whether something on the rows does not move with them when they scroll.
    CRect GetClientArea();
    bool LocateShownRow(CGridItem* item, ContextType& context, int& row);
    bool HasContentThatDoesNotScroll();

    // --- selection and focus (SelectionMethods.cpp) --------------------------------------------------
    // The selection (Rows/RowSelection.h): the rule, the settings and the focus; the public methods of
    // selection and focus name its members.
    CRowSelection& Selection() const { return *m_selection.rows; }

    // --- painting, updates, highlight and timers (PaintMethods.cpp, GridTimers.cpp) ------------------
    // The look (Paint/GridLook.h), the paint pass (Paint/GridPaint.h) and the highlight
    // (Paint/GridHighlight.h) ask the grid through CGridPaintHost, and the public methods of their
    // settings name their members; here the grid coordinates them with the layout and the rows. The
    // other concerns read how the grid looks of the look, and ask the paint pass only to paint and for
    // the records of a row and its cells (Paint/CellRecords.h).
    CGridLook& Look() { return m_look; }
    CGridPaint& Painting() { return m_paint; }
    CGridHighlight& Highlight() { return m_highlight; }
    // The paint pass; every paint lets the next request to bring a row into view scroll at once.
    void OnPaint();
    // Tells the dispatcher which objects the rows in view and a page around them show
    // (ShownObjects.cpp).
    void TellShownObjects();
    // A repaint of a row or a cell now (0 ms or less) or as a highlight deadline ms from now; only for
    // a shown row of this grid while the window exists.
    void InvalidateRow(const CRowLocator& locator, int durationMs);
    void InvalidateCell(const CRowLocator& locator, long fid, int durationMs);
    // The grid window's timers, each handed to its concern.
    void OnTimer(UINT_PTR id);

    // --- header and custom draw (HeaderMethods.cpp) ---------------------------------------------------
    // The header binding (Header/HeaderBinding.h) owns the header, its shown state and the custom
    // draw; the public methods of the header family name its members. The grid listens to the header.
    CHeaderBinding& HeaderBinding() { return m_header; }
    void OnHeaderNotify(CHeader* header, CColumn* column, int type) override;

    // --- optimal sizes (OptimalSizeMethods.cpp) --------------------------------------------------------
    // What the custom draw measures as the grid paints (Paint/OptimalSizes.h); the public methods of
    // the optimal sizes name its members.
    COptimalSizes& Sizes() { return m_sizes; }
    // Only rows added later take the height; nothing is laid out again.
    void SetOptimalRowHeight(ContextType contexts, int height);

    // --- the grid font (FontMethods.cpp) ---------------------------------------------------------------
    // Makes every row of the context as high as the custom draw's row height for the grid font.
    void UpdateDefaultRowHeight(ContextType context, CDC& dc);
    // After a new grid font or custom draw: both contexts take that row height (while the window
    // exists), then the layout follows and the grid is repainted.
    void ApplyDefaultRowHeights();
    // A new grid font from the LOGFONT of a font handle; false when it cannot be read.
    bool OnSetFont(HFONT font);

    // --- tooltips (TooltipMethods.cpp) ---------------------------------------------------------------
    // The tooltips (Tooltip/CellTooltips.h) own the tooltip objects, their settings and the tracking;
    // the public methods of the tooltips name its members. The window's input routing and scrolling
    // hide them; each paint and each scroll of the rows has them look at the cell they show, and the
    // rows tell them of the rows that leave the grid.
    CCellTooltips& Tooltips() { return m_tooltips; }

    // --- copy, paste, drag and drop (Exchange/GridExchange.h) -----------------------------------------
    // The grid's exchange side, also its window's OLE drop target: the mouse starts drags through it,
    // and the layout and the paint pass read its drag-over state and drop position.
    CGridExchange& Exchange() { return m_exchange; }
    // The framework's drop-target callbacks, handed to the exchange side.
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;

    // --- sorting and filtering (SortingMethods.cpp) --------------------------------------------------
    // The sorting and filtering control (Sorting/SortControl.h); the public methods name its members.
    // The rows ask it which contexts are sorted and what the filter hides.
    CSortControl& Sorting() { return *m_sorting; }

    // --- keyboard (KeyboardMethods.cpp) --------------------------------------------------------------
    // The keyboard (Input/KeyboardInput.h); the public methods name its members. The window's key
    // pre-translation asks it for the active key manager, and a key the manager left alone feeds its
    // type-ahead.
    CKeyboardInput& Keyboard() { return *m_keyboard; }

    // --- mouse (MouseMessages.cpp) -------------------------------------------------------------------
    // The mouse (Input/MouseInput.h): the window's key pre-translation ends its column operations, and
    // the exchange side runs its automatic scroll while a drag is over the window.
    CMouseInput& Mouse() { return *m_mouse; }
    // The mouse and keyboard handlers that see the grid's input messages after the framework
    // (CUserInputHelper::ProcessMessage). The handlers of the mouse messages hand each message to the
    // editing, the tooltips and the mouse, in the order the message asks for.
    using CUserInputHelper::OnHScroll;
    using CUserInputHelper::OnSize;
    using CUserInputHelper::OnVScroll;
    bool OnMouseMove(UINT flags, CPoint point, LRESULT* result) override;
    bool OnLButtonDown(UINT flags, CPoint point, LRESULT* result) override;
    bool OnLButtonUp(UINT flags, CPoint point, LRESULT* result) override;
    bool OnLButtonDblClk(UINT flags, CPoint point, LRESULT* result) override;
    bool OnRButtonUp(UINT flags, CPoint point, LRESULT* result) override;
    bool OnCaptureChanged(CWnd* window, LRESULT* result) override;
    bool OnMouseLeave(LRESULT* result) override;
    bool OnMouseHover(LRESULT* result) override;
    // What the mouse's host reads of the window's drop target.
    bool IsRegisteredAsDropTarget() const;

    // --- printing (Print/GridPrinting.h) --------------------------------------------------------------
    // The grid's printing; the print code reaches it through the grid itself (PrintingOf).
    CGridPrinting& Printing() { return m_printing; }

    // --- editing and embedded controls (Edit/GridEditing.h) -------------------------------------------
    // Editing in the grid: the mouse handlers start edits and track the hot cell through it, the size
    // and scroll handlers hand it the focus, the rows report rows that go, the window shell passes on
    // commands, and the tooltips ask whether a cell is editable.
    CGridEditing& Editing() { return m_editing; }

    // --- persistence (GridPersistence.cpp) ------------------------------------------------------------
    void Serialize(CArchive& ar) override;

private:
    // What other folders declare and the grid answers for itself, read through the grid's own pointer
    // to its implementation (ImplOf), never through a registry: the record of a grid's paint pass
    // (Support/GridPaintRecord.h, defined with the paint host; none once the implementation goes) and
    // a live grid's printing (Print/GridPrinting.h, defined with the print source).
    friend const IPaintPassState* PaintRecordOf(const CGrid& grid);
    friend CGridPrinting* PrintingOf(const CGrid* grid);
    static CGridImpl* ImplOf(const CGrid& grid) { return grid.m_pImpl; }

    CGridImpl(const CGridImpl&) = delete;
    CGridImpl& operator=(const CGridImpl&) = delete;

    // Runs a step on the grid's thread; see CallBridgeRunners.h. The crossing itself is kept apart, so
    // that a call on the grid's own thread stays a thread test and a direct call.
    template <bool RunHereWithoutWindow, typename Step, typename... Args>
    CallBridge::StepResult<Step> Carry(TSCommand code,
                                       typename CallBridge::ResultSlot<CallBridge::StepResult<Step>>::Type empty,
                                       Step step, Args&&... args);
    template <bool RunHereWithoutWindow, typename Step, typename... Args>
    CallBridge::StepResult<Step> CarryOver(TSCommand code,
                                           typename CallBridge::ResultSlot<CallBridge::StepResult<Step>>::Type empty,
                                           Step step, Args&&... args);
    bool PostRecord(TSCommand code, std::unique_ptr<CallBridge::TSRecord> record);
    // A public call sent from another thread runs after the data reports made before it; the grid's own
    // requests do not wait for them (its destruction, a header's notice).
    static void FollowReports(TSCommand code, CallBridge::TSRecord& record);
    // Queues the record with the data-object dispatcher; a grid that does not live on the
    // dispatcher's thread posts it to its own window instead. Answers whether it was queued or posted.
    bool QueueRecord(TSCommand code, std::unique_ptr<CallBridge::TSRecord> record);
    // Runs the record at parameter when it is a pending record of the receiver for the code; the
    // receiver is touched only then.
    static LRESULT RunPendingRecord(const void* receiver, UINT_PTR code, LPARAM parameter);
    // The handle when it is one of this grid's rows, else the row of the context; NULL for neither.
    CGridItem* ResolveRow(const CRowLocator& locator);
    // The plug-ins in the order the destructor releases them.
    void ReleasePlugins();
    // A marked destruction: carried out when neither a step of the grid nor a shared step runs.
    void FinishDestructionWhenFree();
    // The outermost step has ended with a destruction marked. A step of the window procedure carries
    // it out at once. An entry point's caller still runs when the step ends (OLE's drop target site,
    // the framework's pre-translation walk, the hook of a cell's control), so there it is left to what
    // comes after the entry point has returned: inside a shared step, that step's end; else a message
    // posted to the window, whose step carries it out (one at a time: the pre-translation of that
    // message is an entry point too); without a window, or when the queue is full, a timer of the
    // thread.
    void FinishDestructionAfterStep(bool entryPoint);
    // The window goes while a shared step runs on the grid's thread: a step of the grid is held until
    // the outermost shared step ends (OnSharedStepsEnded), and a grid deleted on its own thread
    // meanwhile lets it go.
    void HoldStepForSharedStep();
    void LetHeldStepGo();
    // Takes the grid out of a list of the calling thread linked through that field of the life.
    void LeaveThreadList(CGridImpl*& list, CGridImpl* CGridLifeState::*next);
    // The archive (GridPersistence.cpp): a load is read whole into a record of its own, taken over
    // only when every item was accepted, and followed by the clean-up that also an empty load runs.
    struct CLoadedArchive;
    void StoreArchive(CArchive& ar);
    void LoadArchive(CArchive& ar);
    void ReadArchive(CArchive& ar, CLoadedArchive& loaded);
    void TakeOver(CLoadedArchive& loaded);
    void FinishLoad();

    CGridLifeState m_life;
    CGridRowsState m_rows;
    CGridSelectionState m_selection;
    // What the components read of the grid as a whole, made before them and gone after them.
    std::unique_ptr<CGridImplView> m_view;
    // The mouse, the keyboard and the sort control work on the rows and their selection, and are made
    // after them (the mouse, which sorts, after the sort control); each asks the grid through its host.
    std::unique_ptr<CGridMouseHost> m_mouseHost;
    std::unique_ptr<CMouseInput> m_mouse;
    // The look, painting and the highlight ask the grid through their host, made before them and gone
    // after them; the paint pass reads the look, made before it, and the optimal sizes measure with both.
    std::unique_ptr<CGridPaintHost> m_paintHost;
    CGridLook m_look;
    CGridPaint m_paint;
    COptimalSizes m_sizes;
    // The layout asks the grid through its host, made before it and gone after it.
    std::unique_ptr<CGridLayoutHost> m_layoutHost;
    CGridLayout m_layout;
    CGridHighlight m_highlight;
    std::unique_ptr<CGridHeaderHost> m_headerHost;
    CHeaderBinding m_header;
    std::unique_ptr<CGridTooltipHost> m_tooltipHost;
    CCellTooltips m_tooltips;
    std::unique_ptr<CGridExchangeHost> m_exchangeHost;
    CGridExchange m_exchange;
    std::unique_ptr<CGridSortHost> m_sortHost;
    std::unique_ptr<CSortControl> m_sorting;
    std::unique_ptr<CGridKeyboardHost> m_keyboardHost;
    std::unique_ptr<CKeyboardInput> m_keyboard;
    std::unique_ptr<CGridEditingHost> m_editingHost;
    CGridEditing m_editing;
    std::unique_ptr<CGridPrintSource> m_printSource;
    CGridPrinting m_printing;
    // Made with the selection, whose focus it reports.
    std::unique_ptr<CGridNotifier> m_notifier;
};

class CGrid::CGridImpl::CUnboundCall
{
public:
    explicit CUnboundCall(CGridImpl& grid)
    {
        if (grid.m_life.guiThreadBlock.load(std::memory_order_acquire) != nullptr)
            return;
        m_pLock = &grid.m_rows.rowsLock->Get();
        m_pLock->Lock();
        m_mayRunHere = !grid.IsForeignThread();
    }
    ~CUnboundCall()
    {
        if (m_pLock != nullptr)
            m_pLock->UnLock();
    }
    CUnboundCall(const CUnboundCall&) = delete;
    CUnboundCall& operator=(const CUnboundCall&) = delete;

    bool MayRunHere() const { return m_mayRunHere; }

private:
    Common::CSyncObject* m_pLock = nullptr;
    bool m_mayRunHere = true;
};

class CGrid::CGridImpl::CStep
{
public:
    // A step of the window procedure or the call bridge.
    explicit CStep(CGridImpl& grid) : m_pGrid(grid.EnterStep() ? &grid : nullptr), m_entryPoint(false) {}
    // A step of an entry point from outside them (key pre-translation, a drop target's callback).
    struct EntryPoint
    {
    };
    CStep(CGridImpl& grid, EntryPoint) : m_pGrid(grid.EnterStep() ? &grid : nullptr), m_entryPoint(true) {}
    // A public call's step, its caller having found the grid bound to the calling thread.
    struct OnItsThread
    {
    };
    CStep(CGridImpl& grid, OnItsThread) : m_pGrid(&grid), m_entryPoint(false) { grid.CountStep(); }
    // The outermost step's end is the last touch of the grid: a destruction carried out here lets the
    // waiting thread free it.
    ~CStep()
    {
        if (m_pGrid != nullptr)
            m_pGrid->LeaveStep(m_entryPoint);
    }
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;

private:
    CGridImpl* const m_pGrid;
    const bool m_entryPoint;
};

inline bool CGrid::CGridImpl::EnterStep()
{
    if (m_life.guiThreadBlock.load(std::memory_order_relaxed) != CurrentThreadBlock())
        return false;
    CountStep();
    return true;
}

// Only the grid's thread writes the count, so a plain load and store keep it; another thread only
// reads it.
inline void CGrid::CGridImpl::CountStep()
{
    ASSERT(m_life.guiThreadBlock.load(std::memory_order_relaxed) == CurrentThreadBlock());
    m_life.steps.store(m_life.steps.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// Whether a destruction waits is read before the count drops: once it is 0, a deleting thread that
// finds the window gone may free the grid at once.
inline void CGrid::CGridImpl::LeaveStep(bool entryPoint)
{
    const bool destroyPending = m_life.destroyPending;
    const int steps = m_life.steps.load(std::memory_order_relaxed) - 1;
    m_life.steps.store(steps, std::memory_order_relaxed);
    if (steps == 0 && destroyPending)
        FinishDestructionAfterStep(entryPoint);
}

template <>
inline CRowModel& CGrid::CGridImpl::StepTarget<CRowModel>()
{
    return Rows();
}

template <>
inline CRowSelection& CGrid::CGridImpl::StepTarget<CRowSelection>()
{
    return Selection();
}

template <>
inline CGridLayout& CGrid::CGridImpl::StepTarget<CGridLayout>()
{
    return Layout();
}

template <>
inline CGridLook& CGrid::CGridImpl::StepTarget<CGridLook>()
{
    return Look();
}

template <>
inline CGridPaint& CGrid::CGridImpl::StepTarget<CGridPaint>()
{
    return Painting();
}

template <>
inline CGridHighlight& CGrid::CGridImpl::StepTarget<CGridHighlight>()
{
    return Highlight();
}

template <>
inline COptimalSizes& CGrid::CGridImpl::StepTarget<COptimalSizes>()
{
    return Sizes();
}

template <>
inline CGridExchange& CGrid::CGridImpl::StepTarget<CGridExchange>()
{
    return Exchange();
}

template <>
inline CGridEditing& CGrid::CGridImpl::StepTarget<CGridEditing>()
{
    return Editing();
}

template <>
inline CGridPrinting& CGrid::CGridImpl::StepTarget<CGridPrinting>()
{
    return Printing();
}

template <>
inline CGridNotifier& CGrid::CGridImpl::StepTarget<CGridNotifier>()
{
    return Notifier();
}

template <>
inline CHeaderBinding& CGrid::CGridImpl::StepTarget<CHeaderBinding>()
{
    return HeaderBinding();
}

template <>
inline CCellTooltips& CGrid::CGridImpl::StepTarget<CCellTooltips>()
{
    return Tooltips();
}

template <>
inline CSortControl& CGrid::CGridImpl::StepTarget<CSortControl>()
{
    return Sorting();
}

template <>
inline CKeyboardInput& CGrid::CGridImpl::StepTarget<CKeyboardInput>()
{
    return Keyboard();
}

}  // namespace Ostrel::GUI

#include "CallBridgeRunners.h"

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/DragImage.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <vector>

struct CPrintInfo;

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

class CAppearance;
class CBackgroundImage;
class CColumn;
class CCopyPasteSettings;
class CDragDropSettings;
class CEditInPlaceSettings;
class CEmbeddedControlAdapter;
class CEmbeddedControlParams;
class CGridItem;
class CHeader;
class CHighlightSettings;
class CPrintSettings;
class CTooltipSettings;
class ICopyPaste;
class ICustomDraw;
class IDragDrop;
class IForEach;
class IGridFilter;
class IKeyManager;
class ITooltip;
class ITooltipCtrl;

// Pseudo row handles, passed wherever a parent or an insert position is expected: the top level of the
// scrollable and of the fixed context, and the first and the last place among siblings.
CGridItem* const ScrollableRootHandle = reinterpret_cast<CGridItem*>(static_cast<UINT_PTR>(0xFFFF0000));
CGridItem* const FixedRootHandle = reinterpret_cast<CGridItem*>(static_cast<UINT_PTR>(0xFFFF0001));
CGridItem* const FirstPositionHandle = reinterpret_cast<CGridItem*>(static_cast<UINT_PTR>(0xFFFF0002));
CGridItem* const LastPositionHandle = reinterpret_cast<CGridItem*>(static_cast<UINT_PTR>(0xFFFF0003));

// The grid window (window class "Ostrel.Grid"). A thin shell: all state and behaviour live in its
// private implementation, made by the constructor and deleted by the destructor.
//
// Threads: a grid belongs to the thread that created its window (for a subclassed dialog control, the
// thread that subclassed it); before that every thread counts as its own. A public method called on
// another thread is carried to the grid's thread with the registered message "Ostrel.Grid.SyncMessage"
// and waits for its result; only UpdateRow, UpdateItem and an asynchronous StopEditInPlace are posted
// and return at once. Without a window such a call runs nothing and answers its empty result: 0,
// false, null, -1 for row indexes, NoContext, an empty value, string, vector or rectangle. The getters
// of settings by reference answer the grid's own object in any case, on the calling thread; Serialize
// then reads or writes only the grid's version. The grid's thread must not wait for a thread that is
// calling the grid.
//
// Ownership: plugged-in objects (header, filter, custom draw, copy-paste and drag-drop handlers, key
// manager, editing protocol, tooltip text provider and windows) are handed back by their setters and
// deleted by nobody then; when the grid is destroyed it deletes each one whose AutoDelete answers true.
// Destroying a grid whose window still exists destroys the window first, on the window's thread. From
// another thread, the destructor waits until the grid's thread has left every step that may reach the
// grid (a handler of its notice that handles messages, or runs a modal loop, holds it until it
// returns), handling the messages sent to the destroying thread meanwhile; so no such handler may wait
// for the destroying thread. On the grid's own thread a grid is never destroyed inside one of its
// notices or plug-in callbacks: post the destruction instead.
class OSTREL_API CGrid : public CWnd
{
    DECLARE_SERIAL(CGrid)

public:
    class CGridImpl;

    // The window functions that the row operations below would otherwise hide.
    using CWnd::Attach;
    using CWnd::Detach;
    using CWnd::GetParent;

    CGrid();
    virtual ~CGrid();

    // --- window, life and persistence ---------------------------------------------------------------
    // Stored: the version (1), then the grid's settings with its header (its class and its own layout).
    void Serialize(CArchive& ar) override;
    static int GetSerializeVertion();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Whatever class the caller names, the window is of the class "Ostrel.Grid" and clips its siblings
    // and children.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A subclassed dialog control belongs to the subclassing thread at once; the rest of its set-up
    // follows when a message that the grid posts to itself arrives.
    void PreSubclassWindow() override;
    // The key manager sees the grid's keys first; keys pressed in a child (a cell's editing control)
    // are dispatched at once, so that the host's dialog handling never sees them.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Runs the header configuration dialog on the grid's header.
    virtual void ShowHeaderDialog();

    // --- rows, values, tree and lookup --------------------------------------------------------------
    // Adds the object as a new row under the parent (a row of this grid or a root pseudo handle) at
    // the position (a sibling, or the first or last pseudo handle). Null for a null object, at once.
    // In the snapshot mode the object is read on the calling thread first: an exception of its
    // getters leaves Add to the caller there, and no row is added.
    CGridItem* Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position);
    bool Delete(CGridItem* item);
    // Deletes every row of the object; answers how many there were.
    int Delete(const Common::CDataObject* object);
    bool Delete(int row, ContextType contexts);
    void DeleteAll(ContextType contexts);
    std::vector<CGridItem*> GetHandles(const Common::CDataObject* object, bool onlyShown, ContextType contexts);
    std::vector<CGridItem*> GetHandles(ContextType contexts);
    bool Attach(CGridItem* item, CGridItem* parent, CGridItem* position);
    bool Detach(CGridItem* item);
    bool MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position);
    bool MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position);
    bool Exists(CGridItem* item) const;
    bool Exists(const Common::CDataObject* object) const;
    // The rows in the row list of FixedContext or ScrollableContext; 0 for any other value.
    unsigned int GetRowCount(ContextType context) const;
    CGridItem* GetItem(int row, ContextType context) const;
    CGridItem* GetItem(const Common::CDataObject* object) const;
    CGridItem* GetItem(CPoint point) const;
    CGridItem* GetPreviousItem(CGridItem* item, bool crossContexts) const;
    CGridItem* GetNextItem(CGridItem* item, bool crossContexts) const;
    Common::CDataObject* GetDataObject(CGridItem* item);
    const Common::CDataObject* GetDataObject(CGridItem* item) const;
    Common::CDataObject* GetDataObject(int row, ContextType context);
    const Common::CDataObject* GetDataObject(int row, ContextType context) const;
    int GetRow(CGridItem* item) const;
    int GetRow(const Common::CDataObject* object) const;
    ContextType GetContextType(CGridItem* item);
    ContextType GetContextType(const Common::CDataObject* object);
    CGridItem* GetParent(CGridItem* item) const;
    std::vector<CGridItem*> GetChildren(CGridItem* parent, bool onlyShown);
    bool HasChildren(CGridItem* item) const;
    bool IsExpanded(CGridItem* item) const;
    bool IsVisible(CGridItem* item) const;
    bool IsVisible(const Common::CDataObject* object) const;
    int GetHierarchicalLevel(CGridItem* item) const;
    void Expand(CGridItem* item, bool recursive);
    void Collapse(CGridItem* item, bool recursive);
    void Expand(const Common::CDataObject* object, bool recursive);
    void Collapse(const Common::CDataObject* object, bool recursive);
    Common::CValue GetValue(CGridItem* item, long fid);
    Common::StlString GetFormattedStlString(CGridItem* item, long fid, const Common::CFormat* format);
    CString GetFormattedMfcString(CGridItem* item, long fid, const Common::CFormat* format);
    bool SetValue(CGridItem* item, long fid, const Common::CValue& value);
    bool SetFormattedStlString(CGridItem* item, long fid, const Common::StlString& text, const Common::CFormat* format);
    bool SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const Common::CFormat* format);
    void ForEach(IForEach& proc, CGridItem* start);
    void ForEachVisible(IForEach& proc, CGridItem* start);
    // Whether the expand box is drawn for every row of the hierarchical column. Run on the calling
    // thread; nothing is repainted.
    void ShowAlwaysPlusMinus(bool show);
    bool IsPlusMinusAlwaysVisible() const;

    // --- layout and scrolling -----------------------------------------------------------------------
    int GetFirstVisibleRow() const;
    void SetFirstVisibleRow(int row);
    void SetFirstVisibleItem(CGridItem* item);
    void SetFirstVisibleItem(const Common::CDataObject* object);
    int GetLastVisibleRow(ContextType context) const;
    int GetLinesPerPage(bool downwards) const;
    void EnsureVisible(int row);
    void EnsureVisible(CGridItem* item);
    void EnsureVisible(const Common::CDataObject* object);
    bool IsInVisibleRect(CGridItem* item);
    bool IsInVisibleRect(const Common::CDataObject* object);
    bool IsInVisibleRect(int row, ContextType context);
    CRect GetContextVisibleRect(ContextType context);
    CRect GetContextVirtualRect(ContextType context);
    CRect GetLineVisibleRect(CGridItem* item);
    CRect GetLineVisibleRect(const Common::CDataObject* object);
    CRect GetLineVirtualRect(CGridItem* item);
    CRect GetLineVirtualRect(const Common::CDataObject* object);
    CRect GetCellVisibleRect(CGridItem* item, long fid);
    CRect GetCellVisibleRect(const Common::CDataObject* object, long fid);
    CRect GetCellVirtualRect(CGridItem* item, long fid);
    CRect GetCellVirtualRect(const Common::CDataObject* object, long fid);
    int GetItemHeight(CGridItem* item) const;
    // Relays out (the scroll bars, the places of the rows below) but repaints nothing: a host that
    // changes heights repaints the grid afterwards, and the controls in cells follow their rows then.
    void SetItemHeight(CGridItem* item, int height);
    void ResetScroll();
    void EnsureColumnVisible(long fid);
    void AllowDrawContextSeparator(bool allow);
    bool CanDrawContextSeparator() const;
    void SetContextSeparatorHeight(int height);
    int GetContextSeparatorHeight() const;

    // --- selection and focus ------------------------------------------------------------------------
    void AllowSelection(bool allow);
    bool CanSelect() const;
    void AllowMultiSelection(bool allow);
    bool CanMultiSelect() const;
    void AllowSelectContext(ContextType contexts);
    bool CanSelectContext(ContextType contexts) const;
    int GetSelectedCount() const;
    bool Select(int row, ContextType context, bool select);
    bool Select(CGridItem* item, bool select);
    // Every row of the object; true when any of them answered true.
    bool Select(const Common::CDataObject* object, bool select);
    std::vector<CGridItem*> GetSelection(ContextType contexts);
    bool IsSelected(int row, ContextType context) const;
    bool IsSelected(CGridItem* item) const;
    bool IsSelected(const Common::CDataObject* object) const;
    void SelectAll();
    void ClearSelection();
    // Kept and persisted; no operation of the grid acts on it.
    void AllowMouseTrackSelection(bool allow);
    bool CanMouseTrackSelection() const;
    void AllowFocusContext(ContextType contexts);
    bool CanFocusContext(ContextType contexts) const;
    bool SetFocusedRow(int row, ContextType context);
    int GetFocusedRow() const;
    ContextType GetFocusedContext();

    // --- updates, invalidation and highlight --------------------------------------------------------
    // Treat the row as if its object had reported a change of the field. From another thread the
    // update is posted and applied later; the call returns at once.
    void UpdateRow(int row, ContextType context, long fid);
    void UpdateItem(CGridItem* item, long fid);
    // Reaches every row of the object in every grid, as the object's own report would; runs on the
    // calling thread.
    void UpdateDataObject(const Common::CDataObject* object, long fid);
    // Milliseconds since the field of the row was last updated (the row's own update time when the
    // field has none); -1 when the row was never updated or does not exist.
    int GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const;
    int GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const;
    // durationMs <= 0 repaints at once; otherwise the row or cell is highlighted for that long.
    void InvalidateRow(int row, ContextType context, int durationMs);
    void InvalidateRow(CGridItem* item, int durationMs);
    void InvalidateRow(const Common::CDataObject* object, int durationMs);
    void InvalidateCell(int row, ContextType context, long fid, int durationMs);
    void InvalidateCell(CGridItem* item, long fid, int durationMs);
    void InvalidateCell(const Common::CDataObject* object, long fid, int durationMs);
    // Whether cells updated from data objects are highlighted; false until the host allows it.
    void AllowHighlight(bool allow);
    bool CanHighlight() const;
    // (2000, 0x0000FF, 0x0000FF, 150, 150, 30, back fading) at first.
    CHighlightSettings& GetHighlightSettings();
    const CHighlightSettings& GetHighlightSettings() const;
    void SetHighlightSettings(const CHighlightSettings& settings);

    // --- appearance and painting (SetFont and GetFont are the window's) -----------------------------
    // A copy of the GUI preferences' default appearance taken at construction.
    CAppearance& GetAppearance();
    const CAppearance& GetAppearance() const;
    void SetAppearance(const CAppearance& appearance);
    // The picture behind the rows (not owned by the grid).
    const CBackgroundImage& GetBackgroundImage() const;
    void SetBackgroundImage(const CBackgroundImage& image);
    // The images of the cells (not owned); answers the previous list.
    CImageList* SetImageList(CImageList* imageList, bool stretch);
    CImageList* GetImageList() const;
    void AllowStretchImageInCell(bool allow);
    bool CanStretchImageInCell() const;
    // PaintFilter bits; PaintAll at first.
    void SetPaintFilter(unsigned int filter);
    unsigned int GetPaintFilter() const;
    void SetFlickerFreeDrawing(bool on);
    bool GetFlickerFreeDrawing() const;

    // --- header, custom draw and optimal sizes ------------------------------------------------------
    // Answers the previous header, which the grid no longer listens to and does not delete; NULL
    // removes the header.
    CHeader* SetHeader(CHeader* header);
    CHeader* GetHeader();
    const CHeader* GetHeader() const;
    void ShowHeader();
    void HideHeader();
    bool IsHeaderVisible() const;
    const CColumn* GetColumn(CPoint point) const;
    const CColumn* GetNavigationColumn() const;
    const CColumn* GetHierarchicalColumn() const;
    void AdjustColumnByFid(long fid);
    void AdjustColumnByIndex(int visibleIndex);
    void AdjustAllColumns();
    int GetOptimalHeaderHeight() const;
    // The grid's own drawing strategy (NULL: the GUI preferences' default); answers the previous one.
    ICustomDraw* SetCustomDraw(ICustomDraw* customDraw);
    ICustomDraw* GetCustomDraw() const;
    int GetOptimalRowHeight(ContextType context) const;
    // Runs on the calling thread.
    void SetOptimalRowHeight(ContextType contexts, int height);
    int GetOptimalCellWidth(int row, ContextType contexts, long fid) const;
    int GetOptimalColumnWidth(ContextType contexts, long fid) const;

    // --- notifications to the parent window ---------------------------------------------------------
    // While allowed (at first), the grid sends its WM_NOTIFY records to its owner, else its parent.
    void AllowNotifications(bool allow);
    bool IsNotificationsAllowed() const;

    // --- tooltips -----------------------------------------------------------------------------------
    void EnableTooltip(bool enable);
    bool IsTooltipEnabled() const;
    const ITooltip* GetTooltip() const;
    ITooltip* SetTooltip(ITooltip* tooltip);
    const ITooltipCtrl* GetTooltipCtrl();
    ITooltipCtrl* SetTooltipCtrl(ITooltipCtrl* tooltipCtrl);
    const CTooltipSettings& GetTooltipSettings() const;
    CTooltipSettings& GetTooltipSettings();
    void SetTooltipSettings(const CTooltipSettings& settings);
    void EnableInPlaceTooltip(bool enable);
    bool IsInPlaceTooltipEnabled() const;
    CTooltipSettings& GetInPlaceTooltipSettings();
    void SetInPlaceTooltipSettings(const CTooltipSettings& settings);
    const ITooltipCtrl* GetInPlaceTooltipCtrl() const;
    ITooltipCtrl* SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl);

    // --- copy, paste, drag and drop -----------------------------------------------------------------
    bool Copy();
    bool Cut();
    bool Paste();
    bool Paste(CGridItem* parent, CGridItem* position);
    ICopyPaste* SetCopyPaste(ICopyPaste* copyPaste);
    ICopyPaste* GetCopyPaste() const;
    const CCopyPasteSettings& GetCopyPasteSettings() const;
    CCopyPasteSettings& GetCopyPasteSettings();
    void SetCopyPasteSettings(const CCopyPasteSettings& settings);
    void AllowCopyPaste(bool allow);
    bool IsCopyPasteAllowed() const;
    CDragImage CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header) const;
    IDragDrop* SetDragDrop(IDragDrop* dragDrop);
    IDragDrop* GetDragDrop() const;
    const CDragDropSettings& GetDragDropSettings() const;
    CDragDropSettings& GetDragDropSettings();
    void SetDragDropSettings(const CDragDropSettings& settings);
    // Drag and drop is off until the host allows it.
    void AllowDragAndDrop(bool allow);
    bool IsDragAndDropAllowed() const;

    // --- sorting and filtering ----------------------------------------------------------------------
    // Forwarded to the header; without a header the setters do nothing and the questions answer false.
    void AllowSort(bool allow);
    bool CanSort() const;
    void AllowMultiSort(bool allow);
    bool CanMultiSort() const;
    void SetSortedContext(ContextType contexts);
    ContextType GetSortedContext();
    void ResetSort(bool repaint);
    void SetSort(int level, CSortInfo info, bool update);
    // The header's sort level; field id -2 beyond the levels or without a header.
    CSortInfo GetSort(int level);
    void UpdateSort();
    int GetSortLevels() const;
    IGridFilter* SetFilter(IGridFilter* filter);
    IGridFilter* GetFilter() const;
    void UpdateFilter();

    // --- keyboard -----------------------------------------------------------------------------------
    // The grid's own keyboard strategy (NULL: the GUI preferences' default); answers the previous one.
    IKeyManager* SetKeyManager(IKeyManager* keyManager);
    IKeyManager* GetKeyManager() const;
    void AllowNavigation(ContextType contexts);
    bool CanNavigate(ContextType contexts) const;
    void NavigateUp(bool shift, bool ctrl);
    void NavigateDown(bool shift, bool ctrl);
    void NavigatePageUp(bool shift, bool ctrl);
    void NavigatePageDown(bool shift, bool ctrl);
    void NavigateHome(bool shift, bool ctrl);
    void NavigateEnd(bool shift, bool ctrl);

    // --- printing -----------------------------------------------------------------------------------
    // With the grid's own print information when info is NULL.
    void Print(const CPrintSettings& settings, CPrintInfo* info);
    void PrintPreview(const CPrintSettings& settings);

    // --- editing and embedded controls --------------------------------------------------------------
    CEmbeddedControlAdapter* AttachControl(CWnd* control, CGridItem* row, long fid, const CEmbeddedControlParams& params);
    // The counterpart of AttachControl: the control leaves its cell (found by its window among the
    // grid's rows, or named by row and field id), its adapter is deleted, and its window stays the
    // host's; destroy asks for the window to be destroyed as well (the framework object is never
    // deleted). The control of an edit is its editing protocol's: its edit ends first, nothing written
    // back, and the protocol releases it. True when a control was detached; false for a row that is
    // not the grid's or a cell without control.
    bool DetachControl(CWnd* control);
    bool DetachControl(CGridItem* row, long fid, bool destroy);
    bool HasControl(CGridItem* row, long fid) const;
    bool HasControl(int row, ContextType context, long fid) const;
    // The grid's own editing protocol (NULL: the GUI preferences' default); answers the previous one.
    IEditInPlace* SetEditInPlace(IEditInPlace* editInPlace);
    IEditInPlace* GetEditInPlace() const;
    bool CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) const;
    bool StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason);
    // With async the stop is posted, also on the grid's own thread, and the answer is whether posting
    // succeeded.
    bool StopEditInPlace(IEditInPlace::StopReason reason, bool async);
    CWnd* GetEditInPlaceControl() const;
    const CEditInPlaceSettings& GetEditInPlaceSettings() const;
    CEditInPlaceSettings& GetEditInPlaceSettings();
    void SetEditInPlaceSettings(const CEditInPlaceSettings& settings);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDispatchTSMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A copy is a new, empty grid; assignment does nothing.
    CGrid(const CGrid& other);
    CGrid& operator=(const CGrid& other);

    // Registers the window class "Ostrel.Grid" unless a class of that name exists already; true when
    // the class exists afterwards.
    bool RegisterWindowClass();

    CGridImpl* m_pImpl;
};

}  // namespace Ostrel::GUI

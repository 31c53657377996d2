#pragma once

// The grid's implementation. Each concern has its own source:
//   Grid.cpp             the window shell: class registration, creation, subclassing, message map
//   GridImpl.cpp         construction and destruction, the map of grids, initialisation, the receiver
//   GridHeader.cpp       the plugged-in header and the header's notices
//   GridPersistence.cpp  the grid's archive
//   GridRows.cpp         adding rows
//   GridPaintSettings.cpp  the appearance, highlight, background, editing and drag-drop settings the
//                          painters read, and the cells' update times
//
// Call bridge: a public CGrid method runs its step through Call. On the grid's thread (or before the
// grid has one) the step runs at once; on another thread it is packed into a TSPacket on the caller's
// stack and sent to the window with "Ostrel.Grid.SyncMessage", the command code as wParam and the
// packet's address as lParam; the window's thread runs it and the caller, waiting in SendMessage,
// reads the result from the packet. An exception thrown by the step is caught on the grid's thread
// (it must not cross the window procedure) and thrown again on the caller's. Without a window a
// carried call runs nothing and answers the empty result it was given.
#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HighlightSettings.h>

#include <exception>

namespace Ostrel::GUI {

class CGridContext;

class CGrid::CGridImpl final : public CHeader::INotify
{
public:
    // The command codes of the call bridge, numbered by call family (only those assigned so far).
    enum TSCommand
    {
        TSInitialize = 1,               // posted by PreSubclassWindow; no packet
        TSAdd = 3,
        TSGetRowCount = 35,
        TSGetAppearance = 70,
        TSSetAppearance = 71,
        TSGetBackgroundImage = 72,
        TSSetBackgroundImage = 73,
        TSInvalidateCell = 81,
        TSGetTimeElapsedSinceLastUpdate = 83,
        TSAllowHighlight = 97,
        TSCanHighlight = 98,
        TSGetHighlightSettings = 99,
        TSSetHighlightSettings = 100,
        TSSetHeader = 105,
        TSGetHeader = 106,
        TSHeaderNotice = 107,           // sent by the implementation itself
        TSGetHierarchicalColumn = 117,
        TSGetDragDropSettings = 146,
        TSGetSort = 158,
        TSGetSortLevels = 160,
        TSSetEditInPlace = 181,
        TSGetEditInPlace = 182,
        TSGetEditInPlaceSettings = 188,
        TSSetEditInPlaceSettings = 189,
        TSSerialize = 190
    };

    // A carried call: the step runs on the grid's thread through Run.
    struct TSPacket
    {
        virtual void Run() = 0;
        std::exception_ptr error;

    protected:
        ~TSPacket() = default;
    };

    explicit CGridImpl(CGrid* grid);
    // Deletes the contexts, then releases the plug-ins: each is deleted when its AutoDelete answers
    // true; the header is unsubscribed from first, in any case.
    ~CGridImpl();

    static UINT SyncMessage();
    static bool RegisterGrid(CGrid* grid, CGridImpl* impl);
    static bool UnregisterGrid(CGrid* grid);
    static CGridImpl* FindImpl(CGrid* grid);

    // True when the grid's thread is known and is not the calling thread.
    bool IsForeignThread() const;
    void RecordThread();
    // The one-time initialisation on the window's thread; later calls do nothing.
    void Initialize();
    LRESULT OnDispatchTSMessage(WPARAM code, LPARAM parameter);

    template <typename Result, typename Step> Result Call(TSCommand code, Result empty, Step step);
    template <typename Step> void Call(TSCommand code, Step step);

    // Header.
    CHeader* SetHeader(CHeader* header);
    void OnHeaderNotify(CHeader* header, CColumn* column, int code) override;
    void HandleHeaderNotice(CColumn* column, int code);
    // Copies the header's sort levels into both row contexts (none without a header).
    void ApplySortLevels();
    // Repaints the whole window without erasing, when there is one.
    void Repaint();

    void Serialize(CArchive& ar);

    CGridContext* GetContext(ContextType type) const;
    // The row of that context, NULL when there is none.
    CGridItem* GetItem(int row, ContextType type) const;
    // A root pseudo handle or root as the root of its context; a row of this grid as itself; else NULL.
    CGridItem* ResolveParent(CGridItem* parent) const;
    CGridItem* Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position);

    // Painting settings.
    int GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const;
    void InvalidateCell(CGridItem* item, long fid, int ms);

    bool m_initialized;
    CGrid* m_pGrid;
    DWORD m_guiThreadId;
    CGridContext* m_pFixedContext;
    CGridContext* m_pScrollableContext;
    bool m_allowHighlight;
    CHeader* m_pHeader;
    bool m_alwaysShowPlusMinus;
    CAppearance m_appearance;
    CHighlightSettings m_highlightSettings;
    CBackgroundImage m_backgroundImage;
    CDragDropSettings m_dragDropSettings;
    CEditInPlaceSettings m_editInPlaceSettings;
    IEditInPlace* m_pEditInPlace;   // the grid's own, or NULL
};

template <typename Result, typename Step>
Result CGrid::CGridImpl::Call(TSCommand code, Result empty, Step step)
{
    if (!IsForeignThread())
        return step();
    const HWND window = m_pGrid->GetSafeHwnd();
    if (!::IsWindow(window))
        return empty;
    struct Packet : TSPacket
    {
        Packet(Step& s, Result r) : step(s), result(r) {}
        void Run() override { result = step(); }
        Step& step;
        Result result;
    } packet(step, empty);
    ::SendMessage(window, SyncMessage(), code, reinterpret_cast<LPARAM>(static_cast<TSPacket*>(&packet)));
    if (packet.error)
        std::rethrow_exception(packet.error);
    return packet.result;
}

template <typename Step>
void CGrid::CGridImpl::Call(TSCommand code, Step step)
{
    Call(code, 0, [&step] {
        step();
        return 0;
    });
}

}  // namespace Ostrel::GUI

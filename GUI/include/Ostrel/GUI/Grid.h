#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CAppearance;
class CBackgroundImage;
class CColumn;
class CDragDropSettings;
class CEditInPlaceSettings;
class CGridItem;
class CHeader;
class CHighlightSettings;
class IEditInPlace;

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
// and waits for its result; without a window such a call runs nothing and answers its empty result.
//
// Ownership: plugged-in objects (the header, ...) are handed back by their setters and deleted by
// nobody then; when the grid is destroyed it deletes each one whose AutoDelete answers true.
class OSTREL_API CGrid : public CWnd
{
    DECLARE_SERIAL(CGrid)

public:
    class CGridImpl;

    CGrid();
    virtual ~CGrid();

    // Stored: the version (1), then the grid's settings with its header (its class and its own layout).
    void Serialize(CArchive& ar) override;
    static int GetSerializeVertion();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    // Header. SetHeader answers the previous header, which the grid no longer listens to and does not
    // delete; NULL removes the header.
    CHeader* SetHeader(CHeader* header);
    CHeader* GetHeader();
    const CHeader* GetHeader() const;
    // The header's hierarchical column, sort levels (0 without a header) and sort level (field id -2
    // beyond the levels).
    const CColumn* GetHierarchicalColumn() const;
    int GetSortLevels() const;
    CSortInfo GetSort(int level);

    // Adds the object as a new row under the parent (a row of this grid or a root pseudo handle),
    // directly after the position (a sibling, or a pseudo handle: first or last); the row is shown
    // when its parent is shown and expanded. Null for a null object or an unknown parent. The rows of
    // the grid keep the order they are added in.
    CGridItem* Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position);

    // The rows in the row list of FixedContext or ScrollableContext; 0 for any other value.
    unsigned int GetRowCount(ContextType context) const;

    // Whether the expand box is drawn for every row of the hierarchical column. Run on the calling
    // thread; nothing is repainted.
    void ShowAlwaysPlusMinus(bool show);
    bool IsPlusMinusAlwaysVisible() const;

    // Whether cells updated from data objects are highlighted; false until the host allows it.
    void AllowHighlight(bool allow);
    bool CanHighlight() const;

    // The colour scheme, a copy of the GUI preferences' default appearance taken at construction.
    // The setters store a whole copy and repaint; nothing is validated.
    const CAppearance& GetAppearance() const;
    CAppearance& GetAppearance();
    void SetAppearance(const CAppearance& appearance);
    // How updated cells are highlighted: (2000, 0x0000FF, 0x0000FF, 150, 150, 30, back fading) at first.
    const CHighlightSettings& GetHighlightSettings() const;
    CHighlightSettings& GetHighlightSettings();
    void SetHighlightSettings(const CHighlightSettings& settings);
    // The picture behind the rows (not owned by the grid).
    const CBackgroundImage& GetBackgroundImage() const;
    void SetBackgroundImage(const CBackgroundImage& image);
    const CDragDropSettings& GetDragDropSettings() const;
    CDragDropSettings& GetDragDropSettings();

    // Milliseconds since the field of the row was last updated: the row's own update time when the
    // field has none recorded (and for FidAll and FidNone); -1 when the row was never updated or does
    // not exist.
    int GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const;
    // ms <= 0 repaints the cell once; otherwise the cell is highlighted for ms milliseconds from now.
    // Rows that do not exist are ignored.
    void InvalidateCell(int row, ContextType context, long fid, int ms);
    void InvalidateCell(CGridItem* item, long fid, int ms);

    // The grid's own editing protocol (NULL: the GUI preferences' default is used). The setter answers
    // the previous one and deletes nothing.
    IEditInPlace* SetEditInPlace(IEditInPlace* editInPlace);
    IEditInPlace* GetEditInPlace() const;
    const CEditInPlaceSettings& GetEditInPlaceSettings() const;
    CEditInPlaceSettings& GetEditInPlaceSettings();
    // Stores a whole copy and repaints.
    void SetEditInPlaceSettings(const CEditInPlaceSettings& settings);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDispatchTSMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A copy is a new, empty grid; assignment does nothing.
    CGrid(const CGrid& other);
    CGrid& operator=(const CGrid& other);

    // Registers the window class "Ostrel.Grid" unless a class of that name exists already.
    bool RegisterWindowClass();

    CGridImpl* m_pImpl;
};

}  // namespace Ostrel::GUI

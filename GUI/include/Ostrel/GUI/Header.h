#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afx.h>

class CFont;
class CImageList;

namespace Ostrel::GUI {

class CColumn;
class CGrid;

// The ordered set of columns of a grid. It owns its columns, keeps them in header order, lays the
// visible ones out from left to right (the first GetFixedColumnsCount visible columns are fixed: they
// never scroll horizontally) and answers the grid's geometry questions; it also holds up to five sort
// levels, the user's permissions, the header height, font and image list, the navigation column and
// the hierarchical column.
//
// Field ids are unique within a header; -1 (FidAll) and -2 (FidNone) never name a column.
//
// Every operation is virtual so that a host's derived header can change it; the composite operations
// call the simple ones through their virtual slots.
//
// Threads: every operation may run on any thread. State is guarded by the header's data lock, the
// listener list by its own lock. Listeners are told of each change after both are released, on the
// thread that made the change, so a listener may call back into the header. Lock order: the header's
// data lock before a column's property lock, never the reverse.
//
// Ownership: a grid that holds the header deletes it when the grid is destroyed if AutoDelete answers
// true. Columns handed to Add belong to the header; a column deleted by someone else while the header
// holds it is dropped from the header (with ColumnRemoved) rather than left dangling.
//
// Persistence: a framework serial class named "CHeader", schema 1; it stores its columns with it.
class OSTREL_API CHeader : public IAutoDelete, public CObject
{
    DECLARE_SERIAL(CHeader)

public:
    // The code passed to INotify::OnHeaderNotify.
    enum NotificationType
    {
        ColumnAdded = 0,               // the added column
        ColumnRemoved = 1,             // the column, still intact; it is deleted right after
        ColumnWidthChanged = 2,        // the column; the geometry already reflects the new width
        ColumnPropertyChanged = 3,     // the column: any other change of a column property
        ColumnVisibilityChanged = 4,   // the column; the lists already reflect it
        ColumnMoved = 5,               // the moved column
        FixedColumnsChanged = 6,       // NULL
        SortChanged = 7,               // NULL
        HeaderHeightChanged = 9,       // NULL
        FontChanged = 10,              // NULL
        ImageListChanged = 11          // NULL
    };

    // A listener of one header, called on the thread of the change with no header lock held.
    struct INotify
    {
        virtual void OnHeaderNotify(CHeader* header, CColumn* column, int code) = 0;
    };

    explicit CHeader(bool autoDelete = true);
    // Copies the other header's columns (deep), fixed count, height, permissions, navigation column,
    // font and image list. Not copied: the sort levels, the hierarchical column, the listeners.
    CHeader(const CHeader& other, bool autoDelete = true);
    // Removes every column, each with ColumnRemoved, and deletes it.
    virtual ~CHeader();
    bool AutoDelete() const override;

    // Columns. Add refuses NULL, the field ids -1 and -2, and a field id the header already holds
    // (visible or hidden): false, the caller keeps the column. On true the header owns it.
    virtual bool Add(CColumn* column);
    // Removes and deletes the column; -1 and -2 give false.
    virtual bool Remove(long fid);
    // Keeps the fixed count, sort levels, permissions, height, navigation column, font and image list.
    virtual void RemoveAll();
    virtual long GetColumnCount() const;
    virtual long GetVisibleColumnCount() const;

    // A count of 0 or less fixes none; one at or above the visible count fixes them all.
    virtual void SetFixedColumnsCount(int count);
    virtual int GetFixedColumnsCount() const;
    // Hidden and absent columns are not fixed.
    virtual bool IsFixed(long fid) const;
    // True when the column exists, also when it was already shown (or hidden).
    virtual bool ShowColumn(long fid);
    virtual bool HideColumn(long fid);

    // Permissions for the user; the header itself consults only the two move permissions.
    virtual bool CanMoveFixedColumns() const;
    virtual bool CanMoveScrollableColumns() const;
    virtual bool CanResizeColumn() const;
    virtual void AllowFixedColumnMove(bool allow);
    virtual void AllowScrollableColumnMove(bool allow);
    virtual void AllowColumnResize(bool allow);

    // Moves within header order; the visible order follows. Refused: equal ids, and a visible column
    // (the moved one or the target) whose move permission is off. Hidden columns need no permission.
    virtual bool MoveBefore(long fid, long beforeFid);
    virtual bool MoveAfter(long fid, long afterFid);
    // An index equal to the count moves the column to the end.
    virtual bool MoveToPosition(long fid, int index);
    virtual bool MoveToVisiblePosition(long fid, int visibleIndex);

    // Lookups: NULL or -1 when absent or out of range. Field-id lookups take logarithmic time.
    virtual CColumn* GetColumnByIndex(int index) const;
    virtual CColumn* GetVisibleColumnByIndex(int index) const;
    virtual CColumn* GetColumnByFid(long fid) const;
    virtual CColumn* GetVisibleColumnByFid(long fid) const;
    virtual int GetColumnIndex(long fid) const;
    virtual int GetVisibleColumnIndex(long fid) const;
    virtual CColumn* GetFirstColumn() const;
    virtual CColumn* GetFirstVisibleColumn() const;
    virtual CColumn* GetLastColumn() const;
    virtual CColumn* GetLastVisibleColumn() const;

    // Geometry, in the grid's client coordinates, from y = 0 with the header's height. Scrollable
    // columns are shifted left by the grid window's horizontal scroll position; when that position
    // cannot be read, HitTest finds nothing and the boxes stay unshifted.
    // The visible column under the x of the point (y is not used); NULL right of the last column.
    virtual CColumn* HitTest(const CGrid& grid, CPoint point) const;
    // The column's whole box; (0, 0, 0, height) for a hidden or absent column.
    virtual CRect GetVirtualRect(const CGrid& grid, long fid);
    // The same, with a scrollable box cut off where it slides under the fixed columns.
    virtual CRect GetVisibleRect(const CGrid& grid, long fid);
    virtual int GetHeaderHeight() const;
    virtual void SetHeaderHeight(int height);
    virtual int GetFixedColumnWidth() const;
    virtual int GetScrollableColumnWidth() const;

    // Index into the visible columns, stored unchecked; the grid's type-ahead search looks there.
    virtual void SetNavigationColumn(int visibleIndex);
    virtual int GetNavigationColumn() const;
    // The column that shows the tree: the one set while it is visible, else the first visible column.
    virtual const CColumn* GetHierarchicalColumn() const;
    // Stores the visible column of that id (none clears the setting); true when one is now stored.
    virtual bool SetHierarchicalColumn(long fid);

    // Sorting. Turning sorting off clears the levels; turning multi-sort off clears them when there
    // are two or more.
    virtual void AllowSort(bool allow);
    virtual bool CanSort() const;
    virtual void AllowMultiSort(bool allow);
    virtual bool CanMultiSort() const;
    // Levels are built from 0 without gaps, at most five: a level equal to the count appends, a lower
    // one replaces when different; anything else changes nothing. The field id is not checked.
    virtual void SetSort(int level, CSortInfo info);
    // CSortInfo(-2, false) out of range.
    virtual CSortInfo GetSort(int level);
    virtual int GetSortLevels() const;
    virtual void ResetSort();

    // Neither is owned by the header. Each setter answers the previous object and always notifies.
    virtual CFont* SetFont(CFont* font);
    virtual CFont* GetFont() const;
    virtual CImageList* SetImageList(CImageList* imageList);
    virtual CImageList* GetImageList() const;

    // A NULL listener or one already subscribed is ignored.
    void Subscribe(INotify* listener);
    void Unsubscribe(INotify* listener);

    // Stored: the columns with their classes, fixed count, height, sort permissions and levels, move
    // and resize permissions, navigation column. Loading replaces the columns (with notifications) and
    // re-applies the levels through SetSort.
    void Serialize(CArchive& ar) override;
    static int GetSerializeVersion();

private:
    class Impl;

    CHeader& operator=(const CHeader&) = delete;

    bool Move(long fid, long targetFid, bool after);
    void LoadColumns(CArchive& ar);
    bool ReadHorizontalScroll(const CGrid& grid, int& position) const;

    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI

#pragma once

#include "Header/ListenerList.h"
#include "Support/SortLevelLimit.h"

#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#include <utility>
#include <vector>

namespace Ostrel::GUI {

// The header's record. The data lock guards every field but the listener list, which has its own
// lock. Everything below "derived" is recomputed by RebuildLists / RebuildGeometry (data lock held)
// from the columns vector, each column's visibility and width, the fixed count and never by hand.
//
// The lookup tables are sorted vectors rather than node-based maps: the grid asks them on every
// paint and mouse move, and a binary search over contiguous memory beats both a tree walk and a
// linear scan of the columns. Memory: one Entry (about 40 bytes) and one edge (16 bytes) per column.
class CHeader::Impl final : public CColumn::INotify
{
public:
    // One column by field id: its place in header order and, when visible, its visible index and
    // its box in the unscrolled layout (top 0, bottom the height at the last rebuild).
    struct Entry
    {
        long fid;
        CColumn* column;
        int index;
        int visibleIndex;   // -1 when hidden
        CRect box;
    };

    Impl(CHeader* owner, bool autoDelete);

    // The columns' own notices: width and visibility changes rebuild the layout first; a column
    // destroyed behind the header's back is dropped. The header is told after the lock is released.
    void OnColumnNotify(CColumn* column, CColumn::NotificationType type) override;

    // Data lock held.
    void RebuildLists();
    void RebuildGeometry();
    const Entry* Find(long fid) const;

    // No header lock held: calls each listener subscribed at the time of the call, in order.
    void Notify(CColumn* column, int code);

    // No header lock held: moves the column of fid before the column at position index of list (the
    // columns or the visible ones), or after the list's last column for the position just past its end;
    // any other position moves it as MoveAfter does with FidNone.
    bool MoveToListPosition(long fid, const std::vector<CColumn*>& list, int index);

    // Stores value in the member under the data lock, then notifies code with no lock held, even when
    // the value is the same; answers the previous value.
    template <typename T>
    T* Replace(T* Impl::*member, T* value, int code)
    {
        T* previous;
        {
            Common::CLock lock(dataLock);
            previous = this->*member;
            this->*member = value;
        }
        Notify(nullptr, code);
        return previous;
    }

    // The data.
    std::vector<CColumn*> columns;   // owned, header order
    // Derived.
    std::vector<CColumn*> visible;
    std::vector<Entry> byFid;                      // every column, ascending field id
    std::vector<std::pair<int, CColumn*>> edges;   // right edge x -> visible column of width above 0, ascending
    int fixedWidth;
    int scrollableWidth;
    // The data.
    int fixedCount;
    int height;
    CListenerList<CHeader::INotify> listeners;
    mutable Common::CSyncObject dataLock;
    CHeader* owner;
    std::vector<CSortInfo> sortLevels;
    bool canSort;
    bool canMultiSort;
    bool canMoveFixed;
    bool canMoveScrollable;
    bool canResize;
    int navigationColumn;
    CFont* font;
    CImageList* imageList;
    bool autoDelete;
    CColumn* hierarchical;
};

}  // namespace Ostrel::GUI

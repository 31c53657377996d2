// The objects that count as shown for the dispatcher: which rows near a grid's view, and which runs of
// sorted siblings, the grid tells it after each paint pass and each scroll painted at once, so that
// their objects' changes are applied first (Registry/Dispatcher.h, Registry/SortedViews.h).
#include "GridImpl.h"
#include "Registry/Dispatcher.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <algorithm>
#include <optional>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;

// Every change of the rows in view (a scroll, rows sorted or filtered into view, a resize) repaints
// them, so the end of each paint pass keeps the dispatcher's marks current. A page above and below
// counts too, for the rows a short scroll brings. A row also comes into view by a change of its own,
// among its siblings (the children of a row's parent, and of its ancestors' parents):
//   where a filter hides rows, a hidden sibling among or beside the rows near the view comes in when
//     the filter lets it through: those hidden siblings count as shown (at most kMostHiddenShown);
//   in a sorted context, a sibling from anywhere in the list comes in when its new keys place it among
//     the rows near the view: the dispatcher gets the run of siblings there with the first sort
//     level's values at its ends and the siblings' objects, and holds each report's new key against
//     them (CSortedSpan). A list that holds every row of its context (a flat list) is told without
//     them, as one that any object's report may fall into (its objects would cost a table a paint
//     pass, and only another context's or grid's objects could fall in besides); of the others at
//     most kMostSiblingsTold siblings are told in all, each list whole or not at all. A list near the
//     view from end to end needs no run: its rows count as shown already. The whole list never counts
//     as shown: in a flat sorted grid every row is a sibling.
namespace {

constexpr size_t kMostHiddenShown = 8192;
constexpr size_t kMostSiblingsTold = 8192;

// Where a sibling list meets the rows near the view: the first and last position of the siblings that
// are near it themselves or hold rows that are.
struct CListNearView
{
    CGridItem* parent;
    int first;
    int last;
};

}  // namespace

void Impl::TellShownObjects()
{
    std::vector<const CDataObject*> objects;
    std::vector<CSortedSpan> spans;
    size_t hiddenLeft = kMostHiddenShown;
    size_t siblingsLeft = kMostSiblingsTold;
    const bool filtered = Sorting().GetFilter() != nullptr;
    for (ContextType context : {FixedContext, ScrollableContext}) {
        const int first = m_layout.GetFirstShownRow(context);
        const int last = m_layout.GetLastVisibleRow(context);
        const CGridContext* rows = m_rows.model->GetContext(context);
        if (first < 0 || last < first || rows == nullptr)
            continue;
        const bool sorted = rows->IsSorted();
        const int page = last - first + 1;
        const int end = std::min(static_cast<int>(m_rows.model->GetRowCount(context)), last + page + 1);
        std::vector<CListNearView> lists;
        for (int row = std::max(0, first - page); row < end; ++row) {
            CGridItem* item = m_rows.model->GetItem(row, context);
            if (item == nullptr)
                continue;
            if (const CDataObject* object = item->GetDataObject())
                objects.push_back(object);
            if (!sorted && !filtered)
                continue;
            for (CGridItem* child = item; child->GetParent() != nullptr; child = child->GetParent()) {
                CGridItem* parent = child->GetParent();
                const int position = CRowNode(*parent).FindChild(child);
                auto list = std::find_if(lists.begin(), lists.end(), [parent](const CListNearView& entry) { return entry.parent == parent; });
                if (list == lists.end()) {
                    lists.push_back(CListNearView{parent, position, position});
                } else {
                    list->first = std::min(list->first, position);
                    list->last = std::max(list->last, position);
                }
            }
        }
        for (CListNearView& list : lists) {
            const CGridItem::Children& siblings = list.parent->GetChildren();
            if (filtered) {
                for (; list.first > 0 && hiddenLeft > 0 && !siblings[list.first - 1]->IsVisible(); --hiddenLeft)
                    --list.first;
                for (; list.last + 1 < siblings.size() && hiddenLeft > 0 && !siblings[list.last + 1]->IsVisible(); --hiddenLeft)
                    ++list.last;
                for (int position = list.first; position <= list.last; ++position) {
                    const CGridItem* sibling = siblings[position];
                    if (!sibling->IsVisible() && sibling->GetDataObject() != nullptr)
                        objects.push_back(sibling->GetDataObject());
                }
            }
            if (!sorted || (list.first == 0 && list.last + 1 == siblings.size()))
                continue;
            CSortedSpan span;
            const size_t count = static_cast<size_t>(siblings.size());
            if (list.parent->GetParent() == nullptr && rows->GetItemCount() == count) {
                span.anyObject = true;
            } else if (count <= siblingsLeft) {
                siblingsLeft -= count;
                for (const CGridItem* sibling : siblings)
                    span.members.push_back(sibling->GetDataObject());
            } else {
                continue;
            }
            for (const CSortInfo& level : rows->GetSortLevels())
                span.fids.push_back(level.GetFid());
            // The run's ends in the order of the values, whatever the first level's direction.
            const bool descending = rows->GetSortLevels().front().GetReverseSort();
            std::optional<Common::CValue> front, back;
            if (list.first > 0)
                front = siblings[list.first]->GetSortKey(0);
            if (list.last + 1 < siblings.size())
                back = siblings[list.last]->GetSortKey(0);
            span.least = descending ? back : front;
            span.greatest = descending ? front : back;
            spans.push_back(std::move(span));
        }
    }
    CDispatcher::Instance().SetShownObjects(this, std::move(objects), spans);
}

}  // namespace Ostrel::GUI

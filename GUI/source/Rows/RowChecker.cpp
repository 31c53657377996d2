/*
 * Checks that one grid context's row structures agree with its handle tree. The result is a
 * description of the first disagreement, or an empty string when there is none. CChecker walks the
 * tree depth-first with its own stack and gathers the non-root handles, the selected ones and, in
 * walk order, the visible ones. The later steps compare the row list, the context's handle sets
 * and the cached positions against what that walk gathered, then hand over to the row-height
 * index's own check. CheckRows over a model runs both contexts, and WatchRows adds the selection
 * check and reports to a watch function set for the whole process.
 */
#include "Registry/ObjectReferences.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowChecker.h"
#include "Rows/RowHeightIndex.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"
#include "Rows/RowSelection.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <atomic>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace Ostrel::GUI {

namespace {

class CChecker
{
public:
    explicit CChecker(CGridContext& context) : m_context(CGridContext::Impl::Of(context)), m_host(m_context.GetHost()) {}

    // The steps run in this order because CheckRowList and CheckSets read the collections that
    // CheckTree filled. The collections only grow, so one CChecker serves a single Run.
    std::string Run()
    {
        CGridItem* root = m_context.GetRoot();
        // The null test comes first so that the later calls never dereference a null root; Fail
        // then prints the null address.
        if (root == nullptr || root->GetParent() != nullptr || !root->IsExpanded() || root->IsVisible())
            return Fail("the root", root, "is not an expanded, hidden handle without parent");
        // In a context of type NoContext, CheckHandle expects every handle to be hidden and
        // CheckSets skips the counts and the kept selection.
        const bool real = m_context.GetContextType() != NoContext;
        if (!CheckTree(root, real))
            return m_problem;
        if (!CheckRowList(root) || !CheckSets(real) || !CheckMarks(root))
            return m_problem;
        // The height index answers an empty string when consistent, so Run returns empty only
        // after every step has passed.
        return m_context.GetRowHeights().Check();
    }

private:
    // The text reads "what address problem", for example "child 0x1f0 does not name its parent".
    // It is stored so that Run can return it after a step reports only false.
    std::string Fail(const char* what, const CGridItem* item, const char* problem)
    {
        std::ostringstream text;
        text << what << " " << static_cast<const void*>(item) << " " << problem;
        m_problem = text.str();
        return m_problem;
    }

    // Returns the condition so that callers can write `!Check(...)` and return false at once; each
    // walk stops there, so only the first failure is recorded.
    bool Check(bool condition, const char* what, const CGridItem* item, const char* problem)
    {
        if (!condition)
            Fail(what, item, problem);
        return condition;
    }

    // Links, shown state and counts of the subtree; fills the expected row list and the handles. The
    // walk keeps its own stack, as every walk of the tree does: a tree may be deeper than the thread's.
    bool CheckTree(CGridItem* root, bool real)
    {
        struct Frame
        {
            CGridItem* item;
            int next;     // the next child to check
            // Taken when the frame is pushed, after CheckHandle has appended the item itself, so
            // the difference at the pop counts only the descendants.
            int before;   // the expected rows before the item's descendants
        };
        if (!CheckHandle(root, real))
            return false;
        // The root is never appended (CheckHandle stops at parentless handles) and its before is 0
        // on the first run, so its shown-descendant count must equal the whole row count.
        std::vector<Frame> frames{{root, 0, static_cast<int>(m_expectedRows.size())}};
        const std::vector<CSortInfo>& levels = m_context.GetSortLevels();
        while (!frames.empty()) {
            Frame& frame = frames.back();
            CGridItem* item = frame.item;
            const CGridItem::Children& children = item->GetChildren();
            if (frame.next >= children.size()) {
                // For example, a frame pushed with before 5 whose two visible children each show
                // one visible child leaves 9 rows, so the handle must count 4.
                const int shown = static_cast<int>(m_expectedRows.size()) - frame.before;
                if (!Check(item->GetShownDescendantCount() == shown, "handle", item,
                           "has a shown-descendant count other than its block"))
                    return false;
                frames.pop_back();
                continue;
            }
            const int position = frame.next++;
            CGridItem* child = children[position];
            if (!Check(child->GetParent() == item, "child", child, "does not name its parent"))
                return false;
            // Equal keys pass; only a child that sorts strictly before its left neighbour fails.
            if (m_context.IsSorted() && position > 0 &&
                !Check(!CSortsBefore(levels)(child, children[position - 1]), "child", child,
                       "sorts before the sibling in front of it"))
                return false;
            if (m_context.IsSorted() &&
                !Check(children.PrefixAt(position) == IndexedPosition<CGridItem>::PrefixOf(child), "child", child,
                       "has another key prefix beside it than its cached keys give"))
                return false;
            if (!CheckHandle(child, real))
                return false;
            // The child is checked and appended before any of its descendants, so the expected
            // rows come out in pre-order, the order the row list must have.
            frames.push_back(Frame{child, 0, static_cast<int>(m_expectedRows.size())});
        }
        return true;
    }

    // One handle's context, registration and shown state; notes it among the handles and the rows.
    bool CheckHandle(CGridItem* item, bool real)
    {
        if (!Check(item->GetContext() == &m_context.GetContext(), "handle", item, "names another context"))
            return false;
        // A parentless handle, the root, is neither counted among the handles, looked up in the
        // registry nor expected as a row.
        if (item->GetParent() == nullptr)
            return true;
        m_handles.insert(item);
        if (item->IsSelected())
            m_selected.insert(item);
        if (item->GetDataObject() != nullptr &&
            !Check(CObjectReferences::Instance().Contains(item->GetDataObject(), item), "handle", item,
                   "is not entered in the registry with its data object"))
            return false;
        if (m_context.IsSorted() && item->GetDataObject() != nullptr && !CheckSortKeys(item))
            return false;
        CGridItem* parent = item->GetParent();
        // The root shows its children when expanded even though it is hidden itself; any other
        // parent must be expanded and visible. Parents are verified before their children, so the
        // parent's flag has already been checked.
        const bool parentShows = parent->IsExpanded() && (parent->GetParent() == nullptr || parent->IsVisible());
        const bool mayShow = real && parentShows && !m_host.IsFiltered(item);
        if (!Check(item->IsVisible() == mayShow, "handle", item,
                   item->IsVisible() ? "is shown but its parent hides it or it is filtered"
                                     : "is hidden though its parent shows it and the filter passes it"))
            return false;
        if (item->IsVisible())
            m_expectedRows.push_back(item);
        return true;
    }

    // The keys a sorted context's comparisons read, of a handle with a data object (one without keeps
    // the keys it had): a level beyond the context's is empty, a text key holds a value of the type it
    // is kept as, any other key a type the comparisons know.
    bool CheckSortKeys(CGridItem* item)
    {
        const CRowNode::SortKeys& keys = CRowNode::GetSortKeys(*item);
        const int levels = static_cast<int>(m_context.GetSortLevels().size());
        // All kSortKeys slots are read, not just the context's levels, so that unused slots are
        // proven empty.
        for (int level = 0; level < CGridItem::kSortKeys; ++level) {
            const unsigned type = keys.types[level];
            if (level >= levels && !Check(type == Common::TypeEmpty, "handle", item, "keeps a sort key beyond its context's levels"))
                return false;
            // Types are compared as numbers: any tag above TypeObjectPtr counts as unknown.
            if (!Check(type <= Common::TypeObjectPtr, "handle", item, "keeps a sort key of no known type"))
                return false;
            const bool text = type == Common::TypeMfcString || type == Common::TypeStlString;
            // A text key must point at a value whose own type equals the tag kept for it.
            if (text && !Check(keys.keys[level].text != nullptr && keys.keys[level].text->GetType() == static_cast<Common::EnType>(type),
                               "handle", item, "keeps a text sort key that is not a value of its type"))
                return false;
        }
        return true;
    }

    bool CheckRowList(CGridItem* root)
    {
        CRowList& rows = m_context.GetRowList();
        // The sizes are compared first, so the loop below may index m_expectedRows by row.
        if (!Check(rows.size() == static_cast<int>(m_expectedRows.size()), "the root", root,
                   "counts another number of rows than the row list holds"))
            return false;
        for (int row = 0; row < rows.size(); ++row) {
            CGridRowBridge* bridge = rows[row];
            CGridItem* item = bridge->GetItem();
            if (!Check(item == m_expectedRows[static_cast<size_t>(row)], "row of", item,
                       "is not the handle the depth-first walk shows there"))
                return false;
            if (!Check(CRowNode(*item).GetRowBridge() == bridge, "handle", item, "does not point back at its bridge"))
                return false;
            // This search may renumber lazily, so it also agrees with CheckMarks, which runs
            // later.
            if (!Check(m_context.FindRowPosition(item) == row, "handle", item, "is not found at its row"))
                return false;
        }
        return true;
    }

    bool CheckSets(bool real)
    {
        // Membership is checked in every context, the count only in a real one.
        if (real && !Check(m_context.GetItemCount() == m_handles.size(), "context root", m_context.GetRoot(),
                           "keeps another number of handles in its set than its tree holds"))
            return false;
        for (CGridItem* item : m_handles)
            if (!Check(m_context.Contains(item), "handle", item, "is missing from the set of all handles"))
                return false;
        if (!real)
            return true;
        if (!Check(m_context.GetSelectedCount() == m_selected.size(), "context root", m_context.GetRoot(),
                   "counts another number of selected handles than carry the selected flag"))
            return false;
        // Null while the context keeps no selected set; only the flags and the count are compared
        // then.
        const std::set<CGridItem*>* kept = m_context.GetKeptSelectedSet();
        return Check(kept == nullptr || *kept == m_selected, "context root", m_context.GetRoot(),
                     "keeps a set of selected handles other than the selected flags");
    }

    // Up to each list's mark the cached positions are exact, and Find agrees everywhere.
    bool CheckMarks(CGridItem* root)
    {
        std::vector<std::pair<CGridItem*, int>> frames;   // a handle, and the next child to check
        if (!CheckListMarks(root))
            return false;
        frames.emplace_back(root, 0);
        while (!frames.empty()) {
            // The references bind to the back frame, and next++ advances it in place; they are not
            // used after emplace_back, which may reallocate the vector.
            auto& [item, next] = frames.back();
            const CGridItem::Children& children = item->GetChildren();
            if (next >= children.size()) {
                frames.pop_back();
                continue;
            }
            const int position = next++;
            CGridItem* child = children[position];
            // Find must agree at every position, beyond the mark as well; an indexed list must
            // also place the child there by its index.
            if (!Check(CRowNode(*item).FindChild(child) == position, "child", child, "is not found at its position"))
                return false;
            if (children.IsIndexed() &&
                !Check(children.FindExact(child) == position, "child", child, "is placed elsewhere by its list's index"))
                return false;
            if (!CheckListMarks(child))
                return false;
            frames.emplace_back(child, 0);
        }
        if (root->GetParent() == nullptr) {
            CRowList& rows = m_context.GetRowList();
            // Rows up to and including the mark must cache their exact row; rows beyond it may
            // hold stale rows that are fixed when asked.
            for (int row = 0; row <= rows.GetRenumberedThrough(); ++row)
                if (!Check(rows[row]->GetRow() == row, "bridge of", rows[row]->GetItem(),
                           "caches a stale row below the row list's mark"))
                    return false;
        }
        return true;
    }

    bool CheckListMarks(CGridItem* item)
    {
        const CGridItem::Children& children = item->GetChildren();
        for (int position = 0; position <= children.GetRenumberedThrough(); ++position)
            if (!Check(children[position]->GetIndex() == position, "child", children[position],
                       "caches a stale index below its list's mark"))
                return false;
        return true;
    }

    CGridContext::Impl& m_context;
    IRowHost& m_host;
    // The visible non-root handles in depth-first order, which is what the row list must equal.
    std::vector<CGridItem*> m_expectedRows;
    // Every non-root handle of the tree.
    std::set<CGridItem*> m_handles;
    std::set<CGridItem*> m_selected;
    std::string m_problem;
};

}  // namespace

// A fresh checker for each call, so nothing carries over from an earlier check.
std::string CheckRows(CGridContext& context)
{
    return CChecker(context).Run();
}

std::string CheckRows(CRowModel& model)
{
    // The fixed context is checked first; the first problem found is returned, prefixed with the
    // name of its context, e.g. "scrollable: child 0x1f0 does not name its parent".
    for (CGridContext* context : {&model.GetFixedContext(), &model.GetScrollableContext()}) {
        const std::string problem = CheckRows(*context);
        if (!problem.empty())
            return (context->GetContextType() == FixedContext ? "fixed: " : "scrollable: ") + problem;
    }
    return std::string();
}

std::string CheckSelection(CRowSelection& selection)
{
    // Each rule answers on its own, so the first broken rule wins.
    const int count = selection.GetSelectedCount();
    if (!selection.CanSelect() && count > 0)
        return "rows are selected while selection is not allowed";
    if (!selection.CanMultiSelect() && count > 1)
        return "several rows are selected while only one may be";
    for (ContextType context : {FixedContext, ScrollableContext})
        if (!selection.CanSelectContext(context) && !selection.GetSelection(context).empty())
            return std::string(context == FixedContext ? "fixed" : "scrollable") +
                   " rows are selected while the context may not hold a selection";
    const int row = selection.GetFocusedRow();
    const ContextType focused = selection.GetFocusedContext();
    // Without a focused context the row must be -1. Inside one, -1 passes, but a row of 0 or more
    // needs a focused handle: row 3 in the scrollable context with no focused item fails.
    if (focused == NoContext ? row != -1 : row < -1 || (row >= 0 && selection.GetFocusedItem() == nullptr))
        return "the focus lies outside its context's rows";
    // Only a real focused row is tested against the context's permission; -1 passes.
    if (row >= 0 && !selection.CanFocusContext(focused))
        return "the focus lies in a context that may not hold it";
    return std::string();
}

namespace {

// Atomic so that a test may set the watch while grids on other threads read it.
std::atomic<RowProblemWatch> g_rowProblemWatch{nullptr};

}  // namespace

void SetRowWatch(RowProblemWatch watch)
{
    g_rowProblemWatch = watch;
}

void WatchRows(CRowModel& model, CRowSelection& selection)
{
    // The pointer is loaded once, so a concurrent SetRowWatch(nullptr) cannot turn it null between
    // the test and the call.
    const RowProblemWatch watch = g_rowProblemWatch;
    if (watch == nullptr)
        return;
    std::string problem = CheckRows(model);
    // The selection is checked only when the rows pass, so each call reports at most one problem.
    if (problem.empty())
        problem = CheckSelection(selection);
    if (!problem.empty())
        watch(problem);
}

}  // namespace Ostrel::GUI

#include "RowTransfer.h"

#include "Registry/ObjectReferences.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::RowTransfer {

namespace {

// What the filters ask of a list of rows about the rows' ancestors, each answered by climbing from a
// row only until an ancestor met before: over the whole list every ancestor is climbed once, so a
// block of any depth is filtered in time linear in its rows (a block from another process may nest
// every row in the one before it). The rows must not move while it is used.
class CRowAncestry
{
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    explicit CRowAncestry(const std::vector<CGridItem*>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            m_listed.emplace(rows[i], i);   // a row listed twice counts where it comes first
    }

    // True when the row at that index of the list lies inside a row listed before it, or is listed
    // before already: it goes along with that row.
    bool InsideEarlier(CGridItem* row, size_t index) { return Climb(row).earliest < index; }
    // The first list index among the row and its ancestors: the row it goes along with.
    size_t Earliest(CGridItem* row) { return Climb(row).earliest; }

    // The row's level below its root (0 for a top-level row, -1 for a root).
    int Level(CGridItem* row) { return Climb(row).level; }

private:
    struct Answer
    {
        size_t earliest;   // the first list index among the row and its ancestors
        int level;
    };

    Answer Climb(CGridItem* row)
    {
        std::vector<CGridItem*> path;
        Answer above{kNone, -2};
        for (CGridItem* item = row; item != nullptr; item = item->GetParent()) {
            const auto known = m_known.find(item);
            if (known != m_known.end()) {
                above = known->second;
                break;
            }
            path.push_back(item);
        }
        for (auto item = path.rbegin(); item != path.rend(); ++item) {
            const auto listed = m_listed.find(*item);
            const size_t index = listed != m_listed.end() ? listed->second : kNone;
            above = Answer{index < above.earliest ? index : above.earliest, above.level + 1};
            m_known.emplace(*item, above);
        }
        return above;
    }

    std::unordered_map<const CGridItem*, size_t> m_listed;
    std::unordered_map<const CGridItem*, Answer> m_known;
};

// A row and its ancestors, each with its distance from the row (0 for the row itself); empty for
// NULL or a pseudo handle.
std::unordered_map<const CGridItem*, int> AncestorsOf(const CGridItem* row)
{
    std::unordered_map<const CGridItem*, int> chain;
    if (row == nullptr || IsPseudoHandle(row))
        return chain;
    int distance = 0;
    for (const CGridItem* item = row; item != nullptr; item = item->GetParent())
        chain.emplace(item, distance++);
    return chain;
}

ContextType ContextOfRoot(const CGridItem* root)
{
    return root == FixedRootHandle ? FixedContext : root == ScrollableRootHandle ? ScrollableContext : NoContext;
}

// The parent as a root pseudo handle or a row of the target grid, and its context; NULL and NoContext
// when it is neither. A context's own root handle is known by the top-level row that row 0 of the
// context always is; only addresses are compared until the parent is found in the grid.
std::pair<CGridItem*, ContextType> LookUpParent(CGrid& target, CGridItem* parent)
{
    if (parent == nullptr)
        return {nullptr, NoContext};
    if (IsPseudoHandle(parent)) {
        const ContextType context = ContextOfRoot(parent);
        return {context != NoContext ? parent : nullptr, context};
    }
    if (target.Exists(parent))
        return {parent, target.GetContextType(parent)};
    for (CGridItem* root : {FixedRootHandle, ScrollableRootHandle}) {
        const CGridItem* first = target.GetItem(0, ContextOfRoot(root));
        if (first != nullptr && first->GetParent() == parent)
            return {root, ContextOfRoot(root)};
    }
    return {nullptr, NoContext};
}

// Whether Attach can take the row once it has left the source grid: it is free, or a row of the source
// grid, and every row of its subtree is still registered with its object (an object may have been
// deleted meanwhile).
bool Takeable(CGridItem* row, const CGrid* source)
{
    if (InGrid(row)) {
        if (source == nullptr || !source->Exists(row))
            return false;
    } else if (row->GetParent() != nullptr) {
        return false;
    }
    return CObjectReferences::Instance().IsSubtreeEntered(row);
}

// Where a row was in its grid, to put it back there.
struct CFormerPlace
{
    CGridItem* parent;     // a root pseudo handle for a top-level row
    CGridItem* previous;   // the nearest sibling in front of it that stays, or FirstPositionHandle
};

// The places of the rows of a grid among those leaving, taken before the first leaves; each parent's
// child list is read once.
std::unordered_map<const CGridItem*, CFormerPlace> FormerPlaces(const std::vector<CGridItem*>& leaving)
{
    std::unordered_set<const CGridItem*> leavingSet;
    std::unordered_set<const CGridItem*> parentSet;
    std::vector<CGridItem*> parents;
    for (CGridItem* row : leaving) {
        if (!InGrid(row))
            continue;
        leavingSet.insert(row);
        if (parentSet.insert(row->GetParent()).second)
            parents.push_back(row->GetParent());
    }
    std::unordered_map<const CGridItem*, CFormerPlace> places;
    for (CGridItem* parent : parents) {
        CGridItem* previous = FirstPositionHandle;
        for (CGridItem* child : parent->GetChildren()) {
            if (leavingSet.count(child) != 0)
                places.emplace(child, CFormerPlace{CurrentParent(child), previous});
            else
                previous = child;
        }
    }
    return places;
}

// Puts a row the target refused back into its grid: after the sibling that was in front of it, else
// last under its parent.
void PutBack(CGrid& grid, CGridItem* row, const CFormerPlace& place)
{
    if (!grid.Attach(row, place.parent, place.previous))
        grid.Attach(row, place.parent, LastPositionHandle);
}

}  // namespace

std::vector<CGridItem*> WithChildren(const std::vector<CGridItem*>& selection, ChildRule rule)
{
    // Every row that may travel, each with the place among them of the row it travels with (-1 for a
    // selected row); the children only when the rule takes any.
    struct CFound
    {
        CGridItem* row;
        int with;
    };
    std::vector<CFound> found;
    const bool children = rule.nonSelected || rule.filtered;
    // The child lists being walked, each with the next child to visit and the place of its parent.
    struct CList
    {
        const CGridItem::Children* children;
        int next;
        int parent;
    };
    std::vector<CList> lists;
    for (size_t i = 0; i < selection.size(); ++i) {
        CGridItem* selected = selection[i];
        CGridItem* stop = i + 1 < selection.size() ? selection[i + 1] : nullptr;
        found.push_back(CFound{selected, -1});
        // A walk below a row that lies inside the stop row ends at its first child; elsewhere the
        // walk reaches the stop row itself before anything inside it.
        if (!children || (stop != nullptr && selected->IsDescendantOf(stop)))
            continue;
        lists.assign(1, CList{&selected->GetChildren(), 0, static_cast<int>(found.size()) - 1});
        while (!lists.empty()) {
            CList& list = lists.back();
            if (list.next >= list.children->size() || (*list.children)[list.next] == stop) {
                lists.pop_back();
                continue;
            }
            CGridItem* child = (*list.children)[list.next++];
            found.push_back(CFound{child, list.parent});
            lists.push_back(CList{&child->GetChildren(), 0, static_cast<int>(found.size()) - 1});
        }
    }
    std::vector<CGridItem*> rows;
    rows.reserve(found.size());
    for (const CFound& each : found)
        rows.push_back(each.row);
    // With the filtered children taken too, or none, the filter decides nothing. Otherwise it is asked
    // about each child whose parent travels; it is the host's code, which may change the rows, so every
    // row was found before it is asked, and only those still there travel.
    if (!rule.nonSelected || rule.filtered)
        return rows;
    CRowWatch watch(rows);
    std::vector<bool> taken(found.size(), false);
    for (size_t i = 0; i < found.size(); ++i) {
        const int with = found[i].with;
        if (with < 0)
            taken[i] = true;
        else if (taken[static_cast<size_t>(with)] && watch.IsAlive(found[i].row))
            taken[i] = !found[i].row->IsFiltered();
    }
    rows.clear();
    for (size_t i = 0; i < found.size(); ++i)
        if (taken[i] && watch.IsAlive(found[i].row))
            rows.push_back(found[i].row);
    return rows;
}

// A new handle reads its object (the snapshot of the memorized-values mode): a getter of the host's
// that throws ends the transfer with its exception, and the duplicates made before go.
std::vector<CGridItem*> Duplicate(const std::vector<CGridItem*>& handles)
{
    std::vector<CGridItem*> duplicates;
    std::map<const CGridItem*, CGridItem*> made;
    try {
        for (CGridItem* handle : handles) {
            const auto parent = made.find(handle->GetParent());
            CGridItem* duplicate = IClipboardFormat::CreateHandle(handle->GetDataObject(),
                                                                  parent != made.end() ? parent->second : nullptr);
            made[handle] = duplicate;
            duplicates.push_back(duplicate);
        }
    } catch (...) {
        DeleteUnplaced(duplicates);
        throw;
    }
    return duplicates;
}

bool InGrid(const CGridItem* row)
{
    return row->GetContext() != nullptr && row->GetContext() != CGridContext::GetDetachedContext();
}

CGridItem* CurrentParent(CGridItem* row)
{
    CGridItem* parent = row->GetParent();
    if (parent != nullptr && parent->GetParent() == nullptr && InGrid(row))
        return row->GetContext()->GetContextType() == FixedContext ? FixedRootHandle : ScrollableRootHandle;
    return parent;
}

bool MayPlace(CGrid& target, const std::vector<CGridItem*>& rows, CGridItem* parent, CPlaceRules rules)
{
    const bool realParent = !IsPseudoHandle(parent);
    const int level = realParent ? target.GetHierarchicalLevel(parent) : -1;
    const std::unordered_map<const CGridItem*, int> parentChain = AncestorsOf(realParent ? parent : nullptr);
    CRowAncestry ancestry(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        CGridItem* row = rows[i];
        if (parentChain.count(row) != 0)
            return false;
        bool kept = true;
        if (rules.keepParent)
            kept = row->GetParent() == parent || target.GetParent(row) == parent;
        else if (rules.keepLevel)
            kept = ancestry.Level(row) == level + 1;
        if (!kept && !ancestry.InsideEarlier(row, i))
            return false;
    }
    return true;
}

CPlaced Place(CGrid& target, const CGrid* source, const std::vector<CGridItem*>& rows, CPlace place)
{
    CPlaced placed;
    const auto [parent, context] = LookUpParent(target, place.parent);
    if (parent == nullptr)
        return placed;
    CGridItem* position = place.position != nullptr ? place.position : LastPositionHandle;
    if (!IsPseudoHandle(position) && position != place.parent &&
        (!target.Exists(position) || target.GetContextType(position) != context))
        return placed;

    const std::unordered_map<const CGridItem*, int> parentChain = AncestorsOf(parent);
    const std::unordered_map<const CGridItem*, int> positionChain = AncestorsOf(position == place.parent ? nullptr : position);
    int positionDistance = 0;   // the position's distance from the place's position in its chain
    CRowAncestry ancestry(rows);
    // The listed row each row goes along with, taken before any notice.
    std::vector<size_t> along(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        along[i] = ancestry.Earliest(rows[i]);
    std::vector<CGridItem*> kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        CGridItem* row = rows[i];
        if (along[i] < i)
            continue;   // it moves with its ancestor
        if (row == position && CurrentParent(row) == parent) {
            ++placed.count;   // placed onto itself: it is where it is asked to be
            continue;
        }
        if (parentChain.count(row) != 0)
            continue;   // a row into itself or its own subtree
        if (!Takeable(row, source))
            continue;   // it stays where it is
        kept.push_back(row);
        const auto inside = positionChain.find(row);
        if (inside != positionChain.end() && inside->second >= positionDistance) {
            position = row->GetParent();
            positionDistance = inside->second + 1;
        }
    }
    if (kept.empty())
        return placed;

    // A record names its source grid as const, as its reader only notes where the rows come from; a
    // move takes them out of it here.
    CGrid* from = const_cast<CGrid*>(source);
    std::unordered_map<const CGridItem*, CFormerPlace> former;
    if (from != nullptr)
        former = FormerPlaces(kept);

    // Detach and Attach tell the parent windows synchronously, and a handler may delete any of these
    // rows (or the data object of one, which deletes its rows in grids): each step asks after its
    // notices whether what it goes on with is still there.
    std::vector<CGridItem*> watched = kept;
    watched.push_back(parent);
    watched.push_back(position);
    for (const auto& [row, was] : former) {
        watched.push_back(was.parent);
        watched.push_back(was.previous);
    }
    CRowWatch watch(watched);

    if (from != nullptr) {
        bool first = true;
        for (CGridItem* row : kept) {
            if (!watch.IsAlive(row) || !InGrid(row))
                continue;
            if (first)
                from->SetFocusedRow(-1, NoContext);
            first = false;
            if (!watch.IsAlive(row) || !from->Detach(row))
                former.erase(row);
        }
    }

    std::vector<CGridItem*> attached;
    // Rows put back in their order: each after the one put back last in front of it.
    std::map<std::pair<const CGridItem*, const CGridItem*>, CGridItem*> putBack;
    for (CGridItem* row : kept) {
        if (!watch.IsAlive(row))
            continue;
        // Once the place or the row it follows is gone, the rows left go back where they were.
        const bool placeable = watch.IsAlive(parent) && watch.IsAlive(position);
        if (!placeable || !target.Attach(row, parent, position)) {
            const auto was = former.find(row);
            if (was != former.end() && watch.IsAlive(row) && watch.IsAlive(was->second.parent)) {
                CFormerPlace place = was->second;
                if (!watch.IsAlive(place.previous))
                    place.previous = LastPositionHandle;
                CGridItem*& before = putBack[{place.parent, place.previous}];
                if (before != nullptr && watch.IsAlive(before) && InGrid(before))
                    place.previous = before;
                PutBack(*from, row, place);
                before = row;
            }
            continue;
        }
        position = row;
        attached.push_back(row);
    }
    const std::unordered_set<const CGridItem*> attachedSet(attached.begin(), attached.end());
    for (size_t i = 0; i < rows.size(); ++i)
        if (along[i] < rows.size() && attachedSet.count(rows[along[i]]) != 0)
            placed.taken.insert(rows[i]);
    // A handler told of a later attach may have deleted an earlier placed row.
    for (CGridItem* row : attached) {
        if (!watch.IsAlive(row))
            continue;
        ++placed.count;
        if (placed.first == nullptr || !placed.first->IsVisible())
            placed.first = row;
        placed.last = row;
    }
    return placed;
}

std::vector<CGridItem*> Alive(const CRowWatch& watch, const std::vector<CGridItem*>& rows)
{
    std::vector<CGridItem*> alive;
    for (CGridItem* row : rows)
        if (watch.IsAlive(row))
            alive.push_back(row);
    return alive;
}

std::vector<CGridItem*> WithoutDetached(const std::vector<CGridItem*>& rows, const CPlaced& placed)
{
    std::vector<CGridItem*> left;
    for (CGridItem* row : rows)
        if (placed.taken.count(row) == 0 || InGrid(row))
            left.push_back(row);
    return left;
}

void SelectOnly(CGrid& target, const std::vector<CGridItem*>& rows)
{
    // Each selection is told to the parent window, whose handler may delete rows still to come.
    CRowWatch watch(rows);
    target.ClearSelection();
    for (CGridItem* row : rows)
        if (watch.IsAlive(row))
            target.Select(row, true);
}

namespace {

// Deletes detached handles one by one, each without children by then, so that no deletion walks a
// subtree (a block from another process may be deeper than any stack).
void DeleteDetached(const std::vector<CGridItem*>& handles)
{
    for (CGridItem* handle : handles)
        CRowNode(*handle).RemoveAllChildren(false);
    for (CGridItem* handle : handles)
        delete handle;
}

}  // namespace

void DeleteUnplaced(const std::vector<CGridItem*>& duplicates)
{
    std::vector<CGridItem*> unplaced;
    for (CGridItem* duplicate : duplicates)
        if (!InGrid(duplicate))
            unplaced.push_back(duplicate);
    DeleteDetached(unplaced);
}

void DiscardMade(IClipboardFormat::RestoredInfo& info)
{
    if (info.m_bNewHandles)
        DeleteDetached(info.m_handles);
    for (Common::CDataObject* object : info.m_importedObjects)
        delete object;
    info.m_handles.clear();
    info.m_importedObjects.clear();
    info.m_bNewHandles = false;
}

void DiscardUnplaced(IClipboardFormat::RestoredInfo& info)
{
    if (!info.m_bNewHandles)
        return;
    std::vector<CGridItem*> placed;
    std::vector<CGridItem*> unplaced;
    for (CGridItem* handle : info.m_handles) {
        if (InGrid(handle))
            placed.push_back(handle);
        else
            unplaced.push_back(handle);
    }
    DeleteDetached(unplaced);
    CObjectReferences& registry = CObjectReferences::Instance();
    std::vector<Common::CDataObject*> kept;
    for (Common::CDataObject* object : info.m_importedObjects) {
        if (registry.HasObject(object))
            kept.push_back(object);
        else
            delete object;
    }
    info.m_handles = placed;
    info.m_importedObjects = kept;
}

}  // namespace Ostrel::GUI::RowTransfer

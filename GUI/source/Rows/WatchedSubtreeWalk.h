#pragma once

// A depth-first walk of the handles below a handle, parents before their children, for a step that
// tells the parent window of each handle it changes (a recursive expand or collapse, the filter
// applied again) or hands each handle to the host's code (the host's walks of the rows). It keeps its own stack instead of recursing, as every walk of the tree does (see
// Rows/SubtreeWalk.h for the walks that tell nothing).
//
// A handler of a notice may delete, detach or move any handle, or add one (Rows/RowWatch.h). Each
// handle is therefore walked over the children it had when the walk came to it, all watched while
// the notices of the children and of their subtrees run, and each child is visited in its turn when
// it is still alive and still a child of the handle then: taking a child (or a sibling before it)
// out of the list passes over no other one, and a child moved among its siblings is visited once. A
// child added meanwhile entered with its parent's state and is not visited.
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"
#include "Rows/SubtreeWalk.h"

#include <Ostrel/GUI/GridItem.h>

#include <deque>
#include <type_traits>
#include <vector>

namespace Ostrel::GUI {

// A handle whose children the walk visits, with the children it had when the walk came to it.
class CWalkedHandle
{
public:
    explicit CWalkedHandle(CGridItem& handle) : m_item(handle), m_handles(WithChildren(handle)), m_watch(m_handles) {}

    CGridItem* Item() const { return &m_item; }
    // The child (one found with the handle) is alive.
    bool IsAlive(const CGridItem* child) const { return m_watch.IsAlive(child); }
    // The child is alive and still a child of the handle, which is alive too.
    bool Holds(const CGridItem* child) const
    {
        return m_watch.IsAlive(&m_item) && m_watch.IsAlive(child) && child->GetParent() == &m_item;
    }
    // The next child found with the handle that it still holds; NULL when none is left.
    CGridItem* NextChild()
    {
        while (m_next < m_handles.size()) {
            CGridItem* child = m_handles[m_next++];
            if (Holds(child))
                return child;
        }
        return nullptr;
    }

private:
    CWalkedHandle(const CWalkedHandle&) = delete;
    CWalkedHandle& operator=(const CWalkedHandle&) = delete;

    static std::vector<CGridItem*> WithChildren(CGridItem& handle)
    {
        std::vector<CGridItem*> handles{&handle};
        const CGridItem::Children& children = handle.GetChildren();
        handles.insert(handles.end(), children.begin(), children.end());
        return handles;
    }

    CGridItem& m_item;
    std::vector<CGridItem*> m_handles;   // the handle, then its children as the walk found them
    size_t m_next = 1;
    CRowWatch m_watch;
};

// Calls visit(handle, child) for each child of each walked handle in turn, top first, with the
// walked handle the child was found with; visit answers whether to walk the child's own children,
// which the walk does when the child is still alive (or, as a SubtreeStep, also that the walk ends
// there). Once a handle's children are all visited (or the handle is gone), leave(parent, done) is
// called with the walked handle it was found with, for every handle but the top: parent.Holds(done)
// tells whether it is still there. False when visit ended the walk.
template <typename Visit, typename Leave>
bool WalkSubtreeWatched(CGridItem& top, Visit&& visit, Leave&& leave)
{
    // A deque, because it never moves its handles (a watch stays put); they go in the reverse order
    // of their making, as watches must.
    std::deque<CWalkedHandle> walk;
    walk.emplace_back(top);
    while (!walk.empty()) {
        CWalkedHandle& handle = walk.back();
        if (CGridItem* child = handle.NextChild()) {
            bool descend;
            if constexpr (std::is_same_v<decltype(visit(handle, *child)), SubtreeStep>) {
                const SubtreeStep step = visit(handle, *child);
                if (step == SubtreeStep::Stop) {
                    while (!walk.empty())   // the innermost watch ends first
                        walk.pop_back();
                    return false;
                }
                descend = step == SubtreeStep::Descend;
            } else {
                descend = visit(handle, *child);
            }
            if (descend && handle.IsAlive(child))
                walk.emplace_back(*child);
            continue;
        }
        CGridItem* done = handle.Item();
        walk.pop_back();
        if (!walk.empty())
            leave(walk.back(), done);
    }
    return true;
}

template <typename Visit>
bool WalkSubtreeWatched(CGridItem& top, Visit&& visit)
{
    return WalkSubtreeWatched(top, visit, [](CWalkedHandle&, CGridItem*) {});
}

// Calls tell(handle) for each handle of the subtree in the reverse of display order: children before
// their parent, the last child's subtree first, the top itself last when it has a parent (a context's
// root, or a handle a step took out, is not told of). The subtree is found before the first call,
// without recursing, and a handle that a call deleted is not told of.
template <typename Tell>
void TellSubtreeChildrenFirst(CGridItem& top, Tell&& tell)
{
    std::vector<CGridItem*> descendants;
    CRowNode(top).CollectDescendants(descendants);
    std::vector<CGridItem*> order(descendants.rbegin(), descendants.rend());
    if (top.GetParent() != nullptr)
        order.push_back(&top);
    CRowWatch watch(order);
    for (CGridItem* handle : order)
        if (watch.IsAlive(handle))
            tell(handle);
}

}  // namespace Ostrel::GUI

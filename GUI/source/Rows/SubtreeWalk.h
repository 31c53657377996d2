#pragma once

// A depth-first walk of the handles below a child list, parents before their children, that keeps its
// own stack of child lists instead of recursing, so that a tree of any depth is walked. Each list is
// read again at every step, as a recursive walk would read it.
#include <Ostrel/GUI/GridItem.h>

#include <utility>
#include <vector>

namespace Ostrel::GUI {

// What the walk does after visiting a handle.
enum class SubtreeStep { Descend, PassOver, Stop };

// Calls visit(child) for each handle below children in display order; a handle's own children are
// walked when visit answers Descend. False when visit stopped the walk.
template <typename Visit>
bool WalkSubtree(const CGridItem::Children& children, Visit&& visit)
{
    std::vector<std::pair<const CGridItem::Children*, int>> lists{{&children, 0}};
    while (!lists.empty()) {
        auto& [list, next] = lists.back();
        if (next >= list->size()) {
            lists.pop_back();
            continue;
        }
        CGridItem* child = (*list)[next++];
        switch (visit(child)) {
        case SubtreeStep::Stop:
            return false;
        case SubtreeStep::Descend:
            lists.emplace_back(&child->GetChildren(), 0);
            break;
        case SubtreeStep::PassOver:
            break;
        }
    }
    return true;
}

}  // namespace Ostrel::GUI

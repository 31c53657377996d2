// The row model against a naive model: random sequences of adds, deletes, moves, detaches and
// attaches, expands and collapses, filter changes, selections and updates, in unsorted and sorted
// contexts. After every step the consistency checker runs and the rows of both contexts must equal
// the depth-first walk of the naive tree.
#include "RowTestSupport.h"

#include "Rows/RowHeightIndex.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <sstream>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

// The naive tree: plain vectors of children, contexts 0 (fixed), 1 (scrollable) and 2 (detached).
struct Node
{
    // The grid's handle for the node, set from what Add returns and null while the add is pending
    // or was refused; context starts at kDetached until Place puts the node in a context; alive
    // turns false when the node is deleted or its add refused.
    CGridItem* item = nullptr;
    CDynamicObject* object = nullptr;
    Node* parent = nullptr;
    int context = 2;
    std::vector<Node*> children;
    bool expanded = false;
    bool alive = true;
};

// Indexes of m_top and values of Node::context; a detached subtree is listed in m_top[kDetached]
// by its top node only.
constexpr int kFixed = 0;
constexpr int kScrollable = 1;
constexpr int kDetached = 2;

// A random position for an add or attach under parent.
CGridItem* RandomPosition(int choice, Node* parent, Node* anyNode)
{
    // Choices 0 to 5 come from Next(6). Choice 3 names the parent's own item, which Place reads as
    // the first place, or the last place at the top. Choices 4 and 5 name any node, which may be
    // in the other context (the grid must refuse) or outside the parent (Place then appends).
    switch (choice) {
    case 0: return FirstPositionHandle;
    case 1: return LastPositionHandle;
    case 2: return nullptr;
    case 3: return parent ? parent->item : LastPositionHandle;
    default: return anyNode ? anyNode->item : LastPositionHandle;
    }
}

class RowModelRandom : public RowsTest
{
protected:
    void Run(bool sorted, unsigned seed, int steps);

private:
    // Uniform enough for a test; every caller checks that its bound is positive, because a bound
    // of zero would divide by zero.
    int Next(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    Node* NewNode();
    // A random live node of the context (2: detached tops only), or null.
    Node* Pick(int context);
    // A top-level node has no parent, so its siblings are the list of its context, detached tops
    // included.
    std::vector<Node*>& Siblings(Node* node) { return node->parent ? node->parent->children : m_top[node->context]; }
    CGridItem* RootHandle(int context) { return context == kFixed ? FixedRootHandle : ScrollableRootHandle; }
    void SetContext(Node* node, int context);
    void Kill(Node* node);
    bool Filtered(Node* node) const;
    // The sort order of the naive model: level 0 ascending (empty < long < double, NaN first among
    // doubles), level 1 descending until a re-sort step turns it.
    bool SortsBefore(Node* a, Node* b) const;
    void RandomKeys(CDynamicObject* object);

    // Inserts a free node under parent (null: the context's top) at the place the position names, as
    // the grid does; false when the grid refuses.
    bool Place(Node* node, int context, Node* parent, CGridItem* position);
    void Step(std::string& what);
    std::string Compare();
    void Walk(const std::vector<Node*>& children, bool shown, std::vector<CGridItem*>& rows);

    // Seeded in Run, so a failing seed replays the same sequence of steps.
    std::mt19937 m_random;
    bool m_sorted = false;
    bool m_filterOn = false;
    bool m_descending = true;   // the direction of sort level 1
    // A deque, because emplace_back never moves existing elements, so the Node pointers held in
    // the lists and maps stay valid.
    std::deque<Node> m_nodes;
    std::vector<Node*> m_top[3];
    // Maps each live grid handle to its node. Kill erases entries; Place uses it to resolve
    // positions, and Compare uses it to map the grid's children back to nodes.
    std::map<CGridItem*, Node*> m_byItem;
    // The count of nodes ever made; it names them n0, n1 and so on, so the text of a step refers
    // to m_made - 1.
    int m_made = 0;
};

// The node starts detached with no item; the add step gives it one or marks it dead.
Node* RowModelRandom::NewNode()
{
    m_nodes.emplace_back();
    Node* node = &m_nodes.back();
    node->object = Object("n" + std::to_string(m_made++));
    RandomKeys(node->object);
    return node;
}

void RowModelRandom::RandomKeys(CDynamicObject* object)
{
    // Kind 0 (10%) leaves kKey empty, kind 1 makes it NaN, kind 2 a double of -1, 0 or 1, and the
    // rest (70%) a long from 0 to 3. kKey2 runs from 0 to 7, so the filter hides 0, 3 and 6.
    const int kind = Next(10);
    if (kind == 0)
        object->SetValue(kKey, CValue());
    else if (kind == 1)
        object->SetDouble(kKey, std::numeric_limits<double>::quiet_NaN());
    else if (kind == 2)
        object->SetDouble(kKey, Next(3) - 1.0);
    else
        object->SetLong(kKey, Next(4));
    object->SetLong(kKey2, Next(8));
}

Node* RowModelRandom::Pick(int context)
{
    // A linear scan over every node ever made, skipping dead ones. In the detached context only
    // tops qualify, because only a free top can be attached.
    std::vector<Node*> live;
    for (Node& node : m_nodes)
        if (node.alive && node.context == context && (context != kDetached || node.parent == nullptr))
            live.push_back(&node);
    return live.empty() ? nullptr : live[static_cast<size_t>(Next(static_cast<int>(live.size())))];
}

void RowModelRandom::SetContext(Node* node, int context)
{
    node->context = context;
    for (Node* child : node->children)
        SetContext(child, context);
}

// Marks the whole subtree dead and forgets its handles; the caller removes the node from its
// sibling list first.
void RowModelRandom::Kill(Node* node)
{
    node->alive = false;
    m_byItem.erase(node->item);
    for (Node* child : node->children)
        Kill(child);
}

bool RowModelRandom::Filtered(Node* node) const
{
    // The same rule as m_host.filter in Run, so the naive walk and the grid hide the same rows.
    return m_filterOn && node->object->GetLong(kKey2) % 3 == 0;
}

bool RowModelRandom::SortsBefore(Node* a, Node* b) const
{
    // Ranks keys as pairs of (kind, value): empty (0, 0), long (1, v), and otherwise (2, v), with
    // NaN as (2, -1e300). So every long sorts before every double; for example long 3 gives (1,
    // 3.0), which sorts before (2, -1.0). A NaN sorts before the other doubles and ties with
    // another NaN.
    auto rank = [](const CValue& key) {
        switch (key.GetType()) {
        case Ostrel::Common::TypeEmpty: return std::make_pair(0, 0.0);
        case Ostrel::Common::TypeLong: return std::make_pair(1, static_cast<double>(static_cast<long>(key)));
        default: {
            const double value = key;
            return std::isnan(value) ? std::make_pair(2, -1e300) : std::make_pair(2, value);
        }
        }
    };
    const auto ka = rank(a->object->GetValue(kKey)), kb = rank(b->object->GetValue(kKey));
    if (ka != kb)
        return ka < kb;
    // Level 1 breaks ties on level 0. Equal keys return false both ways, so the order stays
    // strict.
    const long a2 = a->object->GetLong(kKey2), b2 = b->object->GetLong(kKey2);
    return m_descending ? a2 > b2 : a2 < b2;
}

bool RowModelRandom::Place(Node* node, int context, Node* parent, CGridItem* position)
{
    // Position handling: First, or the parent's own item, places at 0; null or Last appends. Any
    // other handle must be known and in the same context, or the add is refused before anything is
    // inserted. The node lands after the ancestor of that handle that is a child of parent, or at
    // the end if no such ancestor exists.
    std::vector<Node*>& siblings = parent ? parent->children : m_top[context];
    size_t place = siblings.size();
    if (position == FirstPositionHandle || (parent && position == parent->item)) {
        place = 0;
    } else if (position != nullptr && position != LastPositionHandle) {
        auto found = m_byItem.find(position);
        if (found == m_byItem.end() || found->second->context != context)
            return false;
        Node* sibling = found->second;
        while (sibling != nullptr && sibling->parent != parent)
            sibling = sibling->parent;
        if (sibling != nullptr)
            place = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), sibling) - siblings.begin()) + 1;
    }
    // In a sorted context the list order is checked against the keys instead.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(place), node);
    node->parent = parent;
    SetContext(node, context);
    return true;
}

// Actions by range: under 28 add, 38 delete, 50 move, 56 detach, 62 attach, 78 expand or collapse,
// 82 filter, 86 one height, 87 all heights, 92 update, 96 select, 98 resort, and the rest focus.
// When no target exists, the actions that need one fall through to the next branch that does not.
void RowModelRandom::Step(std::string& what)
{
    std::ostringstream text;
    const int action = Next(100);
    // The fixed context in one step of four.
    const int context = Next(4) == 0 ? kFixed : kScrollable;
    Node* target = Pick(context);
    if (action < 28) {
        // One add in three goes to the top, and so does every add when the context has no node.
        Node* parent = Next(3) == 0 ? nullptr : target;
        Node* node = NewNode();
        // The node used for positions comes from the other context one time in five, to test that
        // the grid refuses.
        CGridItem* position = RandomPosition(Next(6), parent, Pick(Next(5) == 0 ? 1 - context : context));
        text << "add n" << (m_made - 1) << " under " << (parent ? NameOf(parent->item) : "top") << " at " << NameOf(position);
        CGridItem* item = m_model.Add(node->object, parent ? parent->item : RootHandle(context), position, nullptr, false);
        const bool placed = Place(node, context, parent, position);
        // The naive Place predicts whether the grid accepts. A refused node stays in m_nodes but
        // in no list, and is marked dead.
        ASSERT_EQ(placed, item != nullptr) << text.str();
        node->item = item;
        if (item)
            m_byItem[item] = node;
        else
            node->alive = false;
    } else if (action < 38 && target) {
        text << "delete " << NameOf(target->item);
        // Delete by row index is only possible for a shown row, so other rows are deleted by
        // handle.
        if (Next(4) == 0 && target->item->IsVisible()) {
            ASSERT_TRUE(m_model.Delete(m_model.GetRow(target->item), context == kFixed ? FixedContext : ScrollableContext));
        } else {
            ASSERT_TRUE(m_model.Delete(target->item));
        }
        // The target leaves its sibling list first; then Kill drops the whole subtree.
        std::vector<Node*>& siblings = Siblings(target);
        siblings.erase(std::find(siblings.begin(), siblings.end(), target));
        Kill(target);
    } else if (action < 50 && target) {
        // Move under a random parent of a random context, next to a random child of it.
        const int toContext = Next(3) == 0 ? 1 - context : context;
        Node* parent = Next(3) == 0 ? nullptr : Pick(toContext);
        // One move in four passes no parent, so the row stays under its current parent, in its
        // current context.
        const bool keepParent = Next(4) == 0;
        if (keepParent) {
            parent = target->parent;
        }
        const int parentContext = keepParent ? target->context : toContext;
        std::vector<Node*>& children = parent ? parent->children : m_top[parentContext];
        const bool after = Next(2) == 0;
        // First or Last when the list is empty, and one time in five otherwise; else a random
        // child, which may be the target itself.
        CGridItem* position = children.empty() || Next(5) == 0 ? (Next(2) ? FirstPositionHandle : LastPositionHandle)
                                                                : children[static_cast<size_t>(Next(static_cast<int>(children.size())))]->item;
        text << (after ? "move after " : "move before ") << NameOf(target->item) << " to "
             << (parent ? NameOf(parent->item) : "top") << " at " << NameOf(position);
        CGridItem* parentArgument = keepParent ? nullptr : (parent ? parent->item : RootHandle(toContext));
        // A move under the target itself or under any of its descendants must be refused; every
        // other move must succeed.
        bool intoItself = false;
        for (Node* walk = parent; walk; walk = walk->parent)
            intoItself = intoItself || walk == target;
        const bool moved = after ? m_model.MoveAfter(target->item, parentArgument, position)
                                 : m_model.MoveBefore(target->item, parentArgument, position);
        ASSERT_EQ(!intoItself, moved) << text.str();
        if (!moved)
            return;
        // The anchor the grid attaches after, computed in the naive tree before the row leaves.
        CGridItem* anchor = position;
        // Before X is modeled as after X's previous sibling, or as the first place when X comes
        // first. For siblings p q r, before r gives q. This runs before the target is removed,
        // because removal would shift the indexes.
        if (!after && position != FirstPositionHandle && position != LastPositionHandle) {
            const size_t index = static_cast<size_t>(std::find(children.begin(), children.end(), m_byItem[position]) - children.begin());
            anchor = index == 0 ? FirstPositionHandle : children[index - 1]->item;
        }
        // Moving next to itself leaves the naive order as it is.
        if (anchor == target->item)
            return;
        std::vector<Node*>& siblings = Siblings(target);
        const size_t index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), target) - siblings.begin());
        // The target already sits where the anchor names (first, last, or right after the anchor
        // under the same parent and context), so the naive tree keeps its order.
        if (parent == target->parent && parentContext == target->context &&
            ((anchor == FirstPositionHandle && index == 0) || (anchor == LastPositionHandle && index + 1 == siblings.size()) ||
             (index > 0 && siblings[index - 1]->item == anchor)))
            return;
        // Removes the target and marks it detached, so Place sees a free node; the anchor is a
        // sibling under parent, so Place must accept.
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
        SetContext(target, kDetached);
        target->parent = nullptr;
        ASSERT_TRUE(Place(target, parentContext, parent, anchor)) << text.str();
    } else if (action < 56 && target) {
        // The detached subtree joins the pool of free tops, and the test owns its handle from now
        // on.
        text << "detach " << NameOf(target->item);
        ASSERT_TRUE(m_model.Detach(target->item));
        std::vector<Node*>& siblings = Siblings(target);
        siblings.erase(std::find(siblings.begin(), siblings.end(), target));
        target->parent = nullptr;
        SetContext(target, kDetached);
        m_top[kDetached].push_back(target);
    } else if (action < 62) {
        Node* node = Pick(kDetached);
        if (!node)
            return;
        Node* parent = Next(3) == 0 ? nullptr : target;
        CGridItem* position = RandomPosition(Next(6), parent, Pick(context));
        text << "attach " << NameOf(node->item) << " under " << (parent ? NameOf(parent->item) : "top");
        const bool attached = m_model.Attach(node->item, parent ? parent->item : RootHandle(context), position);
        // The node leaves the pool before Place inserts it. If the grid refuses, it goes back to
        // the pool as detached, because a refused Place changes nothing.
        auto& pool = m_top[kDetached];
        pool.erase(std::find(pool.begin(), pool.end(), node));
        const bool placed = Place(node, context, parent, position);
        ASSERT_EQ(placed, attached) << text.str();
        if (!placed) {
            pool.push_back(node);
            SetContext(node, kDetached);
        }
    } else if (action < 78) {
        // Expand in two steps of three, recursive in one step of four.
        const bool expand = Next(3) != 0, recursive = Next(4) == 0;
        text << (expand ? "expand " : "collapse ") << (target ? NameOf(target->item) : "root") << (recursive ? " all" : "");
        // The focused row is taken before the change, to check that the focus stays on that row if
        // it is still shown.
        CGridItem* focused = m_model.GetFocusedItem();
        CGridItem* item = target ? target->item : RootHandle(context);
        if (expand)
            m_model.Expand(item, recursive);
        else
            m_model.Collapse(item, recursive);
        // Only the target's flag changes, and its descendants' flags too when the change is
        // recursive. With no target, only a recursive change touches the tops; top-level rows are
        // shown without any expansion.
        std::function<void(Node*)> apply = [&](Node* node) {
            node->expanded = expand;
            if (recursive)
                for (Node* child : node->children)
                    apply(child);
        };
        if (target) {
            apply(target);
        } else if (recursive) {
            for (Node* top : m_top[context])
                apply(top);
        }
        if (focused != nullptr && focused->IsVisible()) {
            ASSERT_EQ(focused, m_model.GetFocusedItem()) << text.str() << ": the focus stays with its row";
        }
    } else if (action < 82) {
        // Turns the naive rule and the host filter together, then refilters both contexts.
        m_filterOn = !m_filterOn;
        text << "filter " << (m_filterOn ? "on" : "off");
        CGridContext::Impl::Of(m_fixed).RefilterAll();
        CGridContext::Impl::Of(m_scrollable).RefilterAll();
    } else if (action < 86 && target) {
        // Heights of 0, 9, 18 or 27, so rows without height are included.
        const int height = Next(4) * 9;
        text << "height " << height << " for " << NameOf(target->item);
        target->item->SetHeight(height);
    } else if (action < 87) {
        const int height = 10 + Next(3);
        text << "height " << height << " for every row";
        (context == kFixed ? m_fixed : m_scrollable).SetRowHeight(height, true);
    } else if (action < 92 && target) {
        text << "update " << NameOf(target->item);
        // New keys and a report of either kKey or all fields; in a sorted context this can move
        // the row.
        RandomKeys(target->object);
        m_model.UpdateItem(target->item, Next(3) == 0 ? Ostrel::Common::FidAll : kKey);
    } else if (action < 96 && target) {
        text << "select " << NameOf(target->item);
        m_selection.SelectItem(target->item, Next(3) != 0);
    } else if (action < 98 && m_sorted) {
        // Flips level 1 in the naive order and in both contexts.
        m_descending = !m_descending;
        text << "resort, level 1 " << (m_descending ? "descending" : "ascending");
        for (CGridContext* rows : {&m_fixed, &m_scrollable}) {
            CGridContext::Impl::Of(*rows).SetSortLevel(1, CSortInfo(kKey2, m_descending));
            CGridContext::Impl::Of(*rows).Resort();
        }
    } else {
        // A random row index of the context, and only when the context has rows.
        const unsigned rows = m_model.GetRowCount(context == kFixed ? FixedContext : ScrollableContext);
        text << "focus";
        if (rows > 0)
            m_host.MoveFocus(Next(static_cast<int>(rows)), context == kFixed ? FixedContext : ScrollableContext, true);
    }
    what = text.str();
}

// A child is shown when its parent's rows are shown and the child is not filtered. Its children
// are shown only if it is shown and expanded, so a filtered row hides its whole subtree.
void RowModelRandom::Walk(const std::vector<Node*>& children, bool shown, std::vector<CGridItem*>& rows)
{
    for (Node* child : children) {
        const bool childShown = shown && !Filtered(child);
        if (childShown)
            rows.push_back(child->item);
        Walk(child->children, childShown && child->expanded, rows);
    }
}

// Pairs of (naive child list, grid parent), handled breadth first while the loop appends each
// node's children.
std::string RowModelRandom::Compare()
{
    for (int context : {kFixed, kScrollable}) {
        // Child lists: the naive order when unsorted; the same handles in key order when sorted,
        // equal keys in the grid's order.
        std::vector<std::pair<std::vector<Node*>*, CGridItem*>> lists = {{&m_top[context], context == kFixed ? m_fixed.GetRoot() : m_scrollable.GetRoot()}};
        for (size_t i = 0; i < lists.size(); ++i) {
            std::vector<Node*>& naive = *lists[i].first;
            std::vector<CGridItem*> actual = lists[i].second->GetChildren().ToVector();
            if (m_sorted) {
                std::vector<Node*> reordered;
                for (CGridItem* item : actual)
                    if (m_byItem.count(item))
                        reordered.push_back(m_byItem[item]);
                std::vector<Node*> a = reordered, b = naive;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                // A size mismatch catches grid children that have no live naive node.
                if (a != b || reordered.size() != actual.size())
                    return "the children of " + NameOf(lists[i].second) + " are other handles";
                for (size_t k = 1; k < reordered.size(); ++k)
                    if (SortsBefore(reordered[k], reordered[k - 1]))
                        return "the children of " + NameOf(lists[i].second) + " are out of key order";
                // The naive list takes the grid's order, so later checks and steps follow how the
                // grid ordered equal keys.
                naive = reordered;
            } else {
                std::vector<CGridItem*> expected;
                for (Node* node : naive)
                    expected.push_back(node->item);
                if (expected != actual)
                    return "the children of " + NameOf(lists[i].second) + " are " + Names(actual) + ", not " + Names(expected);
            }
            for (Node* node : naive)
                lists.emplace_back(&node->children, node->item);
        }
        std::vector<CGridItem*> rows;
        Walk(m_top[context], true, rows);
        const std::string expected = Names(rows);
        const std::string actual = Rows(context == kFixed ? FixedContext : ScrollableContext);
        if (expected != actual)
            return std::string(context == kFixed ? "fixed" : "scrollable") + " rows are " + actual + ", not " + expected;
        // The index of heights answers the tops of the rows as their heights add up (which also makes
        // it keep its sums, for the checker to compare after the next step).
        const CRowHeightIndex& heights = CGridContext::Impl::Of(context == kFixed ? m_fixed : m_scrollable).GetRowHeights();
        // Zero-height rows take up no offset, so only their tops are checked; std::max keeps a
        // negative height from moving later tops back.
        long long top = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            if (heights.GetRowTop(static_cast<int>(row)) != top ||
                (rows[row]->GetHeight() > 0 && heights.GetRowAt(top) != static_cast<int>(row)))
                return "the index of heights misplaces row " + std::to_string(row);
            top += std::max(rows[row]->GetHeight(), 0);
        }
    }
    // A focused row index must name a real row.
    const CGridItem* focused = m_model.GetFocusedItem();
    if (m_selection.GetFocusedRow() >= 0 && focused == nullptr)
        return "the focus lies on no row";
    return std::string();
}

void RowModelRandom::Run(bool sorted, unsigned seed, int steps)
{
    // CSortInfo's flag is read as descending here, which matches m_descending starting at true.
    m_random.seed(seed);
    m_sorted = sorted;
    if (sorted)
        for (CGridContext* context : {&m_fixed, &m_scrollable}) {
            CGridContext::Impl::Of(*context).SetSortLevel(0, CSortInfo(kKey, false));
            CGridContext::Impl::Of(*context).SetSortLevel(1, CSortInfo(kKey2, true));
        }
    // The same rule as Filtered.
    m_host.filter = [this](CGridItem* item) { return m_filterOn && item->GetDataObject()->GetLong(kKey2) % 3 == 0; };
    for (int step = 0; step < steps; ++step) {
        std::string what;
        Step(what);
        // An ASSERT inside Step stops only Step, so the run stops here.
        if (HasFatalFailure())
            return;
        // The model's checker goes first, then the selection's; the message names the seed and the
        // step for replay.
        std::string problem = CheckRows(m_model);
        if (problem.empty())
            problem = CheckSelection(m_selection);
        ASSERT_EQ(std::string(), problem) << "seed " << seed << ", step " << step << ": " << what;
        ASSERT_EQ(std::string(), Compare()) << "seed " << seed << ", step " << step << ": " << what;
    }
    // Detached rows belong to the test.
    for (Node* node : m_top[kDetached])
        delete node->item;
}

}  // namespace

TEST_F(RowModelRandom, UnsortedContextsAgreeWithTheNaiveModel)
{
    // A fixed seed and step count make every run the same.
    Run(false, 20240601u, 3000);
}

TEST_F(RowModelRandom, SortedContextsAgreeWithTheNaiveModel)
{
    Run(true, 7777u, 3000);
}

}  // namespace RowsTesting

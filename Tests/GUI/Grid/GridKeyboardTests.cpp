// Keys in a grid window: the navigation of the library's key manager, Shift and Ctrl, expanding and
// collapsing with Right and Left, the clipboard shortcuts, a host's own key manager, and the
// type-ahead search timed by an injected tick source.
#include "InteractionTestSupport.h"
#include "TickCount.h"

#include <Ostrel/GUI/KeyManager.h>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

// Adds a clock that tests set by hand: SetNow stores a time and installs Now as the library's tick
// source, so the type-ahead's timeout sees only the times a test gives, and TearDown removes the
// source again.
class GridKeyboard : public GridTest::Interaction
{
public:
    void TearDown() override
    {
        // Cleared in every test, also those that never called SetNow, so no later test reads this
        // fixture's s_now through a source left installed.
        Ostrel::Common::Detail::SetTickSource(nullptr);
        GridTest::Interaction::TearDown();
    }

    static unsigned long long Now() { return s_now; }
    // Every call installs the source again, so one SetNow at the start of a test takes over the
    // clock and later calls only move the time; the type-ahead test steps by 900 to stay within
    // the search's timeout and by 1100 or more to pass it.
    static void SetNow(unsigned long long now)
    {
        s_now = now;
        Ostrel::Common::Detail::SetTickSource(&Now);
    }

    static inline unsigned long long s_now = 0;
};

// One row of the navigation table: the focus and selection to start from, the key with its Shift
// and Ctrl state, the contexts the keys may reach during the press, and the focus and selection
// expected after it. Rows are f0, f1 (fixed) and s0 to s3 (scrollable); a focus of "-" is the
// escape case's expectation of no focused row.
struct Navigation
{
    const char* name;
    std::string focus;
    Names selection;
    UINT key;
    bool shift;
    bool ctrl;
    ContextType navigable;
    std::string focusAfter;
    Names selectionAfter;
};

TEST_F(GridKeyboard, KeysMoveTheFocusAndTheSelectionAsTheTableSays)
{
    AddRows(2, 4);
    // Example: "ctrl moves the focus alone" starts with s1 focused and selected, and Ctrl+Down
    // moves the focus to s2 while the selection stays {s1}; "shift home walks both contexts"
    // extends from s2 back to f0, selecting the five rows f0, f1, s0, s1, s2.
    const std::vector<Navigation> cases = {
        {"down", "s1", {"s1"}, VK_DOWN, false, false, AllContexts, "s2", {"s2"}},
        {"down on the last row stays", "s3", {}, VK_DOWN, false, false, AllContexts, "s3", {"s3"}},
        {"down from the last fixed row", "f1", {}, VK_DOWN, false, false, AllContexts, "s0", {"s0"}},
        {"down into a context the keys may not reach", "f1", {"f0"}, VK_DOWN, false, false, FixedContext, "f1", {"f0"}},
        {"up from the first scrollable row", "s0", {}, VK_UP, false, false, AllContexts, "f1", {"f1"}},
        {"up without fixed rows to go to", "s0", {}, VK_UP, false, false, ScrollableContext, "s0", {"s0"}},
        {"up on the first row stays", "f0", {}, VK_UP, false, false, AllContexts, "f0", {"f0"}},
        {"ctrl moves the focus alone", "s1", {"s1"}, VK_DOWN, false, true, AllContexts, "s2", {"s1"}},
        {"home", "s2", {"s2"}, VK_HOME, false, false, AllContexts, "f0", {"f0"}},
        {"home without the fixed rows", "s2", {}, VK_HOME, false, false, ScrollableContext, "s0", {"s0"}},
        {"end", "f0", {}, VK_END, false, false, AllContexts, "s3", {"s3"}},
        {"page up from a fixed row", "f1", {}, VK_PRIOR, false, false, AllContexts, "f0", {"f0"}},
        {"page up at the top of the view", "s2", {}, VK_PRIOR, false, false, AllContexts, "f0", {"f0"}},
        {"shift home walks both contexts", "s2", {"s2"}, VK_HOME, true, false, AllContexts, "f0",
         {"f0", "f1", "s0", "s1", "s2"}},
        {"shift end", "s1", {"s1"}, VK_END, true, false, AllContexts, "s3", {"s1", "s2", "s3"}},
        {"shift down across the contexts", "f1", {}, VK_DOWN, true, false, AllContexts, "s0", {"f1", "s0"}},
        {"shift space pages up without extending", "s2", {"s2"}, VK_SPACE, true, false, AllContexts, "f0", {"f0"}},
        {"escape clears both", "s2", {"s1", "s2"}, VK_ESCAPE, false, false, AllContexts, "-", {}},
        {"ctrl a selects all", "s2", {}, 'A', false, true, AllContexts, "s2", {"f0", "f1", "s0", "s1", "s2", "s3"}},
    };
    for (const Navigation& c : cases) {
        SCOPED_TRACE(c.name);
        grid.AllowNavigation(AllContexts);
        SelectOnly(c.selection, c.focus);
        grid.AllowNavigation(c.navigable);
        SetModifiers(c.shift, c.ctrl);
        Press(c.key);
        // Released before the checks, so the next case does not start with this one's modifiers
        // held.
        SetModifiers(false, false);
        EXPECT_EQ(c.focusAfter, Focus());
        EXPECT_EQ(c.selectionAfter, Selection());
    }
}

TEST_F(GridKeyboard, ShiftDownThreeTimesThenShiftUpLeavesTheRowBehind)
{
    AddRows(0, 6);
    SelectOnly({}, "s0");
    SetModifiers(true, false);
    for (int step = 0; step < 3; ++step)
        Press(VK_DOWN);
    // s0 stays out: it was focused but not selected when the walk began, and each Shift+Down
    // selected the row the focus moved onto, s1 to s3.
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    // Walking back deselects the row the focus leaves, s3, and puts the focus on s2.
    Press(VK_UP);
    EXPECT_EQ((Names{"s1", "s2"}), Selection());
    EXPECT_EQ("s2", Focus());
}

TEST_F(GridKeyboard, RightAndLeftExpandMoveCollapseAndGoToTheParent)
{
    CGridItem* p = Add("p");
    Add("c1", p);
    Add("c2", p);
    Add("q");
    SelectOnly({}, "p");
    // Right on a collapsed parent expands it and keeps the focus; a second Right, on the expanded
    // parent, focuses its first child and selects it alone.
    Press(VK_RIGHT);
    EXPECT_TRUE(grid.IsExpanded(p));
    EXPECT_EQ("p", Focus());
    Press(VK_RIGHT);
    EXPECT_EQ("c1", Focus());
    EXPECT_EQ((Names{"c1"}), Selection());
    // Left on a child goes to its parent; Left on an expanded parent collapses it without moving
    // the focus.
    Press(VK_LEFT);
    EXPECT_EQ("p", Focus());
    Press(VK_LEFT);
    EXPECT_FALSE(grid.IsExpanded(p));
    EXPECT_EQ("p", Focus());
    SelectOnly({}, "q");
    Press(VK_LEFT);
    EXPECT_EQ("p", Focus()) << "a top-level row goes to the top-level row above it";
    Press(VK_RETURN);
    EXPECT_TRUE(grid.IsExpanded(p)) << "Enter toggles";
}

TEST_F(GridKeyboard, KeyCommandsWaitForScrollableRows)
{
    AddRows(2, 0);
    SelectOnly({}, "f0");
    // Calls the navigation directly: with two fixed rows and no scrollable row Down from f0 does
    // nothing, and the same call reaches f1 once one scrollable row exists.
    grid.NavigateDown(false, false);
    EXPECT_EQ("f0", Focus());
    Add("s0");
    grid.NavigateDown(false, false);
    EXPECT_EQ("f1", Focus());
}

// Records the clipboard shortcuts and every key it is handed.
class RecordingKeys : public CKeyManager
{
public:
    // Records the key before handing it to CKeyManager, so the library's own handling still runs;
    // that handling is what calls the three clipboard overrides below for Ctrl+C, Ctrl+X and
    // Ctrl+V.
    int OnKeyDown(CGrid& grid, unsigned int key, unsigned int repeat, unsigned int flags) override
    {
        keys.push_back(key);
        return CKeyManager::OnKeyDown(grid, key, repeat, flags);
    }
    void OnCopySelection(CGrid&) override { calls.push_back("copy"); }
    void OnCutSelection(CGrid&) override { calls.push_back("cut"); }
    void OnPasteSelection(CGrid&) override { calls.push_back("paste"); }

    std::vector<unsigned int> keys;
    Names calls;
};

TEST_F(GridKeyboard, AHostsKeyManagerReceivesEveryKeyUntilItIsRemoved)
{
    AddRows(0, 2);
    RecordingKeys keys;
    // SetKeyManager returns the manager it replaces; a grid of this fixture starts with none.
    EXPECT_EQ(nullptr, grid.SetKeyManager(&keys));
    SetModifiers(false, true);
    Press('C');
    Press('X');
    Press('V');
    SetModifiers(true, true);
    Press('C');
    SetModifiers(false, false);
    Press('Q');
    EXPECT_EQ((Names{"copy", "cut", "paste"}), keys.calls) << "Shift+Ctrl+C is no copy";
    EXPECT_EQ((std::vector<unsigned int>{'C', 'X', 'V', 'C', 'Q'}), keys.keys);
    EXPECT_EQ(&keys, grid.SetKeyManager(nullptr));
    EXPECT_EQ(nullptr, grid.GetKeyManager());
    // After the removal a press no longer reaches the recorder, so its count stays at 5.
    Press('C');
    EXPECT_EQ(5u, keys.keys.size());
}

TEST_F(GridKeyboard, TypeAheadFindsRowsByTheStartOfTheirTextWithinTheTimeout)
{
    Add("apple");
    Add("Banana");
    Add("blueberry");
    Add("cherry");
    // Column 0 holds the rows' names; matching ignores case, since B finds Banana and BL finds
    // blueberry.
    header->SetNavigationColumn(0);
    SetNow(10000);
    Press('B');
    EXPECT_EQ("Banana", Focus());
    // L comes 900 after B, within the timeout, so the search becomes BL, which Banana fails and
    // blueberry matches; the C below comes 1100 later and starts a new search for C alone.
    SetNow(10900);
    Press('L');
    EXPECT_EQ("blueberry", Focus()) << "B and L within the timeout search for BL";
    EXPECT_EQ((Names{"blueberry"}), Selection());
    SetNow(12000);
    Press('C');
    EXPECT_EQ("cherry", Focus()) << "more than a second later a new search starts";
    SetNow(12500);
    Press('Z');
    EXPECT_EQ("cherry", Focus()) << "CZ matches nothing";
    // A comes 1500 after Z, a new search; apple lies before cherry, so it is reached only by going
    // on past the last row.
    SetNow(14000);
    Press('A');
    EXPECT_EQ("apple", Focus()) << "the search wraps round to the first row";
    SetModifiers(true, false);
    SetNow(16000);
    Press('C');
    EXPECT_EQ("apple", Focus()) << "Shift starts no search";
}

TEST_F(GridKeyboard, TypeAheadFindsNumbersByTheirDigitsAlone)
{
    Add("small", ScrollableRootHandle, 99);
    Add("big", ScrollableRootHandle, 1234567);
    // Column 1 searches the numeric values the Add calls gave, 99 and 1234567.
    header->SetNavigationColumn(1);
    SetNow(20000);
    for (UINT key : {UINT('1'), UINT('2'), UINT(VK_NUMPAD3), UINT('4')}) {
        // Each key comes 100 after the one before, well within the timeout, so the four keys,
        // VK_NUMPAD3 counting as 3, make the one search 1234, which 99 does not start with.
        SetNow(s_now + 100);
        Press(key);
    }
    EXPECT_EQ("big", Focus()) << "1 234 567 is found by typing 1234";
}

// A parent that changes the rows while a key moves the focus and the selection: at the notices a key
// sends after the focus moved (the clear, the row left, each row a Shift walk passes, the
// type-ahead's), the handler deletes a row above, a row of the walk or the found row's object, or adds
// a row above. The key goes on with the rows it finds again, never with indexes read before the
// notice. (Deleting a row of the focused context takes the focus away; a focus that a handler of its
// own notices moved ends the key.)
class KeyReentrancy : public GridKeyboard, public testing::WithParamInterface<GridTest::ReentrancyCase<KeyReentrancy>>
{
public:
    void PressWith(UINT key, bool shift)
    {
        SetModifiers(shift, false);
        Press(key);
        SetModifiers(false, false);
    }
};

using KeyCase = GridTest::ReentrancyCase<KeyReentrancy>;
using GridTest::AtNotice;
// Bound to this fixture so the table can name them as plain values: KeyRows builds a case's rows,
// selection and focus, KeyLeaves checks the selection and focus a case ends with.
constexpr auto KeyRows = &GridTest::ScrollableRows<KeyReentrancy>;
constexpr auto KeyLeaves = &GridTest::Leaves<KeyReentrancy>;

// a, p (expanded, with c), b; p focused and selected.
void RowsWithAnExpandedParent(KeyReentrancy& t)
{
    t.Add("a");
    CGridItem* p = t.Add("p");
    t.Add("c", p);
    t.Add("b");
    t.grid.Expand(p, false);
    t.SelectOnly({"p"}, "p");
}

// a, b, c, d searched by name; a focused and selected.
void NamedRows(KeyReentrancy& t)
{
    for (const char* name : {"a", "b", "c", "d"})
        t.Add(name);
    t.header->SetNavigationColumn(0);
    t.SelectOnly({"a"}, "a");
}

// s0..s29, the view from s12 on, s12 focused and selected; the acting custom draw paints the rows.
void FocusedFirstVisibleRow(KeyReentrancy& t)
{
    t.AddRows(0, 30);
    t.grid.SetFirstVisibleRow(12);
    t.SelectOnly({"s12"}, "s12");
    t.grid.SetCustomDraw(&t.draw);
    t.grid.UpdateWindow();
}

// Page Up from the first visible row scrolls a page first: from the view's new first row to s12.
void LeavesThePageUpToS12(KeyReentrancy& t)
{
    // The expectation depends on where the press left the view: it lists the rows from the new
    // first visible row down to s12, and that row shifts by one when a row is added above, so the
    // names are read from the grid; the bound of 30 ends the walk if s12 is never met.
    Names expected;
    for (int row = t.grid.GetFirstVisibleRow(); row >= 0 && row < 30; ++row) {
        expected.push_back(t.NameOf(t.grid.GetDataObject(row, ScrollableContext)));
        if (expected.back() == "s12")
            break;
    }
    // More than one row means the view scrolled up before the selection was extended.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ("s12", expected.back());
    EXPECT_EQ(expected, t.Selection());
    EXPECT_EQ(expected.front(), t.Focus());
}

// Each case gives a title, a set-up, the moment to act (a notice for a named row, or a paint of
// the acting custom draw), the action, the key press and the check. Example:
// DownWhoseClearDeletesARowAbove starts with six rows and s1 focused and selected; Down clears s1,
// at that notice s0 is deleted, and the key still selects s2, now at index 1, with no focus left
// because a row of the focused context was deleted.
const KeyCase kKeyCases[] = {
    {"ShiftPageUpWhoseScrollsPaintDeletesARowAbove", FocusedFirstVisibleRow,
     GridTest::InCustomDraw(GridTest::ActingDraw::InDrawLine), [](KeyReentrancy& t) { t.DeleteObject("s0"); },
     [](KeyReentrancy& t) { t.PressWith(VK_PRIOR, true); }, KeyLeaves({"s12"}, "-")},
    {"ShiftPageUpWhoseScrollsPaintAddsARowAbove", FocusedFirstVisibleRow,
     GridTest::InCustomDraw(GridTest::ActingDraw::InDrawLine), [](KeyReentrancy& t) { t.AddFirst("new"); },
     [](KeyReentrancy& t) { t.PressWith(VK_PRIOR, true); }, LeavesThePageUpToS12},
    {"PageUpWhoseScrollsPaintDeletesTheFocusedRow", FocusedFirstVisibleRow,
     GridTest::InCustomDraw(GridTest::ActingDraw::InDrawLine), [](KeyReentrancy& t) { t.DeleteObject("s12"); },
     [](KeyReentrancy& t) { t.PressWith(VK_PRIOR, false); }, KeyLeaves({}, "-")},
    {"DownWhoseClearDeletesARowAbove", KeyRows(6, {"s1"}, "s1"), AtNotice(NotifySelectionChanged, "s1"),
     [](KeyReentrancy& t) { t.DeleteObject("s0"); }, [](KeyReentrancy& t) { t.PressWith(VK_DOWN, false); },
     KeyLeaves({"s2"}, "-")},
    {"ShiftDownWhoseDeselectDeletesARowAbove", KeyRows(6, {"s1", "s2"}, "s1"), AtNotice(NotifySelectionChanged, "s1"),
     [](KeyReentrancy& t) { t.DeleteObject("s0"); }, [](KeyReentrancy& t) { t.PressWith(VK_DOWN, true); },
     KeyLeaves({"s2"}, "-")},
    {"ShiftEndWhoseWalkDeletesOneOfItsRows", KeyRows(6, {"s1"}, "s1"), AtNotice(NotifySelectionChanged, "s5"),
     [](KeyReentrancy& t) { t.DeleteObject("s3"); }, [](KeyReentrancy& t) { t.PressWith(VK_END, true); },
     KeyLeaves({"s1", "s2", "s4", "s5"}, "-")},
    {"ShiftHomeWhoseWalkAddsARowAbove", KeyRows(6, {"s4"}, "s4"), AtNotice(NotifySelectionChanged, "s0"),
     [](KeyReentrancy& t) { t.AddFirst("new"); }, [](KeyReentrancy& t) { t.PressWith(VK_HOME, true); },
     KeyLeaves({"s0", "s1", "s2", "s3", "s4"}, "s0")},
    {"RightWhoseClearDeletesARowAbove", RowsWithAnExpandedParent, AtNotice(NotifySelectionChanged, "p"),
     [](KeyReentrancy& t) { t.DeleteObject("a"); }, [](KeyReentrancy& t) { t.PressWith(VK_RIGHT, false); },
     KeyLeaves({"c"}, "-")},
    {"TypeAheadWhoseClearDeletesARowAbove", NamedRows, AtNotice(NotifySelectionChanged, "a"),
     [](KeyReentrancy& t) { t.DeleteObject("a"); }, [](KeyReentrancy& t) { t.PressWith('C', false); },
     KeyLeaves({"c"}, "c")},
    {"TypeAheadWhoseSelectDeletesTheFoundRowsObject", NamedRows, AtNotice(NotifySelectionChanged, "c"),
     [](KeyReentrancy& t) { t.DeleteObject("c"); }, [](KeyReentrancy& t) { t.PressWith('C', false); },
     KeyLeaves({}, "-")},
};

TEST_P(KeyReentrancy, TheKeyGoesOnWithTheRowsItFindsAgain)
{
    // Pins the clock before the case runs, so a type-ahead case's press reads a known time from
    // the tick source.
    SetNow(30000);
    GridTest::RunReentrancyCase<KeyReentrancy>(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachNotice, KeyReentrancy, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.title); });

}  // namespace

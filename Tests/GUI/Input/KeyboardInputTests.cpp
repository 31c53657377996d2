// The grid's keyboard without a window: the keyboard works on a row model and its selection and asks
// the rest of the grid through its host, whose questions are written into the rows' log between the
// rows' and the selection's own lines. The type-ahead searches the column the host names at each
// character, clears the selection, has the host bring a scrollable row into view and only then selects
// and focuses it; the navigation commands reach the slots of the active key manager with the host's
// grid, and only while there are scrollable rows; only letters and digits feed the type-ahead.
#include "GUI/Rows/RowTestSupport.h"
#include "Input/KeyboardHost.h"
#include "Input/KeyboardInput.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/KeyManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace RowsTesting;
using namespace Ostrel::GUI;
using Lines = std::vector<std::string>;

// The grid as the keyboard sees it: the test sets the navigation column; every question is written to
// the log as "host ...".
class RecordingKeyboardHost final : public IKeyboardHost, public IGridView
{
public:
    RecordingKeyboardHost(CGrid& grid, Lines& log) : m_grid(grid), m_log(log) {}

    CGrid& GetGrid() override { return m_grid; }
    bool HasWindow() override { return false; }
    CHeader* GetHeader() override { throw std::logic_error("the keyboard asks for its column"); }
    int GetHeaderStripHeight() override { throw std::logic_error("the keyboard draws nothing"); }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("the keyboard draws nothing"); }
    IGridGeometry& Geometry() override { throw std::logic_error("the keyboard asks to bring rows into view"); }
    CRowModel& Rows() override { throw std::logic_error("the keyboard takes its rows directly"); }
    CRowSelection& Selection() override { throw std::logic_error("the keyboard takes the selection directly"); }
    CFont* GetGridFont() override { throw std::logic_error("the keyboard draws nothing"); }

    const CColumn* GetNavigationColumn() override
    {
        m_log.push_back("host column?");
        return column;
    }
    void EnsureVisible(int row) override { m_log.push_back("host ensure visible " + std::to_string(row)); }

    const CColumn* column = nullptr;

private:
    CGrid& m_grid;
    Lines& m_log;
};

// A key manager that writes each navigation slot it is asked with its flags, and keeps the grid.
class RecordingKeyManager final : public IKeyManager
{
public:
    bool AutoDelete() const override { return false; }
    int OnKeyDown(CGrid&, unsigned int, unsigned int, unsigned int) override { return 0; }
    int OnKeyUp(CGrid&, unsigned int, unsigned int, unsigned int) override { return 0; }
    void NavigateKeyUp(CGrid& grid, bool shift, bool ctrl) override { Record("up", grid, shift, ctrl); }
    void NavigateKeyDown(CGrid& grid, bool shift, bool ctrl) override { Record("down", grid, shift, ctrl); }
    void NavigateKeyPageUp(CGrid& grid, bool shift, bool ctrl) override { Record("page up", grid, shift, ctrl); }
    void NavigateKeyPageDown(CGrid& grid, bool shift, bool ctrl) override { Record("page down", grid, shift, ctrl); }
    void NavigateKeyHome(CGrid& grid, bool shift, bool ctrl) override { Record("home", grid, shift, ctrl); }
    void NavigateKeyEnd(CGrid& grid, bool shift, bool ctrl) override { Record("end", grid, shift, ctrl); }
    void NavigateKeyLeft(CGrid& grid, bool shift, bool ctrl) override { Record("left", grid, shift, ctrl); }
    void NavigateKeyRight(CGrid& grid, bool shift, bool ctrl) override { Record("right", grid, shift, ctrl); }

    Lines calls;
    const CGrid* grid = nullptr;   // of the last call

private:
    void Record(const char* slot, CGrid& asked, bool shift, bool ctrl)
    {
        calls.push_back(std::string(slot) + (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
        grid = &asked;
    }
};

// The fixed rows "fig" and "fir", the scrollable rows "alpha", "beta", "bravo", "rho" and "42", each with
// a number under kKey; the navigation column is the name's.
class KeyboardInput : public RowsTest
{
protected:
    KeyboardInput()
    {
        for (const char* name : {"fig", "fir"})
            m_model.Add(Object(name, 0), FixedRootHandle, LastPositionHandle, nullptr, false);
        for (const auto& [name, key] : std::vector<std::pair<const char*, long>>{
                 {"alpha", 30}, {"beta", 12}, {"bravo", 31}, {"rho", 5}, {"42", 8}})
            AddKeyed(name, key);
        m_host.firstVisibleRow = 0;
        m_keyboardHost.column = &m_nameColumn;
        NoTimeout(m_keyboard);
        m_host.Clear();
    }

    // Characters typed in a test never time out, however slowly it runs.
    static void NoTimeout(CKeyboardInput& keyboard) { keyboard.TakeSettings({AllContexts, 3600 * 1000}); }

    void Type(TCHAR character) { m_keyboard.KeyCommand(CKeyCommand{CKeyCommand::TypeAhead, false, false, character}); }
    // The keyboard's questions and what changed of the selection and the focus.
    Lines Asked() const { return m_host.Lines("host|selection|notice focus"); }
    std::string Focused() { return NameOf(m_selection.GetFocusedItem()); }
    std::string Selected() { return Names(m_selection.GetSelection(AllContexts)); }

    CGrid m_grid;   // without a window: the key manager is handed it
    CColumn m_nameColumn{kName, _T("Name"), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                         Ostrel::Common::StlString()};
    CColumn m_keyColumn{kKey, _T("Key"), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                        Ostrel::Common::StlString()};
    RecordingKeyboardHost m_keyboardHost{m_grid, m_host.lines};
    CKeyboardInput m_keyboard{m_keyboardHost, m_keyboardHost, m_model, m_selection};
};

// The old selection goes first; a scrollable row is brought into view before it is selected and
// focused, so that the repaints of the selection fall on the rows in view; a fixed row is always in
// view and is not scrolled to.
TEST_F(KeyboardInput, TypeAheadClearsTheSelectionBringsTheRowIntoViewThenSelectsAndFocusesIt)
{
    struct Case
    {
        TCHAR typed;
        Lines asked;
    };
    const Case cases[] = {
        {'B', {"host column?", "selection rho", "host ensure visible 1", "selection beta", "notice focus beta"}},
        {'F', {"host column?", "selection rho", "selection fig", "notice focus fig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.typed)));
        CKeyboardInput keyboard(m_keyboardHost, m_keyboardHost, m_model, m_selection);
        NoTimeout(keyboard);
        m_selection.ClearSelection();
        m_selection.MoveFocus(-1, NoContext, false);
        m_selection.SelectItem(Row("rho"), true);
        m_host.Clear();
        keyboard.KeyCommand(CKeyCommand{CKeyCommand::TypeAhead, false, false, c.typed});
        EXPECT_EQ(c.asked, Asked());
        EXPECT_EQ(Selected(), Focused()) << "the only selected row has the focus";
        EXPECT_ROWS_CONSISTENT();
    }
}

// Each character asks the host for the navigation column again and searches it with the text typed so
// far; a character typed while there is no column is dropped, not kept for the next one.
TEST_F(KeyboardInput, TypeAheadSearchesTheColumnTheHostNamesAtEachCharacter)
{
    struct Step
    {
        bool newText;   // typed after the timeout: the text starts anew
        const CColumn* column;
        TCHAR typed;
        const char* focused;   // afterwards
    };
    const Step steps[] = {
        {true, &m_keyColumn, '3', "alpha"},   // "3": alpha's 30 is the first number that starts so
        {false, &m_keyColumn, '1', "bravo"},  // "31"
        {true, nullptr, 'B', "bravo"},        // no column: nothing searched, the B dropped
        {false, &m_nameColumn, 'R', "rho"},   // "R"; were the B kept, "BR" would find bravo
    };
    std::unique_ptr<CKeyboardInput> keyboard;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.typed)));
        if (step.newText) {
            keyboard = std::make_unique<CKeyboardInput>(m_keyboardHost, m_keyboardHost, m_model, m_selection);
            NoTimeout(*keyboard);
        }
        m_keyboardHost.column = step.column;
        m_host.Clear();
        keyboard->KeyCommand(CKeyCommand{CKeyCommand::TypeAhead, false, false, step.typed});
        EXPECT_EQ(1u, m_host.Lines("host column?").size());
        EXPECT_EQ(step.focused, Focused());
    }
}

// The commands 0 to 5 are the key manager's vertical slots in their order, with the flags they carry
// and the host's grid; the plugged-in manager is asked instead of the default, and the previous one is
// answered when another is plugged in. While the scrollable rows are empty no command does anything,
// though fixed rows remain.
TEST_F(KeyboardInput, NavigationCommandsReachTheActiveKeyManagersSlotsWhileThereAreScrollableRows)
{
    RecordingKeyManager manager;
    EXPECT_EQ(nullptr, m_keyboard.SetKeyManager(&manager));
    EXPECT_EQ(&manager, &m_keyboard.GetActiveKeyManager());
    const CKeyCommand commands[] = {
        {CKeyCommand::Up, false, false, 0},      {CKeyCommand::Down, true, false, 0},
        {CKeyCommand::PageUp, false, true, 0},   {CKeyCommand::PageDown, true, true, 0},
        {CKeyCommand::Home, false, false, 0},    {CKeyCommand::End, true, false, 0},
    };
    for (const CKeyCommand& command : commands)
        m_keyboard.KeyCommand(command);
    EXPECT_EQ(Lines({"up", "down shift", "page up ctrl", "page down shift ctrl", "home", "end shift"}), manager.calls);
    EXPECT_EQ(&m_grid, manager.grid);

    for (const char* name : {"alpha", "beta", "bravo", "rho", "42"})
        ASSERT_TRUE(m_model.Delete(Row(name)));
    ASSERT_EQ(2u, m_model.GetRowCount(FixedContext));
    manager.calls.clear();
    m_host.Clear();
    for (const CKeyCommand& command : commands)
        m_keyboard.KeyCommand(command);
    Type('F');
    EXPECT_EQ(Lines(), manager.calls);
    EXPECT_EQ(Lines(), Asked()) << "the type-ahead did not run either";

    EXPECT_EQ(&manager, m_keyboard.SetKeyManager(nullptr));
    EXPECT_NE(&manager, &m_keyboard.GetActiveKeyManager()) << "the default again";
}

// A key the key manager left alone searches when it is a letter or a digit; the keypad's digits are
// digits, and keys whose codes lie beside those ranges (or a function key whose code is a small
// letter's) are not.
TEST_F(KeyboardInput, OnlyLettersAndDigitsFeedTheTypeAhead)
{
    struct Case
    {
        const char* name;
        UINT key;
        const char* focused;   // "null": nothing searched
    };
    const Case cases[] = {
        {"a letter", 'B', "beta"},
        {"a digit", '4', "42"},
        {"a keypad digit", VK_NUMPAD4, "42"},
        {"the key after Z", 'Z' + 1, "null"},
        {"the key before 0", '0' - 1, "null"},
        {"the key after the keypad's 9", VK_NUMPAD9 + 1, "null"},
        {"F1, whose code is a small p", VK_F1, "null"},
        {"space", VK_SPACE, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_selection.MoveFocus(-1, NoContext, false);
        m_host.Clear();
        CKeyboardInput keyboard(m_keyboardHost, m_keyboardHost, m_model, m_selection);
        NoTimeout(keyboard);
        keyboard.FeedTypeAhead(c.key);
        EXPECT_EQ(c.focused, Focused());
        EXPECT_EQ(std::string(c.focused) != "null", !m_host.Lines("host column?").empty());
    }
}

}  // namespace

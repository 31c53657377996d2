/*
 * Turns key commands into calls on the active key manager's navigation slots or into one step of
 * the type-ahead search. The active manager is the plugged-in one, or the default from
 * InputDefaults while none is set. Settings only copy the navigable contexts and the type-ahead
 * timeout. The search finds a matching row, then clears the selection, scrolls, selects and
 * focuses it, finding the row again after each step because each one reaches the host's code.
 */
#include "Input/KeyboardInput.h"

#include "Input/KeyboardHost.h"
#include "Input/InputDefaults.h"
#include "Input/WatchedRow.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Support/PluginRelease.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/KeyManager.h>

#include <tchar.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CKeyboardInput::CKeyboardInput(IKeyboardHost& host, IGridView& view, CRowModel& rows, CRowSelection& selection)
    : m_host(host)
    , m_view(view)
    , m_rows(rows)
    , m_selection(selection)
{
}

IKeyManager* CKeyboardInput::SetKeyManager(IKeyManager* keyManager) { return std::exchange(m_keyManager, keyManager); }

IKeyManager& CKeyboardInput::GetActiveKeyManager()
{
    // A null manager falls back to the default instead of failing.
    return m_keyManager ? *m_keyManager : InputDefaults::GetKeyManager();
}

void CKeyboardInput::ReleaseKeyManager() { ReleasePlugin(m_keyManager); }

void CKeyboardInput::TakeSettings(const CSettings& settings)
{
    m_navigableContexts = settings.navigableContexts;
    m_typeAhead.SetTimeout(settings.typeAheadTimeout);
}

// The navigation commands 0 to 5 are the key manager's slots, in their order.
void CKeyboardInput::KeyCommand(const CKeyCommand& command)
{
    // Indexed by command.command, so the order here must match the command values from Up to End.
    static void (IKeyManager::*const kNavigation[])(CGrid&, bool, bool) = {
        &IKeyManager::NavigateKeyUp,       &IKeyManager::NavigateKeyDown, &IKeyManager::NavigateKeyPageUp,
        &IKeyManager::NavigateKeyPageDown, &IKeyManager::NavigateKeyHome, &IKeyManager::NavigateKeyEnd};
    // While a mouse operation runs the keys wait.
    if (m_rows.GetRowCount(ScrollableContext) == 0 || IsKeyDown(VK_LBUTTON))
        return;
    // Only commands from Up up to, but not including, TypeAhead reach the table; any other value
    // does nothing.
    if (command.command == CKeyCommand::TypeAhead)
        TypeAhead(command.character);
    else if (command.command >= CKeyCommand::Up && command.command < CKeyCommand::TypeAhead)
        (GetActiveKeyManager().*kNavigation[command.command])(m_view.GetGrid(), command.shift, command.ctrl);
}

void CKeyboardInput::FeedTypeAhead(UINT key)
{
    if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL))
        return;
    // Keypad digits become character digits: VK_NUMPAD3 becomes '3'.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        key = '0' + (key - VK_NUMPAD0);
    else if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return;
    KeyCommand(CKeyCommand{CKeyCommand::TypeAhead, false, false, static_cast<TCHAR>(key)});
}

void CKeyboardInput::TypeAhead(TCHAR character)
{
    const CColumn* column = m_host.GetNavigationColumn();
    // The cast keeps characters above 127 from reaching _istalnum as negative values.
    if (column == nullptr || !_istalnum(static_cast<_TUCHAR>(character)))
        return;
    const Common::StlString& text = m_typeAhead.Type(character);
    CGridItem* found = CTypeAhead::Find(m_rows, text, column->GetFid(), column->GetTextFormat());
    if (found == nullptr)
        return;
    // The clear, the scroll (a paint) and the select reach the host's code, which may move or delete
    // the row: it is found again after each, and the search ends once it went.
    CWatchedRow match(m_rows, found);
    // Cleared first, so that the found row ends up as the only selected row.
    m_selection.ClearSelection();
    if (!match.Find())
        return;
    // Only scrollable rows are scrolled into view; a fixed row is selected where it is.
    if (match.Context() == ScrollableContext)
        m_host.EnsureVisible(match.Row());
    if (!match.Find())
        return;
    m_selection.SelectRow(match.Row(), match.Context(), true);
    // The focus follows only if the select left the row in place to be found.
    if (match.Find())
        m_selection.MoveFocus(match.Row(), match.Context(), true);
}

}  // namespace Ostrel::GUI

// The keyboard: the public methods and the steps. The key manager decides what a key does; the grid
// runs the key commands (the navigation calls of the host and the type-ahead search) and feeds the
// type-ahead from the keys the key manager left alone.
#include "GridImpl.h"
#include "Rows/RowModel.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/Preferences.h>

#include <tchar.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

IKeyManager* CGrid::SetKeyManager(IKeyManager* keyManager) { return m_pImpl->Ask(Impl::TSSetKeyManager, nullptr, &Impl::SetKeyManager, keyManager); }
// Every public call passes a TS tag and a step to Ask or Tell; Ask also carries a value of the
// result type (null, false).
IKeyManager* CGrid::GetKeyManager() const { return m_pImpl->Ask(Impl::TSGetKeyManager, nullptr, &Impl::GetKeyManager); }
void CGrid::AllowNavigation(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowNavigation, &Impl::AllowNavigation, contexts); }
bool CGrid::CanNavigate(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanNavigate, false, &Impl::CanNavigate, contexts); }
// Each navigation call becomes a key command with no character, so it takes the same path through
// KeyCommand as a key press.
void CGrid::NavigateUp(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::Up, shift, ctrl, 0}); }
void CGrid::NavigateDown(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::Down, shift, ctrl, 0}); }
void CGrid::NavigatePageUp(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::PageUp, shift, ctrl, 0}); }
void CGrid::NavigatePageDown(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::PageDown, shift, ctrl, 0}); }
void CGrid::NavigateHome(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::Home, shift, ctrl, 0}); }
void CGrid::NavigateEnd(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Impl::KeyCommand, CKeyCommand{CKeyCommand::End, shift, ctrl, 0}); }

// --- the steps ----------------------------------------------------------------------------------------

IKeyManager* Impl::SetKeyManager(IKeyManager* keyManager) { return std::exchange(m_keyboard.keyManager, keyManager); }

IKeyManager* Impl::GetKeyManager() { return m_keyboard.keyManager; }

IKeyManager& Impl::GetActiveKeyManager()
{
    // Without a plug-in the preferences' default key manager answers, so the caller always gets a
    // reference.
    return m_keyboard.keyManager ? *m_keyboard.keyManager : CPreferences::GetDefaultKeyManager();
}

void Impl::AllowNavigation(ContextType contexts) { m_keyboard.navigableContexts = contexts; }
// contexts is tested as a bit mask, so asking for several contexts is true when any one of them is
// allowed.
bool Impl::CanNavigate(ContextType contexts) { return (contexts & m_keyboard.navigableContexts) != 0; }

// The navigation commands 0 to 5 are the key manager's slots, in their order.
void Impl::KeyCommand(const CKeyCommand& command)
{
    // Any command value from Up up to TypeAhead indexes this table, so it needs one entry for each
    // such value.
    static void (IKeyManager::*const kNavigation[])(CGrid&, bool, bool) = {
        &IKeyManager::NavigateKeyUp,       &IKeyManager::NavigateKeyDown, &IKeyManager::NavigateKeyPageUp,
        &IKeyManager::NavigateKeyPageDown, &IKeyManager::NavigateKeyHome, &IKeyManager::NavigateKeyEnd};
    // While a mouse operation runs the keys wait.
    if (GetRowCount(ScrollableContext) == 0 || IsKeyDown(VK_LBUTTON))
        return;
    // A type-ahead command carries its character to the search. A navigation command calls the
    // manager's slot with the grid and the Shift and Ctrl flags, and any other value is dropped.
    if (command.command == CKeyCommand::TypeAhead)
        TypeAhead(command.character);
    else if (command.command >= CKeyCommand::Up && command.command < CKeyCommand::TypeAhead)
        (GetActiveKeyManager().*kNavigation[command.command])(*GetGrid(), command.shift, command.ctrl);
}

// Letters and digits typed without Shift and Ctrl; the keypad's digits count as digits.
void Impl::FeedTypeAhead(UINT key)
{
    // These checks read the live key state, not flags taken from a message.
    if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL))
        return;
    // Keypad digits map onto '0'..'9', so VK_NUMPAD7 becomes '7'. Virtual-key codes for letters
    // and top-row digits already equal their upper-case ASCII characters.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        key = '0' + (key - VK_NUMPAD0);
    else if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return;
    // Goes through KeyCommand so a typed key meets the same empty-grid and left-button checks as
    // navigation.
    KeyCommand(CKeyCommand{CKeyCommand::TypeAhead, false, false, static_cast<TCHAR>(key)});
}

void Impl::TypeAhead(TCHAR character)
{
    // With no navigation column there is nothing to match against, so the key is ignored.
    const CColumn* column = GetNavigationColumn();
    if (column == nullptr || !_istalnum(static_cast<_TUCHAR>(character)))
        return;
    // The search runs on the text Type returns after taking the character, not on the character
    // alone.
    const Common::StlString& text = m_keyboard.typeAhead.Type(character);
    // Matches the search text against the navigation column's values as formatted by its text
    // format.
    CGridItem* found = CTypeAhead::Find(GetRowModel(), text, column->GetFid(), column->GetTextFormat());
    if (found == nullptr)
        return;
    const ContextType context = found->GetContext()->GetContextType();
    const int row = GetRow(found);
    // On a match the old selection is cleared, so the found row becomes the only selected row and
    // also takes the focus.
    ClearSelection();
    // Only a row in the scrollable context is scrolled into view before it is selected and
    // focused.
    if (context == ScrollableContext)
        EnsureVisible(row, nullptr);
    SelectRow(row, context, true);
    MoveFocus(row, context, true);
}

}  // namespace Ostrel::GUI

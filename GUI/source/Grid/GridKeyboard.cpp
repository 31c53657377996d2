// The keyboard: the public methods and the steps. The key manager and the navigable contexts are kept
// here; the key commands and the type-ahead search come with keyboard navigation, and until then they
// do nothing.
#include "GridImpl.h"

#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/Preferences.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

IKeyManager* CGrid::SetKeyManager(IKeyManager* keyManager) { return m_pImpl->Ask(Impl::TSSetKeyManager, nullptr, &Impl::SetKeyManager, keyManager); }
IKeyManager* CGrid::GetKeyManager() const { return m_pImpl->Ask(Impl::TSGetKeyManager, nullptr, &Impl::GetKeyManager); }
void CGrid::AllowNavigation(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowNavigation, &Impl::AllowNavigation, contexts); }
bool CGrid::CanNavigate(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanNavigate, false, &Impl::CanNavigate, contexts); }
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
    return m_keyboard.keyManager ? *m_keyboard.keyManager : CPreferences::GetDefaultKeyManager();
}

void Impl::AllowNavigation(ContextType contexts) { m_keyboard.navigableContexts = contexts; }
bool Impl::CanNavigate(ContextType contexts) { return (contexts & m_keyboard.navigableContexts) != 0; }

void Impl::KeyCommand(const CKeyCommand&) {}
void Impl::FeedTypeAhead(UINT) {}

}  // namespace Ostrel::GUI

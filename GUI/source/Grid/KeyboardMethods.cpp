// The keyboard: the public methods, which name the keyboard's members (Input/KeyboardInput.h). The
// window shell hands it the keys (Grid.cpp); what it asks of the grid is its host's
// (GridKeyboardHost.cpp).
#include "GridImpl.h"

#ifdef _DEBUG
// In debug builds new is replaced by MFC's DEBUG_NEW, which records the file and line of each
// allocation made in this file for its leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;
using Keys = CKeyboardInput;

// Returns what the keyboard's SetKeyManager returns; the nullptr is the default handed to Ask for
// that result.
IKeyManager* CGrid::SetKeyManager(IKeyManager* keyManager) { return m_pImpl->Ask(Impl::TSSetKeyManager, nullptr, &Keys::SetKeyManager, keyManager); }
IKeyManager* CGrid::GetKeyManager() const { return m_pImpl->Ask(Impl::TSGetKeyManager, nullptr, &Keys::GetKeyManager); }
// The contexts value is passed on as given, so one call may name several contexts at once.
void CGrid::AllowNavigation(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowNavigation, &Keys::AllowNavigation, contexts); }
bool CGrid::CanNavigate(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanNavigate, false, &Keys::CanNavigate, contexts); }
// The six Navigate methods differ only in the command's kind: each sends one CKeyCommand through
// the same tag and the keyboard's KeyCommand, with shift and ctrl passed on unchanged and 0 in its
// last field.
void CGrid::NavigateUp(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::Up, shift, ctrl, 0}); }
void CGrid::NavigateDown(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::Down, shift, ctrl, 0}); }
void CGrid::NavigatePageUp(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::PageUp, shift, ctrl, 0}); }
void CGrid::NavigatePageDown(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::PageDown, shift, ctrl, 0}); }
void CGrid::NavigateHome(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::Home, shift, ctrl, 0}); }
void CGrid::NavigateEnd(bool shift, bool ctrl) { m_pImpl->Tell(Impl::TSKeyCommand, &Keys::KeyCommand, CKeyCommand{CKeyCommand::End, shift, ctrl, 0}); }

}  // namespace Ostrel::GUI

// The notifications to the parent window: the public switch. The records are the notifier's
// (Notices/GridNotifier.h).
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void CGrid::AllowNotifications(bool allow) { m_pImpl->Tell(Impl::TSAllowNotifications, &CGridNotifier::AllowNotifications, allow); }
bool CGrid::IsNotificationsAllowed() const { return m_pImpl->Ask(Impl::TSIsNotificationsAllowed, false, &CGridNotifier::IsNotificationsAllowed); }

}  // namespace Ostrel::GUI

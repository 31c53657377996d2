/*
 * Forwards the keyboard's two questions to the implementation's header binding and layout.
 */
#include "GridKeyboardHost.h"

namespace Ostrel::GUI {

const CColumn* CGridKeyboardHost::GetNavigationColumn() { return m_grid.HeaderBinding().GetNavigationColumn(); }
void CGridKeyboardHost::EnsureVisible(int row) { m_grid.Layout().EnsureVisible(row, nullptr); }

}  // namespace Ostrel::GUI

// The mouse: the handlers that see the grid's input after the framework, and the end of a header
// operation. Track selection, column resizing and moving and the auto-scroll come with the mouse input,
// and until then the handlers do nothing.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void Impl::EndColumnOperation()
{
    m_mouse.mouseMode = CGridMouseState::MouseIdle;
    m_mouse.operationColumn = Common::FidNone;
    m_mouse.columnDragImage.reset();
    m_mouse.pressPoint = CPoint(0, 0);
    if (m_header.header && m_header.headerVisible)
        Repaint();
}

void Impl::ProcessInput(UINT, WPARAM, LPARAM, LRESULT*) {}

}  // namespace Ostrel::GUI

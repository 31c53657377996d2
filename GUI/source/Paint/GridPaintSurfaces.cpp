// What the paint pass paints into besides the window: the back buffer that each update rectangle is
// painted into before one blit puts it on the screen. The picture under the rows is the look's
// (GridLook.h), prepared once at the client size and copied under the rows at every paint.
#include "Paint/GridPaint.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CGridPaint::CreateBackBuffer()
{
    ++m_surfaceGeneration;
    m_backBuffer.Release();
    CWnd* window = m_view.GetWindow();
    if (window == nullptr || (m_look.GetBackgroundImage().GetBitmap() == nullptr && !m_flickerFree))
        return;
    const CRect client = GetClientArea();
    if (client.IsRectEmpty())
        return;
    // Like the window's surface, so that the final copy to the screen needs no conversion.
    CClientDC windowDC(window);
    m_backBuffer.Create(windowDC, client.Size());
}

}  // namespace Ostrel::GUI

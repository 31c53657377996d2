// What the paint pass paints on besides the window: the host's picture prepared once at the client
// size, copied under the rows at every paint, and the back buffer that each update rectangle is
// painted into before one blit puts it on the screen.
#include "Paint/GridPaint.h"

#include "Paint/BackgroundPicture.h"
#include "Paint/SelectedBitmap.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CGridPaint::PrepareBackground()
{
    ReleaseBackground();
    CBitmap* source = m_backgroundImage.GetBitmap();
    CWnd* window = m_host.GetWindow();
    if (source && window) {
        BITMAP size = {};
        if (source->GetSafeHandle() == NULL || source->GetBitmap(&size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0)
            return;
        const CRect client = GetClientArea();
        CClientDC windowDC(window);
        // Made like the window's own surface, whatever the depth of the host's bitmap: copying into
        // it converts, and copying it to the screen is then plain.
        std::unique_ptr<CBitmap> prepared(new CBitmap);
        if (client.IsRectEmpty() || !prepared->CreateCompatibleBitmap(&windowDC, client.Width(), client.Height()))
            return;
        CSelectedBitmap from(windowDC, source);
        CSelectedBitmap into(windowDC, prepared.get());
        if (!from.IsReady() || !into.IsReady())
            return;
        m_backgroundRect = DrawBackgroundPicture(into.DC(), from.DC(), CSize(size.bmWidth, size.bmHeight),
                                                 m_backgroundImage.GetMode(), client.Size(),
                                                 m_host.GetHeaderStripHeight());
        m_preparedBackground = std::move(prepared);
    }
    CreateBackBuffer();
    Repaint();
}

void CGridPaint::ReleaseBackground()
{
    m_preparedBackground.reset();
    m_backgroundRect.SetRectEmpty();
}

void CGridPaint::CreateBackBuffer()
{
    m_backBuffer.Release();
    CWnd* window = m_host.GetWindow();
    if (window == nullptr || (m_backgroundImage.GetBitmap() == nullptr && !m_flickerFree))
        return;
    const CRect client = GetClientArea();
    if (client.IsRectEmpty())
        return;
    // Like the window's surface, so that the final copy to the screen needs no conversion.
    CClientDC windowDC(window);
    m_backBuffer.Create(windowDC, client.Size());
}

void CGridPaint::OnWindowDestroyed()
{
    ReleaseBackground();
    m_backBuffer.Release();
}

}  // namespace Ostrel::GUI

// How the grid looks: its settings, the grid font, and the background picture prepared once at the
// client size.
#include "Paint/GridLook.h"

#include "Paint/BackgroundPicture.h"
#include "Paint/DefaultFont.h"
#include "Paint/SelectedBitmap.h"


#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CGridLook::CGridLook(ILookHost& host, const CAppearance& defaults)
    : m_host(host)
    , m_appearance(defaults)
    , m_paintFilter(PaintAll)
    , m_imageList(nullptr)
    , m_stretchImageInCell(false)
    , m_drawContextSeparator(true)
    , m_contextSeparatorHeight(2)
    , m_backgroundRect(0, 0, 0, 0)
{
}

// --- settings ------------------------------------------------------------------------------------------

void CGridLook::SetAppearance(const CAppearance& appearance)
{
    m_appearance = appearance;
    m_host.RepaintAll();
}

void CGridLook::SetPaintFilter(unsigned int filter)
{
    m_paintFilter = filter;
    m_host.RepaintAll();
}

CFont* CGridLook::GetGridFont() const { return m_gridFont ? m_gridFont.get() : DefaultFont::Get(); }

HFONT CGridLook::GetFontHandle() const { return m_gridFont ? static_cast<HFONT>(*m_gridFont) : NULL; }

CImageList* CGridLook::SetImageList(CImageList* imageList, bool stretch)
{
    CImageList* previous = std::exchange(m_imageList, imageList);
    m_stretchImageInCell = stretch;
    return previous;
}

CGridLook::CSettings CGridLook::GetSettings() const
{
    CSettings settings;
    settings.appearance = m_appearance;
    settings.paintFilter = m_paintFilter;
    settings.hasFont = m_gridFont && m_gridFont->GetLogFont(&settings.font);
    settings.stretchImageInCell = m_stretchImageInCell;
    settings.drawContextSeparator = m_drawContextSeparator;
    settings.contextSeparatorHeight = m_contextSeparatorHeight;
    return settings;
}

void CGridLook::TakeSettings(const CSettings& settings)
{
    m_appearance = settings.appearance;
    m_paintFilter = settings.paintFilter;
    m_gridFont.reset();
    if (settings.hasFont) {
        std::unique_ptr<CFont> font(new CFont);
        if (font->CreateFontIndirect(&settings.font))
            m_gridFont = std::move(font);
    }
    m_stretchImageInCell = settings.stretchImageInCell;
    m_drawContextSeparator = settings.drawContextSeparator;
    m_contextSeparatorHeight = settings.contextSeparatorHeight;
}

// --- the background picture ------------------------------------------------------------------------------

void CGridLook::SetBackgroundImage(const CBackgroundImage& image)
{
    m_backgroundImage = image;
    m_host.PostBackgroundRebuild();
}

// A picture that cannot be drawn (a bitmap without size, no surface for the copy) leaves the grid
// without one, and the surfaces as they are.
void CGridLook::PrepareBackground()
{
    ReleaseBackground();
    CBitmap* source = m_backgroundImage.GetBitmap();
    CWnd* window = m_host.GetWindow();
    if (source && window) {
        BITMAP size = {};
        if (source->GetSafeHandle() == NULL || source->GetBitmap(&size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0)
            return;
        CRect client(0, 0, 0, 0);
        window->GetClientRect(&client);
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
    m_host.OnBackgroundPrepared();
}

void CGridLook::ReleaseBackground()
{
    m_preparedBackground.reset();
    m_backgroundRect.SetRectEmpty();
}

}  // namespace Ostrel::GUI

/*
 * Removes a rectangle from a device context's clip region for this object's lifetime, then ORs it
 * back on destruction.
 */
#include <Ostrel/GUI/ExcludedRect.h>

namespace Ostrel::GUI {

CExcludedRect::CExcludedRect(CDC* dc, const CRect& rect) : m_dc(dc), m_rect(rect)
{
    ASSERT(dc != NULL);
    m_dc->ExcludeClipRect(&m_rect);
}

CExcludedRect::~CExcludedRect()
{
    CRgn region;
    if (region.CreateRectRgnIndirect(&m_rect))
        m_dc->SelectClipRgn(&region, RGN_OR);
}

}  // namespace Ostrel::GUI

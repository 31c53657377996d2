/*
 * Stores and loads a colour with a BYTE opacity as an int version, the colour as a DWORD, then the
 * opacity.
 */
#include <Ostrel/GUI/ColorBlend.h>

#include "Support/ArchiveSupport.h"

namespace Ostrel::GUI {

CColorBlend::CColorBlend() : m_color(0xFFFFFF), m_opacity(0) {}

CColorBlend::CColorBlend(const CColorBlend& other) = default;

CColorBlend::CColorBlend(COLORREF color, BYTE opacity) : m_color(color), m_opacity(opacity) {}

CColorBlend& CColorBlend::operator=(const CColorBlend& other) = default;

int CColorBlend::GetSerializeVertion()
{
    return 1;
}

void CColorBlend::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVertion();
        ar << static_cast<DWORD>(m_color);
        ar << m_opacity;
        return;
    }
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Both values go to locals first, so the members change only after both reads succeed.
    DWORD color = 0;
    BYTE opacity = 0;
    ar >> color >> opacity;
    m_color = color;
    m_opacity = opacity;
}

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// A colour laid over what lies below with an opacity: 0 leaves the pixels as they are, 255 paints the
// colour solid, values between mix it in (CMsImg32::AlphaBlend).
//
// Archive layout: int version (1), DWORD colour, BYTE opacity; 9 bytes.
class OSTREL_API CColorBlend
{
public:
    CColorBlend();
    CColorBlend(const CColorBlend& other);
    CColorBlend(COLORREF color, BYTE opacity);
    CColorBlend& operator=(const CColorBlend& other);

    COLORREF GetColor() const { return m_color; }
    BYTE GetOpacity() const { return m_opacity; }
    void SetColor(COLORREF color) { m_color = color; }
    void SetOpacity(BYTE opacity) { m_opacity = opacity; }

    static int GetSerializeVertion();
    // A newer stored version throws CArchiveException::badSchema; an older than 1 reads nothing more.
    // Either way a failed load leaves the blend as it was.
    void Serialize(CArchive& ar);

private:
    COLORREF m_color;
    BYTE m_opacity;
};

}  // namespace Ostrel::GUI

/*
 * Keeps the timing, colours, alphas and mode of cell highlighting, and stores or loads them in an
 * archive. The stored form is an int version, then the period, the fore and back colours as
 * DWORDs, the two alpha bytes, the fading span and the mode as an int.
 */
#include <Ostrel/GUI/HighlightSettings.h>

#include "Support/ArchiveSupport.h"

namespace Ostrel::GUI {

// The defaults are a period of 1000, both alphas 0, no fading span and inverse mode.
CHighlightSettings::CHighlightSettings()
    : m_period(1000),
      m_foreColor(0xFFFFFF),
      m_backColor(0x00FF00),
      m_foreAlpha(0),
      m_backAlpha(0),
      m_fadingSpan(0),
      m_mode(HighlightInverse)
{
}

CHighlightSettings::CHighlightSettings(const CHighlightSettings& other) = default;

CHighlightSettings::CHighlightSettings(int period, COLORREF foreColor, COLORREF backColor, BYTE foreAlpha,
                                       BYTE backAlpha, int fadingSpan, Mode mode)
    : m_period(period),
      m_foreColor(foreColor),
      m_backColor(backColor),
      m_foreAlpha(foreAlpha),
      m_backAlpha(backAlpha),
      m_fadingSpan(fadingSpan),
      m_mode(mode)
{
}

CHighlightSettings& CHighlightSettings::operator=(const CHighlightSettings& other) = default;

int CHighlightSettings::GetSerializeVertion()
{
    return 1;
}

void CHighlightSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVertion();
        ar << m_period << static_cast<DWORD>(m_foreColor) << static_cast<DWORD>(m_backColor);
        ar << m_foreAlpha << m_backAlpha << m_fadingSpan << static_cast<int>(m_mode);
        return;
    }
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Values are read in the stored order into locals. The whole record is replaced only after all
    // seven reads, so a read that fails part-way changes nothing.
    int period = 0, fadingSpan = 0, mode = 0;
    DWORD foreColor = 0, backColor = 0;
    BYTE foreAlpha = 0, backAlpha = 0;
    ar >> period >> foreColor >> backColor >> foreAlpha >> backAlpha >> fadingSpan >> mode;
    // The stored mode is taken as it is, as every setter takes its value: painters treat an unknown
    // mode as no highlight.
    *this = CHighlightSettings(period, foreColor, backColor, foreAlpha, backAlpha, fadingSpan,
                               static_cast<Mode>(mode));
}

}  // namespace Ostrel::GUI

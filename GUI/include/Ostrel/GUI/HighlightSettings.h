#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// How a cell whose field was just updated stands out, and for how long.
//
// While a cell is highlighted (0 <= elapsed < period, period > 0) the painters tint its text and its
// background by the mode: the inverse mode swaps the cell's own colours, the solid modes paint the
// fore and back colours at full opacity, the alpha modes at the fore and back alphas, and the fading
// modes at those alphas scaled by (period - elapsed) / period. In the fading modes a cell is repainted
// at least every fading span (when above 0) so that the fade can be seen.
//
// Archive layout: int version (1), int period, DWORD fore colour, DWORD back colour, BYTE fore alpha,
// BYTE back alpha, int fading span, 4-byte mode. 26 bytes.
class OSTREL_API CHighlightSettings
{
public:
    enum Mode
    {
        HighlightInverse = 0,
        HighlightForeSolid = 1,
        HighlightBackSolid = 2,
        HighlightForeBackSolid = 3,
        HighlightForeAlpha = 4,
        HighlightBackAlpha = 5,
        HighlightForeBackAlpha = 6,
        HighlightForeFading = 7,
        HighlightBackFading = 8,
        HighlightForeBackFading = 9
    };

    CHighlightSettings();
    CHighlightSettings(const CHighlightSettings& other);
    CHighlightSettings(int period, COLORREF foreColor, COLORREF backColor, BYTE foreAlpha, BYTE backAlpha,
                       int fadingSpan, Mode mode);
    CHighlightSettings& operator=(const CHighlightSettings& other);

    int GetHighlightPeriod() const { return m_period; }
    COLORREF GetForeColor() const { return m_foreColor; }
    COLORREF GetBackColor() const { return m_backColor; }
    BYTE GetForeAlpha() const { return m_foreAlpha; }
    BYTE GetBackAlpha() const { return m_backAlpha; }
    int GetFadingSpan() const { return m_fadingSpan; }
    Mode GetMode() const { return m_mode; }

    void SetHighlightPeriod(int period) { m_period = period; }
    void SetForeColor(COLORREF color) { m_foreColor = color; }
    void SetBackColor(COLORREF color) { m_backColor = color; }
    void SetForeAlpha(BYTE alpha) { m_foreAlpha = alpha; }
    void SetBackAlpha(BYTE alpha) { m_backAlpha = alpha; }
    void SetFadingSpan(int span) { m_fadingSpan = span; }
    void SetMode(Mode mode) { m_mode = mode; }

    static int GetSerializeVertion();
    // A newer stored version throws CArchiveException::badSchema and leaves the settings as they were.
    void Serialize(CArchive& ar);

private:
    int m_period;
    COLORREF m_foreColor;
    COLORREF m_backColor;
    BYTE m_foreAlpha;
    BYTE m_backAlpha;
    int m_fadingSpan;
    Mode m_mode;
};

}  // namespace Ostrel::GUI

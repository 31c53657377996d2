/*
 * Works out a cell's highlight tints and its next repaint delay from the elapsed time and period
 * read once at construction. OpacityOf maps each mode to a tint for each side, and Blend and
 * NextRepaintDelay both check IsRunning first, so the painters and the repaint request agree.
 */
#include "HighlightPhase.h"

#include "PaintPassState.h"

#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <algorithm>

namespace Ostrel::GUI {

namespace {

enum class Opacity
{
    None,     // the mode does not tint this side
    Solid,
    Alpha,
    Fading
};

// How a mode other than the inverse one tints the text (fore) or the background.
Opacity OpacityOf(CHighlightSettings::Mode mode, bool fore)
{
    // Each Fore, Back and ForeBack mode family tints the text, the background or both; any other
    // mode tints neither side here, and the inverse mode is handled in Blend before this is
    // reached.
    switch (mode) {
    case CHighlightSettings::HighlightForeSolid: return fore ? Opacity::Solid : Opacity::None;
    case CHighlightSettings::HighlightBackSolid: return fore ? Opacity::None : Opacity::Solid;
    case CHighlightSettings::HighlightForeBackSolid: return Opacity::Solid;
    case CHighlightSettings::HighlightForeAlpha: return fore ? Opacity::Alpha : Opacity::None;
    case CHighlightSettings::HighlightBackAlpha: return fore ? Opacity::None : Opacity::Alpha;
    case CHighlightSettings::HighlightForeBackAlpha: return Opacity::Alpha;
    case CHighlightSettings::HighlightForeFading: return fore ? Opacity::Fading : Opacity::None;
    case CHighlightSettings::HighlightBackFading: return fore ? Opacity::None : Opacity::Fading;
    case CHighlightSettings::HighlightForeBackFading: return Opacity::Fading;
    default: return Opacity::None;
    }
}

// True when either side fades; NextRepaintDelay then caps its delay at the fading span.
bool IsFadingMode(CHighlightSettings::Mode mode)
{
    return OpacityOf(mode, true) == Opacity::Fading || OpacityOf(mode, false) == Opacity::Fading;
}

// The opacity of a fading tint: full right after the update, 0 at the end of the period. In 64 bits:
// alpha times a period of more than about 2.3 hours does not fit into an int.
BYTE Faded(BYTE alpha, int period, int elapsed)
{
    // A linear fade: alpha 200, period 1000 and elapsed 250 give 200 * 750 / 1000 = 150. Blend
    // reaches this only after IsRunning, so the period is above 0.
    return static_cast<BYTE>(static_cast<long long>(alpha) * (period - elapsed) / period);
}

}  // namespace

// The elapsed time is read once here, so every blend and delay of this phase uses the same
// instant.
CHighlightPhase::CHighlightPhase(const CGridCell& cell, const CPaintContext& context, long fid)
    : m_paintInfo(cell.GetPaintInfo())
    , m_settings(m_paintInfo.GetHighlightSettings())
    , m_elapsed(IPaintPassState::Of(context).GetTimeSinceUpdate(cell.GetGridLine(), fid))
    , m_period(m_settings.GetHighlightPeriod())
{
}

bool CHighlightPhase::IsRunning() const
{
    // An elapsed time equal to the period means the highlight is over.
    return m_period > 0 && m_elapsed >= 0 && m_elapsed < m_period;
}

CColorBlend CHighlightPhase::ForeBlend() const { return Blend(true); }
CColorBlend CHighlightPhase::BackBlend() const { return Blend(false); }

CColorBlend CHighlightPhase::Blend(bool fore) const
{
    if (!IsRunning())
        return CColorBlend();
    const CHighlightSettings::Mode mode = m_settings.GetMode();
    // The text takes the cell's back colour and the background its fore colour, both opaque.
    if (mode == CHighlightSettings::HighlightInverse)
        return CColorBlend(fore ? m_paintInfo.GetBackColor() : m_paintInfo.GetForeColor(), 255);
    const COLORREF color = fore ? m_settings.GetForeColor() : m_settings.GetBackColor();
    const BYTE alpha = fore ? m_settings.GetForeAlpha() : m_settings.GetBackAlpha();
    switch (OpacityOf(mode, fore)) {
    case Opacity::Solid: return CColorBlend(color, 255);
    case Opacity::Alpha: return CColorBlend(color, alpha);
    case Opacity::Fading: return CColorBlend(color, Faded(alpha, m_period, m_elapsed));
    default: return CColorBlend();
    }
}

int CHighlightPhase::NextRepaintDelay() const
{
    if (!IsRunning())
        return 0;
    // Period 2000, elapsed 500 and span 100 in a fading mode give min(1500, 100) = 100; a solid
    // mode waits the whole 1500.
    const int rest = m_period - m_elapsed;
    const int span = m_settings.GetFadingSpan();
    return IsFadingMode(m_settings.GetMode()) && span > 0 ? std::min(rest, span) : rest;
}

}  // namespace Ostrel::GUI

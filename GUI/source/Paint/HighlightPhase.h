// Where a cell's update highlight stands at one paint (private to the library): the time since the
// field's last update against the period of the cell's highlight settings. The tints of the text and
// of the background and the delay of the cell's next repaint are all read from it, so the painters
// and the repaint request agree on when a highlight runs.
#pragma once

#include <Ostrel/GUI/ColorBlend.h>

namespace Ostrel::GUI {

class CGridCell;
class CPaintContext;
class CPaintInfo;
class CHighlightSettings;

class CHighlightPhase
{
public:
    // The elapsed time is the paint record's time since the last update of the cell's line and of fid
    // (FidNone: the row's own time). The phase keeps references to the cell's paint info: it lives
    // within one paint step.
    CHighlightPhase(const CGridCell& cell, const CPaintContext& context, long fid);

    // 0 <= elapsed < period, period > 0.
    bool IsRunning() const;

    // The tint of the text and of the background by the mode: the inverse mode swaps the cell's own
    // colours, the solid modes tint at full opacity, the alpha modes at the settings' alphas, and the
    // fading modes at those alphas times (period - elapsed) / period. The default blend, which changes
    // nothing, while no highlight runs or when the mode tints only the other side.
    CColorBlend ForeBlend() const;
    CColorBlend BackBlend() const;

    // After how many milliseconds the cell must be painted again while its highlight runs: the rest
    // of the period, or in the fading modes at most the fading span (when above 0), so that the fade
    // shows. Always above 0 while the highlight runs; 0 when none runs.
    int NextRepaintDelay() const;

private:
    CColorBlend Blend(bool fore) const;

    const CPaintInfo& m_paintInfo;
    const CHighlightSettings& m_settings;
    int m_elapsed;
    int m_period;
};

}  // namespace Ostrel::GUI

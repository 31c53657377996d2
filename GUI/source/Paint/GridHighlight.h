#pragma once

// The grid's update highlight: whether cells updated from data objects are highlighted, how (the
// settings copied into every painted row's records), and the one window timer that repaints fading
// cells. It owns the switch, the settings and the schedule of that timer; it asks the grid for the
// timer, the rows in view and repaints through IHighlightHost.
//
// A highlight is no object of its own. The row handle records when a field was updated; the cell
// painter blends the highlight while the time since then is below the period and reports when the
// cell wants to be painted again; the grid turns that report (and a host's InvalidateRow or
// InvalidateCell with a duration) into a deadline on the row handle (RepaintLater). All deadlines share
// one one-shot timer: a request keeps the pending timer when it fires early enough, else sets it
// sooner (CHighlightScheduler). Each tick repaints the cells of the rows in view whose deadline passed
// and schedules the next tick for the earliest deadline left in view; when none is left the chain ends.
// Rows out of view keep their deadlines until a tick runs while they are back in view.
//
// Call flow:
//   paint pass ends, InvalidateCell/InvalidateRow (ms > 0) -> RepaintLater -> deadline on the row ->
//     Schedule -> RunNow / KeepPending / SetTimer
//   timer fires -> OnTimer -> kill, ProcessHighlights of the rows in view (their repaints) ->
//     ScheduleNext (earliest deadline in view) -> Schedule
#include "Paint/HighlightHost.h"
#include "Paint/HighlightScheduler.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/HighlightSettings.h>

namespace Ostrel::GUI {

class CGridItem;

class OSTREL_API CGridHighlight final
{
public:
    // The settings a grid stores in its archive.
    struct CSettings
    {
        bool allowed = false;
        CHighlightSettings settings{2000, 0x0000FF, 0x0000FF, 150, 150, 30, CHighlightSettings::HighlightBackFading};
    };

    // The host must outlive the component.
    explicit CGridHighlight(IHighlightHost& host) : m_host(host) {}

    // --- settings ------------------------------------------------------------------------------------
    // Stores the switch; nothing is repainted.
    void AllowHighlight(bool allow) { m_settings.allowed = allow; }
    bool CanHighlight() const { return m_settings.allowed; }
    CHighlightSettings& GetHighlightSettings() { return m_settings.settings; }
    // Copies the settings and repaints the whole window.
    void SetHighlightSettings(const CHighlightSettings& settings);
    const CSettings& GetSettings() const { return m_settings; }
    // Takes the settings over as they are (a loaded archive); nothing is repainted.
    void TakeSettings(const CSettings& settings) { m_settings = settings; }

    // --- the schedule --------------------------------------------------------------------------------
    // The row's cell of that field (FidAll, FidNone: the whole row) is repainted ms milliseconds from
    // now (ms > 0): the deadline replaces an earlier one of the same row or field, and the tick is
    // scheduled. Nothing without a window.
    void RepaintLater(CGridItem* item, long fid, int ms);
    // The tick runs no later than ms from now (at once for 0 or less).
    void Schedule(int ms);
    // Milliseconds until the pending timer fires; -1 for none.
    int GetTimerRemaining() const;
    // The highlight timer fired.
    void OnTimer();
    // The window went, and its timer with it.
    void OnWindowDestroyed() { m_timer.OnStopped(); }

private:
    CGridHighlight(const CGridHighlight&) = delete;
    CGridHighlight& operator=(const CGridHighlight&) = delete;

    // The tick: every due deadline of the rows in view repainted, then the next tick scheduled.
    void RunTick();
    void ScheduleNext();
    // Calls visit with each row handle in view: the fixed rows, then the scrollable ones.
    template <typename Visit>
    void ForEachRowInView(Visit visit);

    IHighlightHost& m_host;
    CSettings m_settings;
    CHighlightScheduler m_timer;   // when the timer fires next
};

}  // namespace Ostrel::GUI

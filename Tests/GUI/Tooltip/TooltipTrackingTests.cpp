// When the grid shows and hides its tooltips as the mouse moves, followed step by step against a grid
// that records what it is asked to do.
#include "Tooltip/TooltipTracking.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Steps = std::vector<std::string>;

// Any kind but TooltipKindTooltip reads "in-place", so the recorded steps tell the two kinds apart
// only for the kinds the tracking acts on.
std::string KindName(TooltipKind kind) { return kind == TooltipKindTooltip ? "tooltip" : "in-place"; }

// A grid whose cells all have tooltips of the kinds set in hasTooltip; it records the effects.
class RecordingHost : public ITooltipTrackingHost
{
public:
    // By default only the in-place kind is enabled and both kinds have tooltips, so a fresh
    // tracking aims at the in-place kind, as the first test expects.
    RecordingHost()
    {
        enabled[TooltipKindTooltip] = false;
        enabled[TooltipKindInPlace] = true;
        hasTooltip[TooltipKindTooltip] = true;
        hasTooltip[TooltipKindInPlace] = true;
    }

    bool IsEnabled(TooltipKind kind) override { return enabled[kind]; }
    const CTooltipSettings& GetSettings(TooltipKind kind) override { return settings[kind]; }
    // A window always exists here, so the only things that stop a show are the enabled flags,
    // capture, hasTooltip, check and activates.
    bool HasWindow(TooltipKind) override { return true; }
    bool IsMouseCaptured() override { return captured; }
    bool HasTooltip(CPoint, TooltipKind kind) override { return hasTooltip[kind]; }
    // A kind without a tooltip answers NoTooltip whatever check says; otherwise check decides, and
    // Ready lets the show go on to ActivatePrepared.
    CellCheck PrepareCell(CPoint, TooltipKind kind) override { return hasTooltip[kind] ? check : NoTooltip; }
    // Records the activation even when it then refuses; a false answer leaves the kind not shown,
    // as the Ready-but-refused case of ShowingFindsWhatThePreparedCellAllows expects.
    bool ActivatePrepared(TooltipKind kind) override
    {
        steps.push_back("activate " + KindName(kind));
        return activates;
    }
    // Only the in-place kind passes sameText; textStands counts only then, so a changed text hides
    // the in-place tooltip but never the one beside the cursor.
    bool ShownCellStands(bool sameText) override
    {
        steps.push_back(sameText ? "look at the cell and its text" : "look at the cell");
        return cellStands && (!sameText || textStands);
    }
    void Desactivate(TooltipKind kind) override { steps.push_back("desactivate " + KindName(kind)); }
    // Flags are written in the fixed order cancel, leave, hover: TME_CANCEL|TME_LEAVE reads
    // "cancel leave" and TME_CANCEL|TME_HOVER with time 0 reads "cancel hover 0".
    void TrackMouse(DWORD flags, DWORD hoverTime) override
    {
        std::string step;
        if (flags & TME_CANCEL)
            step += "cancel ";
        if (flags & TME_LEAVE)
            step += "leave";
        if (flags & TME_HOVER)
            step += "hover " + std::to_string(hoverTime);
        steps.push_back(step);
    }
    void SetHideTimer(UINT elapse) override { steps.push_back("timer " + std::to_string(elapse)); }
    void KillHideTimer() override { steps.push_back("kill timer"); }

    // The steps recorded since the last call.
    Steps Take() { return std::exchange(steps, Steps()); }

    // operator[] default-constructs a missing entry; an untouched settings entry gives the
    // expected defaults of "hover 500" and "timer 10000".
    std::map<TooltipKind, bool> enabled;
    std::map<TooltipKind, bool> hasTooltip;
    std::map<TooltipKind, CTooltipSettings> settings;
    bool captured = false;
    CellCheck check = Ready;
    bool activates = true;
    // Both flags are read by ShownCellStands during CheckShownCell; the paint test resets them to
    // true before each Show.
    bool cellStands = true;   // the shown cell lies where it was shown
    bool textStands = true;   // and its text is the one shown
    Steps steps;
};

// gtest builds a new fixture for each test, so every test starts with a default host and an
// untouched tracking.
class TooltipTracking : public testing::Test
{
protected:
    // Moves to the point and shows the in-place tooltip there after the hover.
    void ShowInPlaceAt(CPoint point)
    {
        tracking.OnMouseMove(host, point);
        tracking.OnMouseHover(host, point);
        ASSERT_TRUE(tracking.IsShown(TooltipKindInPlace));
        // Discards the move, hover and show steps, so a test's next Take holds only what its own
        // calls recorded.
        host.Take();
    }

    RecordingHost host;
    CTooltipTracking tracking;
};

// The move only asks for a hover of the in-place delay. The hover then arms the 10000 ms hide
// timer, switches tracking to leave, cancels the hover request and activates.
TEST_F(TooltipTracking, ANewGridAsksForTheInPlaceHoverAndShowsAfterIt)
{
    tracking.OnMouseMove(host, CPoint(10, 10));
    EXPECT_EQ(Steps({"hover 500"}), host.Take());
    EXPECT_EQ(TooltipKindInPlace, tracking.GetCurrentKind());
    tracking.OnMouseHover(host, CPoint(10, 10));
    EXPECT_EQ(Steps({"timer 10000", "leave", "cancel hover 0", "activate in-place"}), host.Take());
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace));
    EXPECT_FALSE(tracking.IsShown(TooltipKindTooltip));
}

// With the tooltip kind enabled it wins and its own delay of 250 is asked for; at a cell without
// such a tooltip the next move falls back to the in-place kind.
TEST_F(TooltipTracking, TheTooltipComesFirstWhereItApplies)
{
    host.enabled[TooltipKindTooltip] = true;
    host.settings[TooltipKindTooltip].SetDelay(250);
    tracking.OnMouseMove(host, CPoint(10, 10));
    EXPECT_EQ(Steps({"hover 250"}), host.Take());
    EXPECT_EQ(TooltipKindTooltip, tracking.GetCurrentKind());

    host.hasTooltip[TooltipKindTooltip] = false;
    tracking.OnMouseMove(host, CPoint(20, 10));
    EXPECT_EQ(TooltipKindInPlace, tracking.GetCurrentKind());
}

// Hide cancels the leave tracking and desactivates. The hold is measured per axis: (14,14) is
// about 5.66 pixels away but only 4 on each axis, so it stays held, while (10,15) moves 5
// vertically and rearms the hover.
TEST_F(TooltipTracking, AHiddenTooltipIsHeldUntilTheMouseMovesFivePixels)
{
    ShowInPlaceAt(CPoint(10, 10));
    tracking.Hide(host);
    EXPECT_EQ(Steps({"cancel leave", "desactivate in-place"}), host.Take());
    EXPECT_TRUE(tracking.IsHeld());

    struct Case
    {
        CPoint point;
        bool rearmed;
    };
    for (const Case& move : {Case{CPoint(14, 14), false}, Case{CPoint(6, 6), false}, Case{CPoint(10, 15), true}}) {
        tracking.OnMouseMove(host, move.point);
        EXPECT_EQ(move.rearmed ? Steps({"hover 500"}) : Steps(), host.Take()) << move.point.x << "," << move.point.y;
        EXPECT_EQ(!move.rearmed, tracking.IsHeld());
    }
    tracking.OnMouseHover(host, CPoint(10, 15));
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace));
}

// While held, a hover at the same point neither activates nor asks the host anything.
TEST_F(TooltipTracking, HeldMeansNoShowingOnHoverEither)
{
    ShowInPlaceAt(CPoint(10, 10));
    tracking.Hide(host);
    host.Take();
    tracking.OnMouseHover(host, CPoint(10, 10));
    EXPECT_EQ(Steps(), host.Take());
    EXPECT_FALSE(tracking.IsShown(TooltipKindInPlace));
}

// (13,13) is 3 pixels off on each axis and changes nothing; (15,13) is 5 off horizontally and
// hides.
TEST_F(TooltipTracking, AShownDelayedTooltipHidesOnAMoveOfFivePixelsOnly)
{
    ShowInPlaceAt(CPoint(10, 10));
    tracking.OnMouseMove(host, CPoint(13, 13));
    EXPECT_EQ(Steps(), host.Take());
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace));
    tracking.OnMouseMove(host, CPoint(15, 13));
    EXPECT_EQ(Steps({"cancel leave", "desactivate in-place"}), host.Take());
    EXPECT_FALSE(tracking.IsShown(TooltipKindInPlace));
}

TEST_F(TooltipTracking, TheDisappearDelayArmsTheHideTimerOnlyWhenAboveZero)
{
    struct Case
    {
        CTooltipSettings::Mode mode;
        int disappearDelay;
        const char* timerStep;
    };
    // Only ModeDelayed with a disappear delay above zero arms the timer with that delay; a zero or
    // negative delay, immediate mode and the cast value 7 all kill the timer instead.
    const Case cases[] = {
        {CTooltipSettings::ModeDelayed, 10000, "timer 10000"},
        {CTooltipSettings::ModeDelayed, 1, "timer 1"},
        {CTooltipSettings::ModeDelayed, 0, "kill timer"},
        {CTooltipSettings::ModeDelayed, -3, "kill timer"},
        {CTooltipSettings::ModeImmediate, 10000, "kill timer"},
        {static_cast<CTooltipSettings::Mode>(7), 10000, "kill timer"},
    };
    for (const Case& c : cases) {
        // A fresh tracking per case keeps shown state from the previous case out; the host
        // settings are rewritten in full each round.
        CTooltipTracking fresh;
        host.settings[TooltipKindInPlace].SetMode(c.mode);
        host.settings[TooltipKindInPlace].SetDisappearDelay(c.disappearDelay);
        fresh.Show(host, CPoint(1, 1), TooltipKindInPlace);
        const Steps steps = host.Take();
        ASSERT_FALSE(steps.empty());
        // The timer step comes first in Show, before the leave, hover and activate steps.
        EXPECT_EQ(c.timerStep, steps.front()) << c.mode << " " << c.disappearDelay;
    }
}

TEST_F(TooltipTracking, TheHideTimerHidesAndIsKilled)
{
    ShowInPlaceAt(CPoint(10, 10));
    // Expiry hides as Hide does and then kills the timer, so the timer does not fire again.
    tracking.OnHideTimer(host);
    EXPECT_EQ(Steps({"cancel leave", "desactivate in-place", "kill timer"}), host.Take());
    EXPECT_FALSE(tracking.IsShown(TooltipKindInPlace));
}

// In immediate mode each move, even a single pixel, kills any hide timer and activates at once; no
// hover is asked for.
TEST_F(TooltipTracking, ImmediateModeShowsOnEveryMoveWithoutHover)
{
    host.settings[TooltipKindInPlace].SetMode(CTooltipSettings::ModeImmediate);
    for (CPoint point : {CPoint(10, 10), CPoint(11, 10), CPoint(30, 10)}) {
        tracking.OnMouseMove(host, point);
        EXPECT_EQ(Steps({"kill timer", "leave", "cancel hover 0", "activate in-place"}), host.Take());
        EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace));
    }
}

TEST_F(TooltipTracking, NothingWhileTheMouseIsCaptured)
{
    // While the mouse is captured a move records nothing and chooses no kind.
    host.captured = true;
    tracking.OnMouseMove(host, CPoint(10, 10));
    EXPECT_EQ(Steps(), host.Take());
    EXPECT_EQ(NoTooltipKind, tracking.GetCurrentKind());
}

TEST_F(TooltipTracking, ACellWithoutTooltipHidesTheShownOne)
{
    // Moving to a cell without an in-place tooltip hides the shown one, however short the move.
    ShowInPlaceAt(CPoint(10, 10));
    host.hasTooltip[TooltipKindInPlace] = false;
    tracking.OnMouseMove(host, CPoint(11, 10));
    EXPECT_EQ(Steps({"cancel leave", "desactivate in-place"}), host.Take());
}

TEST_F(TooltipTracking, ShowingFindsWhatThePreparedCellAllows)
{
    struct Case
    {
        ITooltipTrackingHost::CellCheck check;
        bool activates;
        Steps steps;
        bool shown;
    };
    // NoCell and ClickEditable stop before any step, not even the timer; a Ready cell that the
    // window refuses records all four steps yet ends not shown.
    const Case cases[] = {
        {ITooltipTrackingHost::NoCell, true, {}, false},
        {ITooltipTrackingHost::ClickEditable, true, {}, false},
        {ITooltipTrackingHost::Ready, false, {"timer 10000", "leave", "cancel hover 0", "activate in-place"}, false},
        {ITooltipTrackingHost::Ready, true, {"timer 10000", "leave", "cancel hover 0", "activate in-place"}, true},
    };
    for (const Case& c : cases) {
        CTooltipTracking fresh;
        host.check = c.check;
        host.activates = c.activates;
        fresh.Show(host, CPoint(1, 1), TooltipKindInPlace);
        EXPECT_EQ(c.steps, host.Take()) << c.check;
        EXPECT_EQ(c.shown, fresh.IsShown(TooltipKindInPlace)) << c.check;
    }
}

// Switching kinds first desactivates the other kind's window and does not hold, so the new kind
// activates in the same call.
TEST_F(TooltipTracking, ShowingOneKindTakesTheOthersWindowDownWithoutHolding)
{
    host.enabled[TooltipKindTooltip] = true;
    tracking.Show(host, CPoint(1, 1), TooltipKindTooltip);
    EXPECT_TRUE(tracking.IsShown(TooltipKindTooltip));
    host.Take();
    tracking.Show(host, CPoint(1, 1), TooltipKindInPlace);
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace));
    EXPECT_FALSE(tracking.IsShown(TooltipKindTooltip));
    EXPECT_EQ(Steps({"desactivate tooltip", "timer 10000", "leave", "cancel hover 0", "activate in-place"}), host.Take());
    EXPECT_FALSE(tracking.IsHeld());
    // The other way round, and with the window refusing the new kind: nothing stays up unwatched.
    host.activates = false;
    tracking.Show(host, CPoint(1, 1), TooltipKindTooltip);
    EXPECT_EQ("desactivate in-place", host.Take().front());
    EXPECT_FALSE(tracking.IsShown(TooltipKindInPlace));
    EXPECT_FALSE(tracking.IsShown(TooltipKindTooltip));
}

// The bool argument tells whether the cursor went onto a tooltip window over the grid; only a real
// leave with at least one kind enabled hides.
TEST_F(TooltipTracking, LeavingHidesOnlyWhenTheCursorLeftTheGridAndAKindIsEnabled)
{
    ShowInPlaceAt(CPoint(10, 10));
    tracking.OnMouseLeave(host, true);
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace)) << "a tooltip window over the grid";
    host.enabled[TooltipKindInPlace] = false;
    tracking.OnMouseLeave(host, false);
    EXPECT_TRUE(tracking.IsShown(TooltipKindInPlace)) << "both kinds disabled";
    host.enabled[TooltipKindInPlace] = true;
    tracking.OnMouseLeave(host, false);
    EXPECT_FALSE(tracking.IsShown(TooltipKindInPlace));
}

// The grid paints or scrolls: only a shown tooltip looks at its cell, and it hides, held until the mouse
// moves, when the cell is no longer where it showed it; the in-place one, over the cell, also when the
// cell's text changed, the one beside the cursor not.
TEST_F(TooltipTracking, APaintHidesAShownTooltipWhoseCellMovedOrWhoseInPlaceTextChanged)
{
    // The tooltip kind must be enabled for Show to put it up in the tooltip cases.
    host.enabled[TooltipKindTooltip] = true;
    struct Case
    {
        const char* what;
        TooltipKind shown;   // NoTooltipKind: none is
        bool cellStands, textStands;
        Steps steps;
    };
    const Case cases[] = {
        {"nothing shown: nothing asked", NoTooltipKind, false, false, {}},
        {"the tooltip's cell stands", TooltipKindTooltip, true, false, {"look at the cell"}},
        {"the tooltip's cell moved", TooltipKindTooltip, false, true,
         {"look at the cell", "cancel leave", "desactivate tooltip"}},
        {"the in-place cell stands with its text", TooltipKindInPlace, true, true, {"look at the cell and its text"}},
        {"the in-place cell's text changed", TooltipKindInPlace, true, false,
         {"look at the cell and its text", "cancel leave", "desactivate in-place"}},
        {"the in-place cell moved", TooltipKindInPlace, false, true,
         {"look at the cell and its text", "cancel leave", "desactivate in-place"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTooltipTracking fresh;
        // Reset before Show so the previous case's failing values cannot touch the show; only the
        // values set after Take reach CheckShownCell.
        host.cellStands = host.textStands = true;
        if (c.shown != NoTooltipKind) {
            fresh.Show(host, CPoint(10, 10), c.shown);
            ASSERT_TRUE(fresh.IsShown(c.shown));
        }
        host.Take();
        host.cellStands = c.cellStands;
        host.textStands = c.textStands;
        fresh.CheckShownCell(host);
        EXPECT_EQ(c.steps, host.Take());
        // A hide adds "cancel leave" and a desactivation after the look, so more than one step
        // means hidden and held; zero or one step means neither.
        const bool hidden = c.steps.size() > 1;
        EXPECT_EQ(hidden, fresh.IsHeld());
        if (c.shown != NoTooltipKind) {
            EXPECT_EQ(!hidden, fresh.IsShown(c.shown));
        }
    }
}

}  // namespace

// The grid's tooltip objects: the defaults, plugging windows in before and after the grid's window is
// made, and who deletes what.
#include "TooltipTestSupport.h"

#include <Ostrel/GUI/TooltipSettings.h>

namespace {

using namespace TooltipTest;
using Calls = std::vector<std::string>;

class TooltipGrid : public OstrelTest::WindowTest
{
protected:
    // Creates the grid as a 300 by 200 child of the host with ID 1, turning the BOOL into a bool.
    bool CreateGrid(CGrid& grid) { return grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 1) != FALSE; }
};

TEST_F(TooltipGrid, ANewGridHasNoTooltipWindowAndADefaultInPlaceOne)
{
    CGrid grid;
    ASSERT_TRUE(CreateGrid(grid));
    EXPECT_FALSE(grid.IsTooltipEnabled());
    EXPECT_EQ(nullptr, grid.GetTooltipCtrl());
    EXPECT_EQ(nullptr, grid.GetTooltip());
    EXPECT_TRUE(grid.IsInPlaceTooltipEnabled());
    EXPECT_EQ(500, grid.GetInPlaceTooltipSettings().GetDelay());
    const auto* inPlace = dynamic_cast<const CInPlaceTooltipCtrl*>(grid.GetInPlaceTooltipCtrl());
    ASSERT_NE(nullptr, inPlace);
    // AutoDelete is true: the grid owns the in-place window it made itself.
    EXPECT_TRUE(inPlace->AutoDelete());
    EXPECT_TRUE(::IsWindow(inPlace->GetSafeHwnd())) << "attached when the grid's window was made";
    EXPECT_FALSE(inPlace->IsWindowVisible());
}

TEST_F(TooltipGrid, PluggingTheSameWindowAgainChangesNothing)
{
    CGrid grid;
    ASSERT_TRUE(CreateGrid(grid));
    // RecordingTooltipCtrl appends each "attach" and "detach" to calls, in order.
    RecordingTooltipCtrl first(false), second(false);
    EXPECT_EQ(nullptr, grid.SetTooltipCtrl(&first));
    // Plugging the same window returns it as the previous one and does not attach it again, so
    // calls stays at one "attach".
    EXPECT_EQ(&first, grid.SetTooltipCtrl(&first));
    EXPECT_EQ(Calls({"attach"}), first.calls);
    // Replacing a window detaches the old one and attaches the new one.
    EXPECT_EQ(&first, grid.SetTooltipCtrl(&second));
    EXPECT_EQ(Calls({"attach", "detach"}), first.calls);
    EXPECT_EQ(Calls({"attach"}), second.calls);
    EXPECT_EQ(&grid, second.attachedTo);

    ITooltipCtrl* made = const_cast<ITooltipCtrl*>(grid.GetInPlaceTooltipCtrl());
    EXPECT_EQ(made, grid.SetInPlaceTooltipCtrl(made));
    EXPECT_TRUE(::IsWindow(dynamic_cast<CWnd*>(made)->GetSafeHwnd())) << "not detached";
    // Replacing the default in-place window detaches it but does not delete it, despite
    // AutoDelete, so the test deletes it here.
    EXPECT_EQ(made, grid.SetInPlaceTooltipCtrl(&first));
    EXPECT_FALSE(::IsWindow(dynamic_cast<CWnd*>(made)->GetSafeHwnd())) << "detached, not deleted";
    delete made;
    // first and second are destroyed before the grid at scope end, so both are unplugged now.
    grid.SetTooltipCtrl(nullptr);
    grid.SetInPlaceTooltipCtrl(nullptr);
}

TEST_F(TooltipGrid, WindowsPluggedInBeforeTheGridsWindowAreAttachedWhenItIsMade)
{
    RecordingTooltipCtrl* tooltip = new RecordingTooltipCtrl(false);
    RecordingTooltipCtrl* inPlace = new RecordingTooltipCtrl(false);
    {
        CGrid grid;
        // Without a window, the grid's Attach is refused, which is the first "attach" recorded;
        // creating the window attaches again.
        grid.SetTooltipCtrl(tooltip);
        grid.SetInPlaceTooltipCtrl(inPlace);
        ASSERT_TRUE(CreateGrid(grid));
        EXPECT_EQ(inPlace, grid.GetInPlaceTooltipCtrl()) << "no default window made";
        EXPECT_EQ(&grid, tooltip->attachedTo);
        EXPECT_EQ(&grid, inPlace->attachedTo);
        grid.DestroyWindow();
        EXPECT_EQ(Calls({"attach", "attach", "detach"}), tooltip->calls) << "refused before, attached at creation";
        EXPECT_EQ(Calls({"attach", "attach", "detach"}), inPlace->calls);
        EXPECT_EQ(tooltip, grid.GetTooltipCtrl()) << "kept after the window went";
    }
    // Built with false, these heap windows outlive the grid and are deleted here.
    delete tooltip;
    delete inPlace;
}

TEST_F(TooltipGrid, TheGridDeletesTheWindowsAndTheProviderThatAskForIt)
{
    // Each counter goes up when its window is deleted. The window built with true goes with the
    // grid; keptWindow is still alive at the check, so its 0 shows the grid never deleted it.
    int deleted = 0, kept = 0;
    RecordingTooltipCtrl keptWindow(false, &kept);
    {
        CGrid grid;
        ASSERT_TRUE(CreateGrid(grid));
        grid.SetTooltipCtrl(new RecordingTooltipCtrl(true, &deleted));
        // The swap returns the default in-place window, and plugging it back detaches keptWindow
        // and leaves the default to the grid's deletion.
        ITooltipCtrl* made = grid.SetInPlaceTooltipCtrl(&keptWindow);
        grid.SetInPlaceTooltipCtrl(made);
        grid.SetTooltip(new CTooltip(true));
    }
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(0, kept);
}

TEST_F(TooltipGrid, TheSettingsGettersHandOutTheGridsOwnObjects)
{
    CGrid grid;
    ASSERT_TRUE(CreateGrid(grid));
    grid.GetTooltipSettings().SetDelay(77);
    grid.GetInPlaceTooltipSettings().SetMode(CTooltipSettings::ModeImmediate);
    // The const getter reads the same object the non-const one changed.
    EXPECT_EQ(77, static_cast<const CGrid&>(grid).GetTooltipSettings().GetDelay());
    EXPECT_EQ(CTooltipSettings::ModeImmediate, grid.GetInPlaceTooltipSettings().GetMode());
    CTooltipSettings settings;
    settings.SetDisappearDelay(0);
    // Setting copies every value, not just the disappear delay: the in-place delay reads 500, the
    // value a fresh CTooltipSettings carries according to this expectation.
    grid.SetTooltipSettings(settings);
    grid.SetInPlaceTooltipSettings(settings);
    EXPECT_EQ(0, grid.GetTooltipSettings().GetDisappearDelay());
    EXPECT_EQ(500, grid.GetInPlaceTooltipSettings().GetDelay());
}

}  // namespace

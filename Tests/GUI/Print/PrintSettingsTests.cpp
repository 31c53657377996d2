// What printing prints: defaults and copies.
#include <Ostrel/GUI/PrintSettings.h>

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CPrintSettings;

// Checks a fresh object's defaults, then that copying and assigning keep the values of that moment
// after the source changes.
TEST(PrintSettings, DefaultsAndSeparateCopies)
{
    CPrintSettings settings;
    EXPECT_TRUE(settings.GetPrintHeader());
    EXPECT_FALSE(settings.GetRepeatHeader());
    EXPECT_TRUE(settings.GetPrintFixedRows());
    EXPECT_TRUE(settings.GetPrintScrollableRows());
    EXPECT_EQ(1.0, settings.GetZoomFactor());
    EXPECT_EQ(3, settings.GetTopMargin());
    EXPECT_EQ(0, settings.GetBottomMargin());
    EXPECT_EQ(10, settings.GetLeftMargin());
    EXPECT_EQ(10, settings.GetRightMargin());

    settings.SetZoomFactor(0.5);
    // A negative margin is kept as given; both copies must report -2.
    settings.SetLeftMargin(-2);
    CPrintSettings copy(settings);
    CPrintSettings assigned;
    assigned = settings;
    // Changed after both copies were made, so their 0.5 shows they hold their own values.
    settings.SetZoomFactor(2.0);
    for (const CPrintSettings* other : {&copy, &assigned}) {
        EXPECT_EQ(0.5, other->GetZoomFactor());
        EXPECT_EQ(-2, other->GetLeftMargin());
    }
}

}  // namespace

// The run-time binding of uxtheme.dll. This system is 6.1 and has all five functions.
#include <Ostrel/GUI/ThemeProvider.h>

#include <gtest/gtest.h>

using namespace Ostrel::GUI;

TEST(ThemeProviderTest, OneProviderBoundToAllFiveFunctions)
{
    CThemeProvider& provider = CThemeProvider::Instance();
    EXPECT_EQ(&provider, &CThemeProvider::Instance());
    ASSERT_TRUE(provider.IsAvailable());
    // A forwarded call answers what the system says about a null theme, not the stand-in answer 1.
    RECT rect = {0, 0, 4, 4};
    EXPECT_NE(provider.DrawThemeBackground(NULL, NULL, 1, 1, &rect, NULL), HRESULT(1));
    EXPECT_NE(provider.CloseThemeData(NULL), HRESULT(1));
}

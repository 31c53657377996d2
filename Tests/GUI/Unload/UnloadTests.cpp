// The grid library loaded and freed with grids made and destroyed in between: its process-wide
// objects (preferences, the map of grids, the pending bridge records) go without a hang or a crash,
// and a window class of the grid's name that the host registered first is used unchanged.
#include "WindowTest.h"

#include <gtest/gtest.h>

namespace {

typedef int(__cdecl* UseGridsFunction)(HWND parent);

class GridUnload : public OstrelTest::WindowTest
{
};

TEST_F(GridUnload, TheLibraryComesAndGoesWithItsGrids)
{
    // The host's own class of the grid's name, with a cursor of its own.
    const HCURSOR cross = ::LoadCursor(NULL, IDC_CROSS);
    WNDCLASS own = {};
    own.lpfnWndProc = ::DefWindowProc;
    own.hInstance = AfxGetInstanceHandle();
    own.hCursor = cross;
    own.lpszClassName = _T("Ostrel.Grid");
    ASSERT_NE(0, ::RegisterClass(&own));

    for (int round = 0; round < 2; ++round) {
        HMODULE probe = ::LoadLibrary(_T(OSTREL_UNLOAD_PROBE));
        ASSERT_NE(nullptr, probe) << "round " << round;
        ASSERT_NE(nullptr, ::GetModuleHandle(_T(OSTREL_GRID_LIBRARY)));
        auto useGrids = reinterpret_cast<UseGridsFunction>(reinterpret_cast<void (*)()>(::GetProcAddress(probe, "UseGrids")));
        ASSERT_NE(nullptr, useGrids);
        EXPECT_EQ(2, useGrids(HostHwnd())) << "round " << round;
        EXPECT_TRUE(::FreeLibrary(probe));
        EXPECT_EQ(nullptr, ::GetModuleHandle(_T(OSTREL_GRID_LIBRARY))) << "unloaded in round " << round;
        OstrelTest::PumpPending();
    }

    WNDCLASS found = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), _T("Ostrel.Grid"), &found));
    EXPECT_EQ(cross, found.hCursor) << "the grid used the host's class unchanged";
    ::UnregisterClass(_T("Ostrel.Grid"), AfxGetInstanceHandle());
}

}  // namespace

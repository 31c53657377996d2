// The DCs of a window: CPaintDC inside OnPaint, CClientDC and CWindowDC, read back from the window.
#include <afxwin.h>

#include "PixelAsserts.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

using OstrelTest::PixelImage;

namespace {

using OstrelTest::kRed;
using OstrelTest::kBlue;

// Counts its paints, records what its CPaintDC reports, and fills the whole client area red on
// each paint.
class CPaintedWnd : public CWnd
{
public:
    int m_nPaints = 0;
    bool m_bMappedToItself = false;
    bool m_bKnowsItsWindow = false;
    CRect m_rcPaint;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        // The CPaintDC object itself must be the one mapped to its DC handle, not a temporary
        // wrapper.
        m_bMappedToItself = CDC::FromHandle(dc.m_hDC) == &dc;
        m_bKnowsItsWindow = dc.GetWindow() == this;
        m_rcPaint = dc.m_ps.rcPaint;
        CRect rcClient;
        GetClientRect(&rcClient);
        // Fills the whole client area even for a partial update. Drawing is clipped to the invalid
        // region.
        dc.FillSolidRect(&rcClient, kRed);
    }
    // Skips background erasing, so only OnPaint's fill decides the window's pixels.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class WindowDCTest : public OstrelTest::WindowTest
{
};

TEST_F(WindowDCTest, PaintDCPaintsTheInvalidAreaAndValidatesIt)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), Host(), 1));
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return wnd.m_nPaints > 0; }));
    EXPECT_TRUE(wnd.m_bMappedToItself);
    EXPECT_TRUE(wnd.m_bKnowsItsWindow);
    // The first paint covers the whole client area: 110 - 10 by 60 - 10 gives 100 by 50, with no
    // border.
    EXPECT_EQ(wnd.m_rcPaint, CRect(0, 0, 100, 50));
    CRect rcUpdate;
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate)) << "EndPaint validated the window";

    PixelImage image = PixelImage::FromWindow(wnd.GetSafeHwnd());
    // Every one of the 100 * 50 = 5000 client pixels is red.
    EXPECT_EQ(image.CountOf(kRed), 100 * 50);

    // FALSE asks for no background erase. Only this rectangle becomes invalid.
    wnd.InvalidateRect(CRect(5, 5, 20, 10), FALSE);
    int nBefore = wnd.m_nPaints;
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return wnd.m_nPaints > nBefore; }));
    // The second paint reports just the invalidated rectangle.
    EXPECT_EQ(wnd.m_rcPaint, CRect(5, 5, 20, 10));
}

// The client DC starts inside the frame; the window DC at the frame's outer corner.
TEST_F(WindowDCTest, ClientAndWindowDCsCoverTheirOwnAreas)
{
    CPaintedWnd wnd;
    // WS_BORDER adds a frame, so the client origin sits inside the window's outer corner.
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 60), Host(), 1));
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return wnd.m_nPaints > 0; }));
    CRect rcClient;
    wnd.GetClientRect(&rcClient);
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(dc.GetWindow(), &wnd);
        dc.FillSolidRect(&rcClient, kBlue);
    }
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    wnd.ClientToScreen(&ptClient);
    // The inset is the offset of the client origin from the window's top-left corner, both in
    // screen coordinates.
    CPoint ptInset = ptClient - rcWindow.TopLeft();
    ASSERT_GT(ptInset.x, 0) << "a border";
    {
        CWindowDC dc(&wnd);
        PixelImage image = PixelImage::FromDC(dc, CRect(0, 0, rcWindow.Width(), rcWindow.Height()));
        // Pixel (0, 0) of the window DC lies on the border, outside the blue client fill.
        EXPECT_FALSE(image.IsPixel(0, 0, kBlue));
        // The blue area is the client rectangle shifted by the inset into window-DC coordinates.
        EXPECT_EQ(image.BoundsOf(kBlue), rcClient + ptInset);
    }
    // With no window, the client DC covers the screen, so its width is the screen's.
    CClientDC screen(NULL);
    EXPECT_EQ(screen.GetDeviceCaps(HORZRES), ::GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace

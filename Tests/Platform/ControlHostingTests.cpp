// One ActiveX control hosted in place in a window: creation, the control's window taken over by the
// framework window, and closing. The control is the stand-in browser of the test support.
#include "StandInBrowser.h"
#include "WindowTest.h"

#include <afxwin.h>
#include <exdisp.h>

namespace {

using OstrelTest::StandInBrowser;

class ControlHosting : public OstrelTest::WindowTest
{
protected:
    // The place is in the host's client coordinates: 200 by 100 pixels at (10, 20).
    const CRect m_place{10, 20, 210, 120};
};

TEST_F(ControlHosting, TheControlIsActivatedInPlaceAndItsWindowBecomesTheObjects)
{
    StandInBrowser browser;
    // The browser must be registered, so that CreateControl for CLSID_WebBrowser reaches it.
    ASSERT_TRUE(browser.IsRegistered());
    CWnd control;
    ASSERT_TRUE(control.CreateControl(CLSID_WebBrowser, _T("web"), WS_VISIBLE | WS_TABSTOP, m_place, Host(), 201));
    // The control's own window becomes the CWnd's handle and is parented to the host.
    EXPECT_EQ(browser.Window(), control.GetSafeHwnd());
    EXPECT_EQ(HostHwnd(), browser.Parent());
    EXPECT_EQ(m_place, CRect(browser.Place()));
    EXPECT_EQ(&control, CWnd::FromHandlePermanent(control.GetSafeHwnd())) << "subclassed";
    EXPECT_EQ(201, control.GetDlgCtrlID());
    EXPECT_TRUE(control.IsWindowVisible());
    EXPECT_TRUE((control.GetStyle() & WS_TABSTOP) != 0);
    CString text;
    control.GetWindowText(text);
    EXPECT_EQ(CString(_T("web")), text);
    CRect rect;
    control.GetWindowRect(&rect);
    // The window rectangle is in screen coordinates, so it is converted to the host's client
    // coordinates before the comparison with m_place.
    Host()->ScreenToClient(&rect);
    EXPECT_EQ(m_place, rect);

    IUnknown* unknown = control.GetControlUnknown();
    ASSERT_NE(nullptr, unknown);
    IWebBrowser2* web = NULL;
    ASSERT_EQ(S_OK, unknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&web)));
    // QueryInterface added a reference, and this Release balances it.
    web->Release();
    // Exactly one browser was made, and it is still alive while the CWnd holds it.
    EXPECT_EQ(1, browser.Alive());
    EXPECT_EQ(1, browser.Created());
}

TEST_F(ControlHosting, DestroyWindowClosesTheControl)
{
    StandInBrowser browser;
    CWnd control;
    ASSERT_TRUE(control.CreateControl(CLSID_WebBrowser, NULL, 0, m_place, Host(), 7));
    EXPECT_FALSE(control.IsWindowVisible()) << "created without WS_VISIBLE";
    const HWND window = control.GetSafeHwnd();
    // DestroyWindow also releases the control, so Alive drops to zero and GetControlUnknown
    // answers NULL.
    EXPECT_TRUE(control.DestroyWindow());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(HWND(NULL), control.GetSafeHwnd());
    EXPECT_EQ(nullptr, control.GetControlUnknown());
    EXPECT_EQ(0, browser.Alive());
}

TEST_F(ControlHosting, AControlWhoseWindowWentWithItsParentIsClosedWithTheObject)
{
    StandInBrowser browser;
    {
        CWnd parent;
        ASSERT_TRUE(parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 1));
        CWnd control;
        ASSERT_TRUE(control.CreateControl(CLSID_WebBrowser, NULL, WS_VISIBLE, m_place, &parent, 2));
        // The parent's destruction takes the control's window with it; the CWnd lets go of the
        // handle but keeps the control alive until its destructor runs at the end of the scope.
        parent.DestroyWindow();
        EXPECT_EQ(HWND(NULL), control.GetSafeHwnd());
        EXPECT_EQ(1, browser.Alive());
    }
    EXPECT_EQ(0, browser.Alive());
}

TEST_F(ControlHosting, AControlThatCannotBeMadeLeavesNothingBehind)
{
    // In CannotCreate mode, creating the control fails.
    StandInBrowser browser(StandInBrowser::CannotCreate);
    CWnd control;
    EXPECT_FALSE(control.CreateControl(CLSID_WebBrowser, NULL, WS_VISIBLE, m_place, Host(), 3));
    EXPECT_EQ(HWND(NULL), control.GetSafeHwnd());
    EXPECT_EQ(nullptr, control.GetControlUnknown());
    // A failed creation leaves no child window under the host, and DestroyWindow on the
    // never-created CWnd answers FALSE.
    EXPECT_EQ(HWND(NULL), ::GetWindow(HostHwnd(), GW_CHILD));
    EXPECT_FALSE(control.DestroyWindow());
}

}  // namespace

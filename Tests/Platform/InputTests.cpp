// Synthetic input reaches a framework window's message map: clicks, double clicks, drags with
// capture, the wheel, keys with modifiers, and typed characters.
#include <afxwin.h>

#include "SyntheticInput.h"
#include "WindowTest.h"

#include <string>
#include <vector>

namespace {

// Records what its handlers see, in arrival order, as strings "name x,y" for the tests to compare.
class CInputWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    std::wstring m_typed;
    std::vector<CPoint> m_moves;

    bool Saw(const std::string& call) const
    {
        return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
    }

protected:
    static std::string At(const char* name, CPoint pt) { return std::string(name) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y); }

    afx_msg void OnLButtonDown(UINT, CPoint pt)
    {
        m_calls.push_back(At("LDown", pt));
        // Taking the capture keeps mouse messages coming to this window after the pointer leaves
        // it. The drag test depends on this for its moves and release beyond the right edge.
        SetCapture();
    }
    afx_msg void OnLButtonUp(UINT, CPoint pt)
    {
        m_calls.push_back(At("LUp", pt));
        // Releases only while this window still holds the capture, so it never ends another
        // window's capture.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    afx_msg void OnLButtonDblClk(UINT, CPoint pt) { m_calls.push_back(At("LDbl", pt)); }
    afx_msg void OnRButtonDown(UINT, CPoint pt) { m_calls.push_back(At("RDown", pt)); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt)
    {
        // Only moves made with the left button held are kept, so pointer moves before a drag do
        // not count.
        if (nFlags & MK_LBUTTON)
            m_moves.push_back(pt);
    }
    afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint)
    {
        m_calls.push_back("Wheel " + std::to_string(zDelta));
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        std::string s = "Key " + std::to_string(nChar);
        if (::GetKeyState(VK_CONTROL) < 0)
            s += " ctrl";
        if (::GetKeyState(VK_SHIFT) < 0)
            s += " shift";
        m_calls.push_back(s);
    }
    // Each WM_CHAR appends one character, so typed text builds up in order.
    afx_msg void OnChar(UINT nChar, UINT, UINT) { m_typed += static_cast<wchar_t>(nChar); }
    // Asks for every key and character, so none is taken for dialog navigation before reaching
    // OnKeyDown and OnChar.
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

class InputTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        // Without CS_DBLCLKS the second press of a double click would arrive as a plain
        // button-down instead of WM_LBUTTONDBLCLK.
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
        // The child spans (20,30)-(320,230) of the host, giving a 300 x 200 client area with
        // points 0..299 by 0..199.
        ASSERT_TRUE(m_wnd.Create(lpszClass, _T(""), WS_CHILD | WS_VISIBLE, CRect(20, 30, 320, 230), Host(), 1));
        OstrelTest::PumpPending();
    }
    CInputWnd m_wnd;
};

}  // namespace

using namespace OstrelTest;

TEST_F(InputTest, ClicksArriveAtTheirClientPoint)
{
    Input::Click(m_wnd.m_hWnd, CPoint(10, 20));
    // (299, 199) is the last client pixel, so this checks the far corner still reaches the window.
    Input::Click(m_wnd.m_hWnd, CPoint(299, 199), Input::Right);
    const std::vector<std::string> expected = { "LDown 10,20", "LUp 10,20", "RDown 299,199" };
    EXPECT_EQ(expected, m_wnd.m_calls);
}

TEST_F(InputTest, ADoubleClickArrivesAsOne)
{
    Input::DoubleClick(m_wnd.m_hWnd, CPoint(50, 60));
    // The second press arrives as LDbl rather than a second LDown, and each press is followed by
    // its own LUp.
    const std::vector<std::string> expected = { "LDown 50,60", "LUp 50,60", "LDbl 50,60", "LUp 50,60" };
    EXPECT_EQ(expected, m_wnd.m_calls);
}

TEST_F(InputTest, ADragMovesWithTheButtonHeldAndEndsOutsideUnderCapture)
{
    // x = 400 lies beyond the 300-pixel-wide window. All four moves and the release still reach
    // m_wnd because OnLButtonDown took the capture.
    Input::Drag(m_wnd.m_hWnd, CPoint(10, 10), CPoint(400, 10), 4);
    ASSERT_EQ(4u, m_wnd.m_moves.size());
    EXPECT_EQ(CPoint(107, 10), m_wnd.m_moves[0]);
    EXPECT_EQ(CPoint(400, 10), m_wnd.m_moves.back());  // beyond the window: the capture holds
    EXPECT_EQ("LUp 400,10", m_wnd.m_calls.back());
}

TEST_F(InputTest, TheWheelReachesTheFocusedWindow)
{
    Input::Wheel(m_wnd.m_hWnd, CPoint(30, 30), -WHEEL_DELTA);
    Input::Wheel(m_wnd.m_hWnd, CPoint(30, 30), 2 * WHEEL_DELTA);
    // WHEEL_DELTA is 120, so the deltas arrive as -120 and 2 * 120 = 240.
    EXPECT_EQ((std::vector<std::string>{ "Wheel -120", "Wheel 240" }), m_wnd.m_calls);
}

TEST_F(InputTest, KeysArriveWithTheirModifiersAndTextAsCharacters)
{
    Input::KeyPress(m_wnd.m_hWnd, VK_F5);
    Input::KeyPress(m_wnd.m_hWnd, VK_DOWN, Input::Control | Input::Shift);
    // VK_F5 is 116 and VK_DOWN is 40. OnKeyDown reads the modifiers with GetKeyState, so they must
    // be down while the key message is handled.
    EXPECT_TRUE(m_wnd.Saw("Key 116"));
    EXPECT_TRUE(m_wnd.Saw("Key 40 ctrl shift"));
    EXPECT_EQ(::GetFocus(), m_wnd.m_hWnd);

    // The last character, code point 0xE9, is outside ASCII. It checks that a character beyond the
    // keyboard's plain keys arrives intact through WM_CHAR.
    Input::Type(m_wnd.m_hWnd, L"Ab 1\x00e9");
    EXPECT_EQ(L"Ab 1\x00e9", m_wnd.m_typed);
}

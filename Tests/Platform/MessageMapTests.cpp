// Message maps: every window-message entry cracks its parameters for the framework's handler
// signature and answers the handler's result; ON_MESSAGE and ON_REGISTERED_MESSAGE; a derived map
// goes before its base's; command and notification ranges; handler look-up through OnCmdMsg.
#include <afxwin.h>

#include "WindowTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Joins a name and numbers with spaces, so Str("Size", { 2, 300, 40000 }) gives "Size 2 300
// 40000". long long holds both the signed and unsigned parameters, up to 64-bit timer ids, without
// changing their printed value.
std::string Str(const char* name, std::initializer_list<long long> values)
{
    std::string s = name;
    for (long long v : values)
        s += " " + std::to_string(v);
    return s;
}

// The id is assigned at run time, during static initialisation. ON_REGISTERED_MESSAGE refers to
// this variable rather than a constant.
const UINT WM_TEST_REGISTERED = ::RegisterWindowMessage(_T("Ostrel.Test.MessageMap"));

class CCrackWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    CWnd* m_pWndArg = NULL;
    CDC* m_pDCArg = NULL;
    // Starts as a non-null value, so a NULL stored by a scroll handler shows that the handler ran
    // and was passed NULL.
    CScrollBar* m_pScrollBarArg = reinterpret_cast<CScrollBar*>(1);
    WINDOWPOS* m_pPosArg = NULL;

    // Gives an empty string when no handler has run, so comparing against an expected name fails
    // cleanly instead of reading past an empty vector.
    std::string Last() const { return m_calls.empty() ? std::string() : m_calls.back(); }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy) { m_calls.push_back(Str("Size", { nType, cx, cy })); }
    afx_msg void OnMove(int x, int y) { m_calls.push_back(Str("Move", { x, y })); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_calls.push_back(Str("Timer", { static_cast<long long>(nIDEvent) })); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { m_calls.push_back(Str("KeyDown", { nChar, nRepCnt, nFlags })); }
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { m_calls.push_back(Str("KeyUp", { nChar, nRepCnt, nFlags })); }
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { m_calls.push_back(Str("SysKeyDown", { nChar, nRepCnt, nFlags })); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { m_calls.push_back(Str("Char", { nChar, nRepCnt, nFlags })); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { m_calls.push_back(Str("LButtonDown", { nFlags, pt.x, pt.y })); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt) { m_calls.push_back(Str("LButtonUp", { nFlags, pt.x, pt.y })); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt) { m_calls.push_back(Str("LButtonDblClk", { nFlags, pt.x, pt.y })); }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint pt) { m_calls.push_back(Str("RButtonDown", { nFlags, pt.x, pt.y })); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint pt) { m_calls.push_back(Str("RButtonUp", { nFlags, pt.x, pt.y })); }
    afx_msg void OnMButtonDown(UINT nFlags, CPoint pt) { m_calls.push_back(Str("MButtonDown", { nFlags, pt.x, pt.y })); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt) { m_calls.push_back(Str("MouseMove", { nFlags, pt.x, pt.y })); }
    afx_msg void OnMouseHover(UINT nFlags, CPoint pt) { m_calls.push_back(Str("MouseHover", { nFlags, pt.x, pt.y })); }
    afx_msg void OnMouseLeave() { m_calls.push_back("MouseLeave"); }
    // The returned TRUE becomes the message's result; the case table expects it.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        m_calls.push_back(Str("MouseWheel", { nFlags, zDelta, pt.x, pt.y }));
        return TRUE;
    }
    // pWnd is the window passed in wParam, turned into an object; the window tests inspect it
    // through m_pWndArg.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_pWndArg = pWnd;
        m_calls.push_back(Str("SetCursor", { nHitTest, message }));
        return TRUE;
    }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { m_pWndArg = pOldWnd; m_calls.push_back("SetFocus"); }
    afx_msg void OnKillFocus(CWnd* pNewWnd) { m_pWndArg = pNewWnd; m_calls.push_back("KillFocus"); }
    afx_msg void OnCaptureChanged(CWnd* pWnd) { m_pWndArg = pWnd; m_calls.push_back("CaptureChanged"); }
    afx_msg UINT OnGetDlgCode() { m_calls.push_back("GetDlgCode"); return DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        m_pScrollBarArg = pScrollBar;
        m_calls.push_back(Str("HScroll", { nSBCode, nPos }));
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        m_pScrollBarArg = pScrollBar;
        m_calls.push_back(Str("VScroll", { nSBCode, nPos }));
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { m_calls.push_back(Str("ShowWindow", { bShow, nStatus })); }
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) { m_pPosArg = lpwndpos; m_calls.push_back("WindowPosChanged"); }
    // Returns HTCAPTION, which the case table expects back from SendMessage as the LRESULT.
    afx_msg LRESULT OnNcHitTest(CPoint pt) { m_calls.push_back(Str("NcHitTest", { pt.x, pt.y })); return HTCAPTION; }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { m_pDCArg = pDC; m_calls.push_back("EraseBkgnd"); return TRUE; }
    afx_msg void OnCancelMode() { m_calls.push_back("CancelMode"); }
    afx_msg void OnClose() { m_calls.push_back("Close"); }
    // The raw-parameter form: wParam and lParam arrive uncracked, and the return value is the
    // result as is.
    afx_msg LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam)
    {
        m_calls.push_back(Str("User", { static_cast<long long>(wParam), static_cast<long long>(lParam) }));
        return 1234;
    }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM lParam)
    {
        m_calls.push_back(Str("Registered", { static_cast<long long>(wParam), static_cast<long long>(lParam) }));
        // The result depends on both parameters, e.g. 5 + 6 = 11, so a wrong parameter shows in
        // the result as well as the record.
        return static_cast<LRESULT>(wParam + lParam);
    }

    DECLARE_MESSAGE_MAP()
};

// Each ON_WM_ entry names only its message; the handler is the member with the framework's fixed
// name and signature for that message.
BEGIN_MESSAGE_MAP(CCrackWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_USER + 5, &ThisClass::OnUserMessage)
    ON_REGISTERED_MESSAGE(WM_TEST_REGISTERED, &ThisClass::OnRegistered)
END_MESSAGE_MAP()

// Overrides one entry of its base and adds one.
class CDerivedWnd : public CCrackWnd
{
protected:
    // Hides CCrackWnd::OnSize by name. The derived map lists ON_WM_SIZE again, so WM_SIZE reaches
    // this version.
    afx_msg void OnSize(UINT nType, int cx, int cy) { m_calls.push_back(Str("DerivedSize", { nType, cx, cy })); }
    afx_msg void OnPaint()
    {
        // Validating the whole client area stops Windows from sending WM_PAINT again. Without it,
        // the update region would stay invalid because this handler paints nothing.
        ValidateRect(NULL);
        m_calls.push_back("Paint");
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CCrackWnd as the base chains the look-up. Messages missing here, such as WM_MOVE, are
// found in the base's map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CCrackWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

class MessageMapTest : public OstrelTest::WindowTest
{
protected:
    // A template so both CCrackWnd and CDerivedWnd can be created, since each has its own m_calls.
    template <class TWnd>
    void CreateChild(TWnd& wnd)
    {
        // A class whose procedure is DefWindowProc: everything seen comes through the map.
        ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 50, 50), Host(), 10));
        // Creation itself sends messages the map records, such as WM_SIZE and WM_MOVE. Clearing
        // leaves only what the test sends.
        wnd.m_calls.clear();
    }
};

struct CrackCase
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
    LRESULT lResult;
};

}  // namespace

TEST_F(MessageMapTest, EachEntryCracksItsParametersAndAnswersItsResult)
{
    CCrackWnd wnd;
    CreateChild(wnd);
    // Worked cracking: WM_SIZE reads its high word unsigned, so 40000 stays 40000, while WM_MOVE
    // sign-extends 0xFFF6 to -10. Key flags are the whole high word: 0xC03F = 49215. MK_LBUTTON |
    // MK_SHIFT = 1 | 4 = 5. SB_THUMBTRACK is 5, and HTCLIENT and WM_MOUSEMOVE are 1 and 512.
    const CrackCase cases[] = {
        { WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 40000), "Size 2 300 40000", 0 },
        { WM_MOVE, 0, MAKELPARAM(-10, 20), "Move -10 20", 0 },
        { WM_TIMER, 77, 0, "Timer 77", 0 },
        { WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F), "KeyDown 116 3 63", 0 },
        { WM_KEYUP, VK_F5, MAKELPARAM(1, 0xC03F), "KeyUp 116 1 49215", 0 },
        { WM_SYSKEYDOWN, 'X', MAKELPARAM(1, 0x2000), "SysKeyDown 88 1 8192", 0 },
        { WM_CHAR, 'a', MAKELPARAM(2, 0x1E), "Char 97 2 30", 0 },
        { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "LButtonDown 5 -5 7", 0 },
        { WM_LBUTTONUP, 0, MAKELPARAM(11, -12), "LButtonUp 0 11 -12", 0 },
        { WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 2), "LButtonDblClk 1 1 2", 0 },
        { WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4), "RButtonDown 2 3 4", 0 },
        { WM_RBUTTONUP, 0, MAKELPARAM(5, 6), "RButtonUp 0 5 6", 0 },
        { WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(7, 8), "MButtonDown 16 7 8", 0 },
        { WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(9, 10), "MouseMove 8 9 10", 0 },
        { WM_MOUSEHOVER, 0, MAKELPARAM(12, 13), "MouseHover 0 12 13", 0 },
        { WM_MOUSELEAVE, 0, 0, "MouseLeave", 0 },
        { WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), MAKELPARAM(-100, 200), "MouseWheel 8 -240 -100 200", TRUE },
        { WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor 1 512", TRUE },
        { WM_GETDLGCODE, 0, 0, "GetDlgCode", DLGC_WANTALLKEYS | DLGC_WANTCHARS },
        { WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000), 0, "HScroll 5 40000", 0 },
        { WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "VScroll 1 0", 0 },
        { WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "ShowWindow 1 3", 0 },
        { WM_NCHITTEST, 0, MAKELPARAM(-3, 900), "NcHitTest -3 900", HTCAPTION },
        { WM_CANCELMODE, 0, 0, "CancelMode", 0 },
        { WM_CLOSE, 0, 0, "Close", 0 },
        { WM_USER + 5, 40, -2, "User 40 -2", 1234 },
        { WM_TEST_REGISTERED, 5, 6, "Registered 5 6", 11 },
    };
    for (const CrackCase& c : cases)
    {
        wnd.m_calls.clear();
        // SendMessage calls the window procedure directly, so lResult is exactly what the map's
        // handler returned.
        LRESULT lResult = wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.expected, wnd.Last()) << "message 0x" << std::hex << c.message;
        EXPECT_EQ(c.lResult, lResult) << c.expected;
        // Exactly one record means the message reached one handler once, not also some other
        // entry.
        EXPECT_EQ(1u, wnd.m_calls.size()) << c.expected;
    }
}

TEST_F(MessageMapTest, TimerIdsKeepTheirFullWidth)
{
    CCrackWnd wnd;
    CreateChild(wnd);
    // -2 as UINT_PTR sets every bit but the lowest. A handler given only 32 bits would print a
    // different number on a 64-bit build.
    const UINT_PTR nBig = static_cast<UINT_PTR>(-2);  // above 32 bits on 64-bit builds
    wnd.SendMessage(WM_TIMER, nBig, 0);
    EXPECT_EQ(Str("Timer", { static_cast<long long>(nBig) }), wnd.Last());
}

TEST_F(MessageMapTest, WindowAndDrawingParametersBecomeTheirObjects)
{
    CCrackWnd wnd;
    CreateChild(wnd);

    // WM_SETFOCUS carries the previous focus window in wParam. The host's handle maps to its
    // permanent wrapper, so the pointer equals Host() exactly.
    wnd.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(HostHwnd()), 0);
    EXPECT_EQ(Host(), wnd.m_pWndArg);  // the permanent object
    // A zero handle reaches the handler as a null pointer, not as an object wrapping NULL.
    wnd.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(nullptr, wnd.m_pWndArg);
    HWND hDesktop = ::GetDesktopWindow();
    // WM_CAPTURECHANGED carries its window in lParam and WM_SETCURSOR in wParam. Only the second
    // result is checked: the desktop has no permanent wrapper, so only the handle is compared.
    wnd.SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hDesktop));
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hDesktop), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_NE(nullptr, wnd.m_pWndArg);
    EXPECT_EQ(hDesktop, wnd.m_pWndArg->m_hWnd);  // a temporary object for a foreign window

    // An lParam of 0 means the window's standard scroll bar, which the handler receives as NULL.
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_EQ(nullptr, wnd.m_pScrollBarArg);  // the window's own scroll bar

    HDC hDC = ::CreateCompatibleDC(NULL);
    // The HDC in wParam becomes a CDC object wrapping the same handle, and the handler's TRUE is
    // the result.
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0));
    ASSERT_NE(nullptr, wnd.m_pDCArg);
    EXPECT_EQ(hDC, wnd.m_pDCArg->m_hDC);
    ::DeleteDC(hDC);

    // SetWindowPos sends WM_WINDOWPOSCHANGED among other messages, so the record is searched for
    // rather than read with Last.
    wnd.SetWindowPos(NULL, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(std::find(wnd.m_calls.begin(), wnd.m_calls.end(), "WindowPosChanged"), wnd.m_calls.end());
}

TEST_F(MessageMapTest, ADerivedMapGoesBeforeItsBaseAndInheritsTheRest)
{
    CDerivedWnd wnd;
    CreateChild(wnd);
    // SIZE_RESTORED is 0, and the derived handler records it with its own name.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 20));
    EXPECT_EQ("DerivedSize 0 10 20", wnd.Last());
    wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(1, 2));
    EXPECT_EQ("Move 1 2", wnd.Last());
    // The window was created without WS_VISIBLE. Showing it and invalidating queues a WM_PAINT
    // that arrives only while messages are pumped.
    wnd.ShowWindow(SW_SHOW);
    wnd.Invalidate();
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return wnd.Last() == "Paint"; }));
}

TEST_F(MessageMapTest, AMessageNoMapHandlesGoesToTheWindowsPreviousProcedure)
{
    CCrackWnd wnd;
    CreateChild(wnd);
    // DefWindowProc keeps the text: the map has no entry for WM_SETTEXT.
    wnd.SetWindowText(_T("kept"));
    CString strText;
    wnd.GetWindowText(strText);
    EXPECT_EQ(CString(_T("kept")), strText);
    // No handler ran for any message that setting or reading the text sent, so the text was kept
    // by the default procedure alone.
    EXPECT_TRUE(wnd.m_calls.empty());
}

// ---------------------------------------------------------------------------------------------------
// Commands and notifications through OnCmdMsg

namespace {

// A plain command target, not a window: OnCmdMsg is called on it directly with an id and a
// notification code.
class CCommandTarget : public CCmdTarget
{
public:
    std::vector<std::string> m_calls;

    afx_msg void OnOpen() { m_calls.push_back("Open"); }
    // A range handler receives the id that matched, e.g. 205.
    afx_msg void OnRange(UINT nID) { m_calls.push_back(Str("Range", { nID })); }
    afx_msg void OnEditChange() { m_calls.push_back("EditChange"); }
    afx_msg void OnDelta(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_calls.push_back(Str("Delta", { static_cast<long long>(pNMHDR->idFrom) }));
        *pResult = 7;
    }
    afx_msg void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        m_calls.push_back(Str("NotifyRange", { nID }));
        *pResult = 8;
    }

    DECLARE_MESSAGE_MAP()
};

// ON_COMMAND_RANGE is inclusive at both ends, so 205 is handled and 210 is not.
BEGIN_MESSAGE_MAP(CCommandTarget, CCmdTarget)
    ON_COMMAND(100, &ThisClass::OnOpen)
    ON_COMMAND_RANGE(200, 209, &ThisClass::OnRange)
    ON_EN_CHANGE(300, &ThisClass::OnEditChange)
    ON_NOTIFY(UDN_DELTAPOS, 400, &ThisClass::OnDelta)
    ON_NOTIFY_RANGE(MCN_SELECT, 500, 509, &ThisClass::OnNotifyRange)
END_MESSAGE_MAP()

}  // namespace

TEST(CommandRouting, OnCmdMsgFindsCommandsNotificationsAndRanges)
{
    CCommandTarget target;
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, NULL, NULL));
    EXPECT_TRUE(target.OnCmdMsg(205, CN_COMMAND, NULL, NULL));
    EXPECT_FALSE(target.OnCmdMsg(210, CN_COMMAND, NULL, NULL));
    // The EN_CHANGE entry matches both the id and the notification code, so EN_UPDATE for id 300
    // finds nothing.
    EXPECT_TRUE(target.OnCmdMsg(300, EN_CHANGE, NULL, NULL));
    EXPECT_FALSE(target.OnCmdMsg(300, EN_UPDATE, NULL, NULL));
    EXPECT_FALSE(target.OnCmdMsg(101, CN_COMMAND, NULL, NULL));

    // The fields are hwndFrom, idFrom and code.
    NMHDR hdr = { NULL, 400, static_cast<UINT>(UDN_DELTAPOS) };
    LRESULT lResult = 0;
    // OnCmdMsg hands the NMHDR and the result pointer to the handler through this structure;
    // OnDelta writes 7 through it.
    AFX_NOTIFY notify = { &lResult, &hdr };
    // For notifications the code parameter packs the notification code in the low word and
    // WM_NOTIFY in the high word.
    EXPECT_TRUE(target.OnCmdMsg(400, MAKELONG(UDN_DELTAPOS, WM_NOTIFY), &notify, NULL));
    EXPECT_EQ(7, lResult);
    // A different notification code finds no entry, so lResult keeps the 7 from before.
    EXPECT_FALSE(target.OnCmdMsg(400, MAKELONG(UDN_DELTAPOS - 1, WM_NOTIFY), &notify, NULL));

    hdr.idFrom = 503;
    hdr.code = static_cast<UINT>(MCN_SELECT);
    // 503 falls within 500..509, so the range handler gets the id and writes 8.
    EXPECT_TRUE(target.OnCmdMsg(503, MAKELONG(MCN_SELECT, WM_NOTIFY), &notify, NULL));
    EXPECT_EQ(8, lResult);

    const std::vector<std::string> expected = { "Open", "Range 205", "EditChange", "Delta 400", "NotifyRange 503" };
    EXPECT_EQ(expected, target.m_calls);
}

TEST(CommandRouting, HandlerInfoNamesTheHandlerWithoutCallingIt)
{
    CCommandTarget target;
    AFX_CMDHANDLERINFO info = {};
    // With a handler-info structure, OnCmdMsg fills in the target and handler and returns TRUE
    // without calling it.
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, NULL, &info));
    EXPECT_EQ(&target, info.pTarget);
    // The cast selects OnOpen's signature as a CCmdTarget member so it can be compared with
    // info.pmf.
    EXPECT_TRUE(info.pmf == AfxToPmsg(static_cast<void (CCmdTarget::*)()>(&CCommandTarget::OnOpen)));
    EXPECT_TRUE(target.m_calls.empty());
    // An id with no entry returns FALSE even when info is supplied.
    EXPECT_FALSE(target.OnCmdMsg(999, CN_COMMAND, NULL, &info));
}

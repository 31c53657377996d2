// Subclassing leaves a window at its own character width: a window made at the other width than the
// build's keeps receiving its text unconverted, also after the framework let go of it again.
#include <afxwin.h>

#include "WindowTest.h"

namespace {

class SubclassWidthTest : public OstrelTest::WindowTest
{
};

// The other width than the build's, and a text that only survives at that width.
#ifdef UNICODE
HWND CreateOtherWidthEdit(HWND hWndParent)
{
    return ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, hWndParent, NULL,
                             ::GetModuleHandleA(NULL), NULL);
}
bool TextSurvives(HWND hWnd)
{
    // A code-page character that the 8-bit window must keep as the same byte.
    ::SetWindowTextA(hWnd, "caf\xE9");
    char szText[16] = {};
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    return lstrcmpA(szText, "caf\xE9") == 0;
}
const BOOL kOtherWidthIsUnicode = FALSE;
#else
HWND CreateOtherWidthEdit(HWND hWndParent)
{
    return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, hWndParent, NULL,
                             ::GetModuleHandleW(NULL), NULL);
}
bool TextSurvives(HWND hWnd)
{
    // Outside code page 1252: an 8-bit detour would turn it into '?'.
    ::SetWindowTextW(hWnd, L"\x0416\x20AC");
    wchar_t szText[16] = {};
    ::GetWindowTextW(hWnd, szText, _countof(szText));
    return lstrcmpW(szText, L"\x0416\x20AC") == 0;
}
const BOOL kOtherWidthIsUnicode = TRUE;
#endif

TEST_F(SubclassWidthTest, WindowOfTheOtherWidthKeepsItsWidth)
{
    HWND hWnd = CreateOtherWidthEdit(HostHwnd());
    ASSERT_NE(nullptr, hWnd);
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(kOtherWidthIsUnicode, ::IsWindowUnicode(hWnd));
    EXPECT_TRUE(TextSurvives(hWnd));
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    EXPECT_EQ(kOtherWidthIsUnicode, ::IsWindowUnicode(hWnd));
    EXPECT_TRUE(TextSurvives(hWnd));
    ::DestroyWindow(hWnd);
}

TEST_F(SubclassWidthTest, DestroyedSubclassedWindowOfTheOtherWidthLeavesCleanly)
{
    HWND hWnd = CreateOtherWidthEdit(HostHwnd());
    ASSERT_NE(nullptr, hWnd);
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(SubclassWidthTest, CreatedWindowHasTheBuildsWidth)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), Host(), 1));
    EXPECT_EQ(sizeof(TCHAR) == sizeof(wchar_t), ::IsWindowUnicode(edit.m_hWnd) != FALSE);
}

}  // namespace

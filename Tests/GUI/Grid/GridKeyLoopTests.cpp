// Where a grid's keys come from: the grid takes them in its pre-translation, so a host's own message
// loop that offers each message to the framework first (AfxPreTranslateMessage, as the README's
// smallest host does) gets the key manager's navigation and clipboard shortcuts, while a loop that
// only dispatches gets the type-ahead search alone. Real keystrokes through the desktop's input: these
// tests run alone.
#include "SyntheticInput.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GridKeyLoopTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
namespace Input = OstrelTest::Input;

constexpr long kName = 1;

// The host's loop, as a host writes it, run until done() answers true or timeoutMs passed (PeekMessage
// in place of GetMessage, so that it ends).
bool RunHostLoop(bool preTranslate, const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (::GetTickCount() - start >= timeoutMs)
                return false;
            ::MsgWaitForMultipleObjectsEx(0, NULL, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (preTranslate && AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return true;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(NULL))
        return text;
    if (HGLOBAL block = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* data = static_cast<const wchar_t*>(::GlobalLock(block))) {
            text = data;
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return text;
}

void EmptyClipboard()
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();
}

// The smallest host's window: a top-level window with a grid of one column and three rows.
class SmallHost
{
public:
    SmallHost()
    {
        m_window.CreateEx(0, AfxRegisterWndClass(0), _T("keys"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          CRect(0, 0, 260, 160), NULL, 0);
        m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 120), &m_window, 1);
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kName, _T("Name"), 120, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                                nullptr, _T("")));
        m_grid.SetHeader(header);
        for (const TCHAR* name : {_T("ALPHA"), _T("BRAVO"), _T("CHARLIE")}) {
            m_objects.push_back(std::make_unique<CDynamicObject>(true));
            m_objects.back()->SetStlString(kName, name);
            m_grid.Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
    }
    ~SmallHost()
    {
        m_window.DestroyWindow();
        OstrelTest::PumpPending();
    }

    CWnd m_window;
    CGrid m_grid;
    std::vector<std::unique_ptr<CDynamicObject>> m_objects;
};

struct LoopCase
{
    const char* name;
    bool preTranslate;
    int focusAfterDown;   // the focused row once Down was pressed on row 0
    bool copies;          // Ctrl+C then puts the focused row's name on the clipboard
};

class GridKeyLoop : public ::testing::TestWithParam<LoopCase>
{
};

TEST_P(GridKeyLoop, ArrowsAndCtrlCReachTheGridOnlyThroughAPreTranslatingLoop)
{
    const LoopCase& test = GetParam();
    SmallHost host;
    CGrid& grid = host.m_grid;
    Input::Activate(grid.GetSafeHwnd());
    ASSERT_EQ(grid.GetSafeHwnd(), ::GetFocus());
    ASSERT_TRUE(grid.SetFocusedRow(0, ScrollableContext));
    EmptyClipboard();

    const auto downTaken = [&] { return grid.GetFocusedRow() == 1; };
    Input::SendKey(VK_DOWN, true);
    Input::SendKey(VK_DOWN, false);
    EXPECT_EQ(test.preTranslate, RunHostLoop(test.preTranslate, downTaken, test.preTranslate ? 5000 : 500));
    EXPECT_EQ(test.focusAfterDown, grid.GetFocusedRow());

    const auto copied = [] { return ClipboardText().find(L"ALPHA") != std::wstring::npos ||
                                    ClipboardText().find(L"BRAVO") != std::wstring::npos; };
    Input::SendKey(VK_CONTROL, true);
    Input::SendKey('C', true);
    Input::SendKey('C', false);
    Input::SendKey(VK_CONTROL, false);
    EXPECT_EQ(test.copies, RunHostLoop(test.preTranslate, copied, test.preTranslate ? 5000 : 500));
    if (test.copies) {
        const std::wstring text = ClipboardText();
        EXPECT_NE(std::wstring::npos, text.find(L"BRAVO")) << "the focused row is copied: " << std::string(text.begin(), text.end());
    }
    // What is still queued goes through the same loop before the window goes.
    RunHostLoop(test.preTranslate, [] { return false; }, 50);
}

INSTANTIATE_TEST_SUITE_P(Loops, GridKeyLoop,
                         ::testing::Values(LoopCase{"PreTranslating", true, 1, true},
                                           LoopCase{"DispatchingOnly", false, 0, false}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

}  // namespace GridKeyLoopTest

// Window hooks: a chain of hooks in front of a window's procedure, most recent first, and the window's
// procedure put back when the last hook leaves (while ours is still in front) or the window goes.
#include "Controls/HookWnd.h"

#include "WindowTest.h"

#include <afxstat_.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Ostrel::GUI::CHookWnd;

// A message from the WM_APP range, which the system leaves to the application: only RecordingProc
// and CNamedHook act on it, so its trace shows exactly the hooks and the window it passed through.
const UINT kProbe = WM_APP + 7;

// What reached the hooks and the window's own procedure, in order: "A", "B", ... for hooks, "window"
// for the window's procedure.
std::vector<std::string> g_seen;

// The window's procedure read at its own character width: read at the other width, the system
// answers a stand-in that converts messages, not the procedure.
LONG_PTR WindowProcOf(HWND hWnd)
{
    return ::IsWindowUnicode(hWnd) ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
}

// Answers kProbe with 42 so Probe can check the result comes back through every hook unchanged; on
// WM_NCDESTROY it records whether its own procedure is installed at that moment, which tells
// whether the hooks gave it back before the window went.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe) {
        g_seen.push_back("window");
        return 42;
    }
    if (msg == WM_NCDESTROY)
        g_seen.push_back("window gets WM_NCDESTROY under " +
                         std::string(WindowProcOf(hWnd) == reinterpret_cast<LONG_PTR>(&RecordingProc)
                                         ? "its own procedure"
                                         : "another procedure"));
    // Everything else goes to the default procedure of the window's own width, so WM_SETTEXT and
    // WM_GETTEXT keep the text in that width.
    return ::IsWindowUnicode(hWnd) ? ::DefWindowProcW(hWnd, msg, wParam, lParam)
                                   : ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

// A hook that records its name for each kProbe and each WM_NCDESTROY it sees; the base
// HookedWindowProc call passes each message on, which the recorded orders show ends at the
// window's procedure.
class CNamedHook : public CHookWnd
{
public:
    explicit CNamedHook(const char* name) : m_name(name) {}

    LRESULT HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_NCDESTROY)
            g_seen.push_back(m_name + " saw WM_NCDESTROY");
        if (msg != kProbe)
            return CHookWnd::HookedWindowProc(msg, wParam, lParam);
        g_seen.push_back(m_name);
        // Leaving before the base call lets a test check that a hook that unhooks itself
        // mid-message still passes that message on.
        if (m_leaveDuringMessage)
            Unhook();
        // Copied while the hooked message runs, for the test that checks the thread's current
        // message is that message.
        const MSG& current = AfxGetThreadState()->m_lastSentMsg;
        m_currentDuringMessage = current;
        return CHookWnd::HookedWindowProc(msg, wParam, lParam);
    }

    bool m_leaveDuringMessage = false;
    MSG m_currentDuringMessage = {};

private:
    std::string m_name;
};

class HookWnd : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_seen.clear();
        // Every test starts with a fresh UTF-16 child window; Probe and Proc work on this one.
        m_hWnd = MakeWindow(true);
        ASSERT_TRUE(m_hWnd != NULL);
    }

    // A child of the host with RecordingProc as its procedure, of the asked character width.
    HWND MakeWindow(bool unicode)
    {
        HINSTANCE instance = ::GetModuleHandle(NULL);
        if (unicode) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &RecordingProc;
            wc.hInstance = instance;
            // A second RegisterClassW of the same name fails and its result is ignored: the class
            // registered first, with the same procedure, stays and CreateWindowExW uses it.
            wc.lpszClassName = L"OstrelHookTestW";
            ::RegisterClassW(&wc);
            return ::CreateWindowExW(0, L"OstrelHookTestW", L"", WS_CHILD, 0, 0, 50, 20, HostHwnd(), NULL, instance,
                                     NULL);
        }
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &RecordingProc;
        wc.hInstance = instance;
        wc.lpszClassName = "OstrelHookTestA";
        ::RegisterClassA(&wc);
        return ::CreateWindowExA(0, "OstrelHookTestA", "", WS_CHILD, 0, 0, 50, 20, HostHwnd(), NULL, instance, NULL);
    }

    // Clears the trace first, so the vector holds only what this one kProbe reached, in order.
    std::vector<std::string> Probe()
    {
        g_seen.clear();
        EXPECT_EQ(42, ::SendMessage(m_hWnd, kProbe, 0, 0));
        return g_seen;
    }

    LONG_PTR Proc() const { return WindowProcOf(m_hWnd); }

    HWND m_hWnd = NULL;
};

typedef std::vector<std::string> Seen;

}  // namespace

// Hooks stack most recent first: B, hooked last, sees kProbe before A. The loop runs both leaving
// orders with fresh hooks each time.
TEST_F(HookWnd, TheLastHookSeesFirstAndEitherMayLeave)
{
    const LONG_PTR own = Proc();
    for (bool firstLeavesFirst : {true, false}) {
        SCOPED_TRACE(firstLeavesFirst ? "the first hook leaves first" : "the second hook leaves first");
        CNamedHook a("A"), b("B");
        ASSERT_TRUE(a.Hook(m_hWnd));
        ASSERT_TRUE(b.Hook(m_hWnd));
        EXPECT_EQ(Seen({"B", "A", "window"}), Probe());

        CNamedHook& leaving = firstLeavesFirst ? a : b;
        EXPECT_TRUE(leaving.Unhook());
        EXPECT_FALSE(leaving.IsHooked());
        EXPECT_EQ(Seen({firstLeavesFirst ? "B" : "A", "window"}), Probe());
        EXPECT_NE(own, Proc()) << "one hook is still in place";

        EXPECT_TRUE((firstLeavesFirst ? b : a).Unhook());
        // Only once the chain is empty is the window's own procedure back, exactly the value read
        // before any hook.
        EXPECT_EQ(own, Proc());
        EXPECT_EQ(Seen({"window"}), Probe());
        // In both branches A has already left, so Unhook has nothing to leave and answers false.
        EXPECT_FALSE(a.Unhook()) << "not in any chain";
    }
}

TEST_F(HookWnd, DestroyingTheWindowGivesItsProcedureBackFirstAndUnhooksEveryHook)
{
    CNamedHook a("A"), b("B");
    ASSERT_TRUE(a.Hook(m_hWnd));
    // HookWindow with a CWnd joins the same chain as Hook with the handle.
    ASSERT_TRUE(b.HookWindow(CWnd::FromHandle(m_hWnd)));
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), b.GetHookedWnd());
    // Only what DestroyWindow causes is recorded from here.
    g_seen.clear();
    ::DestroyWindow(m_hWnd);
    EXPECT_EQ(Seen({"window gets WM_NCDESTROY under its own procedure"}), g_seen) << "hooks do not see it";
    // Destruction unhooks both hooks, not only the front one: each reports no window and cannot
    // unhook again.
    for (CNamedHook* hook : {&a, &b}) {
        EXPECT_FALSE(hook->IsHooked());
        EXPECT_EQ(NULL, hook->GetHookedHwnd());
        EXPECT_EQ(NULL, hook->GetHookedWnd());
        EXPECT_FALSE(hook->Unhook()) << "the window is gone";
    }
}

TEST_F(HookWnd, AHookDestroyedWhileHookedLeavesItsChain)
{
    const LONG_PTR own = Proc();
    CNamedHook a("A");
    ASSERT_TRUE(a.Hook(m_hWnd));
    {
        // b leaves scope while hooked; its destructor takes it out of the chain, so the probe
        // reaches only A and the window.
        CNamedHook b("B");
        ASSERT_TRUE(b.Hook(m_hWnd));
    }
    EXPECT_EQ(Seen({"A", "window"}), Probe());
    std::unique_ptr<CNamedHook> c(new CNamedHook("C"));
    ASSERT_TRUE(c->Hook(m_hWnd));
    // A is behind C, so it leaves from the middle; c.reset then destroys the last hook, in front,
    // and the window's own procedure comes back.
    EXPECT_TRUE(a.Unhook());
    c.reset();
    EXPECT_EQ(own, Proc());
}

TEST_F(HookWnd, OnlyWindowsCanBeHooked)
{
    CNamedHook a("A");
    CWnd noWindow;
    EXPECT_FALSE(a.Hook(NULL));
    // A non-null value that names no window is refused as well as NULL.
    EXPECT_FALSE(a.Hook(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7FFF1234))));
    EXPECT_FALSE(a.HookWindow(NULL));
    // A CWnd with no handle attached is not a window to hook.
    EXPECT_FALSE(a.HookWindow(&noWindow));
    EXPECT_FALSE(a.IsHooked());
    EXPECT_EQ(NULL, a.GetHookedWnd());
    EXPECT_FALSE(a.Unhook());
    NMHDR header = {};
    LRESULT result = 0;
    // A hook in no chain handles no notification, even for a real window.
    EXPECT_FALSE(a.OnHookedNotify(m_hWnd, &header, &result));
}

TEST_F(HookWnd, TheThreadsCurrentMessageIsTheHookedOneWhileItRuns)
{
    CNamedHook a("A");
    ASSERT_TRUE(a.Hook(m_hWnd));
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    const MSG before = current;
    const LPARAM wide = static_cast<LPARAM>(reinterpret_cast<UINT_PTR>(&current));  // all the bits of a pointer
    EXPECT_EQ(42, ::SendMessage(m_hWnd, kProbe, 5, wide));
    EXPECT_EQ(m_hWnd, a.m_currentDuringMessage.hwnd);
    EXPECT_EQ(kProbe, a.m_currentDuringMessage.message);
    EXPECT_EQ(5u, a.m_currentDuringMessage.wParam);
    EXPECT_EQ(wide, a.m_currentDuringMessage.lParam);
    // Once SendMessage returns, the thread's current message is what it was before the hooked one
    // ran.
    EXPECT_EQ(before.hwnd, current.hwnd);
    EXPECT_EQ(before.message, current.message);
    EXPECT_EQ(before.lParam, current.lParam);
}

TEST_F(HookWnd, AHookLeavingDuringAMessageStillPassesItOn)
{
    const LONG_PTR own = Proc();
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "the only hook" : "in front of another hook");
        CNamedHook a("A"), b("B");
        if (!alone) {
            ASSERT_TRUE(a.Hook(m_hWnd));
        }
        ASSERT_TRUE(b.Hook(m_hWnd));
        // B unhooks itself during the first probe; the second probe shows it gone.
        b.m_leaveDuringMessage = true;
        EXPECT_EQ(alone ? Seen({"B", "window"}) : Seen({"B", "A", "window"}), Probe());
        EXPECT_EQ(alone ? Seen({"window"}) : Seen({"A", "window"}), Probe());
        // In the alone case A was never hooked and Unhook answers false; the result is not
        // checked, only that the window's own procedure is back.
        a.Unhook();
        EXPECT_EQ(own, Proc());
    }
}

// Another subclass installed over our hook procedure keeps calling it: the last hook leaving must not
// cut that subclass out, so the chain stays, passing messages on, until the window goes.
namespace {

// The procedure LaterSubclassProc replaced, our hook procedure, which it keeps calling.
WNDPROC g_laterPrevious = NULL;

LRESULT CALLBACK LaterSubclassProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe)
        g_seen.push_back("later subclass");
    return ::CallWindowProc(g_laterPrevious, hWnd, msg, wParam, lParam);
}

}  // namespace

TEST_F(HookWnd, ASubclassInstalledAfterTheHooksIsNeverCutOut)
{
    CNamedHook a("A");
    ASSERT_TRUE(a.Hook(m_hWnd));
    // Installed over the hook, so the hook procedure is no longer in front of the window.
    g_laterPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclassProc)));
    EXPECT_EQ(Seen({"later subclass", "A", "window"}), Probe());

    EXPECT_TRUE(a.Unhook());
    // A leaving did not write the window's own procedure back, since that would drop the later
    // subclass.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&LaterSubclassProc), Proc());
    EXPECT_EQ(Seen({"later subclass", "window"}), Probe()) << "the emptied chain passes messages on";

    CNamedHook b("B");
    ASSERT_TRUE(b.Hook(m_hWnd)) << "a hook joins the chain that stayed";
    EXPECT_EQ(Seen({"later subclass", "B", "window"}), Probe());
    g_seen.clear();
    ::DestroyWindow(m_hWnd);
    // Destruction still unhooks B even though its procedure was never in front.
    EXPECT_FALSE(b.IsHooked());
    EXPECT_EQ(Seen({"window gets WM_NCDESTROY under another procedure"}), g_seen)
        << "the later subclass stays in front to the end";
}

TEST_F(HookWnd, HookingKeepsTheWindowsCharacterWidth)
{
    for (bool unicode : {true, false}) {
        SCOPED_TRACE(unicode ? "a UTF-16 window" : "an 8-bit window");
        HWND hWnd = MakeWindow(unicode);
        ASSERT_TRUE(hWnd != NULL);
        // Read at the asked width directly, as this window's width is known.
        const LONG_PTR own = unicode ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
        CNamedHook a("A");
        ASSERT_TRUE(a.Hook(hWnd));
        // Hooking did not switch the window to the other width.
        EXPECT_EQ(unicode, ::IsWindowUnicode(hWnd) != FALSE);
        if (unicode) {
            // A character outside every 8-bit code page reaches the window's procedure intact.
            const wchar_t text[] = L"\x0416\x4E2D";
            ::SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
            // WM_GETTEXT copies at most 7 characters and a terminator into these 8, enough for the
            // 2 sent.
            wchar_t back[8] = {};
            ::SendMessageW(hWnd, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(back));
            EXPECT_EQ(std::wstring(text), std::wstring(back));
        }
        EXPECT_TRUE(a.Unhook());
        EXPECT_EQ(unicode, ::IsWindowUnicode(hWnd) != FALSE);
        // Leaving gives back the exact procedure read before the hook, at the window's width.
        EXPECT_EQ(own, unicode ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
        ::DestroyWindow(hWnd);
    }
}

#pragma once

// The base of every GUI test: a visible top-level host window on the test's thread, message pumping
// with a condition and a timeout, and clean-up of every window the test left behind.
//
//   class MyTest : public OstrelTest::WindowTest {};
//   TEST_F(MyTest, X) {
//       CMyWnd wnd;
//       ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), Host(), 1));
//       ASSERT_TRUE(PumpUntil([&] { return wnd.m_bPainted; }));
//       EXPECT_EQ(1u, HostNotifications().size());
//   }
//
// The host is a framework window (CWnd) that records the WM_COMMAND and WM_NOTIFY messages its
// children send it, and lets a test answer any of its messages through SetHostHandler. OLE is
// initialised once on every thread that runs a fixture (and never uninitialised). After each test the
// fixture destroys the host (with its children and owned windows) and every other top-level window
// the thread still owns but the grid library's hidden dispatcher window, then deletes the temporary
// handle maps.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace OstrelTest {

// Pumps the calling thread's messages until bDone() answers true or dwTimeoutMs passed; answers
// bDone()'s last answer. It waits for messages, never sleeps a fixed time. The default limit is only
// there to end a test whose condition never comes, well within the watchdog's: a loaded machine may
// take seconds for what takes milliseconds on a quiet one.
bool PumpUntil(const std::function<bool()>& bDone, DWORD dwTimeoutMs = 20000);
// Handles what is queued now (sent, posted, input, paint and timer messages) and returns.
void PumpPending();
// Pumps for dwMs: only for checking that something does NOT happen within that time.
void PumpFor(DWORD dwMs);

// OleInitialize on the calling thread, once.
void EnsureOleInitialized();

// A WM_COMMAND or WM_NOTIFY the host received.
struct HostNotification
{
    UINT message;     // WM_COMMAND or WM_NOTIFY
    UINT nID;         // the control id
    int nCode;        // the notification code
    HWND hWndFrom;    // the control
};

// The host's handler: answers true when it handled the message (then *pResult is the result).
typedef std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)> HostHandler;

class WindowTest : public testing::Test
{
protected:
    WindowTest();
    ~WindowTest() override;

    void SetUp() override;
    void TearDown() override;

    // The host: a top-level, visible, enabled window, 640 x 480 client pixels, at (40, 40).
    CWnd* Host() const;
    HWND HostHwnd() const;
    CRect HostClientRect() const;

    const std::vector<HostNotification>& HostNotifications() const;
    void ClearHostNotifications();
    // Consulted first for every message the host receives; an empty handler removes it.
    void SetHostHandler(HostHandler handler);

private:
    class HostWnd;
    HostWnd* m_pHost;
};

}  // namespace OstrelTest

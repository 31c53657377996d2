#pragma once

// A drag through the desktop's input, for SERIAL programs only (the cursor and the buttons belong to
// the whole desktop).
//
// An OLE drag must begin while the left button is down: the drag loop reads the button from the
// input of the thread that runs it. So the driver presses at the start point on the calling thread,
// the code under test starts the drag, and from inside it (a drag handler's DoDrag, or just before
// the loop) calls Go; a second thread then moves the cursor through the steps, holding each for its
// time, and releases the button after the last one. The drag loop polls the cursor about every
// 50 ms: a step held for less may pass unseen.
//
//   CDragDriver driver(start, {{over, 150}, {below, 800}});
//   ... press handled, drag runs, Go() called inside it ...
//   EXPECT_TRUE(driver.Finish());
#include <afxole.h>

#include <vector>

namespace OstrelTest {

class CDragDriver
{
public:
    struct Step
    {
        POINT ptScreen;
        DWORD dwHoldMs;
    };

    // Moves the cursor to ptStart and presses the left button there; the steps wait for Go.
    CDragDriver(POINT ptStart, std::vector<Step> steps);
    // Waits for the thread; without Go it skips the steps and only releases the button.
    ~CDragDriver();

    // The drag runs: the cursor may move.
    void Go();
    // Waits until the button was released after the last step.
    bool Finish(DWORD dwTimeoutMs = 20000);

private:
    CDragDriver(const CDragDriver&) = delete;
    CDragDriver& operator=(const CDragDriver&) = delete;

    static unsigned __stdcall Run(void* pParam);

    std::vector<Step> m_steps;
    HANDLE m_hGo;
    HANDLE m_hThread;
    volatile LONG m_nAbandoned = 0;   // set by the destructor before it lets the thread go
};

// A window that starts an OLE drag of a line of text (CF_TEXT) at every left press, as a host
// application's own window would: a drag that comes to a grid from outside it.
class CTextDragSource : public CWnd
{
public:
    // The driver told when the drag runs; the effect of the last drag and the number of drags.
    CDragDriver* m_pDriver = NULL;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
    int m_nDrags = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // A press soon after the last drag's release is a double click: it drags as well.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    DECLARE_MESSAGE_MAP()
};

// The screen point of a client point of a window.
POINT ScreenPoint(const CWnd& wnd, POINT ptClient);

}  // namespace OstrelTest

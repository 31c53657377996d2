#pragma once

// Counts the ticks of one timer of a window as the window's thread takes them from its queue (a
// message hook of that thread), also inside a modal loop such as a drag's; another thread may read the
// count. A tick is counted when it is taken, before the window handles it: once the count has grown
// by two, one tick was handled in full.
//
//   CTimerTicks ticks(grid.GetSafeHwnd(), 1);
//   CDragDriver driver(start, {{below, CDragDriver::Grown(ticks.Count(), 2)}});
#include "DragDriver.h"

#include <windows.h>

namespace OstrelTest {

class CTimerTicks
{
public:
    // On the window's thread; one at a time per thread.
    CTimerTicks(HWND hWnd, UINT_PTR nIdEvent);
    ~CTimerTicks();

    const CDragCount& Count() const { return m_nTicks; }

private:
    CTimerTicks(const CTimerTicks&) = delete;
    CTimerTicks& operator=(const CTimerTicks&) = delete;

    static LRESULT CALLBACK OnMessage(int nCode, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    UINT_PTR m_nIdEvent;
    CDragCount m_nTicks{0};
    HHOOK m_hHook;
};

}  // namespace OstrelTest

#pragma once

// Ends modal dialogs and common dialogs from inside their own message loops, so that no test waits
// on a window nobody can see.
//
//   OstrelTest::ModalCloser closer(IDOK);            // presses OK in the dialog that comes up
//   EXPECT_EQ(IDOK, dlg.DoModal());
//   EXPECT_EQ(1, closer.GetPressCount());
//
// A thread timer of the calling thread fires inside whatever modal loop runs (they all dispatch
// messages); at each tick it looks for a dialog window (class "#32770") of the thread that is
// visible and enabled, the one running on top, and hands it to the action. The action answers the
// id of the button to press, having read or changed the dialog first if it likes, or 0 to look again
// at the next tick. The press is the click's WM_COMMAND, posted to the dialog. A dialog is pressed
// once; the closer stops looking when it is destroyed.
#include <windows.h>

#include <functional>
#include <set>

namespace OstrelTest {

class ModalCloser
{
public:
    typedef std::function<int(HWND hDlg)> Action;

    // Presses nButtonId in every dialog that comes up.
    explicit ModalCloser(int nButtonId);
    explicit ModalCloser(Action action);
    ~ModalCloser();
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

    int GetPressCount() const { return m_nPresses; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    Action m_action;
    UINT_PTR m_nTimer;
    int m_nPresses;
    std::set<HWND> m_pressed;
    ModalCloser* m_pOuter;  // a closer made before this one on the thread
};

}  // namespace OstrelTest

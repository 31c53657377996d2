#pragma once

// A drag through the desktop's input, for SERIAL programs only (the cursor and the buttons belong to
// the whole desktop).
//
// An OLE drag must begin while the left button is down: the drag loop reads the button from the
// input of the thread that runs it. So the driver presses at the start point on the calling thread,
// the code under test starts the drag, and from inside it (a drag handler's DoDrag, or just before
// the loop) calls Go; a second thread then moves the cursor through the steps and releases the button
// after the last one. The drag loop looks at the cursor when it gets round to it (a loaded machine
// may take its time), so each step keeps the cursor at its point until what the test needs of it has
// happened: a drop target told of a move there, the loop's feedback to the source, a timer's ticks.
// Those are counted on the drag's thread and read by the driver's, so a step's condition reads
// counters made for that (CDragCount), nothing else. A condition that never comes true fails the
// drag after a generous bound instead of hanging it.
//
//   CMovesSeen moves;   // noted by the drop handler's OnDragEnter and OnDragOver
//   CDragDriver driver(start, {{over, moves.At(overClient)}, {beside, nullptr}});
//   ... press handled, drag runs, Go() called inside it ...
//   EXPECT_TRUE(driver.Finish());
#include <afxole.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace OstrelTest {

// A count made on the drag's thread and read on the driver's.
typedef std::atomic<long> CDragCount;

class CDragDriver
{
public:
    struct Step
    {
        POINT ptScreen;
        // Asked on the driver's thread once the cursor is at the point, until it answers true; then
        // the next step follows. Empty: the next step follows at once.
        std::function<bool()> until;
    };

    // Moves the cursor to ptStart and presses the left button there; the steps wait for Go.
    CDragDriver(POINT ptStart, std::vector<Step> steps);
    // Waits for the thread; without Go it skips the steps and only releases the button.
    ~CDragDriver();

    // The drag runs: the cursor may move.
    void Go();
    // Waits until the button was released after the last step; false when a step's condition never
    // came true (the button was released there) or the thread did not end within the bound.
    bool Finish(DWORD dwTimeoutMs = 60000);
    // The step whose condition never came true, -1 for none.
    int StuckStep() const { return m_nStuckStep; }

    // A condition that holds once the count has grown by nMore since the condition was first asked
    // (so since the cursor reached the step's point).
    static std::function<bool()> Grown(const CDragCount& count, long nMore = 1);

private:
    CDragDriver(const CDragDriver&) = delete;
    CDragDriver& operator=(const CDragDriver&) = delete;

    static unsigned __stdcall Run(void* pParam);

    std::vector<Step> m_steps;
    HANDLE m_hGo;
    HANDLE m_hThread;
    volatile LONG m_nAbandoned = 0;   // set by the destructor before it lets the thread go
    std::atomic<int> m_nStuckStep{-1};
};

// What a drop target was told of the cursor, noted on the drag's thread (from OnDragEnter and
// OnDragOver) and read by a step's condition: how many moves, and the point of the last one.
class CMovesSeen
{
public:
    void Note(POINT ptClient);
    // Holds once the target was told of a move at the point (client coordinates of the target)
    // after the condition was first asked.
    std::function<bool()> At(POINT ptClient) const;

private:
    static long long Pack(POINT pt) { return (static_cast<long long>(pt.x) << 32) | static_cast<unsigned long>(pt.y); }

    CDragCount m_nMoves{0};
    std::atomic<long long> m_nLast{0};
};

// A window that starts an OLE drag of a line of text (CF_TEXT) at every left press, as a host
// application's own window would: a drag that comes to a grid from outside it. It may offer further
// formats besides (rows as another process writes them). It counts the drag loop's feedback: the
// loop gives it after each look at the cursor that the drag goes on from.
class CTextDragSource : public CWnd
{
public:
    // The driver told when the drag runs; the effect of the last drag and the number of drags.
    CDragDriver* m_pDriver = NULL;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
    int m_nDrags = 0;
    CDragCount m_nFeedbacks{0};
    // The bytes offered in further formats, after the text.
    std::map<CLIPFORMAT, std::string> m_alsoOffered;

    // Holds once the drag loop has twice given feedback since the condition was first asked: the
    // second look at the cursor began after the first had ended, with the cursor at the step's point.
    std::function<bool()> LoopSawTheCursor() const { return CDragDriver::Grown(m_nFeedbacks, 2); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // A press soon after the last drag's release is a double click: it drags as well.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    DECLARE_MESSAGE_MAP()
};

// The screen point of a client point of a window.
POINT ScreenPoint(const CWnd& wnd, POINT ptClient);

}  // namespace OstrelTest

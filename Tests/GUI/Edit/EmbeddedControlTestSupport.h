#pragma once

// The host's controls of the embedded control tests: a window that paints itself white and answers a
// probe message, the controls a test makes (destroyed when it ends), a sink that hears the probe, and
// the paint of a row's cell after which an adapter lays the row's tints and frames over its control.
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace EditTest {

using namespace Ostrel::GUI;

// The message the controls answer with 7, and the colour they paint themselves in.
const UINT kControlProbe = WM_APP + 11;
const COLORREF kControlColor = RGB(255, 255, 255);

// Who heard the probe, in order: the sinks by their names, then "control" for the control itself.
inline std::vector<std::string> g_probeHeard;

inline LRESULT CALLBACK ProbedControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kControlProbe:
        g_probeHeard.push_back("control");
        return 7;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        HBRUSH brush = ::CreateSolidBrush(kControlColor);
        ::FillRect(dc, &ps.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return ::DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

// Where a control stands in its parent.
inline CRect PlacementOf(const CWnd& wnd)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    wnd.GetWindowPlacement(&placement);
    return CRect(placement.rcNormalPosition);
}

// The host's controls of one test: visible children of the window class above, destroyed and deleted
// by Destroy (at the latest when the set goes). A fixture calls Destroy where its controls are to go
// in its tear-down.
class CTestControls
{
public:
    CTestControls()
    {
        g_probeHeard.clear();
        WNDCLASS wc = {};
        wc.lpfnWndProc = &ProbedControlProc;
        wc.hInstance = ::GetModuleHandle(NULL);
        wc.lpszClassName = kClassName;
        ::RegisterClass(&wc);   // fails harmlessly once the class exists
    }
    ~CTestControls() { Destroy(); }
    CTestControls(const CTestControls&) = delete;
    CTestControls& operator=(const CTestControls&) = delete;

    // A visible control at rect in the parent.
    CWnd* Make(CWnd& parent, const CRect& rect)
    {
        CWnd* control = new CWnd;
        m_controls.push_back(control);
        EXPECT_TRUE(control->CreateEx(0, kClassName, NULL, WS_CHILD | WS_VISIBLE, rect, &parent, 0));
        return control;
    }
    // A control of another class that the test made with new: destroyed and deleted with the others.
    void Keep(CWnd* control) { m_controls.push_back(control); }

    void Destroy()
    {
        for (CWnd* control : m_controls) {
            if (::IsWindow(control->GetSafeHwnd()))
                control->DestroyWindow();
            delete control;
        }
        m_controls.clear();
    }

private:
    static constexpr const TCHAR* kClassName = _T("OstrelEmbeddedTestControl");
    std::vector<CWnd*> m_controls;
};

// A sink of an adapter that hears the probe: it adds its name to g_probeHeard, counts, keeps what it
// was told, and then leaves the adapter or does what it was given, when asked to. It also counts the
// moves of the control.
class CProbeSink : public CEmbeddedControlAdapter::ISink
{
public:
    explicit CProbeSink(const char* name = "sink") : m_name(name) {}

    void OnEmbeddedControlMessage(CEmbeddedControlAdapter* adapter, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_WINDOWPOSCHANGING)
            ++m_moves;
        if (msg != kControlProbe)
            return;
        g_probeHeard.push_back(m_name);
        ++m_heard;
        m_adapter = adapter;
        m_wParam = wParam;
        m_lParam = lParam;
        if (m_leaveDuringMessage)
            adapter->RemoveSink(this);
        if (m_during)
            m_during();
    }

    std::string m_name;
    int m_heard = 0;
    int m_moves = 0;
    bool m_leaveDuringMessage = false;
    std::function<void()> m_during;   // what the sink does when it hears the probe
    CEmbeddedControlAdapter* m_adapter = NULL;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

// One paint of a row's cell as the grid's paint pass makes it: the row's band in the grid, the cell,
// the cell's column (NULL: none) and the line's index, and the focused row the paint context names.
struct CCellPaint
{
    CRect row;
    CRect cell;
    const CColumn* column = nullptr;
    int line = 0;
    ContextType focusedContext = NoContext;
    int focusedRow = -1;
};

// The adapter is told of that paint of its cell in the grid with the header, with the paint filter's
// flags: it then lays the row's tints and frames over its control when the control paints. Answers
// the adapter's answer.
inline bool PaintOverControl(CEmbeddedControlAdapter& adapter, const CGrid& grid, const CHeader* header,
                             const CCellPaint& paint, unsigned int flags)
{
    CPaintInfo lineInfo(RGB(0, 0, 0), kControlColor, paint.row, paint.row, paint.row, NULL, 2, 2, CHighlightSettings());
    CGridLine line(lineInfo, ScrollableContext, paint.line, NULL, false, false);
    CPaintInfo cellInfo(lineInfo);
    cellInfo.SetVisibleRect(paint.cell);
    CGridCell cell(cellInfo, line, paint.column, NULL, -1, false, NULL);
    CDC dc;
    CPaintContext context(grid, header, paint.row, dc, CDropPosition(), CRect(), paint.focusedContext,
                          paint.focusedRow, NULL, false, NULL, CRect());
    return adapter.PaintControl(cell, context, flags);
}

}  // namespace EditTest

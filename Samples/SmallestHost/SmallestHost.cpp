// The smallest host of the grid: a window with a grid and a header of two columns, one data object
// shown as a row (a CDynamicObject, which holds its values itself) and changed by a worker thread,
// and the grid's notice of each change it applies handled by the window. It is built from the
// installed package alone: CMakeLists.txt beside it is the whole build.
//
//   SmallestHost.exe
//
// It runs about a second, then closes itself, prints what the grid showed, and ends with status 0
// when both the worker's call and the last update notice found the worker's last change.
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <afxwin.h>

#include <cstdio>
#include <thread>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

enum { FidName = 1, FidPrice = 2 };   // the object's fields, which the columns show

// The grid's parent: the grid tells it what it does by WM_NOTIFY, sent on the grid's thread.
class CMainWindow : public CWnd
{
public:
    double m_noticedPrice = 0;   // the row's price as the last update notice found it

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NotifyItemUpdated) {
            const NM_GRIDITEM* notice = reinterpret_cast<NM_GRIDITEM*>(lParam);
            m_noticedPrice = notice->grid->GetValue(notice->item, FidPrice);
        }
        if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CColumn* MakeColumn(long fid, const TCHAR* caption, CColumn::Alignment alignment)
{
    return new CColumn(fid, caption, 120, alignment, false, -1, -1, nullptr, nullptr, nullptr, _T(""));
}

int main()
{
    CDynamicObject quote(true);   // true: it reports each change to the grids that show it
    quote.SetStlString(FidName, _T("ALPHA"));
    quote.SetDouble(FidPrice, 100.0);

    // This thread owns the windows and runs their message loop below.
    CMainWindow window;
    window.CreateEx(0, AfxRegisterWndClass(0), _T("Smallest host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    CRect(0, 0, 260, 120), NULL, 0);
    CGrid grid;
    grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 80), &window, 1);
    CHeader* header = new CHeader(true);   // the grid's from now on, deleted with it
    header->Add(MakeColumn(FidName, _T("Name"), CColumn::AlignLeft));
    header->Add(MakeColumn(FidPrice, _T("Price"), CColumn::AlignRight));
    grid.SetHeader(header);
    CGridItem* row = grid.Add(&quote, ScrollableRootHandle, LastPositionHandle);
    grid.SetFocus();   // the keys go to the grid: arrows, page keys, Ctrl+C

    // The worker changes the object and never waits for the grid; its own call of the grid returns
    // once the grid has applied every change reported before it.
    double shown = 0;
    std::thread worker([&] {
        for (int tick = 1; tick <= 100; ++tick) {
            quote.SetDouble(FidPrice, 100.0 + tick);
            ::Sleep(10);
        }
        shown = grid.GetValue(row, FidPrice);   // 200
        window.PostMessage(WM_CLOSE);           // closing destroys the grid's window, and its rows
    });
    // The grid takes its keys in its pre-translation, as the framework's controls do: each message is
    // offered to the framework first, and dispatched only when no window took it.
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    worker.join();
    std::printf("smallest host: the row showed %.2f, its last update notice %.2f\n", shown, window.m_noticedPrice);
    return shown == 200.0 && window.m_noticedPrice == 200.0 ? 0 : 1;
}

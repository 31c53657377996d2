// A host of the grid: its main thread creates a frame window with a grid in it and runs the message
// loop; three worker threads add rows, read settings and post row updates through the same CGrid
// object, and the frame counts the notifications the grid sends it. When the workers are done the
// frame destroys the grid from a worker too, and the program prints what it saw.
//   GridThreadsU.exe
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <afxwin.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

namespace {

constexpr int kWorkers = 3;
constexpr int kRowsPerWorker = 20;
constexpr UINT kWorkersDone = WM_APP + 1;

// The grid's parent: counts the rows the grid reports as added.
class CFrame : public CWnd
{
public:
    int m_addedRows = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemAdded)
            ++m_addedRows;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// What one worker does with the grid; every call crosses to the main thread and waits for it, but
// for the row updates, which are posted.
void Work(CGrid& grid, std::vector<std::unique_ptr<CDynamicObject>>& objects, int worker, std::atomic<long>& answers)
{
    for (int i = 0; i < kRowsPerWorker; ++i) {
        CDynamicObject& object = *objects[static_cast<size_t>(worker * kRowsPerWorker + i)];
        object.SetLong(1, worker * 100 + i);
        CGridItem* parent = worker == 0 ? FixedRootHandle : ScrollableRootHandle;
        if (grid.Add(&object, parent, LastPositionHandle) != nullptr)
            answers += 1;
        grid.UpdateRow(0, ScrollableContext, 1);
        // Settings by reference are the grid's own objects; a worker takes a copy.
        const CAppearance appearance = grid.GetAppearance();
        (void)appearance;
    }
}

}  // namespace

int main()
{
    CFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), _T("Grid host"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), NULL, 0);
    CGrid* grid = new CGrid;
    grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1);
    grid->SetHeader(new CHeader(true));

    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < kWorkers * kRowsPerWorker; ++i)
        objects.emplace_back(new CDynamicObject(false));

    std::atomic<long> answers(0);
    std::atomic<int> running(kWorkers);
    const DWORD mainThread = ::GetCurrentThreadId();
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.emplace_back([&, worker] {
            Work(*grid, objects, worker, answers);
            if (--running == 0)
                ::PostThreadMessage(mainThread, kWorkersDone, 0, 0);
        });

    // The main thread serves the workers' calls until they are done; then one more worker destroys
    // the grid, whose window goes on this thread first.
    std::atomic<bool> deleted(false);
    std::thread deleter;
    MSG msg;
    while (!deleted.load() && ::GetMessage(&msg, NULL, 0, 0) > 0) {
        if (msg.message == kWorkersDone && msg.hwnd == NULL) {
            std::printf("fixed rows %u, scrollable rows %u, rows added %ld, notices %d\n",
                        grid->GetRowCount(FixedContext), grid->GetRowCount(ScrollableContext), answers.load(),
                        frame.m_addedRows);
            deleter = std::thread([&] {
                delete grid;
                deleted = true;
                ::PostThreadMessage(mainThread, WM_NULL, 0, 0);
            });
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    for (std::thread& worker : workers)
        worker.join();
    deleter.join();
    std::printf("grid destroyed from a worker; its window is %s\n", frame.GetWindow(GW_CHILD) ? "left" : "gone");
    frame.DestroyWindow();
    return frame.m_addedRows == kWorkers * kRowsPerWorker ? 0 : 1;
}

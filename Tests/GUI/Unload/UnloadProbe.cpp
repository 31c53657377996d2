// A library that uses grids the way a plug-in of a host would: loaded, used and freed again, so that
// the grid library is unloaded with it.
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Log.h>
#include <Ostrel/Common/Timer.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>

#include <thread>

using namespace Ostrel::GUI;

// Makes grids with windows under the parent, fills them, calls them from a worker thread while this
// thread serves the calls, and destroys them; answers the number of rows the worker counted.
extern "C" __declspec(dllexport) int UseGrids(HWND parent)
{
    CWnd* host = CWnd::FromHandle(parent);
    Ostrel::Common::CDynamicObject object(false);
    int counted = 0;
    {
        CGrid first;
        CGrid second;
        first.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), host, 1);
        second.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 200), host, 2);
        first.SetHeader(new CHeader(true));
        first.Add(&object, ScrollableRootHandle, LastPositionHandle);
        second.Add(&object, FixedRootHandle, LastPositionHandle);
        first.SetFont(CPreferences::GetFont());
        bool done = false;
        std::thread worker([&] {
            counted = static_cast<int>(first.GetRowCount(ScrollableContext) + second.GetRowCount(FixedContext));
            second.UpdateRow(0, FixedContext, 1);
            done = true;
            ::PostMessage(parent, WM_NULL, 0, 0);
        });
        MSG msg;
        while (!done && ::GetMessage(&msg, NULL, 0, 0) > 0)
            ::DispatchMessage(&msg);
        worker.join();
    }
    CGrid windowless;
    return counted;
}

// Registers the host's logger and logs lines to it, numbered from 1.
extern "C" __declspec(dllexport) void LogLines(Ostrel::Common::CLog::ILogger* logger, int lines)
{
    Ostrel::Common::CLog::AddLogger(logger);
    for (int line = 1; line <= lines; ++line)
        Ostrel::Common::CLog::Info(_T("line %d"), line);
}

// Starts the timer service with one timer of the host's, due at once.
extern "C" __declspec(dllexport) void StartTimer(Ostrel::Common::CTimer::ICallBack* callback)
{
    Ostrel::Common::CTimer::Initialize();
    Ostrel::Common::CTimer::StartTimer(callback, 1, 0);
}

extern "C" __declspec(dllexport) void StopTimers()
{
    Ostrel::Common::CTimer::UnInitialize();
}

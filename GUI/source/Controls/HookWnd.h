#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// Lets an object of the library see, and pass on, every message of a window that other code created
// and may have subclassed for its own purposes (a host's control kept in a cell, the calendar popup).
// Several hooks may sit on one window; they form a chain in front of the procedure the window had
// before the first of them. The window's procedure is replaced once, by SharedWindowProc, shared by
// every hooked window; the most recent hook sees each message first.
//
// Restoring: when the last hook leaves, the previous procedure is put back only while
// SharedWindowProc is still the window's procedure. A subclass installed after ours keeps calling
// SharedWindowProc, so cutting it out would break it; the window then keeps a chain without hooks,
// which passes every message straight on, until it is destroyed. At WM_NCDESTROY the chain goes in
// any case and every hook of the window becomes not hooked.
//
// Threads: hooks are made, called and removed on the thread of the hooked window, which the library
// keeps to the grids' thread; the process-wide table of hooked windows takes no lock.
//
// Exported for the library's tests only; it is not part of the library's interface.
class OSTREL_API CHookWnd
{
public:
    CHookWnd();
    // Unhooks when still hooked.
    virtual ~CHookWnd();

    // Answers false; nothing in the library calls it.
    virtual bool OnHookedNotify(HWND hWnd, NMHDR* header, LRESULT* result);
    // Every message of the hooked window but WM_NCDESTROY. The default passes it on to the next hook,
    // else to the window's previous procedure, and answers its result; an override that does not call
    // the default stops the message there.
    virtual LRESULT HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // Records wnd and hooks its window; false for a null wnd or when Hook fails.
    bool HookWindow(CWnd* wnd);
    // Makes this hook the head of the window's chain; false when hWnd is not a window. Hooking an
    // object that is hooked already is a misuse.
    bool Hook(HWND hWnd);
    // Takes this hook out of its window's chain; false when the window is gone or the hook is not in it.
    bool Unhook();
    bool IsHooked() const;

    // The hooked window and the framework window given to HookWindow; null while not hooked.
    HWND GetHookedHwnd() const;
    CWnd* GetHookedWnd() const;

    // The window procedure of every hooked window.
    static LRESULT CALLBACK SharedWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    CHookWnd(const CHookWnd&) = delete;
    CHookWnd& operator=(const CHookWnd&) = delete;

    struct Link;
    friend class CHookChains;
    Link* m_pLink;
};

}  // namespace Ostrel::GUI

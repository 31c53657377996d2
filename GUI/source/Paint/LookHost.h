#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// What the grid's look (CGridLook) asks of the grid: the window its picture is prepared for, the
// header strip the picture lies below, the posted rebuild of the picture, and the repaints that
// follow a change of the look. The grid's implementation answers (CGridPaintHost); the component's
// tests answer with a recording fake. Every member is called on the grid's thread only.
class ILookHost
{
public:
    // The grid's window while it exists, else null: without one no picture is prepared.
    virtual CWnd* GetWindow() = 0;
    // The header strip's height: 0 without a header or while it is hidden.
    virtual int GetHeaderStripHeight() = 0;
    // Posts the preparing of the picture to the window, which answers it with
    // CGridLook::PrepareBackground once the caller's work is done.
    virtual void PostBackgroundRebuild() = 0;
    // Invalidates the whole window without erasing.
    virtual void RepaintAll() = 0;
    // The prepared picture was made anew or dropped: the surfaces the paint pass paints on follow it,
    // and the whole window is painted again.
    virtual void OnBackgroundPrepared() = 0;

protected:
    ~ILookHost() = default;
};

}  // namespace Ostrel::GUI

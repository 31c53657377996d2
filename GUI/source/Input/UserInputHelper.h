#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// Cracks the window messages of the mouse, the keyboard, sizing and scrolling into one virtual
// handler each. Every handler of this class does nothing and answers false; a derived class overrides
// those it needs. The last parameter of each handler points to the message's result, passed through
// unchanged. Mouse coordinates are signed: a captured mouse left of or above the window gives
// negative values.
class CUserInputHelper
{
public:
    virtual ~CUserInputHelper();

    // Calls the handler of the message and answers its result; false for any other message.
    virtual bool ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    virtual bool OnMouseMove(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnLButtonDown(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnLButtonUp(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnLButtonDblClk(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnRButtonDown(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnRButtonUp(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnRButtonDblClk(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnMButtonDown(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnMButtonUp(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnMButtonDblClk(UINT flags, CPoint point, LRESULT* result);
    virtual bool OnCaptureChanged(CWnd* window, LRESULT* result);
    virtual bool OnSetCursor(CWnd* window, UINT hitTest, UINT mouseMessage, LRESULT* result);
    virtual bool OnMouseLeave(LRESULT* result);
    virtual bool OnMouseHover(LRESULT* result);
    virtual bool OnKeyDown(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnKeyUp(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnChar(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnDeadChar(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnSysKeyDown(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnSysKeyUp(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnSysChar(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnSysDeadChar(UINT key, UINT repeatCount, UINT flags, LRESULT* result);
    virtual bool OnSize(UINT type, int cx, int cy, LRESULT* result);
    virtual bool OnHScroll(UINT code, UINT position, CWnd* scrollBar, LRESULT* result);
    virtual bool OnVScroll(UINT code, UINT position, CWnd* scrollBar, LRESULT* result);
};

// The client point of a mouse message, with signed coordinates.
inline CPoint MousePoint(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

}  // namespace Ostrel::GUI

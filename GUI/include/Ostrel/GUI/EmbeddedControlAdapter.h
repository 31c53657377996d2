#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridCell;
class CPaintContext;

// How an embedded control is placed in its cell: the cell edges it follows (the anchor bits) and the
// offsets added to them, and whether the grid invalidates the control with the cell.
class OSTREL_API CEmbeddedControlParams
{
public:
    enum Anchor
    {
        AnchorLeft = 1,
        AnchorTop = 2,
        AnchorRight = 4,
        AnchorBottom = 8
    };

    // All four edges, no offsets, invalidated with the cell.
    CEmbeddedControlParams();
    CEmbeddedControlParams(unsigned int anchor, int left, int top, int right, int bottom, bool invalidate);
    CEmbeddedControlParams(const CEmbeddedControlParams& other);
    CEmbeddedControlParams& operator=(const CEmbeddedControlParams& other);

    unsigned int GetAnchor() const { return m_anchor; }
    int GetLeftOffset() const { return m_left; }
    int GetTopOffset() const { return m_top; }
    int GetRightOffset() const { return m_right; }
    int GetBottomOffset() const { return m_bottom; }
    bool GetInvalidateControl() const { return m_invalidate; }
    void SetAnchor(unsigned int anchor) { m_anchor = anchor; }
    void SetLeftOffset(int offset) { m_left = offset; }
    void SetTopOffset(int offset) { m_top = offset; }
    void SetRightOffset(int offset) { m_right = offset; }
    void SetBottomOffset(int offset) { m_bottom = offset; }
    void SetInvalidateControl(bool invalidate) { m_invalidate = invalidate; }

private:
    unsigned int m_anchor;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    bool m_invalidate;
};

// Ties one real control window to one cell of a grid: places the window over the cell when the grid
// paints the cell, moves it out of sight when the cell is not shown, lets its sinks see every message
// of the control before the control handles it, and, after the control has painted itself, draws the
// grid's tints and frames over it from copies of the cell's last paint records, so that the control
// looks like part of its row. The adapter never owns or destroys the control window.
//
// The control's window is hooked in front of its own procedure (and whatever subclassed it before),
// not subclassed: the host may keep its own framework object on the window. When the window is
// destroyed first, the adapter loses its message path and every operation does nothing.
// Used on the thread of the control window only.
class OSTREL_API CEmbeddedControlAdapter
{
public:
    // An observer of the control's messages.
    class OSTREL_API ISink
    {
    public:
        virtual ~ISink();
        virtual void OnEmbeddedControlMessage(CEmbeddedControlAdapter* adapter, UINT msg, WPARAM wParam,
                                              LPARAM lParam);
    };

    CEmbeddedControlAdapter(CWnd* control, const CEmbeddedControlParams& params);
    virtual ~CEmbeddedControlAdapter();

    // Places the control by its anchors within the cell rectangle; an unchanged place moves nothing.
    virtual void MoveControl(const CRect& cell);
    virtual CWnd* GetControl() const;
    // Keeps copies of the cell (its text format resolved), of its line, of the paint context and of
    // the flags, from which the overlays are drawn; draws nothing. Answers true, false (nothing kept)
    // without a control window. Once the painting grid's window is gone (the grid's window destroyed,
    // or the grid deleted), the copies are let go of and nothing of that grid is read again.
    virtual bool PaintControl(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    // Moves the control out of sight, keeping its current size.
    virtual void MoveAway();
    virtual void HideControl();
    virtual void ShowControl();
    // A null sink is ignored; a sink is kept once. Sinks see each message in the set's order and
    // cannot consume it; one removed during a message (and perhaps destroyed) is not called after its
    // removal, one added during a message hears from the next message on.
    virtual void AddSink(ISink* sink);
    virtual void RemoveSink(ISink* sink);
    virtual const CEmbeddedControlParams& GetParams() const;
    // Always true: the grid deletes the adapter when it detaches the control.
    virtual bool AutoDelete() const;

    class CImpl;

private:
    CEmbeddedControlAdapter(const CEmbeddedControlAdapter&) = delete;
    CEmbeddedControlAdapter& operator=(const CEmbeddedControlAdapter&) = delete;

    CImpl* m_pImpl;
};

}  // namespace Ostrel::GUI

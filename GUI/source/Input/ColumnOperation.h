#pragma once

// The mouse's operations on the header strip of a grid: resizing a column at its divider, pressing a
// column's box (a release where it was pressed sorts by it) and moving a column to another place,
// with its image following the cursor over the screen.
//
// It owns the operation in progress (the mode, the column, the press point), the column's drag image,
// the drop slot and the timing of the strip's repaints while a column moves, and the resize cursor.
// The grid's mouse (CMouseInput) drives it; the paint pass reads the column operated on and where a
// moved column would drop (GetOperationColumn, IsMovingColumn, GetColumnDragPoint).
//
//   MouseIdle --press on a divider--> MouseColumnResize --move with the button down--> new width
//   MouseIdle --press on a box--> MouseHeaderPress --move beyond 4 px--> MouseColumnMove (a column
//     that may move) or MouseIdle (one that may not)
//   any mode --release, right button up, Escape, window gone--> EndColumnOperation --> MouseIdle
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/FieldId.h>

#include <afxcmn.h>

#include <memory>

namespace Ostrel::GUI {

class CColumn;
class CGridLayout;
class CHeader;
class CHeaderBinding;
class CSortControl;
class IMouseHost;

class OSTREL_API CColumnOperation final
{
public:
    enum MouseMode
    {
        MouseIdle = 0,
        MouseColumnResize = 1,
        MouseColumnMove = 2,
        MouseHeaderPress = 3
    };

    // Makes the resize cursor.
    CColumnOperation(IMouseHost& host, IGridView& view, CGridLayout& layout, CHeaderBinding& header,
                     CSortControl& sorting);
    ~CColumnOperation();

    // --- what the paint pass reads ---
    MouseMode GetMode() const { return m_mode; }
    // The field id of the column resized, pressed or moved; FidNone for none.
    long GetOperationColumn() const { return m_column; }
    bool IsMovingColumn() const { return m_mode == MouseColumnMove; }
    // A moved column's image follows the cursor over the screen: each paint of the window draws it
    // again on top.
    bool IsShowingColumnImage() const { return m_mode == MouseColumnMove && m_dragImage != nullptr; }
    // Where the mouse last moved while a column is moved: the column would drop beside the column
    // under it, on the side of the half it is in.
    CPoint GetColumnDragPoint() const { return m_dragPoint; }

    // --- the mouse ---
    // The point lies in the header strip, while a header is shown.
    bool IsHeaderStrip(CPoint point);
    // The column whose divider (right edge) lies under the point; NULL for none or without a header.
    CColumn* ColumnDividerHitTest(int x, int y);
    // A left press in the header strip: on a divider a resize begins, on a column's box a press; false
    // when the press is none of the strip's.
    bool OnPress(CPoint point);
    // A move with the header shown: a press turns into a move, a resize follows the cursor, a moved
    // column's image and drop slot follow it, the resize cursor shows over a divider. True when a
    // resize took the move.
    bool OnMove(CPoint point, bool leftDown);
    // The left button's release with the header shown: a press sorts by its column (Shift resets the
    // sort, Ctrl adds a level), a moved column lands beside the column under the cursor. The
    // operation stays until EndColumnOperation.
    void OnRelease(CPoint point, bool shift, bool ctrl);
    // A double click on a divider with the header shown: the column gets its optimal width.
    void OnDoubleClick(CPoint point);
    // Ends any operation: idle, no column, no press point, no drag image; the strip is repainted.
    void EndColumnOperation();

private:
    CColumnOperation(const CColumnOperation&) = delete;
    CColumnOperation& operator=(const CColumnOperation&) = delete;

    // The column box drawn by the custom draw, hot, into a masked image list; any previous image
    // ends first.
    void CreateColumnDragImage(const CColumn* column);
    void ReleaseDragImage();
    void RepaintHeaderStrip();
    // The header while it is shown, else NULL.
    CHeader* ShownHeader();
    // The column operated on, visible in that header while the grid still shows it; NULL once the
    // host's code took either away.
    const CColumn* FindOperated(CHeader* header);

    IMouseHost& m_host;
    IGridView& m_view;
    CGridLayout& m_layout;
    CHeaderBinding& m_header;
    CSortControl& m_sorting;
    MouseMode m_mode = MouseIdle;
    long m_column = Common::FidNone;
    CPoint m_pressPoint{0, 0};   // (0, 0) counts as none
    std::unique_ptr<CImageList> m_dragImage;
    // The drop slot of the last move while a column is moved, and the tick of the last timed repaint
    // of the strip; both kept after the operation ends.
    int m_lastDropSlot = -1;
    DWORD m_lastTimedRepaint = 0;
    CPoint m_dragPoint{0, 0};
    HCURSOR m_resizeCursor;   // owned
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxcmn.h>

#include <memory>


namespace Ostrel::GUI {

// The mouse's work on the grid: a rectangle of rows being selected and an operation on a header
// column (resize, press, move).
struct CGridMouseState
{
    enum MouseMode
    {
        MouseIdle = 0,
        MouseColumnResize = 1,
        MouseColumnMove = 2,
        MouseHeaderPress = 3
    };

    bool trackSelectionActive = false;
    CPoint anchorPoint{-1, 1};   // (-1, -1) after each end of a track selection
    ContextType trackContext = NoContext;
    CPoint currentPoint{-1, -1};
    bool autoScrollRunning = false;
    MouseMode mouseMode = MouseIdle;
    long operationColumn = Common::FidNone;   // the column resized, pressed or moved
    std::unique_ptr<CImageList> columnDragImage;
    int lastDropSlot = -1;
    CPoint dragPoint{0, 0};   // where the mouse last moved while a column is moved: the drop marker
    DWORD lastTimedHeaderRepaint = 0;
    CPoint pressPoint{0, 0};
    HCURSOR resizeCursor = NULL;   // owned: shown over column dividers
};

}  // namespace Ostrel::GUI

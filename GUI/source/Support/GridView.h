#pragma once

#include <Ostrel/GUI/Grid.h>

namespace Ostrel::GUI {

class CHeader;
class CRowModel;
class CRowSelection;
class ICustomDraw;
class IGridGeometry;

// What the grid's components read of the grid as a whole, each taking it at construction beside its
// own host: the grid itself (the subject of the notices, the paint records and the plug-ins' calls),
// whether its window exists, the header and custom draw plugged in now, where the rows lie, the rows
// and their selection, and the grid font. Only reads: what a component tells the grid or asks it to do goes through the
// host it declares. The grid's implementation answers once for all its components; a component's
// tests answer with a fake. Every member is called on the grid's thread only, but for the grid itself,
// which never changes (a filter is asked about it on the dispatcher's thread too).
class IGridView
{
public:
    virtual CGrid& GetGrid() = 0;
    // Without a window the components draw, invalidate and schedule nothing.
    virtual bool HasWindow() = 0;
    // The grid's header, null without one.
    virtual CHeader* GetHeader() = 0;
    // The header strip's height: 0 without a header or while it is hidden.
    virtual int GetHeaderStripHeight() = 0;
    // The plugged-in custom draw, else the preferences' default.
    virtual ICustomDraw& GetCustomDraw() = 0;
    virtual IGridGeometry& Geometry() = 0;
    virtual CRowModel& Rows() = 0;
    // The selection and the focus of the rows.
    virtual CRowSelection& Selection() = 0;
    // The font the grid paints its cells in.
    virtual CFont* GetGridFont() = 0;

    // The grid's window while it exists, else null; its handle likewise.
    CWnd* GetWindow() { return HasWindow() ? &GetGrid() : nullptr; }
    HWND GetWindowHandle() { return HasWindow() ? GetGrid().GetSafeHwnd() : NULL; }

protected:
    ~IGridView() = default;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>

class CFont;

namespace Ostrel::GUI {

class CAppearance;
class ICellPaintFormat;
class IColumnPaintFormat;
class ICopyPaste;
class ICustomDraw;
class IDragDrop;
class IEditInPlace;
class IHeaderPaintFormat;
class IKeyManager;
class ILinePaintFormat;
class ITooltipCtrl;

// The library-wide defaults of every grid: the default font, one shared instance of each default
// strategy object, the appearance every new grid copies, and the threading mode. A grid uses a default
// wherever it has no object of its own, so changing a shared object changes every such grid.
//
// Only static members; the data live in one holder built on the first call of any member and
// destroyed when the library unloads. No lock: the host changes the preferences while no grid uses
// them, typically at start-up. The shared objects answer AutoDelete false: no grid ever deletes them.
class OSTREL_API CPreferences
{
public:
    enum ThreadingMode
    {
        DirectAccess = 0,      // rows read their data objects on the grid's thread whenever needed
        MemorizedValues = 1    // rows keep values and texts taken on the thread that reported them
    };

    // Read at each use, on any thread.
    static ThreadingMode GetThreadingMode();
    static void SetThreadingMode(ThreadingMode mode);

    // The font of grids without one of their own: a copy of the system's default GUI font, or null.
    static CFont* GetFont();
    // Replaces the font; the previous one is neither deleted nor handed back. The font held when the
    // library unloads is deleted then: a font passed in belongs to the preferences.
    static void SetFont(CFont* font);

    // The colour scheme every new grid copies; a change reaches only grids constructed afterwards.
    static CAppearance& GetDefaultAppearance();
    static void SetDefaultAppearance(CAppearance& appearance);

    // The shared default objects.
    static ICustomDraw& GetDefaultCustomDraw();
    static ILinePaintFormat& GetDefaultLinePaintFormat();
    static ICellPaintFormat& GetDefaultCellPaintFormat();
    static IHeaderPaintFormat& GetDefaultHeaderPaintFormat();
    static IColumnPaintFormat& GetDefaultColumnPaintFormat();
    static IDragDrop& GetDefaultDragDrop();
    static ICopyPaste& GetDefaultCopyPaste();
    static IEditInPlace& GetDefaultEditInPlace();
    static IKeyManager& GetDefaultKeyManager();

    // A new tooltip window that its grid deletes (AutoDelete true), on every call; null when none can
    // be made. Every grid makes its in-place tooltip window this way when its window is initialised.
    static ITooltipCtrl* CreateDefaultTooltipCtrl();
    static ITooltipCtrl* CreateDefaultInPlaceTooltipCtrl();

    CPreferences& operator=(const CPreferences&) { return *this; }

private:
    CPreferences() {}
};

}  // namespace Ostrel::GUI

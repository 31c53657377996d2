#pragma once

// What a moment of painting reads once from outside the grid's paint state (private to the library):
// the window's horizontal scroll position, and the value editor the editor factory gives each format.
//
// The walk over the columns asks the header's geometry (HitTest, GetVirtualRect) twice for every cell,
// and each answer shifts the scrollable columns by the window's horizontal scroll position; the edit
// protocol's painting asks the factory, which tries its editors in turn, for the editor of every
// cell's format. Nothing scrolls the window, adds editors or changes formats while a paint pass or a
// line painted on its own runs on the grid's thread, so while a moment lasts both are read once and
// answered from memory after that. The header's and the edit protocol's methods stay virtual calls
// that a host may override: only what they read is remembered.
//
// Moments nest on a thread as their owners' scopes do (a moment ends before the one it began in); a
// moment of another grid inside one leaves the outer grid's position alone.
#include <afxwin.h>

namespace Ostrel::Common {
class CFormat;
}

namespace Ostrel::GUI {

class CGrid;
class IControlReflector;

class CPaintMoment
{
public:
    explicit CPaintMoment(const CGrid& grid);
    ~CPaintMoment();
    CPaintMoment(const CPaintMoment&) = delete;
    CPaintMoment& operator=(const CPaintMoment&) = delete;

    // The horizontal scroll position of the grid's window: from the moment of that grid that runs on
    // this thread, else from the window. False when the grid has no window or the window has no
    // horizontal scroll information.
    static bool ReadHorizontalScroll(const CGrid& grid, int& position);
    // The factory's value editor of the format (CEditInPlaceFactory::GetReflector): from the innermost
    // moment of this thread, else from the factory.
    static IControlReflector* FindReflector(const Common::CFormat* format);

private:
    static bool ReadWindow(const CGrid& grid, int& position);

    // The formats met in the moment, their editors; beyond the capacity the oldest give way.
    static const int kReflectorCapacity = 16;
    struct FoundReflector
    {
        const Common::CFormat* format;
        IControlReflector* reflector;
    };

    const CGrid& m_grid;
    CPaintMoment* m_outer;
    bool m_scrollRead;
    bool m_scrollKnown;
    int m_scrollPosition;
    int m_reflectorCount;
    int m_nextReflector;
    FoundReflector m_reflectors[kReflectorCapacity];
};

}  // namespace Ostrel::GUI

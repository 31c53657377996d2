#include "PaintMoment.h"

#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/Grid.h>

#include <atomic>

namespace Ostrel::GUI {

namespace {

// The innermost moment of this thread; each links to the one it began in.
thread_local CPaintMoment* g_innermostPaintMoment = nullptr;

// Moments open on any thread. A thread-local variable costs a call to find under this compiler, and
// the header's geometry asks for the scroll position on every hit test: while no moment is open
// anywhere, which is nearly always outside painting, the question goes straight to the window.
std::atomic<int> g_openPaintMoments{0};

}  // namespace

CPaintMoment::CPaintMoment(const CGrid& grid)
    : m_grid(grid),
      m_outer(g_innermostPaintMoment),
      m_scrollRead(false),
      m_scrollKnown(false),
      m_scrollPosition(0),
      m_reflectorCount(0),
      m_nextReflector(0),
      m_reflectors()
{
    g_innermostPaintMoment = this;
    g_openPaintMoments.fetch_add(1, std::memory_order_relaxed);
}

CPaintMoment::~CPaintMoment()
{
    ASSERT(g_innermostPaintMoment == this);
    g_innermostPaintMoment = m_outer;
    g_openPaintMoments.fetch_sub(1, std::memory_order_relaxed);
}

bool CPaintMoment::ReadHorizontalScroll(const CGrid& grid, int& position)
{
    if (g_openPaintMoments.load(std::memory_order_relaxed) == 0)
        return ReadWindow(grid, position);
    for (CPaintMoment* moment = g_innermostPaintMoment; moment != nullptr; moment = moment->m_outer) {
        if (&moment->m_grid != &grid)
            continue;
        if (!moment->m_scrollRead) {
            moment->m_scrollKnown = ReadWindow(grid, moment->m_scrollPosition);
            moment->m_scrollRead = true;
        }
        position = moment->m_scrollPosition;
        return moment->m_scrollKnown;
    }
    return ReadWindow(grid, position);
}

IControlReflector* CPaintMoment::FindReflector(const Common::CFormat* format)
{
    if (g_openPaintMoments.load(std::memory_order_relaxed) == 0)
        return CEditInPlaceFactory::GetReflector(format);
    CPaintMoment* moment = g_innermostPaintMoment;
    if (moment == nullptr)
        return CEditInPlaceFactory::GetReflector(format);
    for (int i = 0; i < moment->m_reflectorCount; ++i) {
        if (moment->m_reflectors[i].format == format)
            return moment->m_reflectors[i].reflector;
    }
    IControlReflector* reflector = CEditInPlaceFactory::GetReflector(format);
    moment->m_reflectors[moment->m_nextReflector] = {format, reflector};
    moment->m_nextReflector = (moment->m_nextReflector + 1) % kReflectorCapacity;
    if (moment->m_reflectorCount < kReflectorCapacity)
        ++moment->m_reflectorCount;
    return reflector;
}

// The system call answers false for a stale handle by itself, so no separate window check is paid.
bool CPaintMoment::ReadWindow(const CGrid& grid, int& position)
{
    const HWND window = grid.GetSafeHwnd();
    if (!window)
        return false;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    if (!::GetScrollInfo(window, SB_HORZ, &info))
        return false;
    position = info.nPos;
    return true;
}

}  // namespace Ostrel::GUI

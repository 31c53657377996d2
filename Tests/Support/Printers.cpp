/*
 * Writes the forms the header names; CRect reuses the RECT form through its base, so (1, 2, 3, 4)
 * prints the same for both types.
 */
#include "Printers.h"

void PrintTo(const RECT& rc, std::ostream* os)
{
    *os << '(' << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ')';
}

void PrintTo(const CRect& rc, std::ostream* os)
{
    PrintTo(static_cast<const RECT&>(rc), os);
}

void PrintTo(const CPoint& pt, std::ostream* os)
{
    *os << '(' << pt.x << ", " << pt.y << ')';
}

void PrintTo(const CSize& size, std::ostream* os)
{
    *os << '(' << size.cx << " x " << size.cy << ')';
}

// CPoint, CSize, CRect value arithmetic.
#include <afx.h>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a RECT, and so a CRect, as "(left,top)-(right,bottom)" when an EXPECT_EQ fails.
// Without it gtest falls back to a raw byte dump. It sits at global scope so argument-dependent
// lookup finds it for the global RECT type.
inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

TEST(Geometry, PointAndSizeArithmetic)
{
    CPoint p(3, 4);
    CSize s(10, 20);
    EXPECT_EQ(CPoint(13, 24), p + s);
    // Point minus size stays a point: (3 - 10, 4 - 20) = (-7, -16). The next line gets the same
    // numbers from point minus point, which gives a CSize instead.
    EXPECT_EQ(CPoint(-7, -16), p - s);
    EXPECT_EQ(CSize(-7, -16), p - CPoint(10, 20)) << "point minus point is a size";
    EXPECT_EQ(CPoint(-3, -4), -p);
    EXPECT_EQ(CSize(13, 24), s + CSize(3, 4));
    EXPECT_EQ(CPoint(13, 24), s + p);
    // p becomes (3 + 10, 4 + 20) = (13, 24), and Offset(1, 1) then moves it to (14, 25).
    p += s;
    p.Offset(1, 1);
    EXPECT_EQ(CPoint(14, 25), p);
    p -= CPoint(14, 25);
    EXPECT_EQ(CPoint(0, 0), p);
    // The packed coordinates of mouse messages are signed 16-bit values.
    EXPECT_EQ(CPoint(-2, 7), CPoint(MAKELPARAM(-2, 7)));
    // Equality compares both members, so swapping cx and cy gives a different size.
    EXPECT_TRUE(CSize(1, 2) != CSize(2, 1));
}

TEST(Geometry, RectMeasuresAndCorners)
{
    // Worked numbers: width 110 - 10 = 100, height 70 - 20 = 50, centre ((10 + 110) / 2, (20 + 70)
    // / 2) = (60, 45).
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CSize(100, 50), r.Size());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(110, 70), r.BottomRight());
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(CRect(0, 0, 110, 70), r) << "TopLeft is a reference into the rectangle";
    // Converting to LPRECT yields the address of the rectangle itself. A Win32 call given r
    // therefore writes straight into it.
    LPRECT pr = r;
    EXPECT_EQ(static_cast<RECT*>(&r), pr);
    // The point-and-size constructor adds the size to the corner: right = 1 + 3 = 4, bottom = 2 +
    // 4 = 6.
    EXPECT_EQ(CRect(1, 2, 4, 6), CRect(CPoint(1, 2), CSize(3, 4)));
}

TEST(Geometry, RectEmptinessAndPointTests)
{
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // Empty means a width or height of zero or less. Null means all four coordinates are zero. (5,
    // 5, 2, 10) has width -3, so it is empty but not null.
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 2, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 2, 10).IsRectNull());
    CRect r(0, 0, 10, 10);
    // PtInRect is half-open: the left and top edges are inside, so a 10 x 10 rectangle holds x and
    // y from 0 to 9.
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5))) << "right and bottom edges are outside";
    EXPECT_FALSE(r.PtInRect(CPoint(5, 10)));
}

TEST(Geometry, RectChanges)
{
    struct Case { CRect result; CRect expected; const char* what; };
    CRect base(10, 10, 20, 30);
    // Each change starts from a fresh copy of base, so the cases never affect one another. The
    // parameter is a plain function pointer, so the lambdas must capture nothing.
    auto with = [&base](void (*change)(CRect&)) { CRect r = base; change(r); return r; };
    // Worked examples: InflateRect(1, 2, 3, 4) gives left 10 - 1 = 9, top 10 - 2 = 8, right 20 + 3
    // = 23, bottom 30 + 4 = 34. MoveToXY keeps the 10 x 20 size. MulDiv(3, 2) scales each
    // coordinate, for example 30 * 3 / 2 = 45.
    const Case cases[] = {
        { with([](CRect& r) { r.InflateRect(1, 2); }), CRect(9, 8, 21, 32), "InflateRect(x, y)" },
        { with([](CRect& r) { r.InflateRect(1, 2, 3, 4); }), CRect(9, 8, 23, 34), "InflateRect(l, t, r, b)" },
        { with([](CRect& r) { r.DeflateRect(1, 2); }), CRect(11, 12, 19, 28), "DeflateRect(x, y)" },
        { with([](CRect& r) { r.DeflateRect(CSize(2, 3)); }), CRect(12, 13, 18, 27), "DeflateRect(size)" },
        { with([](CRect& r) { r.DeflateRect(1, 2, 3, 4); }), CRect(11, 12, 17, 26), "DeflateRect(l, t, r, b)" },
        { with([](CRect& r) { r.OffsetRect(-10, 5); }), CRect(0, 15, 10, 35), "OffsetRect" },
        { with([](CRect& r) { r.MoveToXY(0, 0); }), CRect(0, 0, 10, 20), "MoveToXY" },
        { with([](CRect& r) { r += CPoint(1, 1); }), CRect(11, 11, 21, 31), "+= point" },
        { with([](CRect& r) { r -= CSize(1, 1); }), CRect(9, 9, 19, 29), "-= size" },
        { with([](CRect& r) { r.SetRect(20, 30, 10, 10); r.NormalizeRect(); }), CRect(10, 10, 20, 30), "NormalizeRect" },
        { with([](CRect& r) { r.SetRectEmpty(); }), CRect(0, 0, 0, 0), "SetRectEmpty" },
        { base + CPoint(5, 0), CRect(15, 10, 25, 30), "+ point" },
        { base - CSize(0, 5), CRect(10, 5, 20, 25), "- size" },
        { base.MulDiv(3, 2), CRect(15, 15, 30, 45), "MulDiv" },
    };
    // Every result is computed while the array is built. The loop only compares, naming the
    // failing change through `what`.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.what;
}

TEST(Geometry, RectIntersectionAndUnion)
{
    CRect a(0, 0, 10, 10);
    CRect b(5, 5, 15, 15);
    CRect r;
    // The overlap of (0,0)-(10,10) and (5,5)-(15,15) is (5,5)-(10,10).
    EXPECT_TRUE(r.IntersectRect(a, b));
    EXPECT_EQ(CRect(5, 5, 10, 10), r);
    // The right edge is exclusive, so rectangles meeting at x = 10 share no pixel. On that failure
    // r is left all zeros, which the next line checks.
    EXPECT_FALSE(r.IntersectRect(a, CRect(10, 0, 20, 10))) << "touching edges do not intersect";
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(r.UnionRect(a, b));
    EXPECT_EQ(CRect(0, 0, 15, 15), r);
    EXPECT_TRUE(r.UnionRect(a, CRect()));
    EXPECT_EQ(a, r) << "an empty rectangle adds nothing";
    // The & and | operators give the same results as IntersectRect and UnionRect above.
    EXPECT_EQ(CRect(5, 5, 10, 10), a & b);
    EXPECT_EQ(CRect(0, 0, 15, 15), a | b);
    CRect c = a;
    c &= b;
    EXPECT_EQ(CRect(5, 5, 10, 10), c);
}

}  // namespace

// GDI object wrappers: ownership of handles, the permanent and temporary maps, and the object kinds.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

// GetObjectType answers 0 for a handle that is not a live GDI object, which shows whether a
// wrapper deleted its handle.
bool IsLiveObject(HGDIOBJ h)
{
    return ::GetObjectType(h) != 0;
}

TEST(GdiObject, OwnsWhatItCreatesAndDeletesItWhenDestroyed)
{
    HGDIOBJ hPen;
    {
        // The constructor creates the pen, and leaving the scope runs the destructor, which
        // deletes it.
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        hPen = pen.GetSafeHandle();
        ASSERT_NE(hPen, nullptr);
        EXPECT_EQ(CGdiObject::FromHandle(hPen), &pen) << "an owned handle maps to its owner";
    }
    EXPECT_FALSE(IsLiveObject(hPen));
}

TEST(GdiObject, DetachHandsOverTheHandleAndLeavesTheMap)
{
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(9, 9, 9)));
    // Detach empties the wrapper and takes the handle out of the permanent map, so FromHandle then
    // makes a temporary wrapper other than &brush.
    HGDIOBJ hBrush = brush.Detach();
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    CGdiObject* pWrapper = CGdiObject::FromHandle(hBrush);
    EXPECT_NE(pWrapper, &brush);
    EXPECT_EQ(pWrapper->m_hObject, hBrush);
    // DeleteTempMap frees that temporary wrapper, so pWrapper is not used after this; the handle
    // is deleted by hand below.
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(IsLiveObject(hBrush)) << "neither Detach nor the temporary map deletes the handle";
    ::DeleteObject(hBrush);
}

// A foreign handle gets a temporary wrapper of the class of its object type; the map's cleanup
// deletes the wrapper and leaves the handle alone.
TEST(GdiObject, FromHandleOfAForeignHandleAnswersATemporaryOfTheRightClass)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 0, 0));
    // A stock font, so it is not among the handles deleted at the end.
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    HBITMAP hBitmap = ::CreateBitmap(2, 2, 1, 1, NULL);
    HRGN hRgn = ::CreateRectRgn(0, 0, 1, 1);
    struct Case
    {
        HGDIOBJ h;
        CRuntimeClass* pClass;
    } cases[] = {{hPen, RUNTIME_CLASS(CPen)},
                 {hBrush, RUNTIME_CLASS(CBrush)},
                 {hFont, RUNTIME_CLASS(CFont)},
                 {hBitmap, RUNTIME_CLASS(CBitmap)},
                 {hRgn, RUNTIME_CLASS(CRgn)}};
    for (const Case& c : cases) {
        CGdiObject* pObject = CGdiObject::FromHandle(c.h);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pClass) << c.pClass->m_lpszClassName;
        EXPECT_EQ(pObject->GetSafeHandle(), c.h);
        // A second FromHandle of the same handle answers the same temporary.
        EXPECT_EQ(CGdiObject::FromHandle(c.h), pObject) << "one temporary per handle until cleanup";
    }
    EXPECT_EQ(CPen::FromHandle(hPen)->operator HPEN(), hPen);
    EXPECT_EQ(CGdiObject::FromHandle(NULL), nullptr);
    CGdiObject::DeleteTempMap();
    for (const Case& c : cases)
        EXPECT_TRUE(IsLiveObject(c.h)) << c.pClass->m_lpszClassName;
    ::DeleteObject(hPen);
    ::DeleteObject(hBrush);
    ::DeleteObject(hBitmap);
    ::DeleteObject(hRgn);
}

// Stock objects and system colour brushes are shared: two owners of one handle must not disturb
// each other's map entries.
TEST(GdiObject, TwoOwnersOfOneSharedHandle)
{
    CBrush first;
    // On the heap, so the second wrapper can be destroyed while the first still holds the same
    // handle.
    CBrush* pSecond = new CBrush;
    ASSERT_TRUE(first.CreateSysColorBrush(COLOR_BTNFACE));
    ASSERT_TRUE(pSecond->CreateSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(CGdiObject::FromHandle(first.m_hObject), &first);
    // Destroying the second wrapper must not remove the first one's map entry, so FromHandle still
    // answers &first.
    delete pSecond;
    EXPECT_EQ(CGdiObject::FromHandle(first.m_hObject), &first);
    EXPECT_EQ(::GetSysColorBrush(COLOR_BTNFACE), first.operator HBRUSH());
    EXPECT_TRUE(IsLiveObject(first.m_hObject)) << "a system brush survives its wrappers";
}

TEST(GdiObject, SafeHandleThroughANullPointerIsNull)
{
    // Volatile: a null the compiler cannot see, as with a pointer that a caller got from elsewhere.
    CFont* volatile pNoFont = NULL;
    CGdiObject* volatile pNoObject = NULL;
    EXPECT_EQ(pNoFont->GetSafeHandle(), nullptr);
    EXPECT_EQ(static_cast<HFONT>(*pNoFont), nullptr);
    EXPECT_EQ(static_cast<HGDIOBJ>(*pNoObject), nullptr);
}

TEST(GdiObject, PensOfBothKinds)
{
    CPen solid(PS_SOLID, 2, RGB(10, 20, 30));
    LOGPEN logPen;
    // GetLogPen answers the number of bytes written, which is the whole LOGPEN on success.
    ASSERT_EQ(solid.GetLogPen(&logPen), static_cast<int>(sizeof logPen));
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(logPen.lopnWidth.x, 2);
    EXPECT_EQ(logPen.lopnColor, RGB(10, 20, 30));

    LOGBRUSH logBrush = {BS_SOLID, RGB(40, 50, 60), 0};
    // A geometric pen takes its colour from a LOGBRUSH and is read back with GetExtLogPen, which
    // answers a size greater than 0.
    CPen dotted(PS_GEOMETRIC | PS_DOT, 1, &logBrush);
    EXTLOGPEN extPen;
    ASSERT_GT(dotted.GetExtLogPen(&extPen), 0);
    EXPECT_EQ(extPen.elpPenStyle, static_cast<DWORD>(PS_GEOMETRIC | PS_DOT));
    EXPECT_EQ(extPen.elpColor, RGB(40, 50, 60));
}

TEST(GdiObject, BrushesOfEachKind)
{
    CBrush solid(RGB(1, 2, 3));
    CBrush hatched(HS_CROSS, RGB(4, 5, 6));
    CBitmap pattern;
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, NULL));
    CBrush patterned(&pattern);
    struct Case
    {
        CBrush* pBrush;
        UINT nStyle;
        COLORREF clr;
    } cases[] = {{&solid, BS_SOLID, RGB(1, 2, 3)}, {&hatched, BS_HATCHED, RGB(4, 5, 6)}, {&patterned, BS_PATTERN, 0}};
    for (const Case& c : cases) {
        LOGBRUSH logBrush;
        ASSERT_EQ(c.pBrush->GetLogBrush(&logBrush), static_cast<int>(sizeof logBrush));
        EXPECT_EQ(logBrush.lbStyle, c.nStyle);
        // The colour is checked only for the solid and hatched brushes; for the pattern brush the
        // case's 0 is not compared.
        if (c.nStyle != BS_PATTERN) {
            EXPECT_EQ(logBrush.lbColor, c.clr);
        }
    }
}

TEST(GdiObject, FontsKeepTheirLogicalDescription)
{
    CFont font;
    // A height of -15 asks for a character height rather than a cell height, and it comes back
    // unchanged as -15.
    ASSERT_TRUE(font.CreateFont(-15, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, _T("Tahoma")));
    LOGFONT logFont;
    ASSERT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, -15);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_STREQ(logFont.lfFaceName, _T("Tahoma"));

    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&logFont));
    LOGFONT copied;
    copy.GetLogFont(&copied);
    EXPECT_EQ(copied.lfHeight, -15);
}

// Tenths of a point become a character height in pixels of the screen's resolution.
TEST(GdiObject, PointFontHeightFollowsTheScreenResolution)
{
    HDC hScreen = ::GetDC(NULL);
    int nDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreen);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, _T("Tahoma")));
    LOGFONT logFont;
    font.GetLogFont(&logFont);
    // The height is given in tenths of a point and there are 720 of them to the inch: at 96 dpi,
    // MulDiv(96, 120, 720) = 16, so lfHeight is -16.
    EXPECT_EQ(logFont.lfHeight, -::MulDiv(nDpi, 120, 720));
    EXPECT_STREQ(logFont.lfFaceName, _T("Tahoma"));
}

TEST(GdiObject, BitmapsReportTheirShape)
{
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(16, 4, 1, 1, NULL));
    BITMAP bm;
    ASSERT_EQ(mono.GetBitmap(&bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    // 16 pixels at 1 bit make 2 bytes a row, which is already word-aligned: the rows are 0xAA,0
    // and 0x55,0.
    const BYTE bits[2 * 2] = {0xAA, 0, 0x55, 0};  // two rows of 16 pixels, word-aligned
    CBitmap fromBits;
    // In order: type 0, width 16, height 2, 2 bytes a row, 1 plane, 1 bit a pixel, then the bits.
    BITMAP description = {0, 16, 2, 2, 1, 1, const_cast<BYTE*>(bits)};
    ASSERT_TRUE(fromBits.CreateBitmapIndirect(&description));
    BYTE readBack[4] = {};
    // The answer is the number of bytes copied; the rows come back in order, so each row's first
    // byte is at 0 and at 2.
    EXPECT_EQ(fromBits.GetBitmapBits(sizeof readBack, readBack), 4u);
    EXPECT_EQ(readBack[0], 0xAA);
    EXPECT_EQ(readBack[2], 0x55);
}

TEST(GdiObject, RegionsCombineCopyAndHitTest)
{
    CRgn left, right, both;
    ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
    CRect rcRight(20, 0, 30, 10);
    ASSERT_TRUE(right.CreateRectRgnIndirect(&rcRight));
    // CombineRgn needs a region already in the target, so an empty one is made first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // The two rectangles, 0 to 10 and 20 to 30, do not touch, so their union is COMPLEXREGION,
    // with a gap at 15.
    EXPECT_EQ(both.CombineRgn(&left, &right, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_TRUE(both.PtInRegion(CPoint(25, 5)));
    EXPECT_FALSE(both.PtInRegion(15, 5));
    CRect rcBox;
    EXPECT_EQ(both.GetRgnBox(&rcBox), COMPLEXREGION);
    EXPECT_EQ(rcBox, CRect(0, 0, 30, 10));

    CRgn copy;
    ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(copy.CopyRgn(&both), COMPLEXREGION);
    EXPECT_TRUE(copy.EqualRgn(&both));
    // Taking away the right rectangle leaves only the left one, so the result is SIMPLEREGION.
    EXPECT_EQ(copy.CombineRgn(&copy, &right, RGN_DIFF), SIMPLEREGION);
    EXPECT_FALSE(copy.PtInRegion(25, 5));
    EXPECT_TRUE(both.PtInRegion(25, 5)) << "the copy is independent";
}

}  // namespace

// CDC: ownership of the DC, selection answering and restoring the previous object, saved states.
#include <afxwin.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using OstrelTest::Canvas;

namespace {

TEST(DCOwnership, AttachedDCsMapToTheirOwnerAndForeignOnesToATemporary)
{
    // No CDC is attached to this DC, so FromHandle must build a temporary wrapper for it.
    HDC hForeign = ::CreateCompatibleDC(NULL);
    CDC* pTemporary = CDC::FromHandle(hForeign);
    ASSERT_NE(pTemporary, nullptr);
    EXPECT_EQ(pTemporary->GetSafeHdc(), hForeign);
    EXPECT_EQ(pTemporary->m_hAttribDC, hForeign);
    // The same temporary comes back until DeleteTempMap clears the map.
    EXPECT_EQ(CDC::FromHandle(hForeign), pTemporary);
    CDC::DeleteTempMap();
    EXPECT_NE(::GetObjectType(hForeign), 0u) << "the temporary map does not delete the DC";

    HDC hOwned;
    {
        CDC dc;
        // Attaching maps the handle to this permanent object in place of the temporary.
        ASSERT_TRUE(dc.Attach(hForeign));
        EXPECT_EQ(CDC::FromHandle(hForeign), &dc);
        // Detach gives up the handle without deleting it and clears both m_hDC and m_hAttribDC.
        EXPECT_EQ(dc.Detach(), hForeign);
        EXPECT_EQ(dc.m_hDC, nullptr);
        EXPECT_EQ(dc.m_hAttribDC, nullptr);
        ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
        hOwned = dc.m_hDC;
    }
    // The DC made by CreateCompatibleDC belonged to the wrapper, so leaving the block deleted it.
    // The detached DC survives and is deleted by hand.
    EXPECT_EQ(::GetObjectType(hOwned), 0u) << "an owned DC dies with its wrapper";
    EXPECT_NE(::GetObjectType(hForeign), 0u);
    ::DeleteDC(hForeign);

    CDC* volatile pNone = NULL;
    EXPECT_EQ(pNone->GetSafeHdc(), nullptr);
}

// Each overload answers the wrapper of the object it replaced, of the right class, and selecting that
// answer puts the DC back as it was.
TEST(DCSelection, AnswersThePreviousObjectAndSelectingItBackRestores)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    // The fresh DC's default objects, against which the answers and the restoring are checked.
    HGDIOBJ hPen0 = ::GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ hBrush0 = ::GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ hFont0 = ::GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ hBitmap0 = ::GetCurrentObject(dc, OBJ_BITMAP);

    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, _T("Tahoma")));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 4));

    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CFont* pOldFont = dc.SelectObject(&font);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    // Each answer wraps the previous handle in an object of the class that matches the overload.
    ASSERT_TRUE(pOldPen && pOldBrush && pOldFont && pOldBitmap);
    EXPECT_EQ(pOldPen->m_hObject, hPen0);
    EXPECT_EQ(pOldBrush->m_hObject, hBrush0);
    EXPECT_EQ(pOldFont->m_hObject, hFont0);
    EXPECT_EQ(pOldBitmap->m_hObject, hBitmap0);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_TRUE(pOldBitmap->IsKindOf(RUNTIME_CLASS(CBitmap)));
    // The selected objects are permanent wrappers, so the current-object lookups give back the
    // very same CPen and CFont.
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentFont(), &font);

    // Selecting the old wrappers back answers our own objects and restores every default handle.
    EXPECT_EQ(dc.SelectObject(pOldPen), &pen);
    EXPECT_EQ(dc.SelectObject(pOldBrush), &brush);
    EXPECT_EQ(dc.SelectObject(pOldFont), &font);
    EXPECT_EQ(dc.SelectObject(pOldBitmap), &bitmap);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hPen0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), hBrush0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), hFont0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), hBitmap0);

    // SelectStockObject answers a plain CGdiObject. Selecting it back through the CGdiObject
    // overload answers the NULL_PEN it replaced.
    CGdiObject* pOldStock = dc.SelectStockObject(NULL_PEN);
    EXPECT_EQ(pOldStock->m_hObject, hPen0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(NULL_PEN));
    EXPECT_TRUE(dc.SelectObject(static_cast<CGdiObject*>(pOldStock))->m_hObject == ::GetStockObject(NULL_PEN));
}

TEST(DCSelection, SelectingARegionClipsToACopyOfIt)
{
    Canvas canvas(20, 20);
    CDC* pDC = CDC::FromHandle(canvas.GetDC());
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(5, 5, 10, 10));
    // The CRgn overload answers the region type, not a previous object.
    EXPECT_EQ(pDC->SelectObject(&region), SIMPLEREGION);
    region.SetRectRgn(0, 0, 1, 1);  // the DC keeps its own copy
    CRect rcClip;
    EXPECT_EQ(pDC->GetClipBox(&rcClip), SIMPLEREGION);
    EXPECT_EQ(rcClip, CRect(5, 5, 10, 10));
    EXPECT_TRUE(pDC->PtVisible(5, 5));
    EXPECT_FALSE(pDC->PtVisible(4, 5));
    CRect rcOutside(11, 11, 15, 15);
    EXPECT_FALSE(pDC->RectVisible(&rcOutside));
    // A NULL region removes clipping, bringing the clip box back to the whole 20 x 20 canvas.
    EXPECT_EQ(pDC->SelectClipRgn(NULL), SIMPLEREGION);
    pDC->GetClipBox(&rcClip);
    EXPECT_EQ(rcClip, CRect(0, 0, 20, 20));
}

TEST(DCState, SetterAnswersThePreviousValue)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    // The default background colour is read rather than assumed.
    COLORREF clrBk = dc.GetBkColor();
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), clrBk);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetTextColor(RGB(4, 5, 6)), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT), static_cast<UINT>(TA_LEFT));
    EXPECT_EQ(dc.GetTextAlign(), static_cast<UINT>(TA_RIGHT));
    // Only a nonzero value is required of the previous stretch mode.
    int nOldStretch = dc.SetStretchBltMode(HALFTONE);
    EXPECT_NE(nOldStretch, 0);
    EXPECT_EQ(dc.GetStretchBltMode(), HALFTONE);
}

// SaveDC/RestoreDC bring back colours, selected objects and the clip region.
TEST(DCState, RestoreDCBringsBackWhatSaveDCSaw)
{
    Canvas canvas(20, 20);
    CDC* pDC = CDC::FromHandle(canvas.GetDC());
    pDC->SetTextColor(RGB(1, 1, 1));
    HGDIOBJ hPen0 = ::GetCurrentObject(*pDC, OBJ_PEN);
    int nSaved = pDC->SaveDC();
    // Zero would mean the save failed, leaving RestoreDC nothing to go back to.
    ASSERT_NE(nSaved, 0);

    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SetTextColor(RGB(2, 2, 2));
    pDC->IntersectClipRect(0, 0, 5, 5);
    // Restoring undoes the pen, the text colour and the narrowed clip in one step.
    ASSERT_TRUE(pDC->RestoreDC(nSaved));

    EXPECT_EQ(pDC->GetTextColor(), RGB(1, 1, 1));
    EXPECT_EQ(::GetCurrentObject(*pDC, OBJ_PEN), hPen0);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    EXPECT_EQ(rcClip, CRect(0, 0, 20, 20));
}

}  // namespace

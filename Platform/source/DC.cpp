// CDC: ownership of a DC, the per-thread map of DC wrappers, selection, drawing attributes, mapping
// and clipping. Drawing and text are in DCDraw.cpp.
//
// A CDC has an output DC (m_hDC) and an attribute DC (m_hAttribDC), the same handle unless a derived
// class splits them. Queries read the attribute DC; setters, selection, mapping and clipping change
// both (ApplyToBoth) and answer the attribute DC's result.
#include <afxwin_gdi.h>

#include "GdiMaps.h"

#include <cstdlib>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Runs f on the output DC and then on the attribute DC. The first call is skipped when both are
// the same handle, and the second when there is no attribute DC. The result kept is the last
// call's, so callers get the attribute DC's answer whenever it exists, and a value-initialized one
// when both handles are NULL. For example, with one shared handle, f runs once.
template <class F>
auto ApplyToBoth(HDC hDC, HDC hAttribDC, F f) -> decltype(f(hDC))
{
    decltype(f(hDC)) result{};
    if (hDC != NULL && hDC != hAttribDC)
        result = f(hDC);
    if (hAttribDC != NULL)
        result = f(hAttribDC);
    return result;
}

}  // namespace

// Builds a wrapper for a handle that has no CDC of its own, with the output DC and the attribute
// DC both set to that handle.
CDC* DcMapTraits::NewTemporary(HDC hDC)
{
    CDC* pDC = new CDC;
    pDC->m_hDC = hDC;
    pDC->m_hAttribDC = hDC;
    return pDC;
}

void DcMapTraits::DeleteTemporary(CDC* pDC)
{
    pDC->m_hDC = NULL;  // a temporary wrapper never owns its DC
    pDC->m_hAttribDC = NULL;
    // Clearing both handles first makes ~CDC find m_hDC NULL, so deleting the wrapper leaves the
    // DC alive.
    delete pDC;
}

// ---------------------------------------------------------------------------------------------------
// Ownership

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE)
{
}

// A CDC that still holds an output DC deletes it. Going through Detach removes the permanent map
// entry before the handle is destroyed.
CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

// Looks hDC up in this thread's CDC map, where Attach enters permanent wrappers; the caller does
// not own the pointer returned.
CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return CDcMap::ForThread().FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    // The if-any lookup means a thread that never wrapped a DC does not get a map created just to
    // empty it.
    if (CDcMap* pMap = CDcMap::ForThreadIfAny())
        pMap->DeleteTemp();
}

HDC CDC::GetSafeHdc() const
{
    // Read through a volatile copy: the compiler may otherwise assume that this is never NULL.
    const CDC* volatile pSelf = this;
    return pSelf == NULL ? NULL : pSelf->m_hDC;
}

BOOL CDC::Attach(HDC hDC)
{
    // An attached CDC must be detached or deleted before it is attached again.
    ASSERT(m_hDC == NULL && m_hAttribDC == NULL);
    // A failed ::CreateDC, ::CreateIC or ::CreateCompatibleDC arrives here as NULL, so the Create
    // methods answer FALSE and leave the object empty.
    if (hDC == NULL)
        return FALSE;
    m_hDC = hDC;
    // Entering the permanent map makes FromHandle on this thread answer this object for hDC.
    EnterPermanent<CDcMap>(hDC, this);
    // The attribute DC starts as the same handle; it is split from the output DC only by setting
    // it afterwards.
    SetAttribDC(m_hDC);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is handed back unowned. Both members are cleared, so this CDC will no longer
    // delete it and the caller must delete or release it.
    HDC hDC = m_hDC;
    // The map is left alone when no DC was attached, but both members are still cleared below.
    if (hDC != NULL)
        LeavePermanent<CDcMap>(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// Only the member changes; the handle is not created, deleted or checked here.
void CDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = NULL;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = NULL;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // lpInitData is taken as a DEVMODE, or NULL for the driver's defaults.
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // An information context answers queries such as GetDeviceCaps but cannot be drawn on.
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A NULL pDC yields a NULL handle through GetSafeHdc, which makes a memory DC compatible with
    // the screen.
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    // Answers FALSE when nothing is attached, without calling the system.
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    ASSERT(m_hDC != NULL);
    // Both DCs are saved so that RestoreDC can unwind them together; the answer is the attribute
    // DC's save level.
    return ApplyToBoth(m_hDC, m_hAttribDC, [](HDC h) { return ::SaveDC(h); });
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    ASSERT(m_hDC != NULL);
    // The same nSavedDC goes to both DCs, so their save stacks must be kept in step by saving and
    // restoring only through this class. A negative value counts back from the current level on
    // each DC.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::RestoreDC(h, nSavedDC); });
}

int CDC::GetDeviceCaps(int nIndex) const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// The brush origin is read and set on the output DC only; the attribute DC's origin is left as it
// is.
CPoint CDC::GetBrushOrg() const
{
    ASSERT(m_hDC != NULL);
    CPoint point;
    VERIFY(::GetBrushOrgEx(m_hDC, &point));
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    ASSERT(m_hDC != NULL);
    CPoint point;
    VERIFY(::SetBrushOrgEx(m_hDC, x, y, &point));
    return point;
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

void CDC::AssertValid() const
{
    CObject::AssertValid();
    // ::GetObjectType answers 0 for a handle that is not a GDI object, which catches a deleted or
    // stale m_hDC.
    ASSERT(m_hDC == NULL || ::GetObjectType(m_hDC) != 0);
}

// ---------------------------------------------------------------------------------------------------
// Selection

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject)
{
    ASSERT(m_hDC != NULL);
    // The previous object is wrapped through CGdiObject::FromHandle, so the caller may get a
    // wrapper it does not own.
    return CGdiObject::FromHandle(SelectObject(hObject));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    ASSERT(m_hDC != NULL);
    // Selecting into both keeps queries that read the attribute DC, such as GetTextExtent, matched
    // to what the output DC draws. The previous object answered is the attribute DC's.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SelectObject(h, hObject); });
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // The stock handle takes the same path as any other object, so the answer is the previously
    // selected object of that kind.
    return SelectGdiObject(::GetStockObject(nIndex));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The cast holds because selecting a pen replaces and answers the previous pen; the same holds
    // for the brush, font and bitmap overloads below.
    return static_cast<CPen*>(SelectGdiObject(pPen->GetSafeHandle()));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<CBrush*>(SelectGdiObject(pBrush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return static_cast<CFont*>(SelectGdiObject(pFont->GetSafeHandle()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(SelectGdiObject(pBitmap->GetSafeHandle()));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return SelectGdiObject(pObject->GetSafeHandle());
}

// Selecting a region sets the clip region to a copy of it; the answer is the region type.
int CDC::SelectObject(CRgn* pRgn)
{
    ASSERT(m_hDC != NULL);
    HGDIOBJ hRgn = pRgn->GetSafeHandle();
    // The system answers the region type in a pointer-sized value, narrowed here to int.
    return ApplyToBoth(m_hDC, m_hAttribDC,
                       [=](HDC h) { return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(h, hRgn))); });
}

CPen* CDC::GetCurrentPen() const
{
    ASSERT(m_hDC != NULL);
    // The current objects are read from the output DC, and each class's FromHandle supplies a
    // wrapper the caller does not own.
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    ASSERT(m_hDC != NULL);
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    ASSERT(m_hDC != NULL);
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    ASSERT(m_hDC != NULL);
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---------------------------------------------------------------------------------------------------
// Drawing attributes

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    // Answers the color the attribute DC's device would actually use for crColor.
    ASSERT(m_hAttribDC != NULL);
    return ::GetNearestColor(m_hAttribDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetBkColor(m_hAttribDC);
}

int CDC::GetBkMode() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetBkMode(m_hAttribDC);
}

int CDC::GetPolyFillMode() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::GetROP2() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetROP2(m_hAttribDC);
}

int CDC::GetStretchBltMode() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetStretchBltMode(m_hAttribDC);
}

COLORREF CDC::GetTextColor() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    ASSERT(m_hDC != NULL);
    // Like every setter here, the answer is the attribute DC's previous value.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetBkColor(h, crColor); });
}

int CDC::SetBkMode(int nBkMode)
{
    ASSERT(m_hDC != NULL);
    // Mode values are passed to the system unchecked.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}

int CDC::SetROP2(int nDrawMode)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetROP2(h, nDrawMode); });
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetTextColor(h, crColor); });
}

UINT CDC::GetTextAlign() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetTextAlign(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetTextAlign(h, nFlags); });
}

int CDC::GetTextCharacterExtra() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetTextCharacterExtra(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
}

// ---------------------------------------------------------------------------------------------------
// Mapping

int CDC::GetMapMode() const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetMapMode(m_hAttribDC);
}

// Switching to a fixed mode such as MM_TEXT or MM_LOENGLISH replaces the window and viewport
// extents. SetWindowExt and SetViewportExt take effect only under MM_ISOTROPIC or MM_ANISOTROPIC.
int CDC::SetMapMode(int nMapMode)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SetMapMode(h, nMapMode); });
}

CPoint CDC::GetViewportOrg() const
{
    ASSERT(m_hAttribDC != NULL);
    CPoint point;
    VERIFY(::GetViewportOrgEx(m_hAttribDC, &point));
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    ASSERT(m_hDC != NULL);
    // Each DC's previous origin lands in its own local point; the one answered comes from the
    // attribute DC when there is one.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CPoint point;
        ::SetViewportOrgEx(h, x, y, &point);
        return point;
    });
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    ASSERT(m_hDC != NULL);
    // Adds to the current origin. With a viewport origin of (10, 20), offsets of (5, -5) move it
    // to (15, 15) and answer (10, 20).
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CPoint point;
        ::OffsetViewportOrgEx(h, nWidth, nHeight, &point);
        return point;
    });
}

CSize CDC::GetViewportExt() const
{
    ASSERT(m_hAttribDC != NULL);
    CSize size;
    VERIFY(::GetViewportExtEx(m_hAttribDC, &size));
    return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    ASSERT(m_hDC != NULL);
    // Under MM_ISOTROPIC the system may adjust the extent just set, to keep units square.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CSize size;
        ::SetViewportExtEx(h, cx, cy, &size);
        return size;
    });
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    ASSERT(m_hDC != NULL);
    // Each extent becomes old times Num over Denom. An extent of (100, 200) scaled by 1/2 and 3/1
    // becomes (50, 600), and the answer is the extent before scaling.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CSize size;
        ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &size);
        return size;
    });
}

CPoint CDC::GetWindowOrg() const
{
    ASSERT(m_hAttribDC != NULL);
    CPoint point;
    VERIFY(::GetWindowOrgEx(m_hAttribDC, &point));
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    ASSERT(m_hDC != NULL);
    // The window origin is the logical point that maps to the viewport origin.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CPoint point;
        ::SetWindowOrgEx(h, x, y, &point);
        return point;
    });
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CPoint point;
        ::OffsetWindowOrgEx(h, nWidth, nHeight, &point);
        return point;
    });
}

CSize CDC::GetWindowExt() const
{
    ASSERT(m_hAttribDC != NULL);
    CSize size;
    VERIFY(::GetWindowExtEx(m_hAttribDC, &size));
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CSize size;
        ::SetWindowExtEx(h, cx, cy, &size);
        return size;
    });
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) {
        CSize size;
        ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &size);
        return size;
    });
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(m_hAttribDC != NULL);
    // Converts in place with the attribute DC's mapping; nCount points are read and rewritten.
    VERIFY(::DPtoLP(m_hAttribDC, lpPoints, nCount));
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    // A RECT's four LONGs are laid out as its top-left then its bottom-right POINT, so it converts
    // as two points. The result is not normalized, so a flipped axis can leave left greater than
    // right.
    DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A size is a distance: scaled by the extents' ratio, never moved by the origins.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    ASSERT(lpSize != NULL);
    // The extents come through the getters, so from the attribute DC.
    CSize sizeWindow = GetWindowExt();
    CSize sizeViewport = GetViewportExt();
    // For example, a window extent of 1000 and a viewport extent of 100 mean ten logical units per
    // device unit, so a cx of 5 becomes MulDiv(5, 1000, 100) = 50. Taking absolute values keeps
    // the size's sign when a negative extent flips an axis.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeWindow.cx), std::abs(sizeViewport.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeWindow.cy), std::abs(sizeViewport.cy));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(m_hAttribDC != NULL);
    VERIFY(::LPtoDP(m_hAttribDC, lpPoints, nCount));
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    ASSERT(lpSize != NULL);
    CSize sizeWindow = GetWindowExt();
    CSize sizeViewport = GetViewportExt();
    // This applies the inverse ratio: with the same extents, a logical cx of 50 becomes 5. Because
    // MulDiv rounds, a round trip can differ by one for uneven ratios.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeViewport.cx), std::abs(sizeWindow.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeViewport.cy), std::abs(sizeWindow.cy));
}

// ---------------------------------------------------------------------------------------------------
// Regions and clipping

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    ASSERT(m_hDC != NULL);
    // Fills with pBrush rather than the selected brush, on the output DC only; region coordinates
    // are logical.
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    ASSERT(m_hDC != NULL);
    // nWidth and nHeight are the frame's vertical and horizontal stroke sizes, in logical units.
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()),
                      nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    ASSERT(m_hDC != NULL);
    return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    ASSERT(m_hDC != NULL);
    // Unlike FillRgn, this paints with the brush currently selected.
    return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    ASSERT(m_hDC != NULL);
    // Answers the clip region's type from the output DC and puts its bounding box in logical
    // coordinates.
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    ASSERT(m_hDC != NULL);
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    ASSERT(m_hDC != NULL);
    return ::RectVisible(m_hDC, lpRect);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    ASSERT(m_hDC != NULL);
    HRGN hRgn = static_cast<HRGN>(pRgn->GetSafeHandle());
    // The region is copied into each DC, so the caller keeps ownership of pRgn; a NULL region
    // removes clipping.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::SelectClipRgn(h, hRgn); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    ASSERT(m_hDC != NULL);
    HRGN hRgn = static_cast<HRGN>(pRgn->GetSafeHandle());
    // nMode combines pRgn with the current clip region as RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or
    // RGN_COPY; with RGN_COPY a NULL region resets clipping.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::ExtSelectClipRgn(h, hRgn, nMode); });
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != NULL);
    // Coordinates are logical, and the answer is the resulting region's type from the attribute
    // DC.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != NULL);
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    ASSERT(m_hDC != NULL);
    // The shift is in logical units and applies to each DC's own clip region.
    return ApplyToBoth(m_hDC, m_hAttribDC, [=](HDC h) { return ::OffsetClipRgn(h, x, y); });
}

int CDC::OffsetClipRgn(SIZE size)
{
    return OffsetClipRgn(size.cx, size.cy);
}

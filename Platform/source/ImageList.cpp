// CImageList: ownership of an image list, the per-thread map of wrappers, and one-line wrappers over
// the ImageList_ functions.
#include <afxcmn.h>

#include "HandleMap.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

// These traits are used only in this file's anonymous namespace. They give image lists their own
// per-thread CHandleMap slot.
struct ImageListMapTraits
{
    typedef CImageList Object;
    typedef HIMAGELIST Handle;
    enum { kind = afxMapHIMAGELIST };

    static CImageList* NewTemporary(HIMAGELIST hImageList)
    {
        CImageList* pList = new CImageList;
        // The list is assigned directly rather than through Attach, so a temporary wrapper never
        // enters the permanent table.
        pList->m_hImageList = hImageList;
        return pList;
    }

    static void DeleteTemporary(CImageList* pList)
    {
        // With m_hImageList cleared, the destructor's DeleteImageList returns FALSE and the
        // foreign list is not destroyed.
        pList->m_hImageList = NULL;  // a temporary wrapper never owns its list
        delete pList;
    }
};

typedef CHandleMap<ImageListMapTraits> CImageListMap;

HBITMAP BitmapOf(const CBitmap* pBitmap)
{
    // A NULL pBitmap yields a NULL HBITMAP, which lets an optional mask be omitted.
    return static_cast<HBITMAP>(pBitmap->GetSafeHandle());
}

HIMAGELIST ListOf(const CImageList* pList)
{
    return pList->GetSafeHandle();
}

}  // namespace

CImageList::CImageList() : m_hImageList(NULL)
{
}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    // May create a temporary wrapper, which the thread deletes at idle time.
    return CImageListMap::ForThread().FromHandle(hImageList);
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    // Only attached lists are found here. No temporary wrapper is made, and NULL comes back when
    // this thread has no map or no owner for the handle.
    CImageListMap* pMap = CImageListMap::ForThreadIfAny();
    return pMap != NULL ? pMap->LookupPermanent(hImageList) : NULL;
}

void PASCAL CImageList::DeleteTempMap()
{
    if (CImageListMap* pMap = CImageListMap::ForThreadIfAny())
        pMap->DeleteTemp();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // MAKEINTRESOURCE packs the numeric ID into an LPCTSTR, so the loading happens in the string
    // overload alone.
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // AfxFindResourceHandle selects the module that holds the bitmap resource. cx is the width of
    // one image, and pixels of crMask become transparent.
    return Attach(::ImageList_LoadImage(AfxFindResourceHandle(lpszBitmapID, RT_BITMAP), lpszBitmapID, cx, nGrow, crMask,
                                        IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    // Both source lists are read through m_hImageList directly. The merged list is new and owned
    // by this wrapper.
    return Attach(::ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    ASSERT(pImageList != NULL);
    // ImageList_Duplicate makes an independent copy, so deleting either list leaves the other
    // intact.
    return Attach(::ImageList_Duplicate(ListOf(pImageList)));
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    // Read through a volatile copy: the compiler may otherwise assume that this is never NULL.
    const CImageList* volatile pSelf = this;
    return pSelf == NULL ? NULL : pSelf->m_hImageList;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Attach needs an empty wrapper. A NULL handle returns FALSE and leaves the wrapper unchanged.
    ASSERT(m_hImageList == NULL);
    if (hImageList == NULL)
        return FALSE;
    m_hImageList = hImageList;
    // If another wrapper on this thread already owns this list, that first owner stays as the
    // permanent entry.
    EnterPermanent<CImageListMap>(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != NULL)
        LeavePermanent<CImageListMap>(hImageList, this);
    // After Detach the caller owns the list, and this wrapper's destructor no longer destroys it.
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach unmaps the list before ImageList_Destroy frees it.
    return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_SetImageCount(m_hImageList, uNewCount);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_GetBkColor(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    ASSERT(m_hImageList != NULL && pImageInfo != NULL);
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    ASSERT(m_hImageList != NULL && pbmImage != NULL);
    // pbmMask may be NULL. The result is the index of the first new image, or -1.
    return ::ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    ASSERT(m_hImageList != NULL && pbmImage != NULL);
    // Pixels of crMask in the image become the mask, so they are drawn transparent.
    return ::ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon)
{
    ASSERT(m_hImageList != NULL);
    // The icon is copied into the list, so the caller keeps ownership of hIcon.
    return ::ImageList_AddIcon(m_hImageList, hIcon);
}

BOOL CImageList::Remove(int nImage)
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    ASSERT(m_hImageList != NULL && pbmImage != NULL);
    return ::ImageList_Replace(m_hImageList, nImage, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    ASSERT(m_hImageList != NULL);
    // An nImage of -1 appends the icon instead of replacing one. The result is the image's index,
    // or -1.
    return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

HICON CImageList::ExtractIcon(int nImage)
{
    ASSERT(m_hImageList != NULL);
    // The icon is newly made, and the caller must destroy it.
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags)
{
    ASSERT(m_hImageList != NULL);
    // Source and destination are the same list. uFlags selects copy-over or swap (ILCF_MOVE or
    // ILCF_SWAP).
    return ::ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
}

BOOL CImageList::Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags)
{
    ASSERT(m_hImageList != NULL && pSrc != NULL);
    return ::ImageList_Copy(m_hImageList, iDst, ListOf(pSrc), iSrc, uFlags);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    ASSERT(m_hImageList != NULL && pDC != NULL);
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    ASSERT(m_hImageList != NULL && pDC != NULL);
    return ::ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg,
                              nStyle);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    ASSERT(m_hImageList != NULL && pimldp != NULL);
    // cbSize and himl are written into the caller's structure, so the caller need not set them,
    // and they stay changed afterwards.
    pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
    pimldp->himl = m_hImageList;
    return ::ImageList_DrawIndirect(pimldp);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore, DWORD fState, DWORD Frame, COLORREF crEffect)
{
    // Only pDC is checked here. The list itself is asserted in the overload that this one calls.
    ASSERT(pDC != NULL);
    IMAGELISTDRAWPARAMS params;
    // Zeroing leaves every field not set below at 0. cbSize and himl are filled in by the other
    // overload.
    ZeroMemory(&params, sizeof params);
    params.hdcDst = pDC->GetSafeHdc();
    params.i = nImage;
    params.x = pt.x;
    params.y = pt.y;
    params.cx = sz.cx;
    params.cy = sz.cy;
    params.xBitmap = ptOrigin.x;
    params.yBitmap = ptOrigin.y;
    params.fStyle = fStyle;
    params.dwRop = dwRop;
    params.rgbBk = rgbBack;
    params.rgbFg = rgbFore;
    params.fState = fState;
    params.Frame = Frame;
    params.crEffect = crEffect;
    return DrawIndirect(&params);
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    ASSERT(m_hImageList != NULL);
    // The hot spot is given relative to the image's top-left corner.
    return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot)
{
    ASSERT(m_hImageList != NULL);
    return ::ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
}

void PASCAL CImageList::EndDrag()
{
    ::ImageList_EndDrag();
}

BOOL PASCAL CImageList::DragMove(CPoint pt)
{
    return ::ImageList_DragMove(pt.x, pt.y);
}

BOOL PASCAL CImageList::DragShowNolock(BOOL bShow)
{
    return ::ImageList_DragShowNolock(bShow);
}

CImageList* PASCAL CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    // The drag image list usually has no owner on this thread, so the result is often a temporary
    // wrapper. It is NULL when no drag is in progress.
    return FromHandle(::ImageList_GetDragImage(lpPoint, lpPointHotSpot));
}

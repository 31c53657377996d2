// CPen and CBrush. Each Create attaches the new handle, so a failed creation leaves the wrapper empty.
#include <afxwin_gdi.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

// ---------------------------------------------------------------------------------------------------
// CPen

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    // The cast holds for temporaries because NewTemporary makes a CPen for both OBJ_PEN and
    // OBJ_EXTPEN.
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

CPen::CPen()
{
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // Throwing here means a constructed CPen always holds a pen. If the exception is thrown, the
    // base destructor runs with m_hObject NULL and deletes nothing.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

CPen::~CPen()
{
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    ASSERT(pLogBrush != NULL);
    // ExtCreatePen takes DWORD arguments, so a negative int style, width or count wraps to a large
    // unsigned value.
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen)
{
    ASSERT(m_hObject != NULL);
    // The size passed caps the bytes copied at one LOGPEN. The result is the byte count, or 0 on
    // failure.
    return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen);
}

int CPen::GetExtLogPen(EXTLOGPEN* pLogPen)
{
    ASSERT(m_hObject != NULL);
    // sizeof(EXTLOGPEN) has room for only one style entry of elpStyleEntry.
    return ::GetObject(m_hObject, sizeof(EXTLOGPEN), pLogPen);
}

// ---------------------------------------------------------------------------------------------------
// CBrush

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    // As with pens, a temporary wrapper of an OBJ_BRUSH handle is a CBrush, so the cast names its
    // real class.
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

CBrush::CBrush()
{
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    // nIndex is the hatch style (an HS_ value) passed straight to CreateHatchBrush.
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

CBrush::~CBrush()
{
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    ASSERT(pBitmap != NULL);
    // GetSafeHandle tolerates an empty CBitmap and yields NULL. CreatePatternBrush then fails and
    // Attach returns FALSE.
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

// The system's own brush: shared, never really deleted.
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // Several CBrush objects may attach the same system brush. Only the first one on the thread
    // becomes its permanent entry, and each one removes only its own entry when it detaches.
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush)
{
    ASSERT(m_hObject != NULL);
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

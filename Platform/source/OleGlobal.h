// Global memory blocks of OLE data transfer (layer-private).
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstring>

// A movable copy of hSource, as large as the block is; NULL when memory runs out.
inline HGLOBAL AfxCopyGlobal(HGLOBAL hSource)
{
    SIZE_T nSize = ::GlobalSize(hSource);
    const void* pSource = ::GlobalLock(hSource);
    if (pSource == NULL)
        return NULL;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    void* pCopy = hCopy != NULL ? ::GlobalLock(hCopy) : NULL;
    if (pCopy != NULL)
    {
        std::memcpy(pCopy, pSource, nSize);
        ::GlobalUnlock(hCopy);
    }
    else if (hCopy != NULL)
    {
        ::GlobalFree(hCopy);
        hCopy = NULL;
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

// The caller's description of a format, else the usual one: the content, any index, on the medium
// asked for.
inline FORMATETC AfxFormatOf(CLIPFORMAT cfFormat, const FORMATETC* lpFormatEtc, DWORD tymed)
{
    FORMATETC formatEtc = { cfFormat, NULL, DVASPECT_CONTENT, -1, tymed };
    if (lpFormatEtc != NULL)
    {
        formatEtc = *lpFormatEtc;
        formatEtc.cfFormat = cfFormat;
    }
    return formatEtc;
}

// The text of a list item of a list box or combo box into a CString (layer-private).
#pragma once

#include <afxwin.h>

// nLenMsg answers the item's length (LB_ERR/CB_ERR, both -1, for a bad index), nTextMsg copies it.
inline void ReadItemText(HWND hWnd, UINT nLenMsg, UINT nTextMsg, int nIndex, CString& rString)
{
    int nLength = static_cast<int>(::SendMessage(hWnd, nLenMsg, static_cast<WPARAM>(nIndex), 0));
    if (nLength < 0)
    {
        rString.Empty();
        return;
    }
    int nCopied = static_cast<int>(::SendMessage(hWnd, nTextMsg, static_cast<WPARAM>(nIndex),
                                                 reinterpret_cast<LPARAM>(rString.GetBufferSetLength(nLength))));
    rString.ReleaseBuffer(nCopied < 0 ? 0 : nCopied);
}

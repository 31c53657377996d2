// CImageList's drag members that name a window: the window whose updates are locked while the image
// is shown over it (the desktop window for a drag across windows).
#include <afxwin.h>
#include <afxcmn.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

BOOL PASCAL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    return ::ImageList_DragEnter(pWndLock->GetSafeHwnd(), point.x, point.y);
}

BOOL PASCAL CImageList::DragLeave(CWnd* pWndLock)
{
    return ::ImageList_DragLeave(pWndLock->GetSafeHwnd());
}

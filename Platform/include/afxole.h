// OLE data transfer: initialisation, data objects, and the drop-target side of drag and drop.
//
//   AfxOleInit       OleInitialize for the calling thread, once
//   COleDataObject   a client of someone else's IDataObject (a drag's data, the clipboard)
//   COleDropTarget   registers a window as a drop target and turns the four IDropTarget calls into
//                    its virtual OnDragEnter/OnDragOver/OnDragScroll/OnDropEx/OnDrop/OnDragLeave
//   COleDataSource   our IDataObject: a cache of data by format, offered to a drag or the clipboard
//   COleDropSource   the drag's source side: when the drag starts, continues, drops or is cancelled
//
// Drop-target protocol. Points handed to the virtual members are in the window's client
// coordinates. Each DragEnter and DragOver first asks OnDragScroll: an answer with
// DROPEFFECT_SCROLL means the window is scrolling, and that answer goes back to the drag without
// asking OnDragOver (OnDragEnter is always asked, since entering sets the target's state up).
// Every answer is narrowed to the effects the source allows. A drop asks OnDropEx with the effect
// last answered to the drag (the one the user saw) and the source's effects; when OnDropEx answers
// (DROPEFFECT)-1, OnDrop decides; a drop whose effect is DROPEFFECT_NONE reaches OnDragLeave instead.
// A CException* thrown by a virtual member stops at the interface and reads as "no effect".
//
// Registration life. Register makes the window an OLE drop target (RegisterDragDrop, with the
// object locked by CoLockObjectExternal); Revoke undoes both. A registration never outlives its
// window or its object: the window's WM_NCDESTROY revokes it before the window's own procedure sees
// the message (also when the window is destroyed through DestroyWindow without being subclassed),
// and the destructor revokes what is still registered.
#pragma once

#include <afxwin.h>
#include <ole2.h>

typedef DWORD DROPEFFECT;

class COleDropTarget;
class COleDataSource;
class COleDropSource;

// OleInitialize on the calling thread (once per thread; later calls answer the first result).
// FALSE when OLE could not be initialised.
OSTREL_AFX_API BOOL AFXAPI AfxOleInit();

// ---------------------------------------------------------------------------------------------------
// COleDataObject

class OSTREL_AFX_API COleDataObject
{
public:
    COleDataObject();
    ~COleDataObject();

    // With bAutoRelease the object takes over one reference of lpDataObject and releases it when
    // it is released or detached from; without it the caller keeps the interface alive.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    // Gives up the interface without releasing it.
    LPDATAOBJECT Detach();
    void Release();
    // Attaches the clipboard's data object (OleGetClipboard). FALSE when there is none.
    BOOL AttachClipboard();

    // The interface, with a reference for the caller when bAddRef.
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Enumerates the formats the data object offers.
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // Whether the data is offered in that format (any medium unless lpFormatEtc says otherwise).
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The data as global memory that the caller owns and frees (GlobalFree); NULL when unavailable.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The data in the medium the object chooses; the caller releases it with ReleaseStgMedium.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);

protected:
    LPDATAOBJECT m_lpDataObject;
    LPENUMFORMATETC m_lpEnumerator;
    BOOL m_bAutoRelease;
    BOOL m_bClipboard;

private:
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;
};

// ---------------------------------------------------------------------------------------------------
// COleDropTarget

class OSTREL_AFX_API COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    // Revokes a registration that is still in place.
    virtual ~COleDropTarget();

    // Registers pWnd's window (one window per object). FALSE when OLE refused it, for example
    // because OLE is not initialised or the window is registered already.
    BOOL Register(CWnd* pWnd);
    // Ends the registration; nothing happens when there is none.
    virtual void Revoke();

    // The defaults refuse everything: no effect, nothing dropped.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // The default answers (DROPEFFECT)-1: let OnDrop decide.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // The default answers DROPEFFECT_NONE: the window does not scroll by itself.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

protected:
    // The registered window, or NULL.
    HWND m_hWnd;

private:
    friend class COleDropTargetSite;
    class COleDropTargetSite* m_pSite;  // the IDropTarget that OLE holds, while registered
};

// ---------------------------------------------------------------------------------------------------
// COleDropSource

// Drag start. A press only becomes a drag once the cursor leaves the start rectangle (by default the
// press point widened by SM_CXDRAG and SM_CYDRAG) or the drag delay passes with the button still
// held; a release before that is a plain click. OnBeginDrag watches for that with the mouse captured
// by the window that starts the drag.
class OSTREL_AFX_API COleDropSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    virtual ~COleDropSource();

    // Escape or the other mouse button cancels; releasing the dragging button drops once the drag
    // has started, and cancels before. A source window destroyed meanwhile cancels too.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // The default leaves the cursors to OLE.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // TRUE when the press on pWnd becomes a drag (see above); runs until that is decided.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

protected:
    BOOL m_bDragStarted;
    // The button that drops and the one that cancels (MK_LBUTTON, MK_RBUTTON).
    DWORD m_dwButtonCancel;
    DWORD m_dwButtonDrop;
    // The start rectangle in screen coordinates.
    CRect m_rectStartDrag;

private:
    friend class COleDataSource;
    friend class COleDropSourceSite;
    class COleDropSourceSite* m_pSite;  // the IDropSource handed to OLE during a drag
    HWND m_hWndSource;                  // the window the drag started from
};

// ---------------------------------------------------------------------------------------------------
// COleDataSource

// The cache belongs to a reference-counted IDataObject that OLE may hold after the C++ object is
// gone: a drop target or the clipboard never reads freed data. GetData hands out a copy of a cached
// global block that the reader owns. After SetClipboard the clipboard owns the object: it is deleted
// when the clipboard lets go of it (the next clipboard content, or FlushClipboard's copy), so it must
// have been made with new.
class OSTREL_AFX_API COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    virtual ~COleDataSource();

    // Takes over hGlobal (freed with the cache) as the data of the format; an earlier entry of the
    // same format and medium is replaced.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    // Takes over the medium the same way (released with ReleaseStgMedium).
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // Releases every cached entry.
    void Empty();

    // Runs the drag with this data once the press becomes a drag (COleDropSource); answers the
    // effect of the drop, DROPEFFECT_NONE for a click, a cancelled drag or a refused drop.
    // lpRectStartDrag is in screen coordinates; pDropSource NULL means a default COleDropSource.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

    // Puts the data on the OLE clipboard; the clipboard owns this object from then on.
    void SetClipboard();
    // Renders the clipboard's data, if it is a layer data source, so that it outlives the process.
    static void PASCAL FlushClipboard();

private:
    friend class COleDataSourceSite;
    class COleDataSourceSite* m_pSite;
};

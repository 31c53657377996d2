// The window half of the framework layer.
//
//   CCmdTarget and message maps   AFX_MSGMAP, BEGIN_MESSAGE_MAP/END_MESSAGE_MAP, the entries in afxmsg_.h
//   drawing                       afxwin_gdi.h: GDI objects, CDC and the three DC classes
//   CWnd                          the window object, its message routing and the wrappers over user32
//   dialogs                       afxwin_dlg.h: CDialog and dialog data exchange
//   controls                      afxwin_ctl.h: CStatic, CButton, CListBox, CComboBox, CEdit, CScrollBar
//   CWinThread, CWinApp           the message pump and the application object, and the Afx globals
//
// Message routing. Every window made or subclassed by a CWnd has AfxWndProc as its procedure. It
// finds the window's object in the thread's permanent map and calls AfxCallWndProc, which records
// the message in AfxGetThreadState()->m_lastSentMsg (restored afterwards, so nested sends see
// their own) and calls the virtual WindowProc. WindowProc asks OnWndMsg, which walks the message
// maps from the most derived class to CCmdTarget; a message no map handles goes to DefWindowProc:
// the procedure the window had before it was subclassed, else ::DefWindowProc. A handler's Default()
// calls DefWindowProc with the message being dispatched.
//
// Reflection. A control's WM_COMMAND, WM_NOTIFY and WM_DRAWITEM reach its parent first; the parent
// (OnCommand, OnNotify, OnDrawItem) hands them to the control's OnChildNotify when the control has a
// CWnd, and only when the control does not handle them does the parent's own map see them.
#pragma once

#include <afx.h>
#include <afxstat_.h>
#include <commctrl.h>

// winuser.h's GetNextWindow is a two-argument macro, which would swallow CWnd::GetNextWindow.
#ifdef GetNextWindow
#undef GetNextWindow
inline HWND GetNextWindow(HWND hWnd, UINT wCmd)
{
    return ::GetWindow(hWnd, wCmd);
}
#endif

class CCmdTarget;
class CWnd;
class CFile;
class COleControlSite;
class CWinThread;
class CWinApp;
class CScrollBar;
class CCreateContext;
class CDC;
class CFont;
class CRgn;

// ---------------------------------------------------------------------------------------------------
// Message maps

#define AFX_MSG_CALL
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)();

// One entry: a window message, or a command/notification with its code and a range of control ids.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;      // a control notification code (its low 16 bits), else 0
    UINT nID;        // the first control id of the range, else 0
    UINT nLastID;    // the last control id of the range
    UINT_PTR nSig;   // an AfxSig, or for a registered message the address of its id
    AFX_PMSG pfn;
};

// A class's entries, and the way to its base class's map (NULL at CCmdTarget).
struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg answers instead of calling, when asked which handler would run.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// The entries store every handler as AFX_PMSG; the macros check the real type first (static_cast)
// and the dispatcher casts back to exactly that type, so the round trip is exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class TPmf>
inline AFX_PMSG AfxToPmsg(TPmf pfn)
{
    static_assert(sizeof(TPmf) == sizeof(AFX_PMSG), "a member function of a class with one base chain");
    return reinterpret_cast<AFX_PMSG>(pfn);
}
template <class TPmf>
inline TPmf AfxFromPmsg(AFX_PMSG pfn)
{
    return reinterpret_cast<TPmf>(pfn);
}
#pragma GCC diagnostic pop

// Leaves the class in its protected section, as the framework's macro does.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();        \
    virtual const AFX_MSGMAP* GetMessageMap() const override;

// The entries between the two macros may name handlers as &ThisClass::OnX.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                      \
    {                                                                           \
        typedef theClass ThisClass;                                             \
        typedef baseClass TheBaseClass;                                         \
        (void)sizeof(ThisClass*);                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                       \
            { 0, 0, 0, 0, AfxSig_end, nullptr }                                  \
        };                                                                      \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap;                                                     \
    }

#include <afxmsg_.h>

// ---------------------------------------------------------------------------------------------------
// CCmdTarget: an object that message maps route commands to.

class OSTREL_AFX_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // Routes a command or notification through this object's maps. nCode holds the notification
    // code in its low word and the message in its high word (0 meaning WM_COMMAND). With
    // pHandlerInfo set it only answers whether a handler exists and which. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    friend class CWnd;
};

// The first entry of pEntries for nMessage with notification code nCode and a range holding nID;
// NULL when there is none. Registered messages are matched through their marker entries.
OSTREL_AFX_API const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* pEntries, UINT nMessage,
                                                                  UINT nCode, UINT nID);

#include <afxwin_gdi.h>

// ---------------------------------------------------------------------------------------------------
// CWnd

class OSTREL_AFX_API CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys a window still attached (the derived class's handlers no longer run then).
    virtual ~CWnd();

    HWND m_hWnd;
    operator HWND() const { return GetSafeHwnd(); }
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }
    // m_hWnd, or NULL when called through a NULL pointer, which callers rely on.
    HWND GetSafeHwnd() const;

    // For SetWindowPos's insert-after argument.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // --- the object and its handle ----------------------------------------------------------------
    // The calling thread's permanent object of hWnd, else a temporary CWnd deleted at idle time.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // The permanent object of hWnd on the calling thread, or NULL.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();

    // Binds this object to hWnd in the permanent map without changing the window's procedure.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attach, PreSubclassWindow, then AfxWndProc becomes the window's procedure; the old one is
    // kept for DefWindowProc. UnsubclassWindow puts the old procedure back and detaches.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- creation and destruction -----------------------------------------------------------------
    // A NULL class name means the layer's default class "AfxWnd" (DefWindowProc, CS_DBLCLKS).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();

    // --- hosting one ActiveX control ----------------------------------------------------------------
    // Creates the control of that class in place in the parent at rect and makes its window this
    // object's (subclassed, with the id, the text and the visibility asked for). Only the plain form:
    // no persisted state, no storage, no licence key. FALSE, and nothing left behind, when the control
    // cannot be made, activated in place, or has no window. DestroyWindow closes the control.
    BOOL CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CFile* pPersist = NULL, BOOL bStorage = FALSE, BSTR bstrLicKey = NULL);
    // The hosted control's IUnknown, not counted for the caller; NULL for a window without control.
    LPUNKNOWN GetControlUnknown();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called once the object is bound to its window and before the window gets its first message
    // through AfxWndProc (creation) or its procedure is replaced (subclassing).
    virtual void PreSubclassWindow();
    // The last call on the object for its window, after WM_NCDESTROY unmapped it.
    virtual void PostNcDestroy();

    // --- message routing --------------------------------------------------------------------------
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers pMsg to PreTranslateMessage of its window and each parent up to and with hWndStop.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The message being dispatched on this thread, with its time and cursor position.
    static const MSG* PASCAL GetCurrentMessage();

    // Children's notifications arrive here through the parent; TRUE when this window handled them
    // and the parent must not see them. The default hands them to ReflectChildNotify.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the message being dispatched to the permanent object of hWndChild (OnChildNotify).
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = NULL);

    // --- the one-line wrappers over user32 --------------------------------------------------------
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Changes the style bits; with nFlags also SetWindowPos(nFlags) so the frame follows. FALSE
    // when nothing changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;

    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void BringWindowToTop();

    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);

    void UpdateWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void ValidateRgn(CRgn* pRgn);
    BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);

    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    static CWnd* PASCAL GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* PASCAL GetForegroundWindow();
    BOOL SetForegroundWindow();
    static CWnd* PASCAL GetCapture();
    CWnd* SetCapture();
    static CWnd* PASCAL GetFocus();
    CWnd* SetFocus();
    static CWnd* PASCAL GetDesktopWindow();

    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = NULL, LPCRECT lpClipRect = NULL);
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                       LPRECT lpRectUpdate, UINT flags);

    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The owner set by SetOwner, else the parent. SetOwner changes only this object's notion of its
    // owner (where the window sends its notifications), not the system's owner window.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    // The first ancestor (parent, then owner) that is not a child window; this window if none.
    CWnd* GetTopLevelParent() const;
    // The window a modal box should be owned by: the top-level parent of pParent, else of the main
    // window, else of the thread's active window. pWndTop receives that top-level window.
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = NULL, HWND* pWndTop = NULL);
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const;
    static CWnd* PASCAL WindowFromPoint(POINT point);

    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    BOOL OpenClipboard();

    // --- default handlers: each lets the window's previous procedure handle the message ------------
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Unmaps the object (restoring the previous procedure) and calls PostNcDestroy; a derived
    // handler must end by calling it.
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnClose();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // Reflects an owner-drawn control's WM_DRAWITEM to the control's OnChildNotify first.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // --- the dispatching core ---------------------------------------------------------------------
public:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Calls the message's handler from the maps; FALSE when no map has one.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message being dispatched.
    LRESULT Default();

protected:
    // WM_COMMAND: reflects a control's notification, then routes it through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the same for notifications.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Where DefWindowProc finds the window's previous procedure.
    virtual WNDPROC* GetSuperWndProcAddr();

    // The procedure the window had before AfxWndProc replaced it; NULL means ::DefWindowProc.
    WNDPROC m_pfnSuper;
    // The owner set by SetOwner, or NULL.
    HWND m_hWndOwner;
    // The site of the control made by CreateControl, or NULL.
    COleControlSite* m_pCtrlSite;

    DECLARE_MESSAGE_MAP()

private:
    explicit CWnd(HWND hWndSpecial);  // the insert-after markers
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    friend LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);
};

// The window procedure of every framework window.
OSTREL_AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
OSTREL_AFX_API WNDPROC AFXAPI AfxGetAfxWndProc();
// Dispatches one message to pWnd with m_lastSentMsg set for the call and restored after it. A
// CException* thrown by a handler stops here: it is reported, deleted, and the message answers
// -1 for WM_CREATE, else 0.
OSTREL_AFX_API LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);

#include <afxwin_dlg.h>
#include <afxwin_ctl.h>

// ---------------------------------------------------------------------------------------------------
// CWinThread, CWinApp

class OSTREL_AFX_API CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    virtual ~CWinThread();

    // The thread's main window: the root of PreTranslateMessage's walk; when it is destroyed the
    // thread's message loop ends.
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    operator HANDLE() const { return m_hThread; }

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: PumpMessage until WM_QUIT, with OnIdle while the queue is empty. Answers
    // ExitInstance().
    virtual int Run();
    // Retrieves one message, offers it to PreTranslateMessage and dispatches it unless that took
    // it. FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // Walks the message's window and its parents up to the main window, then the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // lCount 0: nothing to update, more idle work wanted; from 1: the temporary handle maps are
    // deleted and no more idle calls are wanted.
    virtual BOOL OnIdle(LONG lCount);
    // Whether pMsg starts a new idle phase (mouse moves to the same point and the caret blink do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);

private:
    POINT m_ptCursorLast;
    UINT m_nMsgLast;
};

// The one application object of the process. Its constructor makes it AfxGetApp() and the current
// thread's CWinThread. There is no WinMain in the layer: the host's own main creates it and calls
// InitInstance and Run as it needs.
class OSTREL_AFX_API CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // A NULL name means the module's file name without its extension.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;

    virtual BOOL InitInstance() override;
    virtual int ExitInstance() override;
    virtual int Run() override;

    // The default printer's DEVMODE and DEVNAMES (PrintDlg with PD_RETURNDEFAULT, kept by the
    // application and handed out on every call: the caller must not free them). FALSE when there
    // is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);

    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

protected:
    HGLOBAL m_hDevMode;
    HGLOBAL m_hDevNames;

private:
    CString m_strAppName;
    CString m_strExeName;
};

// ---------------------------------------------------------------------------------------------------
// Globals

OSTREL_AFX_API CWinApp* AFXAPI AfxGetApp();
// The calling thread's CWinThread (the application on its thread), or NULL.
OSTREL_AFX_API CWinThread* AFXAPI AfxGetThread();
OSTREL_AFX_API CWnd* AFXAPI AfxGetMainWnd();
// The framework's pre-translation of one message, for a message loop of the host's own: the calling
// thread's CWinThread::PreTranslateMessage when it has one, else the walk from the message's window up
// through its parents. TRUE when a window took the message, which is then neither translated nor
// dispatched.
OSTREL_AFX_API BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
// The host's module (the application's m_hInstance, else the process's exe).
OSTREL_AFX_API HINSTANCE AFXAPI AfxGetInstanceHandle();
OSTREL_AFX_API HINSTANCE AFXAPI AfxGetResourceHandle();
OSTREL_AFX_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module holding the resource: the resource module, else the instance; the resource module
// when neither holds it.
OSTREL_AFX_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// Registers the class unless a class of that name already exists for its module.
OSTREL_AFX_API BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
// A class with DefWindowProc and these attributes, registered on first use under a generated name
// "Afx:..." that encodes them. The name lives in the calling thread's state until its next call.
OSTREL_AFX_API LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0,
                                                  HICON hIcon = 0);
OSTREL_AFX_API void AFXAPI AfxPostQuitMessage(int nExitCode);

// CCmdTarget: message-map search and the dispatch of commands and notifications.
#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget()
{
}

CCmdTarget::~CCmdTarget()
{
}

// The root of every chain of maps: no entries, no base.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The AfxSig_end entry stops AfxFindMessageEntry at once, and the NULL base map ends
    // OnCmdMsg's walk.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = { { 0, 0, 0, 0, AfxSig_end, nullptr } };
    static const AFX_MSGMAP messageMap = { NULL, &_messageEntries[0] };
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Scans until the AfxSig_end entry. Ids match inclusively, so an entry for 100 to 105 takes 100
// and 105. Registered messages, numbered from 0xC000 up, are compared against the value that the
// entry's nSig points to.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* pEntries, UINT nMessage, UINT nCode,
                                                   UINT nID)
{
    for (const AFX_MSGMAP_ENTRY* pEntry = pEntries; pEntry->nSig != AfxSig_end; ++pEntry)
    {
        if (pEntry->nMessage == AFX_REGISTERED_MESSAGE_MARKER)
        {
            if (nMessage >= 0xC000 && *reinterpret_cast<const UINT*>(pEntry->nSig) == nMessage)
                return pEntry;
            continue;
        }
        if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID)
            return pEntry;
    }
    return NULL;
}

namespace {

// Calls a command or notification handler; answers whether the command counts as handled (an _EX
// handler's own answer, else TRUE).
BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, const AFX_MSGMAP_ENTRY* pEntry, void* pExtra)
{
    // Command signatures ignore pExtra; notification signatures need it to be the AFX_NOTIFY
    // carrying the header and result pointers.
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (pEntry->nSig)
    {
    case AfxSigCmd_v:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)()>(pEntry->pfn))();
        return TRUE;
    // Signatures ending in _b or _EX report the handler's own answer, so a FALSE lets routing go
    // on to another target.
    case AfxSigCmd_b:
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)()>(pEntry->pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(UINT)>(pEntry->pfn))(nID);
        return TRUE;
    case AfxSigNotify_v:
        ASSERT(pNotify != NULL);
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pEntry->pfn))(pNotify->pNMHDR,
                                                                                      pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        ASSERT(pNotify != NULL);
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pEntry->pfn))(pNotify->pNMHDR,
                                                                                             pNotify->pResult);
    case AfxSigNotify_RANGE:
        ASSERT(pNotify != NULL);
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pEntry->pfn))(nID, pNotify->pNMHDR,
                                                                                            pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        ASSERT(pNotify != NULL);
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pEntry->pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
    default:
        ASSERT(!"a window-message entry among the commands");
        return FALSE;
    }
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The high word picks the message, 0 meaning WM_COMMAND, and the low word is the notification
    // code, so a plain command passes nCode 0.
    UINT nMsg = HIWORD(static_cast<DWORD>(nCode));
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    UINT nNotifyCode = LOWORD(static_cast<DWORD>(nCode));

    // Walks from the most derived map to its bases; the first match wins, so a derived class's
    // entry hides its base's for the same id.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nNotifyCode, nID);
        if (pEntry == NULL)
            continue;
        // With pHandlerInfo only the presence of a handler is reported; nothing is called.
        if (pHandlerInfo != NULL)
        {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = pEntry->pfn;
            return TRUE;
        }
        return DispatchCmdMsg(this, nID, pEntry, pExtra);
    }
    return FALSE;
}

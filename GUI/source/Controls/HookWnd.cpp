#include "Controls/HookWnd.h"

#include <afxstat_.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CHookWnd::Link
{
    HWND window = NULL;      // null while not hooked
    CWnd* wnd = NULL;        // as given to HookWindow
    CHookWnd* next = NULL;   // toward the window's previous procedure
};

namespace {

// A window's procedure is read, replaced and called at the window's own character width: replacing
// it at the other width would turn the window into one of that width, and the system would convert
// every text message on its way to the window's own procedure.
WNDPROC ExchangeWindowProc(HWND hWnd, bool unicode, WNDPROC proc)
{
    const LONG_PTR value = reinterpret_cast<LONG_PTR>(proc);
    return reinterpret_cast<WNDPROC>(unicode ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, value)
                                             : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, value));
}

bool HasWindowProc(HWND hWnd, WNDPROC proc)
{
    const LONG_PTR current = ::IsWindowUnicode(hWnd) ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)
                                                      : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    return current == reinterpret_cast<LONG_PTR>(proc);
}

bool IsWindowOfThisThread(HWND hWnd)
{
    return ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId();
}

}  // namespace

// The process-wide table of hooked windows: for each, the procedure it had before its first hook and
// the head of its chain (null for a chain that only passes messages on, see the class comment).
class CHookChains
{
public:
    struct Chain
    {
        WNDPROC previous;
        bool unicode;
        CHookWnd* first;
    };

    // The window's previous procedure while one of its messages is being handled on this thread, so
    // that a hook leaving its chain during the message can still pass the message on.
    struct Dispatch
    {
        HWND window;
        WNDPROC previous;
        bool unicode;
        const Dispatch* outer;
    };

    static CHookChains& Instance()
    {
        static CHookChains chains;
        return chains;
    }

    Chain* Find(HWND hWnd)
    {
        auto found = m_chains.find(hWnd);
        return found == m_chains.end() ? NULL : &found->second;
    }

    bool Enter(CHookWnd* hook, HWND hWnd)
    {
        CHookWnd::Link& link = *hook->m_pLink;
        if (Chain* chain = Find(hWnd)) {
            link.next = chain->first;
            chain->first = hook;
        } else {
            const bool unicode = ::IsWindowUnicode(hWnd) != FALSE;
            const WNDPROC previous = ExchangeWindowProc(hWnd, unicode, &CHookWnd::SharedWindowProc);
            if (previous == NULL)
                return false;  // the system refused the change
            m_chains.emplace(hWnd, Chain{previous, unicode, hook});
            link.next = NULL;
        }
        link.window = hWnd;
        return true;
    }

    bool Leave(CHookWnd* hook)
    {
        CHookWnd::Link& link = *hook->m_pLink;
        const HWND hWnd = link.window;
        Chain* chain = ::IsWindow(hWnd) ? Find(hWnd) : NULL;
        if (chain == NULL)
            return false;
        CHookWnd** place = &chain->first;
        while (*place != NULL && *place != hook)
            place = &(*place)->m_pLink->next;
        if (*place == NULL)
            return false;
        // The link's next stays: a message this hook is passing on right now still reaches the rest.
        *place = link.next;
        link.window = NULL;
        link.wnd = NULL;
        if (chain->first == NULL && HasWindowProc(hWnd, &CHookWnd::SharedWindowProc)) {
            ExchangeWindowProc(hWnd, chain->unicode, chain->previous);
            m_chains.erase(hWnd);
        }
        return true;
    }

    // WM_NCDESTROY: the chain goes, every hook of it becomes not hooked, and the window gets its
    // previous procedure back unless another subclass sits in front of ours.
    void Drop(HWND hWnd, const Chain& chain)
    {
        if (HasWindowProc(hWnd, &CHookWnd::SharedWindowProc))
            ExchangeWindowProc(hWnd, chain.unicode, chain.previous);
        for (CHookWnd* hook = chain.first; hook != NULL; hook = hook->m_pLink->next) {
            hook->m_pLink->window = NULL;
            hook->m_pLink->wnd = NULL;
        }
        m_chains.erase(hWnd);
    }

    static LRESULT CallPrevious(const Dispatch& dispatch, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        return dispatch.unicode ? ::CallWindowProcW(dispatch.previous, dispatch.window, msg, wParam, lParam)
                                : ::CallWindowProcA(dispatch.previous, dispatch.window, msg, wParam, lParam);
    }

    static thread_local const Dispatch* t_dispatch;

private:
    CHookChains() = default;

    std::map<HWND, Chain> m_chains;
};

thread_local const CHookChains::Dispatch* CHookChains::t_dispatch = NULL;

CHookWnd::CHookWnd() : m_pLink(new Link) {}

CHookWnd::~CHookWnd()
{
    if (IsHooked())
        Unhook();
    delete m_pLink;
}

bool CHookWnd::OnHookedNotify(HWND, NMHDR*, LRESULT*)
{
    return false;
}

LRESULT CHookWnd::HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pLink->next != NULL)
        return m_pLink->next->HookedWindowProc(msg, wParam, lParam);
    const CHookChains::Dispatch* dispatch = CHookChains::t_dispatch;
    if (dispatch != NULL && (dispatch->window == m_pLink->window || m_pLink->window == NULL))
        return CHookChains::CallPrevious(*dispatch, msg, wParam, lParam);
    // Called outside a message of the window: the chain's previous procedure, if there is a chain.
    const CHookChains::Chain* chain = CHookChains::Instance().Find(m_pLink->window);
    if (chain == NULL || chain->previous == NULL)
        return 0;
    return CHookChains::CallPrevious({m_pLink->window, chain->previous, chain->unicode, NULL}, msg, wParam, lParam);
}

bool CHookWnd::HookWindow(CWnd* wnd)
{
    if (wnd == NULL)
        return false;
    m_pLink->wnd = wnd;
    if (Hook(wnd->GetSafeHwnd()))
        return true;
    m_pLink->wnd = NULL;
    return false;
}

bool CHookWnd::Hook(HWND hWnd)
{
    if (!::IsWindow(hWnd))
        return false;
    ASSERT(!IsHooked());
    ASSERT(IsWindowOfThisThread(hWnd));
    return CHookChains::Instance().Enter(this, hWnd);
}

bool CHookWnd::Unhook()
{
    return CHookChains::Instance().Leave(this);
}

bool CHookWnd::IsHooked() const
{
    return m_pLink->window != NULL;
}

HWND CHookWnd::GetHookedHwnd() const
{
    return m_pLink->window;
}

CWnd* CHookWnd::GetHookedWnd() const
{
    return m_pLink->wnd;
}

LRESULT CALLBACK CHookWnd::SharedWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CHookChains& chains = CHookChains::Instance();
    const CHookChains::Chain* chain = chains.Find(hWnd);
    if (chain == NULL)
        return 0;

    // The hooks and the window's own procedure run with this message as the thread's current one.
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    const MSG saved = current;
    current.hwnd = hWnd;
    current.message = msg;
    current.wParam = wParam;
    current.lParam = lParam;

    // Copied: a hook may leave, and the chain go, while the message runs.
    const CHookChains::Dispatch dispatch{hWnd, chain->previous, chain->unicode, CHookChains::t_dispatch};
    if (msg == WM_NCDESTROY) {
        chains.Drop(hWnd, *chain);
        const LRESULT result = CHookChains::CallPrevious(dispatch, msg, wParam, lParam);
        current = saved;
        return result;
    }
    CHookChains::t_dispatch = &dispatch;
    struct Restore
    {
        const CHookChains::Dispatch& dispatch;
        MSG& current;
        const MSG& saved;
        ~Restore()
        {
            CHookChains::t_dispatch = dispatch.outer;
            current = saved;
        }
    } restore{dispatch, current, saved};
    return chain->first != NULL ? chain->first->HookedWindowProc(msg, wParam, lParam)
                                : CHookChains::CallPrevious(dispatch, msg, wParam, lParam);
}

}  // namespace Ostrel::GUI

/*
 * Presses buttons in the thread's dialogs from a 10 ms thread timer. The timer asks only the
 * newest closer on the thread, and each closer restores the one before it when destroyed, so
 * closers must end in reverse order of creation.
 */
#include "ModalCloser.h"

#include <tchar.h>

namespace OstrelTest {

namespace {

thread_local ModalCloser* t_pCloser = NULL;

struct DialogSearch
{
    const std::set<HWND>* pPressed;
    HWND hFound;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    DialogSearch* pSearch = reinterpret_cast<DialogSearch*>(lParam);
    TCHAR szClass[16] = {};
    ::GetClassName(hWnd, szClass, _countof(szClass));
    // Enumeration stops at the first visible, enabled dialog that is not yet pressed.
    if (lstrcmp(szClass, _T("#32770")) != 0 || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd) ||
        pSearch->pPressed->count(hWnd) != 0)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

}  // namespace

ModalCloser::ModalCloser(int nButtonId) : ModalCloser(Action([nButtonId](HWND) { return nButtonId; }))
{
}

ModalCloser::ModalCloser(Action action) : m_action(std::move(action)), m_nTimer(0), m_nPresses(0), m_pOuter(t_pCloser)
{
    t_pCloser = this;
    m_nTimer = ::SetTimer(NULL, 0, 10, &ModalCloser::OnTimer);
}

ModalCloser::~ModalCloser()
{
    ::KillTimer(NULL, m_nTimer);
    t_pCloser = m_pOuter;
}

void CALLBACK ModalCloser::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (t_pCloser != NULL)
        t_pCloser->Look();
}

void ModalCloser::Look()
{
    // Pressed dialogs that are gone may come back as new windows with the same handle.
    for (auto it = m_pressed.begin(); it != m_pressed.end();)
        it = ::IsWindow(*it) ? std::next(it) : m_pressed.erase(it);
    DialogSearch search = { &m_pressed, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.hFound == NULL)
        return;
    int nButtonId = m_action(search.hFound);
    // The action may answer 0 or may have destroyed the dialog; either way nothing is pressed or
    // recorded.
    if (nButtonId == 0 || !::IsWindow(search.hFound))
        return;
    m_pressed.insert(search.hFound);
    ++m_nPresses;
    // Posting lets the dialog handle the click from its own loop after this timer callback
    // returns.
    HWND hButton = ::GetDlgItem(search.hFound, nButtonId);
    ::PostMessage(search.hFound, WM_COMMAND, MAKEWPARAM(nButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

}  // namespace OstrelTest

#include "DragDriver.h"

#include "FakeDataObject.h"
#include "SyntheticInput.h"

#include <process.h>

#include <string>
#include <utility>

namespace OstrelTest {

CDragDriver::CDragDriver(POINT ptStart, std::vector<Step> steps)
    : m_steps(std::move(steps))
    , m_hGo(::CreateEvent(NULL, TRUE, FALSE, NULL))
    , m_hThread(NULL)
{
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, &CDragDriver::Run, this, 0, NULL));
    Input::SendMoveTo(ptStart);
    Input::SendButton(Input::Left, true);
}

CDragDriver::~CDragDriver()
{
    if (m_hThread != NULL)
    {
        if (::WaitForSingleObject(m_hGo, 0) != WAIT_OBJECT_0)
        {
            ::InterlockedExchange(&m_nAbandoned, 1);
            ::SetEvent(m_hGo);
        }
        Finish();
    }
    ::CloseHandle(m_hGo);
}

void CDragDriver::Go()
{
    ::SetEvent(m_hGo);
}

bool CDragDriver::Finish(DWORD dwTimeoutMs)
{
    if (m_hThread == NULL)
        return true;
    if (::WaitForSingleObject(m_hThread, dwTimeoutMs) != WAIT_OBJECT_0)
        return false;
    ::CloseHandle(m_hThread);
    m_hThread = NULL;
    return true;
}

unsigned __stdcall CDragDriver::Run(void* pParam)
{
    CDragDriver* pDriver = static_cast<CDragDriver*>(pParam);
    const bool bRunning = ::WaitForSingleObject(pDriver->m_hGo, 10000) == WAIT_OBJECT_0 &&
                          ::InterlockedCompareExchange(&pDriver->m_nAbandoned, 0, 0) == 0;
    if (bRunning)
    {
        for (const Step& step : pDriver->m_steps)
        {
            Input::SendMoveTo(step.ptScreen);
            ::Sleep(step.dwHoldMs);
        }
    }
    Input::SendButton(Input::Left, false);
    return bRunning ? 0 : 1;
}

BEGIN_MESSAGE_MAP(CTextDragSource, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CTextDragSource::OnLButtonDown(UINT, CPoint)
{
    SetCapture();
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, NewGlobal(std::string("dragged text", 13)));
    if (m_pDriver != NULL)
        m_pDriver->Go();
    m_lastEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ++m_nDrags;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

POINT ScreenPoint(const CWnd& wnd, POINT ptClient)
{
    ::ClientToScreen(wnd.GetSafeHwnd(), &ptClient);
    return ptClient;
}

}  // namespace OstrelTest

#include "DragDriver.h"

#include "FakeDataObject.h"
#include "SyntheticInput.h"

#include <process.h>

#include <memory>
#include <string>
#include <utility>

namespace OstrelTest {

namespace {

// How long a step's condition or the start of the drag may take before the drag is given up: far
// beyond what a loaded machine needs, a bound for a drag that went wrong only.
constexpr DWORD kStepBoundMs = 20000;

// Keeps the cursor where it is until the condition holds or the bound has passed.
bool WaitFor(const std::function<bool()>& until)
{
    const DWORD dwStart = ::GetTickCount();
    while (!until())
    {
        if (::GetTickCount() - dwStart >= kStepBoundMs)
            return false;
        ::Sleep(1);   // lets the drag's thread run; the condition is asked again, not a time waited
    }
    return true;
}

// Counts the drag loop's feedback to the source.
class CCountingDropSource : public COleDropSource
{
public:
    explicit CCountingDropSource(CDragCount& nFeedbacks) : m_nFeedbacks(nFeedbacks) {}

    SCODE GiveFeedback(DROPEFFECT dropEffect) override
    {
        ++m_nFeedbacks;
        return COleDropSource::GiveFeedback(dropEffect);
    }

private:
    CDragCount& m_nFeedbacks;
};

}  // namespace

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
    if (m_hThread != NULL)
    {
        if (::WaitForSingleObject(m_hThread, dwTimeoutMs) != WAIT_OBJECT_0)
            return false;
        ::CloseHandle(m_hThread);
        m_hThread = NULL;
    }
    return m_nStuckStep < 0;
}

std::function<bool()> CDragDriver::Grown(const CDragCount& count, long nMore)
{
    // The first answer notes where the count stands; the state is shared by the condition's copies.
    auto pStart = std::make_shared<long>(-1);
    return [&count, nMore, pStart] {
        const long nNow = count;
        if (*pStart < 0)
            *pStart = nNow;
        return nNow - *pStart >= nMore;
    };
}

unsigned __stdcall CDragDriver::Run(void* pParam)
{
    CDragDriver* pDriver = static_cast<CDragDriver*>(pParam);
    const bool bRunning = ::WaitForSingleObject(pDriver->m_hGo, kStepBoundMs) == WAIT_OBJECT_0 &&
                          ::InterlockedCompareExchange(&pDriver->m_nAbandoned, 0, 0) == 0;
    if (bRunning)
    {
        for (size_t i = 0; i < pDriver->m_steps.size(); ++i)
        {
            const Step& step = pDriver->m_steps[i];
            Input::SendMoveTo(step.ptScreen);
            if (step.until && !WaitFor(step.until))
            {
                pDriver->m_nStuckStep = static_cast<int>(i);
                break;
            }
        }
    }
    Input::SendButton(Input::Left, false);
    return bRunning ? 0 : 1;
}

void CMovesSeen::Note(POINT ptClient)
{
    m_nLast = Pack(ptClient);
    ++m_nMoves;
}

std::function<bool()> CMovesSeen::At(POINT ptClient) const
{
    const std::function<bool()> moved = CDragDriver::Grown(m_nMoves);
    const long long nPoint = Pack(ptClient);
    return [this, moved, nPoint] { return moved() && m_nLast == nPoint; };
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
    for (const auto& offer : m_alsoOffered)
        source.CacheGlobalData(offer.first, NewGlobal(offer.second));
    CCountingDropSource dropSource(m_nFeedbacks);
    if (m_pDriver != NULL)
        m_pDriver->Go();
    m_lastEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &dropSource);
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

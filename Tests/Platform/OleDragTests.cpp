// OLE data transfer through the desktop: a drag between two windows of this process driven by the
// system's own input, a click that starts no drag, and the OLE clipboard.
#include <afxole.h>

#include "FakeDataObject.h"
#include "SyntheticInput.h"
#include "WindowTest.h"

#include <process.h>

#include <string>
#include <vector>

namespace {

using OstrelTest::GlobalBytes;
using OstrelTest::NewGlobal;
namespace Input = OstrelTest::Input;

// Starts a drag of "hello" as text at every left press, as a grid does: the mouse captured first.
class CDragSourceWnd : public CWnd
{
public:
    HANDLE m_hStarting = NULL;  // set just before the drag runs
    int m_nDrags = 0;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;

protected:
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        SetCapture();
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, NewGlobal(std::string("hello", 6)));
        if (m_hStarting != NULL)
            ::SetEvent(m_hStarting);
        m_lastEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        ++m_nDrags;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragSourceWnd, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CTextTarget : public COleDropTarget
{
public:
    int m_nEnters = 0;
    int m_nLeaves = 0;
    std::vector<std::string> m_drops;
    CWnd* m_pWndToDestroy = NULL;  // destroyed when the drag enters

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        ++m_nEnters;
        if (m_pWndToDestroy != NULL)
            m_pWndToDestroy->DestroyWindow();
        return pData->IsDataAvailable(CF_TEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        return pData->IsDataAvailable(CF_TEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint) override
    {
        HGLOBAL hGlobal = pData->GetGlobalData(CF_TEXT);
        if (hGlobal == NULL)
            return FALSE;
        m_drops.push_back(GlobalBytes(hGlobal).c_str());
        ::GlobalFree(hGlobal);
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { ++m_nLeaves; }
};

// The second thread's part of the drag: once the drag runs, the cursor travels to the target in
// steps and the button is released there. Sleeping between steps lets the drag loop see them one
// by one; nothing is measured.
struct DragPath
{
    HANDLE hStarting;
    POINT ptFrom;
    POINT ptTo;
    HANDLE hReleaseAfter;  // when set, the button stays down until this is signalled
};

unsigned __stdcall DriveDrag(void* pParam)
{
    const DragPath* pPath = static_cast<const DragPath*>(pParam);
    if (::WaitForSingleObject(pPath->hStarting, 10000) != WAIT_OBJECT_0)
        return 1;
    const int nSteps = 10;
    for (int i = 1; i <= nSteps; ++i)
    {
        POINT pt = { pPath->ptFrom.x + (pPath->ptTo.x - pPath->ptFrom.x) * i / nSteps,
                     pPath->ptFrom.y + (pPath->ptTo.y - pPath->ptFrom.y) * i / nSteps };
        Input::SendMoveTo(pt);
        ::Sleep(30);
    }
    if (pPath->hReleaseAfter != NULL)
        ::WaitForSingleObject(pPath->hReleaseAfter, 10000);
    Input::SendButton(Input::Left, false);
    return 0;
}

class OleDragTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_source.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 220), Host(), 1));
        ASSERT_TRUE(m_targetWnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(320, 20, 520, 220), Host(), 2));
        ASSERT_TRUE(m_target.Register(&m_targetWnd));
        Input::Activate(HostHwnd());
    }
    void TearDown() override
    {
        m_target.Revoke();
        WindowTest::TearDown();
    }

    // Presses on the source, then a second thread moves the cursor to the target and releases the
    // button there, or, with bHoldUntilDone, only once the drag has ended by itself.
    void DragToTarget(bool bHoldUntilDone)
    {
        DragPath path = { ::CreateEvent(NULL, TRUE, FALSE, NULL), CenterOnScreen(m_source),
                          CenterOnScreen(m_targetWnd), bHoldUntilDone ? ::CreateEvent(NULL, TRUE, FALSE, NULL) : NULL };
        m_source.m_hStarting = path.hStarting;
        HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, &DriveDrag, &path, 0, NULL));
        ASSERT_NE(nullptr, hThread);
        // Pressed before the drag code runs: the drag reads the button from this thread's input.
        Input::SendMoveTo(path.ptFrom);
        Input::SendButton(Input::Left, true);
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_source.m_nDrags == 1; }, 20000));
        if (path.hReleaseAfter != NULL)
            ::SetEvent(path.hReleaseAfter);
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 20000));
        ::CloseHandle(hThread);
        ::CloseHandle(path.hStarting);
        if (path.hReleaseAfter != NULL)
            ::CloseHandle(path.hReleaseAfter);
        m_source.m_hStarting = NULL;
        OstrelTest::PumpPending();
    }

    static POINT CenterOnScreen(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect.CenterPoint();
    }

    CDragSourceWnd m_source;
    CWnd m_targetWnd;
    CTextTarget m_target;
};

TEST_F(OleDragTest, DragCarriesTheDataToTheOtherWindow)
{
    DragToTarget(false);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_COPY), m_source.m_lastEffect);
    EXPECT_GE(m_target.m_nEnters, 1);
    EXPECT_EQ(std::vector<std::string>{ "hello" }, m_target.m_drops);
}

TEST_F(OleDragTest, DragEndsWhenItsSourceWindowIsDestroyed)
{
    // The target destroys the source window as soon as the drag reaches it; the button stays down.
    m_target.m_pWndToDestroy = &m_source;
    DragToTarget(true);
    EXPECT_EQ(nullptr, m_source.m_hWnd);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), m_source.m_lastEffect);
    EXPECT_TRUE(m_target.m_drops.empty());
}

TEST_F(OleDragTest, ClickWithoutMovementStartsNoDrag)
{
    POINT pt = CenterOnScreen(m_source);
    Input::SendMoveTo(pt);
    Input::SendButton(Input::Left, true);
    Input::SendButton(Input::Left, false);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_source.m_nDrags == 1; }));
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), m_source.m_lastEffect);
    EXPECT_EQ(0, m_target.m_nEnters);
    EXPECT_TRUE(m_target.m_drops.empty());
    EXPECT_EQ(nullptr, ::GetCapture());
}

// --- the clipboard -------------------------------------------------------------------------------------

class CCountedDataSource : public COleDataSource
{
public:
    explicit CCountedDataSource(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CCountedDataSource() override { ++*m_pnDeleted; }

private:
    int* m_pnDeleted;
};

TEST_F(OleDragTest, ClipboardOwnsTheDataSourceAndKeepsTheDataAfterFlushing)
{
    int nDeleted = 0;
    CCountedDataSource* pSource = new CCountedDataSource(&nDeleted);
    pSource->CacheGlobalData(CF_TEXT, NewGlobal(std::string("clip", 5)));
    pSource->SetClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    HGLOBAL hGlobal = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(nullptr, hGlobal);
    EXPECT_EQ(std::string("clip", 5), GlobalBytes(hGlobal));
    ::GlobalFree(hGlobal);
    data.Release();
    EXPECT_EQ(0, nDeleted);

    COleDataSource::FlushClipboard();
    EXPECT_EQ(1, nDeleted) << "the clipboard let go of the data source without deleting it";
    ASSERT_TRUE(::OpenClipboard(HostHwnd()));
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(nullptr, hText);
    EXPECT_STREQ("clip", static_cast<const char*>(::GlobalLock(hText)));
    ::GlobalUnlock(hText);
    ::EmptyClipboard();
    ::CloseClipboard();
}

}  // namespace

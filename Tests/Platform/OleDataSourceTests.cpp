// COleDataSource and COleDropSource without a drag loop: the cache read through the IDataObject,
// the data outliving the object, the decision whether a press becomes a drag (driven by queued
// messages and a clock of the test's own), and the answers during a drag.
#include <afxole.h>
#include <ostrel_afx_test.h>

#include "FakeDataObject.h"
#include "WindowTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using OstrelTest::GlobalBytes;
using OstrelTest::NewGlobal;

// A text format that each source test caches.
const CLIPFORMAT kSourceFormat = CF_TEXT;
// A second format, either left uncached or cached separately.
const CLIPFORMAT kOtherSourceFormat = CF_DIB;

std::string ReadThrough(COleDataObject& data, CLIPFORMAT cfFormat)
{
    HGLOBAL hGlobal = data.GetGlobalData(cfFormat);
    if (hGlobal == NULL)
        return "<none>";
    std::string bytes = GlobalBytes(hGlobal);
    // A NULL result shows the copy belonged to the reader and could be freed.
    EXPECT_EQ(nullptr, ::GlobalFree(hGlobal));
    return bytes;
}

class OleDataSourceTest : public testing::Test
{
protected:
    // A failing ASSERT here stops the test before any OLE object is built.
    void SetUp() override { ASSERT_TRUE(AfxOleInit()); }
};

TEST_F(OleDataSourceTest, CachedDataReachesEachReaderAsItsOwnCopy)
{
    COleDataSource source;
    HGLOBAL hCached = NewGlobal("payload");
    source.CacheGlobalData(kSourceFormat, hCached);
    COleDataObject data;
    // Attached with TRUE, data releases this interface reference when it is destroyed.
    data.Attach(OstrelAfx::GetDataObjectInterface(&source), TRUE);
    EXPECT_TRUE(data.IsDataAvailable(kSourceFormat));
    EXPECT_FALSE(data.IsDataAvailable(kOtherSourceFormat));
    // The cache holds a global block, so a request for the same format on a stream is refused.
    FORMATETC onStream = { kSourceFormat, NULL, DVASPECT_CONTENT, -1, TYMED_ISTREAM };
    EXPECT_FALSE(data.IsDataAvailable(kSourceFormat, &onStream));

    // Two reads of one entry must give two distinct blocks, neither of them the cached one, so
    // each reader can free its own.
    HGLOBAL hFirst = data.GetGlobalData(kSourceFormat);
    HGLOBAL hSecond = data.GetGlobalData(kSourceFormat);
    ASSERT_NE(nullptr, hFirst);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_NE(hFirst, hSecond);
    EXPECT_NE(hCached, hFirst);
    EXPECT_EQ("payload", GlobalBytes(hFirst));
    EXPECT_EQ("payload", GlobalBytes(hSecond));
    ::GlobalFree(hFirst);
    ::GlobalFree(hSecond);

    data.BeginEnumFormats();
    FORMATETC formatEtc;
    std::vector<CLIPFORMAT> formats;
    // A vector rather than a set, so a format reported twice would show up as a second entry.
    while (data.GetNextFormat(&formatEtc))
        formats.push_back(formatEtc.cfFormat);
    EXPECT_EQ(std::vector<CLIPFORMAT>{ kSourceFormat }, formats);
}

TEST_F(OleDataSourceTest, CacheEntriesAreReplacedAndEmptied)
{
    COleDataSource source;
    source.CacheGlobalData(kSourceFormat, NewGlobal("first"));
    // A second block for the same format replaces the first, so only "second" is read back.
    source.CacheGlobalData(kSourceFormat, NewGlobal("second"));
    source.CacheGlobalData(kOtherSourceFormat, NewGlobal("other"));
    COleDataObject data;
    data.Attach(OstrelAfx::GetDataObjectInterface(&source), TRUE);
    EXPECT_EQ("second", ReadThrough(data, kSourceFormat));
    EXPECT_EQ("other", ReadThrough(data, kOtherSourceFormat));
    // The interface stays attached after Empty, but both entries are gone from behind it.
    source.Empty();
    EXPECT_FALSE(data.IsDataAvailable(kSourceFormat));
    EXPECT_EQ("<none>", ReadThrough(data, kOtherSourceFormat));
}

TEST_F(OleDataSourceTest, FixedBlockArrivesWithItsExactSize)
{
    // With GMEM_FIXED the handle is the memory pointer itself, which is why memset can write
    // through it without a lock.
    HGLOBAL hFixed = ::GlobalAlloc(GMEM_FIXED, 64);
    ASSERT_NE(nullptr, hFixed);
    std::memset(hFixed, 0x5A, 64);
    COleDataSource source;
    source.CacheGlobalData(kSourceFormat, hFixed);
    COleDataObject data;
    data.Attach(OstrelAfx::GetDataObjectInterface(&source), TRUE);
    HGLOBAL hRead = data.GetGlobalData(kSourceFormat);
    ASSERT_NE(nullptr, hRead);
    // The copy keeps the exact size of 64 bytes, with nothing rounded up.
    EXPECT_EQ(64u, ::GlobalSize(hRead));
    EXPECT_EQ(std::string(64, '\x5A'), GlobalBytes(hRead));
    ::GlobalFree(hRead);
}

TEST_F(OleDataSourceTest, DataOutlivesTheSourceObject)
{
    COleDataObject data;
    {
        COleDataSource source;
        source.CacheGlobalData(kSourceFormat, NewGlobal("still here"));
        // Data holds its own reference, taken with TRUE, through the end of the scope where the
        // source is destroyed.
        data.Attach(OstrelAfx::GetDataObjectInterface(&source), TRUE);
    }
    // The cached data is still readable through that reference after the source object's
    // destructor has run.
    EXPECT_EQ("still here", ReadThrough(data, kSourceFormat));
}

// --- the drop source ----------------------------------------------------------------------------------

class CTestDropSource : public COleDropSource
{
public:
    using COleDropSource::OnBeginDrag;

    // The start rectangle is in screen coordinates; see StartRectAround.
    void SetStartRect(const CRect& rect) { m_rectStartDrag = rect; }
    // Sets the drag state and masks that QueryContinueDrag reads, so it can be tested without a
    // real drag.
    void SetState(BOOL bStarted, DWORD dwButtonDrop, DWORD dwButtonCancel)
    {
        m_bDragStarted = bStarted;
        m_dwButtonDrop = dwButtonDrop;
        m_dwButtonCancel = dwButtonCancel;
    }
};

// The test's clock: still, or a second further at every reading.
DWORD g_dwNow = 0;
// The amount added at each reading: 0 keeps the clock still, and 1000 moves it a second per
// reading.
DWORD g_dwStep = 0;
// Each reading advances first and then returns; from 1000 with a step of 1000, the first reading
// is 2000.
DWORD TestTicks()
{
    g_dwNow += g_dwStep;
    return g_dwNow;
}

// A private message. When handled, it takes the capture away from the window while the start is
// being decided.
const UINT WM_TAKE_CAPTURE = WM_APP + 1;
// A private message that destroys the window from inside the decision loop.
const UINT WM_DESTROY_SOURCE = WM_APP + 2;

// Posts what the case says happens while the start is being decided.
class CDragSourceWnd : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Each action runs only when the decision loop dispatches the posted message.
        if (message == WM_TAKE_CAPTURE)
            ::ReleaseCapture();
        else if (message == WM_DESTROY_SOURCE)
            DestroyWindow();
        // The base call still runs, after DestroyWindow as well.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DropSourceTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A child of the host, so the client points below map into the host's screen area.
        ASSERT_TRUE(m_wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(50, 50, 250, 250), Host(), 5));
        // The left button held, as the thread last heard of it.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit marks the button as down in this thread's key state, which the start logic
        // reads instead of the physical mouse.
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
        g_dwNow = 1000;
        g_dwStep = 0;
        // The drag start reads this clock, so the delay passes only when a case sets a step.
        OstrelAfx::SetDragTickSource(&TestTicks);
    }
    void TearDown() override
    {
        // The clock is unhooked before the window goes, so later code reads real ticks again.
        OstrelAfx::SetDragTickSource(NULL);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The button is cleared again so the held state does not leak into later tests.
        keys[VK_LBUTTON] = 0;
        ::SetKeyboardState(keys);
        WindowTest::TearDown();
    }

    // The start rectangle around a client point of the window, in screen coordinates.
    CRect StartRectAround(int x, int y) const
    {
        // The point is converted to screen coordinates, since the start rectangle is compared in
        // screen terms.
        CPoint point(x, y);
        m_wnd.ClientToScreen(&point);
        // Left and top are inclusive while right and bottom are exclusive, so a point counts as
        // inside when both of its offsets lie between -4 and +4.
        return CRect(point.x - 4, point.y - 4, point.x + 5, point.y + 5);
    }

    CDragSourceWnd m_wnd;
};

TEST_F(DropSourceTest, PressBecomesADragOnlyOnceTheCursorLeavesOrTheDelayPasses)
{
    struct Message
    {
        UINT message;
        WPARAM wParam;
        int x;
        int y;
    };
    struct Case
    {
        const char* name;
        std::vector<Message> queued;
        DWORD dwStep;  // the clock's step per reading
        BOOL bStarted;
    };
    // Around (100,100): (102,101) and (96,104) lie inside, while (106,100) is 6 to the right and
    // outside. A step of 1000 passes the delay, unless a release is already queued and is read
    // first.
    const Case cases[] = {
        { "moves within the rectangle, then the release", { { WM_MOUSEMOVE, MK_LBUTTON, 102, 101 }, { WM_MOUSEMOVE, MK_LBUTTON, 96, 104 }, { WM_LBUTTONUP, 0, 96, 104 } }, 0, FALSE },
        { "a move out of the rectangle", { { WM_MOUSEMOVE, MK_LBUTTON, 101, 100 }, { WM_MOUSEMOVE, MK_LBUTTON, 106, 100 } }, 0, TRUE },
        { "Escape", { { WM_KEYDOWN, VK_ESCAPE, 0, 0 } }, 0, FALSE },
        { "the other button", { { WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 100, 100 } }, 0, FALSE },
        { "held past the delay", {}, 1000, TRUE },
        { "a release queued before the delay is read", { { WM_LBUTTONUP, 0, 100, 100 } }, 1000, FALSE },
        { "the capture taken away", { { WM_TAKE_CAPTURE, 0, 0, 0 } }, 0, FALSE },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Posted before OnBeginDrag, the messages wait in the queue that its loop reads; the
        // coordinates are client points of m_wnd.
        for (const Message& m : c.queued)
            m_wnd.PostMessage(m.message, m.wParam, MAKELPARAM(m.x, m.y));
        g_dwStep = c.dwStep;
        CTestDropSource source;
        source.SetStartRect(StartRectAround(100, 100));
        EXPECT_EQ(c.bStarted, source.OnBeginDrag(&m_wnd));
        // The capture must be released whatever the outcome, including when it is already gone.
        EXPECT_EQ(nullptr, ::GetCapture()) << "the capture outlived the decision";
        // Whatever the loop left queued is dispatched now, so it cannot reach the next case.
        OstrelTest::PumpPending();
    }
}

TEST_F(DropSourceTest, SourceWindowDestroyedWhileDecidingMeansNoDrag)
{
    // The destruction is handled inside OnBeginDrag's loop, which must then report no drag.
    m_wnd.PostMessage(WM_DESTROY_SOURCE);
    CTestDropSource source;
    source.SetStartRect(StartRectAround(100, 100));
    EXPECT_FALSE(source.OnBeginDrag(&m_wnd));
    // The handle is cleared, so the window really was destroyed and not only hidden.
    EXPECT_EQ(nullptr, m_wnd.m_hWnd);
}

TEST_F(DropSourceTest, NoButtonHeldMeansNoDrag)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // With the left button up, OnBeginDrag returns FALSE without a start rectangle set.
    keys[VK_LBUTTON] = 0;
    ::SetKeyboardState(keys);
    CTestDropSource source;
    EXPECT_FALSE(source.OnBeginDrag(&m_wnd));
}

TEST_F(DropSourceTest, DragContinuesDropsOrCancels)
{
    struct Case
    {
        BOOL bStarted;
        BOOL bEscape;
        DWORD dwKeyState;
        SCODE expected;
    };
    // With drop mask MK_LBUTTON and cancel mask MK_RBUTTON: Control alone keeps the drag going,
    // releasing the drop button drops only after a start, and Escape or the cancel button cancels.
    const Case cases[] = {
        { TRUE, FALSE, MK_LBUTTON, S_OK },
        { TRUE, FALSE, MK_LBUTTON | MK_CONTROL, S_OK },
        { TRUE, FALSE, 0, DRAGDROP_S_DROP },
        { FALSE, FALSE, 0, DRAGDROP_S_CANCEL },
        { TRUE, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL },
        { TRUE, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL },
    };
    for (const Case& c : cases)
    {
        CTestDropSource source;
        source.SetState(c.bStarted, MK_LBUTTON, MK_RBUTTON);
        EXPECT_EQ(c.expected, source.QueryContinueDrag(c.bEscape, c.dwKeyState))
            << "started " << c.bStarted << ", escape " << c.bEscape << ", keys " << c.dwKeyState;
    }
    CTestDropSource source;
    // The effect does not change the answer; the system's default cursors are used.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_COPY));
}

}  // namespace

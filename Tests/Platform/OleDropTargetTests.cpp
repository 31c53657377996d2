// COleDropTarget: registration and its end in every order of destruction, and the IDropTarget calls
// reaching the virtual members, driven directly with a fake data object.
#include <afxole.h>
#include <ostrel_afx_test.h>

#include "FakeDataObject.h"
#include "WindowTest.h"

#include <string>
#include <vector>

namespace {

using OstrelTest::FakeDataObject;

// The only format that the fake offers and the target reads.
const CLIPFORMAT kDropFormat = CF_TEXT;

// Formats a point as "x,y" for the call log.
std::string At(CPoint point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Answers what the test sets and records every call with its client point.
class CRecordingTarget : public COleDropTarget
{
public:
    // One entry per virtual call, in order, with client points and key states in decimal.
    std::vector<std::string> m_calls;
    DROPEFFECT m_enterAnswer = DROPEFFECT_COPY;
    DROPEFFECT m_overAnswer = DROPEFFECT_COPY;
    DROPEFFECT m_scrollAnswer = DROPEFFECT_NONE;
    // A value of -1 lets the drop continue to OnDrop, as DropIsDecidedByOnDropExThenOnDrop
    // expects; any other value decides the drop by itself.
    DROPEFFECT m_dropExAnswer = static_cast<DROPEFFECT>(-1);
    BOOL m_dropAnswer = TRUE;
    bool m_bThrowOnEnter = false;
    std::string m_dropped;  // the bytes OnDrop read from the data
    // The window passed to OnDragEnter, compared with m_wnd by the test.
    CWnd* m_pWndSeen = NULL;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_pWndSeen = pWnd;
        // Records whether the data object reports the format during the enter.
        m_calls.push_back("enter " + At(point) + " keys " + std::to_string(dwKeyState) +
                          (pData->IsDataAvailable(kDropFormat) ? " data" : " nodata"));
        // The throw comes after the record, so the log still shows the enter was reached.
        if (m_bThrowOnEnter)
            AfxThrowMemoryException();
        return m_enterAnswer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint point) override
    {
        m_calls.push_back("over " + At(point) + " keys " + std::to_string(dwKeyState));
        return m_overAnswer;
    }
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override
    {
        m_calls.push_back("scroll");
        return m_scrollAnswer;
    }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint point) override
    {
        m_calls.push_back("dropex " + At(point) + " default " + std::to_string(dropDefault) + " list " +
                          std::to_string(dropList));
        return m_dropExAnswer;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point) override
    {
        m_calls.push_back("drop " + At(point) + " effect " + std::to_string(dropEffect));
        // Reads and frees a copy, so the fake's reference count is not disturbed.
        HGLOBAL hGlobal = pData->GetGlobalData(kDropFormat);
        if (hGlobal != NULL)
        {
            m_dropped = OstrelTest::GlobalBytes(hGlobal);
            ::GlobalFree(hGlobal);
        }
        return m_dropAnswer;
    }
    void OnDragLeave(CWnd*) override { m_calls.push_back("leave"); }
};

// Whether OLE holds a drop target for the window: a second registration is refused while it does.
bool IsRegistered(HWND hWnd)
{
    // A throwaway target: Register fails only while another target holds the window.
    COleDropTarget probe;
    if (!probe.Register(CWnd::FromHandle(hWnd)))
        return true;
    // A successful probe is revoked at once, so the check leaves no registration behind.
    probe.Revoke();
    return false;
}

// A framework child window that looks at the registration when its WM_NCDESTROY arrives.
class CProbedWnd : public CWnd
{
public:
    bool m_bCallBase = true;
    // The -1 start tells a handler that never ran apart from one that saw no registration.
    int* m_pRegisteredAtNcDestroy = NULL;  // 1 registered, 0 not, -1 not seen

protected:
    afx_msg void OnNcDestroy()
    {
        // The registration is read before the base handler, which is the last point where the
        // window still has a handle.
        if (m_pRegisteredAtNcDestroy != NULL)
            *m_pRegisteredAtNcDestroy = IsRegistered(m_hWnd) ? 1 : 0;
        // Skipped when m_bCallBase is false, to test destruction without CWnd::OnNcDestroy.
        if (m_bCallBase)
            CWnd::OnNcDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbedWnd, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class OleDropTargetTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        // Placed at (10,20) inside the host, so client and screen points differ.
        ASSERT_TRUE(m_wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 220), Host(), 7));
        m_pData = FakeDataObject::Create();
        // OnDrop reads this payload back into m_dropped.
        m_pData->Offer(kDropFormat, "rows");
    }
    void TearDown() override
    {
        if (m_pData != NULL)
        {
            // A count of 0 means every reference the target took on the data object was released.
            EXPECT_EQ(0u, m_pData->Release()) << "the target left a reference on the data";
        }
        m_pData = NULL;
        WindowTest::TearDown();
    }

    // A client point of m_wnd as the screen point OLE passes.
    POINTL Screen(int x, int y) const
    {
        // The reverse of the target's own mapping: the test gives a client point, OLE passes a
        // screen point, and the virtuals receive the client point again.
        CPoint point(x, y);
        ::ClientToScreen(m_wnd.m_hWnd, &point);
        POINTL pt = { point.x, point.y };
        return pt;
    }

    // The target's interface; the caller releases it.
    IDropTarget* Interface(COleDropTarget& target)
    {
        // The EXPECT records a failure but returns NULL anyway; callers stop on their own ASSERT.
        IDropTarget* pInterface = OstrelAfx::GetDropTargetInterface(&target);
        EXPECT_NE(nullptr, pInterface);
        return pInterface;
    }

    CWnd m_wnd;
    FakeDataObject* m_pData = NULL;
};

TEST_F(OleDropTargetTest, RegisterHoldsTheWindowUntilRevoke)
{
    CRecordingTarget target;
    // No interface exists before Register.
    EXPECT_EQ(nullptr, OstrelAfx::GetDropTargetInterface(&target));
    ASSERT_TRUE(target.Register(&m_wnd));
    EXPECT_TRUE(IsRegistered(m_wnd.m_hWnd));
    target.Revoke();
    EXPECT_FALSE(IsRegistered(m_wnd.m_hWnd));
    // A revoke with no registration leaves no interface and does not fail.
    target.Revoke();  // nothing to undo
    // Registered again after a revoke.
    EXPECT_TRUE(target.Register(&m_wnd));
    EXPECT_TRUE(IsRegistered(m_wnd.m_hWnd));
}

TEST_F(OleDropTargetTest, SecondTargetForOneWindowIsRefused)
{
    CRecordingTarget first;
    CRecordingTarget second;
    ASSERT_TRUE(first.Register(&m_wnd));
    // The first target keeps the window, so the second Register returns FALSE.
    EXPECT_FALSE(second.Register(&m_wnd));
    second.Revoke();  // had nothing: the first registration stays
    EXPECT_TRUE(IsRegistered(m_wnd.m_hWnd));
}

TEST_F(OleDropTargetTest, DragCallsReachTheVirtualsInClientCoordinates)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);

    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // dwEffect goes in as the source's allowed effects and comes back as the answer, so it is
    // reset before each call.
    EXPECT_EQ(S_OK, pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(5, 6), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, pInterface->DragOver(MK_LBUTTON | MK_CONTROL, Screen(7, 8), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, pInterface->Drop(m_pData, 0, Screen(9, 10), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), dwEffect);
    pInterface->Release();

    // OnDragScroll runs before each enter and over; its NONE answer lets them proceed. Keys 9 are
    // MK_LBUTTON (1) plus MK_CONTROL (8). OnDropEx gets default 1, the COPY of the last answer,
    // and list 3, COPY|MOVE; OnDrop gets 1.
    std::vector<std::string> expected = {
        "scroll", "enter 5,6 keys 1 data", "scroll", "over 7,8 keys 9", "dropex 9,10 default 1 list 3",
        "drop 9,10 effect 1",
    };
    EXPECT_EQ(expected, target.m_calls);
    // The payload offered in SetUp reached OnDrop through the data object.
    EXPECT_EQ("rows", target.m_dropped);
    EXPECT_EQ(&m_wnd, target.m_pWndSeen);
}

TEST_F(OleDropTargetTest, AnswersAreNarrowedToTheSourcesEffects)
{
    struct Case
    {
        DROPEFFECT answer;
        DWORD allowed;
        DWORD expected;
    };
    // The answer is ANDed with the allowed effects, except for SCROLL: MOVE with COPY allowed
    // gives NONE, COPY|LINK with COPY gives COPY, and MOVE|SCROLL with MOVE keeps SCROLL.
    const Case cases[] = {
        { DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY },
        { DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_NONE },
        { DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_COPY },
        { DROPEFFECT_NONE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE },
        { DROPEFFECT_MOVE | DROPEFFECT_SCROLL, DROPEFFECT_MOVE, DROPEFFECT_MOVE | DROPEFFECT_SCROLL },
    };
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    for (const Case& c : cases)
    {
        target.m_enterAnswer = c.answer;
        target.m_overAnswer = c.answer;
        DWORD dwEffect = c.allowed;
        pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(1, 1), &dwEffect);
        EXPECT_EQ(c.expected, dwEffect) << "enter answering " << c.answer << " of " << c.allowed;
        dwEffect = c.allowed;
        pInterface->DragOver(MK_LBUTTON, Screen(2, 2), &dwEffect);
        EXPECT_EQ(c.expected, dwEffect) << "over answering " << c.answer << " of " << c.allowed;
        // Each round ends with a leave, so the next DragEnter starts a new drag.
        pInterface->DragLeave();
    }
    pInterface->Release();
}

TEST_F(OleDropTargetTest, ScrollingAnswerTakesThePlaceOfDragOver)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    DWORD dwEffect = DROPEFFECT_COPY;
    pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(1, 1), &dwEffect);
    // Drops the entries from the enter, so only the DragOver's calls remain.
    target.m_calls.clear();
    target.m_scrollAnswer = DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    dwEffect = DROPEFFECT_COPY;
    pInterface->DragOver(MK_LBUTTON, Screen(2, 2), &dwEffect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_COPY), dwEffect);
    // A nonzero scroll answer is returned as the effect, and OnDragOver is never called.
    EXPECT_EQ(std::vector<std::string>{ "scroll" }, target.m_calls);
    pInterface->DragLeave();
    pInterface->Release();
}

TEST_F(OleDropTargetTest, DropIsDecidedByOnDropExThenOnDrop)
{
    struct Case
    {
        DROPEFFECT dropExAnswer;
        BOOL dropAnswer;
        DWORD expected;
        bool bDropCalled;
    };
    // The enter answers MOVE. When OnDropEx returns -1, OnDrop gets effect 2 (MOVE), and its TRUE
    // or FALSE yields MOVE or NONE. Any other OnDropEx answer becomes the result and OnDrop is
    // never reached.
    const Case cases[] = {
        { static_cast<DROPEFFECT>(-1), TRUE, DROPEFFECT_MOVE, true },
        { static_cast<DROPEFFECT>(-1), FALSE, DROPEFFECT_NONE, true },
        { DROPEFFECT_COPY, TRUE, DROPEFFECT_COPY, false },
        { DROPEFFECT_NONE, TRUE, DROPEFFECT_NONE, false },
    };
    CRecordingTarget target;
    target.m_enterAnswer = DROPEFFECT_MOVE;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    for (const Case& c : cases)
    {
        target.m_dropExAnswer = c.dropExAnswer;
        target.m_dropAnswer = c.dropAnswer;
        target.m_calls.clear();
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(3, 4), &dwEffect);
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pInterface->Drop(m_pData, 0, Screen(3, 4), &dwEffect);
        EXPECT_EQ(c.expected, dwEffect) << "OnDropEx answering " << c.dropExAnswer;
        // Only a fall-through to OnDrop leaves the drop record as the last call.
        EXPECT_EQ(c.bDropCalled, target.m_calls.back() == "drop 3,4 effect 2") << "OnDropEx answering " << c.dropExAnswer;
    }
    pInterface->Release();
}

TEST_F(OleDropTargetTest, DropWhereNothingWouldHappenIsALeave)
{
    CRecordingTarget target;
    // The last DragOver then answers NONE, which the Drop below depends on.
    target.m_overAnswer = DROPEFFECT_NONE;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    DWORD dwEffect = DROPEFFECT_COPY;
    pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(1, 1), &dwEffect);
    dwEffect = DROPEFFECT_COPY;
    pInterface->DragOver(MK_LBUTTON, Screen(2, 2), &dwEffect);
    target.m_calls.clear();
    dwEffect = DROPEFFECT_COPY;
    pInterface->Drop(m_pData, 0, Screen(2, 2), &dwEffect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
    // After an over that answered NONE, Drop calls only OnDragLeave: neither scroll, OnDropEx nor
    // OnDrop is called.
    EXPECT_EQ(std::vector<std::string>{ "leave" }, target.m_calls);
    pInterface->Release();
}

TEST_F(OleDropTargetTest, ExceptionOfAVirtualReadsAsNoEffect)
{
    CRecordingTarget target;
    target.m_bThrowOnEnter = true;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    DWORD dwEffect = DROPEFFECT_COPY;
    // The exception thrown in OnDragEnter is caught inside the interface; the call still returns
    // S_OK, with the effect set to NONE.
    EXPECT_EQ(S_OK, pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(1, 1), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
    pInterface->DragLeave();
    pInterface->Release();
}

TEST_F(OleDropTargetTest, InterfaceKeptAfterRevokeAnswersNothing)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pInterface = Interface(target);
    ASSERT_NE(nullptr, pInterface);
    DWORD dwEffect = DROPEFFECT_COPY;
    pInterface->DragEnter(m_pData, MK_LBUTTON, Screen(1, 1), &dwEffect);
    // Revoked while the caller still holds the interface and a drag is under way.
    target.Revoke();
    target.m_calls.clear();
    dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, pInterface->DragOver(MK_LBUTTON, Screen(2, 2), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
    dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, pInterface->Drop(m_pData, 0, Screen(2, 2), &dwEffect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
    // After the revoke the interface reaches no virtual member, yet still returns S_OK with no
    // effect.
    EXPECT_TRUE(target.m_calls.empty());
    pInterface->Release();
}

// Whatever the host destroys first, the registration is gone before the window's procedure sees
// WM_NCDESTROY, and nothing is left registered or referenced afterwards.
TEST_F(OleDropTargetTest, RegistrationEndsBeforeTheWindowsLastMessageInEveryOrder)
{
    enum How
    {
        DestroyThroughObject,  // CWnd::DestroyWindow
        DestroyThroughSystem,  // ::DestroyWindow, the object never asked
        NcDestroyWithoutBase,  // a handler that never calls CWnd::OnNcDestroy
        ParentDestroyed,       // the child goes with its parent
        TargetDeletedFirst,    // the target's destructor revokes; the window goes later
    };
    for (How how : { DestroyThroughObject, DestroyThroughSystem, NcDestroyWithoutBase, ParentDestroyed,
                     TargetDeletedFirst })
    {
        SCOPED_TRACE(how);
        // A fresh parent for each round, so ParentDestroyed takes only this round's child with it.
        CWnd parent;
        ASSERT_TRUE(parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), Host(), 8));
        CProbedWnd wnd;
        int nRegisteredAtNcDestroy = -1;
        wnd.m_pRegisteredAtNcDestroy = &nRegisteredAtNcDestroy;
        // Only the NcDestroyWithoutBase round skips the base handler.
        wnd.m_bCallBase = how != NcDestroyWithoutBase;
        ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 9));
        HWND hWnd = wnd.m_hWnd;
        // On the heap, so the TargetDeletedFirst round can destroy the target before the window.
        CRecordingTarget* pTarget = new CRecordingTarget;
        ASSERT_TRUE(pTarget->Register(&wnd));
        switch (how)
        {
        case DestroyThroughObject:
            wnd.DestroyWindow();
            break;
        case DestroyThroughSystem:
        case NcDestroyWithoutBase:
            ::DestroyWindow(hWnd);
            break;
        case ParentDestroyed:
            parent.DestroyWindow();
            break;
        case TargetDeletedFirst:
            delete pTarget;
            // Set to NULL so the interface check is skipped and the later delete does nothing.
            pTarget = NULL;
            EXPECT_FALSE(IsRegistered(hWnd));
            wnd.DestroyWindow();
            break;
        }
        EXPECT_FALSE(::IsWindow(hWnd));
        // 0 means the handler ran and the registration was already gone when it did.
        EXPECT_EQ(0, nRegisteredAtNcDestroy);
        if (pTarget != NULL)
        {
            // Once the window is gone, the target must no longer hold its interface.
            EXPECT_EQ(nullptr, OstrelAfx::GetDropTargetInterface(pTarget));
        }
        delete pTarget;
        // Ends the round's parent; in the ParentDestroyed round it is already gone.
        parent.DestroyWindow();
    }
}

TEST_F(OleDropTargetTest, WindowAttachedWithoutSubclassingIsRevokedByDestroyWindow)
{
    // A window made by the system class and only attached, not subclassed, so its procedure never
    // passes through the framework's.
    HWND hWnd = ::CreateWindowEx(0, _T("Static"), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, HostHwnd(), NULL,
                                 AfxGetInstanceHandle(), NULL);
    ASSERT_NE(nullptr, hWnd);
    CWnd attached;
    ASSERT_TRUE(attached.Attach(hWnd));
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&attached));
    EXPECT_TRUE(attached.DestroyWindow());
    // CWnd::DestroyWindow revoked the registration, even though the window's own messages never
    // reach the framework.
    EXPECT_EQ(nullptr, OstrelAfx::GetDropTargetInterface(&target));
}

}  // namespace

// A grid deleted on a worker while its own thread runs code that reaches the grid from outside its
// window procedure and the call bridge: key pre-translation, the drop target's callbacks for a drag of
// another grid, and the messages of the edited cell's control; or while a step of the grid goes on
// after a notice's handler destroyed the grid's window with its parent. A handler of the grid's
// notice, or a plug-in that the entry point calls, handles messages while the worker deletes the grid,
// among them the worker's request. The worker's delete returns only once the entry point has returned,
// and nothing of the grid runs after it: the grid's memory is filled with a pattern when it is freed,
// so that a later use fails at once. The drag goes through the desktop's input: these tests run alone.
#include "DragDriver.h"
#include "Poisoned.h"
#include "SyntheticInput.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/LocalDataFormat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;
namespace Input = OstrelTest::Input;
using PoisonedGrid = OstrelTest::CPoisoned<CGrid>;

constexpr long kName = 1;

// The window that the grids notify: hands every notice to the test.
class NoticeParent : public CWnd
{
public:
    std::function<void(const NMHDR&)> onNotice;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && onNotice)
            onNotice(*reinterpret_cast<const NMHDR*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Counts, on the thread that makes it, the messages that the library's windows were sent and have
// handled: a grid's requests come as its own registered message, or as the dispatcher's once the
// grid's window is gone.
class RequestCounter
{
public:
    RequestCounter()
        : m_gridMessage(::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"))),
          m_dispatcherMessage(::RegisterWindowMessage(_T("Ostrel.Grid.Dispatcher.SyncMessage")))
    {
        s_counter = this;
        m_hook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, &OnHandled, NULL, ::GetCurrentThreadId());
    }
    ~RequestCounter()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_counter = nullptr;
    }
    RequestCounter(const RequestCounter&) = delete;
    RequestCounter& operator=(const RequestCounter&) = delete;

    int Handled() const { return m_handled; }

private:
    static LRESULT CALLBACK OnHandled(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPRETSTRUCT& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_counter != nullptr &&
            (sent.message == s_counter->m_gridMessage || sent.message == s_counter->m_dispatcherMessage))
            ++s_counter->m_handled;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static inline RequestCounter* s_counter = nullptr;
    const UINT m_gridMessage;
    const UINT m_dispatcherMessage;
    HHOOK m_hook = NULL;
    int m_handled = 0;
};

// The library's drag handler, told when the drag runs and when the drop reaches it.
class ObservedDragDrop : public CDragDrop
{
public:
    ObservedDragDrop() : CDragDrop(false) { RegisterFormat(new CLocalDataFormat); }

    std::function<void()> onDrag;
    std::function<void()> onDragEnd;
    std::function<void()> onDrop;
    // The moves over the grid, for the drag's steps.
    OstrelTest::CMovesSeen moves;

    DWORD DoDrag(CDragSource& source) override
    {
        if (onDrag)
            onDrag();
        const DWORD effect = CDragDrop::DoDrag(source);
        if (onDragEnd)
            onDragEnd();
        return effect;
    }
    DWORD OnDragEnter(const CDropTarget& target) override
    {
        moves.Note(target.GetPoint());
        return CDragDrop::OnDragEnter(target);
    }
    DWORD OnDragOver(const CDropTarget& target) override
    {
        moves.Note(target.GetPoint());
        return CDragDrop::OnDragOver(target);
    }
    BOOL OnDrop(const CDropTarget& target, DWORD effect) override
    {
        if (onDrop)
            onDrop();
        return CDragDrop::OnDrop(target, effect);
    }
};

// The library's editing, with a hook in the question whether an edit may stop.
class ObservedEditInPlace : public CEditInPlace
{
public:
    ObservedEditInPlace() : CEditInPlace(false) {}

    mutable std::function<void()> onCanStop;

    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override
    {
        if (onCanStop)
            onCanStop();
        return CEditInPlace::CanStopEdit(context, reason);
    }
};

// The cases of the table reach the fixture through a reference to it: its members are public.
class GridDeletion : public OstrelTest::WindowTest
{
public:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_TRUE(m_parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 240), Host(), 3));
        m_parent.onNotice = [this](const NMHDR& notice) { OnNotice(notice); };
    }

    void TearDown() override
    {
        if (m_deleter.joinable())
            m_deleter.join();
        m_grid = nullptr;
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
        m_source.DestroyWindow();
        PoisonedGrid::FreePoisoned();
        OstrelTest::WindowTest::TearDown();
    }

    // A grid of the parent window with a header and the rows a, b, c.
    void MakeGrid(CGrid& grid, int left, UINT id)
    {
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kName, _T("Name"), 120, CColumn::AlignLeft, true, -1, -1, nullptr, nullptr, nullptr,
                                StlString()));
        grid.SetHeader(header);
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(left, 0, left + 300, 200), &m_parent, id));
        for (const char* name : {"a", "b", "c"}) {
            m_objects.emplace_back(false);
            m_objects.back().SetStlString(kName, StlString(name, name + 1));
            grid.Add(&m_objects.back(), ScrollableRootHandle, LastPositionHandle);
        }
        grid.UpdateWindow();
    }

    HWND HostWindow() const { return HostHwnd(); }

    void MakeGrid()
    {
        m_grid = new PoisonedGrid;
        MakeGrid(*m_grid, 0, 7);
        m_gridWindow = m_grid->GetSafeHwnd();
    }

    // Called where the grid's thread handles messages: a worker deletes the grid, and this thread
    // handles what is sent to it until the worker's request came (or, were the grid not kept, the
    // delete returned).
    void HandleMessagesWhileTheGridIsDeleted()
    {
        ASSERT_FALSE(m_deleter.joinable()) << "deleted once";
        const DWORD gridsThread = ::GetCurrentThreadId();
        const RequestCounter requests;
        CGrid* grid = m_grid;
        m_deleter = std::thread([this, grid, gridsThread] {
            delete grid;
            m_returnedFirst = m_entryReturned.load();
            m_deleted = true;
            ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
        });
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load() || requests.Handled() > 0; }, 20000));
        m_deletedWhileHandled = m_deleted.load();
        m_served = true;
    }

    // The entry point has returned: the grid is still whole, its window included.
    void EntryReturned()
    {
        m_windowAtReturn = ::IsWindow(m_gridWindow) != FALSE;
        m_entryReturned = true;
    }

    // Every notice and plug-in call after the deletion's request was handled asks whether the grid is
    // still there.
    void Probe()
    {
        if (m_served && m_deleted)
            ++m_usedAfterDelete;
    }

    void OnNotice(const NMHDR& notice)
    {
        if (notice.hwndFrom != m_gridWindow)
            return;
        Probe();
        if (!m_served && m_trigger && m_trigger(notice))
            HandleMessagesWhileTheGridIsDeleted();
    }

    NoticeParent m_parent;
    CGrid m_source;
    // The plug-ins of the cases, which outlive the grid's last step.
    ObservedDragDrop m_sourceDrags;
    ObservedDragDrop m_drags;
    ObservedEditInPlace m_editing;
    std::deque<CDynamicObject> m_objects;
    CGrid* m_grid = nullptr;
    HWND m_gridWindow = NULL;
    // Which notice of the grid lets the worker delete it.
    std::function<bool(const NMHDR&)> m_trigger;

    std::thread m_deleter;
    // Set by the test once the entry point has returned.
    std::atomic<bool> m_entryReturned{false};
    std::atomic<bool> m_deleted{false};
    bool m_returnedFirst = false;
    bool m_windowAtReturn = false;
    bool m_served = false;
    bool m_deletedWhileHandled = true;
    int m_usedAfterDelete = 0;
};

std::function<bool(const NMHDR&)> On(UINT code)
{
    return [code](const NMHDR& notice) { return notice.code == code; };
}

// The entry points, each running until its first notice (or plug-in call) lets the worker delete the
// grid, and going on with the grid afterwards.
TEST_F(GridDeletion, AGridDeletedOnAWorkerWaitsForTheEntryPointThatReachedItFromOutsideItsWindow)
{
    struct Case
    {
        const char* name;
        std::function<void(GridDeletion&)> run;
    };
    const Case cases[] = {
        {"a pre-translated Down: the focus moves, then the selection follows",
         [](GridDeletion& test) {
             test.m_grid->SetFocusedRow(0, ScrollableContext);
             test.m_trigger = On(NotifyFocusChanged);
             MSG down = {test.m_grid->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0x00500001, 0, {0, 0}};
             EXPECT_TRUE(test.m_grid->PreTranslateMessage(&down));
             test.EntryReturned();
         }},
        {"a pre-translated Escape: the selection is cleared, then the focus",
         [](GridDeletion& test) {
             test.m_grid->Select(1, ScrollableContext, true);
             test.m_grid->SetFocusedRow(1, ScrollableContext);
             test.m_trigger = On(NotifySelectionChanged);
             MSG escape = {test.m_grid->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {0, 0}};
             EXPECT_TRUE(test.m_grid->PreTranslateMessage(&escape));
             test.EntryReturned();
         }},
        {"a drop of a second grid's row: the drop is announced, then handed to the drag handler",
         [](GridDeletion& test) {
             ObservedDragDrop& sourceHandler = test.m_sourceDrags;
             ObservedDragDrop& targetHandler = test.m_drags;
             test.MakeGrid(test.m_source, 320, 8);
             test.m_source.SetDragDrop(&sourceHandler);
             test.m_source.AllowDragAndDrop(true);
             test.m_grid->SetDragDrop(&targetHandler);
             test.m_grid->AllowDragAndDrop(true);
             test.m_grid->GetDragDropSettings().EnableRemoteGridMove(true);
             test.m_grid->GetDragDropSettings().EnableRemoteGridCopy(true);
             targetHandler.onDrop = [&test] { test.Probe(); };
             test.m_trigger = On(NotifyBeforeDrop);
             ASSERT_TRUE(test.m_source.Select(0, ScrollableContext, true));
             test.m_source.UpdateWindow();
             const CRect from = test.m_source.GetLineVisibleRect(test.m_source.GetItem(0, ScrollableContext));
             // Near the left edge of the tree column: a drop at the top level, between the rows.
             const CRect row = test.m_grid->GetLineVisibleRect(test.m_grid->GetItem(1, ScrollableContext));
             const CPoint to(row.left + 3, row.CenterPoint().y);
             Input::Activate(test.HostWindow());
             OstrelTest::CDragDriver driver(OstrelTest::ScreenPoint(test.m_source, from.CenterPoint()),
                                            {{OstrelTest::ScreenPoint(*test.m_grid, to), targetHandler.moves.At(to)}});
             bool dragged = false;
             sourceHandler.onDrag = [&] {
                 dragged = true;
                 driver.Go();
             };
             // The drop target's callbacks return inside the drag, before it returns here.
             sourceHandler.onDragEnd = [&test] { test.EntryReturned(); };
             EXPECT_TRUE(OstrelTest::PumpUntil([&] { return dragged && test.m_served; }, 20000));
             EXPECT_TRUE(driver.Finish());
             test.m_source.SetDragDrop(nullptr);
         }},
        {"a key in the edited cell's control: the editing is asked whether the edit may stop",
         [](GridDeletion& test) {
             ObservedEditInPlace& editing = test.m_editing;
             test.m_grid->SetEditInPlace(&editing);
             ASSERT_TRUE(test.m_grid->StartEditInPlace(test.m_grid->GetItem(0, ScrollableContext), kName,
                                                      IEditInPlace::StartOnDoubleClick));
             CWnd* control = test.m_grid->GetEditInPlaceControl();
             ASSERT_NE(nullptr, control);
             editing.onCanStop = [&test] { test.HandleMessagesWhileTheGridIsDeleted(); };
             ::SendMessage(control->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
             test.EntryReturned();
             editing.onCanStop = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MakeGrid());
        const HWND window = m_grid->GetSafeHwnd();
        m_served = false;
        m_entryReturned = false;
        m_deleted = false;
        m_usedAfterDelete = 0;
        m_windowAtReturn = false;
        c.run(*this);
        EXPECT_TRUE(m_served) << "the worker was let delete the grid";
        EXPECT_FALSE(m_deletedWhileHandled) << "the delete waited while the entry point ran";
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000)) << "the delete returned later";
        if (m_deleter.joinable())
            m_deleter.join();
        EXPECT_TRUE(m_windowAtReturn) << "the grid was whole until the entry point returned";
        EXPECT_TRUE(m_returnedFirst) << "the entry point had returned when the delete returned";
        EXPECT_EQ(0, m_usedAfterDelete) << "nothing of the grid ran after the delete";
        EXPECT_FALSE(::IsWindow(window));
        m_trigger = nullptr;
        m_grid = nullptr;
        if (m_source.GetSafeHwnd() != NULL)
            m_source.DestroyWindow();
    }
}

// A notice's handler destroys the window that holds the grid, then lets the worker delete the grid:
// the step that sent the notice goes on with the grid, whose window is gone, and the delete waits for
// its end all the same.
TEST_F(GridDeletion, AGridWhoseWindowWentWithItsParentIsDeletedOnlyOnceTheStepUnderWayEnded)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    CDynamicObject added(false);
    added.SetStlString(kName, StlString(_T("d")));
    m_trigger = [this](const NMHDR& notice) {
        if (notice.code != NotifyItemAdded)
            return false;
        m_parent.DestroyWindow();
        return true;
    };
    m_grid->Add(&added, ScrollableRootHandle, LastPositionHandle);
    EXPECT_TRUE(m_served);
    EXPECT_FALSE(m_deletedWhileHandled) << "the delete waited while the step went on";
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000)) << "the delete returned after it";
    EXPECT_EQ(0, m_usedAfterDelete);
}

}  // namespace

// A grid deleted on a worker while its own thread runs code that reaches the grid from outside its
// window procedure and the call bridge: key pre-translation, the drop target's callbacks for a drag of
// another grid, and the messages of the edited cell's control; or while a step of the grid goes on
// after a notice's handler destroyed the grid's window with its parent; or while the dispatcher applies
// an update. A handler of the grid's notice, or a plug-in that the entry point calls, sleeps, handles
// messages or runs a modal loop while the worker deletes the grid. The worker's delete returns only
// once the entry point has returned, and soon after it, and nothing of the grid runs after it: the
// grid's memory is filled with a pattern when it is freed, so that a later use fails at once. The drag
// goes through the desktop's input: these tests run alone.
#include "DragDriver.h"
#include "GridTestSupport.h"
#include "Poisoned.h"
#include "Registry/Dispatcher.h"
#include "Support/LiveGrids.h"
#include "SyntheticInput.h"
#include "Watchdog.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/LocalDataFormat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;
namespace Input = OstrelTest::Input;
using PoisonedGrid = OstrelTest::CPoisoned<CGrid>;

constexpr long kName = 1;

// Counts, on the thread that makes it, the messages that one of its hooks sees and the test picks:
// WH_CALLWNDPROCRET, those its windows were sent and have handled; WH_GETMESSAGE, those taken from
// its queue (a look that leaves one there is not counted). One counter of each hook at a time.
template <int Hook>
class MessageCounter
{
public:
    explicit MessageCounter(std::function<bool(const MSG&)> picks) : m_picks(std::move(picks))
    {
        s_counter = this;
        m_hook = ::SetWindowsHookEx(Hook, &OnMessage, NULL, ::GetCurrentThreadId());
    }
    ~MessageCounter()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_counter = nullptr;
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;

    int Counted() const { return m_counted; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        MSG seen = {};
        if (code == HC_ACTION && s_counter != nullptr && Seen(wParam, lParam, seen) && s_counter->m_picks(seen))
            ++s_counter->m_counted;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static bool Seen(WPARAM wParam, LPARAM lParam, MSG& seen)
    {
        if constexpr (Hook == WH_CALLWNDPROCRET) {
            const CWPRETSTRUCT& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
            seen.hwnd = sent.hwnd;
            seen.message = sent.message;
            return true;
        } else {
            seen = *reinterpret_cast<const MSG*>(lParam);
            return wParam == PM_REMOVE;
        }
    }

    static inline MessageCounter* s_counter = nullptr;
    const std::function<bool(const MSG&)> m_picks;
    HHOOK m_hook = NULL;
    int m_counted = 0;
};

// The messages that the library's windows were sent and have handled: a grid's requests come as its
// own registered message, or as the dispatcher's once the grid's window is gone.
class RequestCounter : public MessageCounter<WH_CALLWNDPROCRET>
{
public:
    RequestCounter()
        : MessageCounter([grid = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage")),
                          dispatcher = ::RegisterWindowMessage(_T("Ostrel.Grid.Dispatcher.SyncMessage"))](
                             const MSG& sent) { return sent.message == grid || sent.message == dispatcher; })
    {
    }

    int Handled() const { return Counted(); }
};

// The WM_NULL messages taken from the queue for one window.
class PostedNullCounter : public MessageCounter<WH_GETMESSAGE>
{
public:
    explicit PostedNullCounter(HWND window)
        : MessageCounter([window](const MSG& taken) { return taken.hwnd == window && taken.message == WM_NULL; })
    {
    }

    int Taken() const { return Counted(); }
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

// A filter that hides nothing and runs the test's code whenever it is asked.
class ObservedFilter : public IGridFilter
{
public:
    std::function<void()> onAsked;

    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject*) override
    {
        if (onAsked)
            onAsked();
        return false;
    }
};

// A filter that the grid deletes as it goes, on the deleting thread, and whose destructor waits there
// until the grid's thread let it go (it handed something over to that thread, say).
class WaitingFilter : public IGridFilter
{
public:
    WaitingFilter(HANDLE entered, HANDLE released) : m_entered(entered), m_released(released) {}
    ~WaitingFilter() override
    {
        ::SetEvent(m_entered);
        ::WaitForSingleObject(m_released, 20000);
    }

    bool AutoDelete() const override { return true; }
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject*) override { return false; }

private:
    HANDLE m_entered;
    HANDLE m_released;
};

// A child window that runs the test's code when it is destroyed: after its parent's WM_DESTROY, while
// the parent is still a window.
LRESULT CALLBACK RunOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        (*reinterpret_cast<const std::function<void()>*>(::GetWindowLongPtr(window, GWLP_USERDATA)))();
    return ::DefWindowProc(window, message, wParam, lParam);
}

// A window of the calling thread that runs hold when it is sent WM_APP: a thread waiting for
// something else and handling the messages sent to it meanwhile stays there until hold returns.
LRESULT CALLBACK HoldOnApp(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return ::DefWindowProc(window, message, wParam, lParam);
    (*reinterpret_cast<const std::function<void()>*>(::GetWindowLongPtr(window, GWLP_USERDATA)))();
    return 0;
}

HWND MakeHoldingWindow(const std::function<void()>& hold)
{
    const HWND window = ::CreateWindowEx(0, _T("STATIC"), NULL, WS_POPUP, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
    ::SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&hold));
    ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HoldOnApp));
    return window;
}

// What the handler that lets the worker delete the grid does until it returns.
enum class HandlerDoes
{
    HandlesMessages,   // until the worker's request was handled
    Sleeps,
    RunsAModalLoop     // of the framework's kind, until its own timer fires
};

// The cases of the table reach the fixture through a reference to it: its members are public.
class GridDeletion : public OstrelTest::WindowTest
{
public:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeParent());
    }

    void TearDown() override
    {
        if (m_deleter.joinable())
            m_deleter.join();
        m_grid = nullptr;
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
        m_source.reset();
        PoisonedGrid::FreePoisoned();
        OstrelTest::WindowTest::TearDown();
    }

    // The window that holds the grid under test, made again after a case destroyed it.
    void MakeParent()
    {
        if (m_parent.GetSafeHwnd() != NULL)
            return;
        ASSERT_TRUE(m_parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 240), Host(), 3));
        m_parent.onNotice = [this](const NMHDR& notice) { OnNotice(notice); };
    }

    // A grid of the parent window with a header and the rows a, b, c, whose objects it answers.
    std::vector<CDynamicObject*> MakeGrid(CGrid& grid, CWnd& parent, const CRect& place, UINT id)
    {
        std::vector<CDynamicObject*> objects;
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kName, _T("Name"), 120, CColumn::AlignLeft, true, -1, -1, nullptr, nullptr, nullptr,
                                StlString()));
        grid.SetHeader(header);
        EXPECT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, place, &parent, id));
        for (const char* name : {"a", "b", "c"}) {
            m_objects.emplace_back(false);
            m_objects.back().SetStlString(kName, StlString(name, name + 1));
            grid.Add(&m_objects.back(), ScrollableRootHandle, LastPositionHandle);
            objects.push_back(&m_objects.back());
        }
        grid.UpdateWindow();
        return objects;
    }

    HWND HostWindow() const { return HostHwnd(); }

    void MakeGrid()
    {
        m_grid = new PoisonedGrid;
        m_gridObjects = MakeGrid(*m_grid, m_parent, CRect(0, 0, 300, 200), 7);
        m_gridWindow = m_grid->GetSafeHwnd();
    }

    // A second grid beside the parent, which survives it: the source of the drops, and shows an
    // object whose report lets the dispatcher run.
    void MakeSource()
    {
        m_source.reset(new CGrid);
        m_sourceObjects = MakeGrid(*m_source, *Host(), CRect(320, 250, 620, 450), 8);
    }

    // Called where the grid's thread reaches the grid: the parent goes when the case says so, a worker
    // deletes the grid, and this thread does what the case says meanwhile (were the grid not kept, the
    // delete would return meanwhile).
    void LetAWorkerDeleteTheGrid()
    {
        ASSERT_FALSE(m_deleter.joinable()) << "deleted once";
        // The parent's destruction sends notices of its own.
        m_triggered = true;
        if (m_destroyParent)
            m_parent.DestroyWindow();
        const DWORD gridsThread = ::GetCurrentThreadId();
        const RequestCounter requests;
        CGrid* grid = m_grid;
        m_deleter = std::thread([this, grid, gridsThread] {
            delete grid;
            m_returnedFirst = m_entryReturned.load();
            m_deleted = true;
            ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
        });
        switch (m_handlerDoes) {
        case HandlerDoes::HandlesMessages:
            EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load() || requests.Handled() > 0; }, 20000));
            break;
        case HandlerDoes::Sleeps:
            ::Sleep(200);
            break;
        case HandlerDoes::RunsAModalLoop:
            m_loopTimerFired = RunAModalLoopUntilItsTimer(requests);
            break;
        }
        m_deletedWhileHandled = m_deleted.load();
        m_served = true;
    }

    // A modal loop of the framework's kind, as a message box or a dialog runs one: each message goes
    // through the pre-translation of the windows it is for. Once the worker's request was handled, a
    // mouse move over the grid goes through the loop, and the loop ends when its own timer fires next.
    // Answers whether it did: the loop gives up after 5 s (a chain of posted messages keeps every
    // timer away).
    bool RunAModalLoopUntilItsTimer(const RequestCounter& requests)
    {
        const UINT_PTR kLoopTimer = 0x4C4F;
        const HWND timerWindow = HostWindow();
        ::SetTimer(timerWindow, kLoopTimer, 50, NULL);
        const DWORD start = ::GetTickCount();
        bool moved = false;
        bool fired = false;
        MSG message;
        while (!fired && ::GetTickCount() - start < 5000 && ::GetMessage(&message, NULL, 0, 0) > 0) {
            if (message.message == WM_TIMER && message.hwnd == timerWindow && message.wParam == kLoopTimer) {
                fired = moved;
                if (!moved && (requests.Handled() > 0 || m_deleted.load())) {
                    if (::IsWindow(m_gridWindow))
                        ::PostMessage(m_gridWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
                    moved = true;
                }
                continue;
            }
            if (!CWnd::WalkPreTranslateTree(NULL, &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessage(&message);
            }
        }
        ::KillTimer(timerWindow, kLoopTimer);
        return fired;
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
        if (!m_triggered && m_trigger && m_trigger(notice))
            LetAWorkerDeleteTheGrid();
    }

    // The entry points. Each runs until the trigger's notice (or plug-in call) lets the worker delete
    // the grid, and goes on with the grid afterwards.
    void PressDownInTheGrid()
    {
        m_grid->SetFocusedRow(0, ScrollableContext);
        m_trigger = [](const NMHDR& notice) { return notice.code == NotifyFocusChanged; };
        MSG down = {m_gridWindow, WM_KEYDOWN, VK_DOWN, 0x00500001, 0, {0, 0}};
        EXPECT_TRUE(m_grid->PreTranslateMessage(&down));
        EntryReturned();
    }

    void DropARowOfTheSource()
    {
        ObservedDragDrop& sourceHandler = m_sourceDrags;
        ObservedDragDrop& targetHandler = m_drags;
        CGrid& source = *m_source;
        source.SetDragDrop(&sourceHandler);
        source.AllowDragAndDrop(true);
        m_grid->SetDragDrop(&targetHandler);
        m_grid->AllowDragAndDrop(true);
        m_grid->GetDragDropSettings().EnableRemoteGridMove(true);
        m_grid->GetDragDropSettings().EnableRemoteGridCopy(true);
        targetHandler.onDrop = [this] { Probe(); };
        m_trigger = [](const NMHDR& notice) { return notice.code == NotifyBeforeDrop; };
        ASSERT_TRUE(source.Select(0, ScrollableContext, true));
        source.UpdateWindow();
        const CRect from = source.GetLineVisibleRect(source.GetItem(0, ScrollableContext));
        // Near the left edge of the tree column: a drop at the top level, between the rows.
        const CRect row = m_grid->GetLineVisibleRect(m_grid->GetItem(1, ScrollableContext));
        const CPoint to(row.left + 3, row.CenterPoint().y);
        Input::Activate(HostWindow());
        OstrelTest::CDragDriver driver(OstrelTest::ScreenPoint(source, from.CenterPoint()),
                                       {{OstrelTest::ScreenPoint(*m_grid, to), targetHandler.moves.At(to)}});
        bool dragged = false;
        sourceHandler.onDrag = [&] {
            dragged = true;
            driver.Go();
        };
        // The drop target's callbacks return inside the drag, before it returns here.
        sourceHandler.onDragEnd = [this] { EntryReturned(); };
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return dragged && m_served; }, 20000));
        EXPECT_TRUE(driver.Finish());
        sourceHandler.onDrag = nullptr;
        sourceHandler.onDragEnd = nullptr;
        source.SetDragDrop(nullptr);
    }

    void PressReturnInTheEditedCell()
    {
        m_grid->SetEditInPlace(&m_editing);
        ASSERT_TRUE(m_grid->StartEditInPlace(m_grid->GetItem(0, ScrollableContext), kName,
                                             IEditInPlace::StartOnDoubleClick));
        CWnd* control = m_grid->GetEditInPlaceControl();
        ASSERT_NE(nullptr, control);
        m_editing.onCanStop = [this] {
            if (!m_triggered)
                LetAWorkerDeleteTheGrid();
        };
        ::SendMessage(control->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        EntryReturned();
        m_editing.onCanStop = nullptr;
    }

    // The state of one case.
    void StartCase()
    {
        m_triggered = false;
        m_served = false;
        m_entryReturned = false;
        m_deleted = false;
        m_returnedFirst = false;
        m_usedAfterDelete = 0;
        m_windowAtReturn = false;
        m_deletedWhileHandled = true;
        m_loopTimerFired = false;
    }

    void EndCase()
    {
        if (m_deleter.joinable())
            m_deleter.join();
        m_trigger = nullptr;
        m_grid = nullptr;
        m_source.reset();
        m_destroyParent = false;
        m_handlerDoes = HandlerDoes::HandlesMessages;
    }

    GridTest::NoticeParent m_parent;
    // The plug-ins of the cases, which outlive the grid's last step.
    ObservedDragDrop m_sourceDrags;
    ObservedDragDrop m_drags;
    ObservedEditInPlace m_editing;
    std::deque<CDynamicObject> m_objects;
    CGrid* m_grid = nullptr;
    HWND m_gridWindow = NULL;
    std::vector<CDynamicObject*> m_gridObjects;
    std::unique_ptr<CGrid> m_source;
    std::vector<CDynamicObject*> m_sourceObjects;
    // Which notice of the grid lets the worker delete it, and what its handler does.
    std::function<bool(const NMHDR&)> m_trigger;
    bool m_destroyParent = false;
    HandlerDoes m_handlerDoes = HandlerDoes::HandlesMessages;

    std::thread m_deleter;
    // Set by the test once the entry point has returned.
    std::atomic<bool> m_entryReturned{false};
    std::atomic<bool> m_deleted{false};
    bool m_returnedFirst = false;
    bool m_windowAtReturn = false;
    bool m_triggered = false;
    bool m_served = false;
    bool m_deletedWhileHandled = true;
    bool m_loopTimerFired = false;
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
         [](GridDeletion& test) { test.PressDownInTheGrid(); }},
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
         [](GridDeletion& test) { test.DropARowOfTheSource(); }},
        {"a key in the edited cell's control: the editing is asked whether the edit may stop",
         [](GridDeletion& test) { test.PressReturnInTheEditedCell(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MakeGrid());
        ASSERT_NO_FATAL_FAILURE(MakeSource());
        const HWND window = m_grid->GetSafeHwnd();
        StartCase();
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
        EndCase();
    }
}

// A notice's handler destroys the window that holds the grid, then lets the worker delete the grid:
// the step that sent the notice goes on with the grid, whose window is gone, and the delete waits for
// its end all the same.
TEST_F(GridDeletion, AGridWhoseWindowWentWithItsParentIsDeletedOnlyOnceTheStepUnderWayEnded)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    StartCase();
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

// Every way the grid's thread reaches the grid while a handler lets a worker delete it, with the
// windows kept or the parent destroyed first, whatever the handler does meanwhile: the delete returns
// within seconds of the step's end (the limit only tells a hang), never inside the step, the modal
// loop's own timer fires, and the grid posts itself at most one wake-up on the way.
TEST_F(GridDeletion, AWorkersDeleteReturnsSoonAfterTheStepThatHeldItWhateverItsHandlerDid)
{
    OstrelTest::SetTestTimeLimit(300);
    enum class Entry
    {
        Call,
        PreTranslatedKey,
        Drop,
        ControlMessage,
        Update   // a dispatcher's slice applies it: no step of the grid, a shared one
    };
    const struct
    {
        const char* name;
        Entry entry;
    } entries[] = {
        {"a call's notice", Entry::Call},
        {"a pre-translated key's notice", Entry::PreTranslatedKey},
        {"a drop callback's notice", Entry::Drop},
        {"an embedded control's message", Entry::ControlMessage},
        {"an update's notice", Entry::Update},
    };
    const struct
    {
        const char* name;
        HandlerDoes does;
    } handlers[] = {
        {"the handler sleeps", HandlerDoes::Sleeps},
        {"the handler handles messages", HandlerDoes::HandlesMessages},
        {"the handler runs a modal loop", HandlerDoes::RunsAModalLoop},
    };
    for (const auto& entry : entries)
        for (bool destroyParent : {false, true})
            for (const auto& handler : handlers) {
                SCOPED_TRACE(std::string(entry.name) +
                             (destroyParent ? ", the parent destroyed, " : ", the windows stay, ") + handler.name);
                ASSERT_NO_FATAL_FAILURE(MakeParent());
                ASSERT_NO_FATAL_FAILURE(MakeGrid());
                ASSERT_NO_FATAL_FAILURE(MakeSource());
                const HWND window = m_gridWindow;
                const PostedNullCounter nulls(window);
                StartCase();
                m_destroyParent = destroyParent;
                m_handlerDoes = handler.does;
                switch (entry.entry) {
                case Entry::Call:
                    m_trigger = On(NotifyFocusChanged);
                    m_grid->SetFocusedRow(1, ScrollableContext);
                    EntryReturned();
                    break;
                case Entry::PreTranslatedKey:
                    PressDownInTheGrid();
                    break;
                case Entry::Drop:
                    DropARowOfTheSource();
                    break;
                case Entry::ControlMessage:
                    PressReturnInTheEditedCell();
                    break;
                case Entry::Update:
                    // Two reports applied in one slice: the second row's notice follows the handler's.
                    m_trigger = On(NotifyItemUpdated);
                    m_gridObjects[0]->NotifyUpdate(kName);
                    m_gridObjects[1]->NotifyUpdate(kName);
                    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_served; }, 20000));
                    EntryReturned();
                    break;
                }
                const bool returned = OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 10000);
                EXPECT_TRUE(returned) << "the delete returned within seconds of the step's end";
                if (!returned) {
                    // The end of the dispatcher's next slice carries a destruction out that waits: so
                    // the worker returns, and the next case runs.
                    m_sourceObjects[0]->NotifyUpdate(kName);
                    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000));
                }
                if (m_deleter.joinable())
                    m_deleter.join();
                EXPECT_TRUE(m_served) << "the worker was let delete the grid";
                EXPECT_FALSE(m_deletedWhileHandled) << "the delete waited while the handler ran";
                EXPECT_EQ(0, m_usedAfterDelete) << "nothing of the grid ran after the delete";
                // A call's step, and a slice, end inside the host's call: there the grid may go.
                if (entry.entry != Entry::Call && entry.entry != Entry::Update) {
                    EXPECT_TRUE(m_returnedFirst) << "the entry point had returned when the delete returned";
                }
                if (handler.does == HandlerDoes::RunsAModalLoop) {
                    EXPECT_TRUE(m_loopTimerFired) << "the modal loop's timer fired";
                }
                EXPECT_LE(nulls.Taken(), 1) << "the grid's own wake-ups";
                EXPECT_FALSE(::IsWindow(window));
                EndCase();
            }
}

// The grid's thread carries a destruction out and goes on: from then on the grid is no live grid to
// it (editing asks so before it stops another grid's edit), while the deleting thread has not yet
// woken. The worker is held inside its wait by a message the grid's thread sends it, until the grid's
// thread has asked.
TEST_F(GridDeletion, AGridDeletedOnAWorkerIsNoLongerLiveOnceItsThreadHasCarriedTheDestructionOut)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    StartCase();
    const CGrid* address = m_grid;
    const HANDLE resume = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    std::atomic<HWND> workerWindow{NULL};
    std::atomic<bool> held{false};
    m_trigger = [&](const NMHDR& notice) {
        if (notice.code != NotifyFocusChanged)
            return false;
        m_triggered = true;
        const RequestCounter requests;
        CGrid* grid = m_grid;
        m_deleter = std::thread([&, grid] {
            const std::function<void()> hold = [&] {
                held = true;
                ::WaitForSingleObject(resume, 20000);
            };
            const HWND window = MakeHoldingWindow(hold);
            workerWindow = window;
            delete grid;
            m_deleted = true;
            ::DestroyWindow(window);
        });
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return requests.Handled() > 0; }, 20000));
        // Handled inside the worker's wait, which the event set at the step's end cannot end before it.
        ::SendNotifyMessage(workerWindow.load(), WM_APP, 0, 0);
        for (DWORD start = ::GetTickCount(); !held && ::GetTickCount() - start < 20000;)
            ::Sleep(1);
        EXPECT_TRUE(held.load());
        m_served = true;
        return false;
    };
    m_grid->SetFocusedRow(1, ScrollableContext);
    EXPECT_FALSE(::IsWindow(m_gridWindow)) << "the call's end carried the destruction out";
    EXPECT_FALSE(IsLiveGrid(address)) << "no live grid to its thread";
    EXPECT_FALSE(m_deleted.load());
    ::SetEvent(resume);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000));
    m_deleter.join();
    ::CloseHandle(resume);
}

// A grid whose window went outside every step is reached by nothing of its thread any more: a worker
// deletes it at once, without waiting for that thread, which may be inside the dispatcher's slice
// waiting for a lock that the worker holds (a filter's callback of another grid, here).
TEST_F(GridDeletion, AGridWhoseWindowWentEarlierIsDeletedAtOnceWhileASliceWaitsForTheDeletingThread)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    ASSERT_NO_FATAL_FAILURE(MakeSource());
    m_grid->DestroyWindow();
    std::timed_mutex hostsLock;
    std::atomic<bool> locked{false};
    bool asked = false;
    bool tookTheLock = false;
    ObservedFilter filter;
    m_source->SetFilter(&filter);
    // Asked from now on for an update that the dispatcher applies.
    filter.onAsked = [&] {
        if (asked)
            return;
        asked = true;
        CGrid* grid = m_grid;
        m_deleter = std::thread([&, grid] {
            const std::lock_guard<std::timed_mutex> hold(hostsLock);
            locked = true;
            delete grid;
            m_deleted = true;
        });
        while (!locked)
            ::Sleep(1);
        tookTheLock = hostsLock.try_lock_for(std::chrono::seconds(10));
        if (tookTheLock)
            hostsLock.unlock();
    };
    m_sourceObjects[0]->NotifyUpdate(kName);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return asked; }, 20000));
    EXPECT_TRUE(tookTheLock) << "the worker's delete returned while the slice waited for it";
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000));
    m_deleter.join();
    m_source->SetFilter(nullptr);
    m_grid = nullptr;
}

// A worker's posted call finds the grid's window while the window is being destroyed (a child of the
// grid goes after the grid's own clean-up, and the worker calls meanwhile); the worker then deletes
// the grid, which no longer waits for its thread. The call ran not, and never runs, on the grid being
// deleted: its thread, let run while the grid's plug-ins go on the worker, finds nothing of it.
TEST_F(GridDeletion, APostedCallThatFoundTheWindowAsItWentNeverRunsOnTheGridDeletedAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    const HANDLE entered = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    const HANDLE released = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    m_grid->SetFilter(new WaitingFilter(entered, released));
    CGrid* grid = m_grid;
    const std::function<void()> callFromWorker = [grid] {
        std::thread([grid] { grid->UpdateRow(0, ScrollableContext, kName); }).join();
    };
    const HWND child = ::CreateWindowEx(0, _T("STATIC"), NULL, WS_CHILD, 0, 0, 10, 10, m_gridWindow, NULL, NULL, NULL);
    ASSERT_NE(HWND(NULL), child);
    ::SetWindowLongPtr(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&callFromWorker));
    ::SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RunOnDestroy));
    ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
    m_grid->DestroyWindow();
    EXPECT_EQ(0u, CDispatcher::Instance().GetQueuedCount()) << "the call queued a record for a grid whose window went";

    m_deleter = std::thread([this, grid] {
        delete grid;
        m_deleted = true;
    });
    // Only the messages sent to this thread until the grid's plug-ins go: the dispatcher's wake-up
    // waits, and is handled while the worker is inside the grid's destructor.
    bool inDestructor = false;
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (!inDestructor && ::GetTickCount64() < deadline) {
        inDestructor = ::MsgWaitForMultipleObjects(1, &entered, FALSE, 100, QS_SENDMESSAGE) == WAIT_OBJECT_0;
        MSG message;
        ::PeekMessage(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    EXPECT_TRUE(inDestructor);
    OstrelTest::PumpPending();
    ::SetEvent(released);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000));
    m_deleter.join();
    m_grid = nullptr;
    ::CloseHandle(entered);
    ::CloseHandle(released);
}

// A grid whose window went gets a row on its thread afterwards: the dispatcher's slices on that thread
// reach the grid again through the row, and a worker's delete waits for the slice that is in the
// grid's code (its own filter, here, which handles messages meanwhile).
TEST_F(GridDeletion, AGridThatGotARowAfterItsWindowWentIsDeletedOnlyOnceTheSliceReachingItEnded)
{
    ASSERT_NO_FATAL_FAILURE(MakeGrid());
    m_grid->DestroyWindow();
    ObservedFilter filter;
    m_grid->SetFilter(&filter);
    CDynamicObject added(false);
    added.SetStlString(kName, StlString(_T("d")));
    m_grid->Add(&added, ScrollableRootHandle, LastPositionHandle);
    bool asked = false;
    bool deletedWhileAsked = true;
    filter.onAsked = [&] {
        if (asked)
            return;
        asked = true;
        const RequestCounter requests;
        CGrid* grid = m_grid;
        m_deleter = std::thread([this, grid] {
            delete grid;
            m_deleted = true;
        });
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load() || requests.Handled() > 0; }, 20000));
        deletedWhileAsked = m_deleted.load();
    };
    added.NotifyUpdate(kName);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return asked; }, 20000));
    EXPECT_FALSE(deletedWhileAsked) << "the delete waited for the slice";
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_deleted.load(); }, 20000)) << "and returned after it";
    m_deleter.join();
    m_grid = nullptr;
}

}  // namespace

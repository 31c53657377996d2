// The grid's life: the settings of a new grid, subclassing with the initialisation that follows, calls
// that cross to the grid's thread, posted updates, foreign message parameters, destruction from another
// thread, the plug-ins it releases, key pre-translation and the grid's font.
#include "ByteStream.h"
#include "GridTestSupport.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <afxole.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using GridTest::RunOnWorker;
using GridTest::SyncMessage;
using GridTest::SyncMessageCounter;

// Whether OLE holds a drop target for the window: a second registration is refused while it does.
bool IsDropTarget(HWND window)
{
    // Register fails while another registration for the window is in place, so a failure is read
    // as an existing drop target.
    COleDropTarget probe;
    if (!probe.Register(CWnd::FromHandle(window)))
        return true;
    // Undoes the probe's own registration, leaving the window as it was for later checks.
    probe.Revoke();
    return false;
}

class GridLife : public OstrelTest::WindowTest
{
protected:
    // A failed ASSERT_TRUE here ends only this helper; the calling test goes on with a grid that
    // has no window.
    void CreateGrid(CGrid& grid)
    {
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
    }
};

// --- plug-ins that count their destruction ------------------------------------------------------------

struct Owned
{
    // Whether AutoDelete answers true, and the counter each destructor raises; the counter belongs
    // to the test and must outlive the plug-in.
    Owned(bool own, int* destroyed) : m_own(own), m_destroyed(destroyed) {}
    bool m_own;
    int* m_destroyed;
};

struct CountedFilter : IGridFilter, Owned
{
    using Owned::Owned;
    ~CountedFilter() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    bool IsFiltered(CGrid&, CGridItem*, CDataObject*) override { return false; }
};

struct CountedLifeHeader : CHeader
{
    // The ownership flag goes to CHeader's own constructor rather than to Owned; the deletion test
    // expects it to decide deletion the same way.
    CountedLifeHeader(bool own, int* destroyed) : CHeader(own), m_destroyed(destroyed) {}
    ~CountedLifeHeader() override { ++*m_destroyed; }
    int* m_destroyed;
};

struct CountedCustomDraw : CCustomDraw
{
    CountedCustomDraw(bool own, int* destroyed) : CCustomDraw(own), m_destroyed(destroyed) {}
    ~CountedCustomDraw() override { ++*m_destroyed; }
    int* m_destroyed;
};

struct CountedDragDrop : IDragDrop, Owned
{
    using Owned::Owned;
    ~CountedDragDrop() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    DWORD DoDrag(CDragSource&) override { return 0; }
    DWORD OnDragEnter(const CDropTarget&) override { return 0; }
    DWORD OnDragOver(const CDropTarget&) override { return 0; }
    BOOL OnDrop(const CDropTarget&, DWORD) override { return FALSE; }
    void OnDragLeave(const CGrid&) override {}
    bool CanDrop(const CDropTarget&) const override { return false; }
};

struct CountedCopyPaste : ICopyPaste, Owned
{
    using Owned::Owned;
    ~CountedCopyPaste() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    bool Copy(CGrid&) override { return false; }
    bool Cut(CGrid&) override { return false; }
    bool Paste(CPasteTarget&) override { return false; }
};

struct CountedTooltip : ITooltip, Owned
{
    using Owned::Owned;
    ~CountedTooltip() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    bool CanShow(const CGrid&, const CGridCell&) const override { return false; }
    Ostrel::Common::StlString GetText(const CGrid&, const CGridCell&) override { return {}; }
};

// Also records where it was attached and detached.
struct CountedTooltipCtrl : ITooltipCtrl, Owned
{
    using Owned::Owned;
    ~CountedTooltipCtrl() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    bool Attach(CGrid&) override
    {
        ++attached;
        return true;
    }
    void Detach() override
    {
        ++detached;
        detachThread = ::GetCurrentThreadId();
    }
    bool Activate(const CGrid&, CGridCell&) override { return false; }
    void Desactivate() override {}
    // Answers with a member tooltip that counts into its own ignored, so that member's destruction
    // never shows in the caller's count.
    const ITooltip& GetDefaultToolip() const override { return text; }

    int attached = 0;
    int detached = 0;
    // The thread Detach last ran on, compared by the test that deletes a grid from a worker.
    DWORD detachThread = 0;
    CountedTooltip text{false, &ignored};
    int ignored = 0;
};

// Also records the keys it is asked about and answers as told.
struct CountedKeyManager : IKeyManager, Owned
{
    using Owned::Owned;
    ~CountedKeyManager() override { ++*m_destroyed; }
    bool AutoDelete() const override { return m_own; }
    int OnKeyDown(CGrid&, unsigned int key, unsigned int repeat, unsigned int flags) override
    {
        // Recorded as "down key repeat flags" in decimal, so the test can read back exactly what
        // the grid passed.
        keys.push_back("down " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
        // The same answer goes back for down and up; PreTranslateMessage returns false for 0 and
        // true for 1.
        return answer;
    }
    int OnKeyUp(CGrid&, unsigned int key, unsigned int, unsigned int) override
    {
        keys.push_back("up " + std::to_string(key));
        return answer;
    }
    // The navigation calls do nothing: only the key calls are under test.
    void NavigateKeyUp(CGrid&, bool, bool) override {}
    void NavigateKeyDown(CGrid&, bool, bool) override {}
    void NavigateKeyPageUp(CGrid&, bool, bool) override {}
    void NavigateKeyPageDown(CGrid&, bool, bool) override {}
    void NavigateKeyHome(CGrid&, bool, bool) override {}
    void NavigateKeyEnd(CGrid&, bool, bool) override {}
    void NavigateKeyLeft(CGrid&, bool, bool) override {}
    void NavigateKeyRight(CGrid&, bool, bool) override {}

    int answer = 0;
    std::vector<std::string> keys;
};

struct CountedEditInPlace : CEditInPlace
{
    CountedEditInPlace(bool own, int* destroyed) : CEditInPlace(own), m_destroyed(destroyed) {}
    ~CountedEditInPlace() override { ++*m_destroyed; }
    int* m_destroyed;
};

// --- the tests ----------------------------------------------------------------------------------------

TEST_F(GridLife, ANewGridStartsWithTheDocumentedSettings)
{
    CGrid grid;
    struct Setting
    {
        const char* name;
        std::function<long(CGrid&)> read;
        long expected;
    };
    // Each setting is read as a long, so booleans, numbers and enumerators share one table and one
    // comparison; the name labels a failing row.
    const Setting settings[] = {
        {"CanSelect", [](CGrid& g) { return long(g.CanSelect()); }, 1},
        {"CanMultiSelect", [](CGrid& g) { return long(g.CanMultiSelect()); }, 1},
        {"CanSelectContext", [](CGrid& g) { return long(g.CanSelectContext(FixedContext) && g.CanSelectContext(ScrollableContext)); }, 1},
        {"CanFocusContext", [](CGrid& g) { return long(g.CanFocusContext(FixedContext) && g.CanFocusContext(ScrollableContext)); }, 1},
        {"CanNavigate", [](CGrid& g) { return long(g.CanNavigate(FixedContext) && g.CanNavigate(ScrollableContext)); }, 1},
        {"CanMouseTrackSelection", [](CGrid& g) { return long(g.CanMouseTrackSelection()); }, 1},
        {"GetFocusedRow", [](CGrid& g) { return long(g.GetFocusedRow()); }, -1},
        {"GetFocusedContext", [](CGrid& g) { return long(g.GetFocusedContext()); }, NoContext},
        {"GetFirstVisibleRow", [](CGrid& g) { return long(g.GetFirstVisibleRow()); }, -1},
        {"GetPaintFilter", [](CGrid& g) { return long(g.GetPaintFilter()); }, PaintAll},
        {"GetFlickerFreeDrawing", [](CGrid& g) { return long(g.GetFlickerFreeDrawing()); }, 1},
        {"CanStretchImageInCell", [](CGrid& g) { return long(g.CanStretchImageInCell()); }, 0},
        {"CanDrawContextSeparator", [](CGrid& g) { return long(g.CanDrawContextSeparator()); }, 1},
        {"GetContextSeparatorHeight", [](CGrid& g) { return long(g.GetContextSeparatorHeight()); }, 2},
        {"IsHeaderVisible", [](CGrid& g) { return long(g.IsHeaderVisible()); }, 1},
        {"CanHighlight", [](CGrid& g) { return long(g.CanHighlight()); }, 0},
        {"IsTooltipEnabled", [](CGrid& g) { return long(g.IsTooltipEnabled()); }, 0},
        {"IsInPlaceTooltipEnabled", [](CGrid& g) { return long(g.IsInPlaceTooltipEnabled()); }, 1},
        {"in-place tooltip delay", [](CGrid& g) { return long(g.GetInPlaceTooltipSettings().GetDelay()); }, 500},
        {"IsCopyPasteAllowed", [](CGrid& g) { return long(g.IsCopyPasteAllowed()); }, 1},
        {"IsDragAndDropAllowed", [](CGrid& g) { return long(g.IsDragAndDropAllowed()); }, 0},
        {"GetSortedContext", [](CGrid& g) { return long(g.GetSortedContext()); }, AllContexts},
        {"IsNotificationsAllowed", [](CGrid& g) { return long(g.IsNotificationsAllowed()); }, 1},
        {"IsPlusMinusAlwaysVisible", [](CGrid& g) { return long(g.IsPlusMinusAlwaysVisible()); }, 0},
        {"plug-ins", [](CGrid& g) {
             // Any plug-in already set on a new grid makes this 1.
             return long(g.GetHeader() || g.GetFilter() || g.GetCustomDraw() || g.GetCopyPaste() || g.GetDragDrop() ||
                         g.GetKeyManager() || g.GetEditInPlace() || g.GetTooltip() || g.GetTooltipCtrl() ||
                         g.GetInPlaceTooltipCtrl() || g.GetImageList());
         }, 0},
    };
    for (const Setting& setting : settings)
        EXPECT_EQ(setting.expected, setting.read(grid)) << setting.name;
}

TEST_F(GridLife, ASubclassedControlBelongsToItsThreadAtOnceAndIsInitialisedOnceWhenThePostedMessageArrives)
{
    { CGrid registersTheClass; }
    // Constructing and dropping a grid just above is what lets this call find the "Ostrel.Grid"
    // class, as the IsWindow check confirms.
    const HWND control = ::CreateWindowEx(0, _T("Ostrel.Grid"), NULL, WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                          HostHwnd(), reinterpret_cast<HMENU>(9), AfxGetInstanceHandle(), NULL);
    ASSERT_TRUE(::IsWindow(control));
    int destroyed = 0;
    CountedTooltipCtrl window(false, &destroyed);
    CGrid grid;
    // Setting the in-place tooltip window on a grid without a window attaches it once already;
    // that count of 1 is the baseline for the steps below.
    grid.SetInPlaceTooltipCtrl(&window);
    ASSERT_EQ(1, window.attached);

    // Counts the grid's sent and posted synchronisation messages from here on.
    SyncMessageCounter messages;
    ASSERT_TRUE(grid.SubclassWindow(control));
    EXPECT_EQ(1, window.attached) << "the rest of the set-up waits for the posted message";
    EXPECT_FALSE(IsDropTarget(control));
    bool answer = true;
    // The worker's call is sent to this thread and blocks until this thread pumps, so the pump
    // comes before the join; joining first would leave both threads waiting.
    std::thread worker([&] { answer = grid.CanHighlight(); });
    OstrelTest::PumpUntil([&] { return messages.Sent() == 1; });
    worker.join();
    EXPECT_EQ(1, messages.Sent()) << "the worker's call was carried to the subclassing thread";
    EXPECT_FALSE(answer);

    OstrelTest::PumpPending();
    EXPECT_EQ(1, messages.Posted()) << "the grid's own request to finish its set-up";
    EXPECT_EQ(2, window.attached) << "the initialisation attaches the in-place tooltip window";
    EXPECT_TRUE(IsDropTarget(control)) << "and registers the drop target";

    // A window made again for the same grid is not initialised again.
    grid.DestroyWindow();
    // Destroying the window detaches the tooltip window; the window created next leaves attached
    // at 2 and registers no drop target.
    EXPECT_EQ(1, window.detached);
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 200, 100), Host(), 9));
    EXPECT_EQ(2, window.attached);
    EXPECT_FALSE(IsDropTarget(grid.GetSafeHwnd()));
    grid.DestroyWindow();
    grid.SetInPlaceTooltipCtrl(nullptr);
}

TEST_F(GridLife, ACreatedWindowIsADropTargetAtOnce)
{
    CGrid grid;
    CreateGrid(grid);
    // Unlike the subclassed window, a created one is registered before Create returns.
    EXPECT_TRUE(IsDropTarget(grid.GetSafeHwnd()));
}

TEST_F(GridLife, CallsFromOtherThreadsRunOnTheGridsThreadOnceItHasAWindow)
{
    CGrid grid;
    SyncMessageCounter messages;
    grid.AllowHighlight(true);
    bool before = false;
    // Before Create there is no window to carry the call to, so this thread calls directly and
    // sees the value set above.
    std::thread early([&] { before = grid.CanHighlight(); });
    early.join();
    EXPECT_TRUE(before) << "before the window exists every thread counts as the grid's own";
    EXPECT_EQ(0, messages.Sent());

    CreateGrid(grid);
    bool after = false;
    ASSERT_TRUE(RunOnWorker([&] {
        grid.AllowHighlight(false);
        after = grid.CanHighlight();
    }));
    // Two sent messages: the worker's setter and its getter each crossed to this thread.
    EXPECT_EQ(2, messages.Sent());
    EXPECT_FALSE(after);
    EXPECT_FALSE(grid.CanHighlight());
    EXPECT_EQ(2, messages.Sent()) << "the grid's own thread calls directly";
}

TEST_F(GridLife, AnExceptionOfTheGridsThreadIsThrownAgainOnTheCallersThread)
{
    CGrid grid;
    CreateGrid(grid);
    int cause = -1;
    ASSERT_TRUE(RunOnWorker([&] {
        // The cause is read on the worker: the archive exception thrown while the grid's thread
        // ran Serialize came back and was caught there.
        cause = OstrelTest::LoadFailure(OstrelTest::Hex("01000000 01000000 01 0000"),
                                          [&grid](CArchive& ar) { grid.Serialize(ar); });
    }));
    EXPECT_EQ(CArchiveException::badClass, cause);
}

// The grid's thread may be destroying the grid once its window is gone: another thread's archive is
// then the version alone, the grid's own thread still stores it whole.
TEST_F(GridLife, AnArchiveFromAnotherThreadAfterTheWindowWentHoldsTheVersionAlone)
{
    CGrid grid;
    CreateGrid(grid);
    grid.SetHeader(new CHeader(true));
    const OstrelTest::Bytes onGridThread = OstrelTest::Store([&grid](CArchive& ar) { grid.Serialize(ar); });
    grid.DestroyWindow();
    OstrelTest::Bytes fromWorker;
    std::thread worker([&] { fromWorker = OstrelTest::Store([&grid](CArchive& ar) { grid.Serialize(ar); }); });
    worker.join();
    // The worker's archive is only the first four bytes of the full one stored before the window
    // went.
    EXPECT_EQ(OstrelTest::Bytes(onGridThread.begin(), onGridThread.begin() + 4), fromWorker);
    // The grid's own thread still stores the same full archive without a window.
    EXPECT_EQ(onGridThread, OstrelTest::Store([&grid](CArchive& ar) { grid.Serialize(ar); }));
}

TEST_F(GridLife, ARowUpdateFromAnotherThreadIsQueuedAndAppliedLater)
{
    CGrid grid;
    CreateGrid(grid);
    CDynamicObject object(false);
    CGridItem* row = grid.Add(&object, ScrollableRootHandle, LastPositionHandle);
    ASSERT_NE(nullptr, row);
    // Drains what was pending before the counter and the dispatcher's count are taken, so both see
    // only the worker's two updates.
    OstrelTest::PumpPending();
    CDispatcher& dispatcher = CDispatcher::Instance();
    SyncMessageCounter messages;
    std::thread worker([&] {
        // Field 5 of row 0 through its index and field 6 of the same row through its item; the
        // worker only queues them.
        grid.UpdateRow(0, ScrollableContext, 5);
        grid.UpdateItem(row, 6);
    });
    worker.join();
    EXPECT_EQ(-1, grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 5)) << "not applied before it is handled";
    EXPECT_EQ(2u, dispatcher.GetQueuedCount()) << "on the data updates' road";
    OstrelTest::PumpPending();
    EXPECT_EQ(0, messages.Posted()) << "no message of the grid's own per update";
    EXPECT_EQ(0u, dispatcher.GetQueuedCount());
    // Both fields report an elapsed time once the pump has let the dispatcher apply them.
    EXPECT_GE(grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 5), 0);
    EXPECT_GE(grid.GetTimeElapsedSinceLastUpdate(row, 6), 0);

    grid.DestroyWindow();
    std::thread late([&] { grid.UpdateRow(0, ScrollableContext, 7); });
    late.join();
    EXPECT_EQ(0u, dispatcher.GetQueuedCount()) << "without a window nothing is queued";
}

TEST_F(GridLife, AnAsynchronousStopOfEditingIsPostedAlsoOnTheGridsOwnThread)
{
    CGrid grid;
    EXPECT_FALSE(grid.StopEditInPlace(IEditInPlace::StopOnCommit, true)) << "nothing to post to";
    CreateGrid(grid);
    OstrelTest::PumpPending();
    SyncMessageCounter messages;
    EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnCommit, true));
    // Even on the grid's own thread the stop is not done inside the call: the posted message shows
    // only after the pump below.
    EXPECT_EQ(0, messages.Posted());
    OstrelTest::PumpPending();
    EXPECT_EQ(1, messages.Posted());
}

TEST_F(GridLife, MessageParametersThatAreNotPendingRecordsOfTheGridAreIgnored)
{
    CGrid grid;
    CreateGrid(grid);
    CGrid other;
    CreateGrid(other);
    struct LooksLikeARecord
    {
        void* table[8] = {};
    } lookalike;
    // Null, small integers, -1, the grid's own address, a block of null pointers shaped like a
    // record and another grid's address: none is a record this grid left pending.
    const LPARAM bogus[] = {0, 1, 0x1234, -1, reinterpret_cast<LPARAM>(&grid), reinterpret_cast<LPARAM>(&lookalike),
                            reinterpret_cast<LPARAM>(&other)};
    // Every code from 0 to 200 with every parameter, 201 × 7 = 1407 sends and as many posts; each
    // send must answer 0.
    for (WPARAM code = 0; code <= 200; ++code)
        for (LPARAM parameter : bogus) {
            EXPECT_EQ(0, grid.SendMessage(SyncMessage(), code, parameter)) << code;
            grid.PostMessage(SyncMessage(), code, parameter);
        }
    OstrelTest::PumpPending();
    EXPECT_TRUE(::IsWindow(grid.GetSafeHwnd())) << "not even the destruction code acts on a foreign parameter";
    EXPECT_TRUE(grid.IsHeaderVisible());
    bool answer = false;
    // A real request from a worker still crosses after all the foreign messages.
    ASSERT_TRUE(RunOnWorker([&] { answer = grid.IsNotificationsAllowed(); }));
    EXPECT_TRUE(answer) << "the bridge still works";
}

TEST_F(GridLife, DestroyingAGridOnAnotherThreadDestroysItsWindowOnTheGridsThreadFirst)
{
    int destroyed = 0;
    CountedTooltipCtrl window(false, &destroyed);
    // On the heap so the worker can delete it, while this thread stays the grid's thread.
    CGrid* grid = new CGrid;
    CreateGrid(*grid);
    grid->SetInPlaceTooltipCtrl(&window);
    const HWND hwnd = grid->GetSafeHwnd();
    ASSERT_TRUE(RunOnWorker([&] { delete grid; }));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(1, window.detached) << "the window's clean-up ran on the whole grid";
    // The detach ran on this thread, not on the deleting worker's.
    EXPECT_EQ(::GetCurrentThreadId(), window.detachThread);
    EXPECT_EQ(0, destroyed) << "a window whose AutoDelete answers false outlives the grid";
}

// A worker deletes the grid while the parent's handler of the grid's notice handles messages, among
// them the worker's request: the step that sent the notice (a row added on the grid's thread, a report
// that the dispatcher applies) goes on with the grid afterwards, so the window is destroyed when that
// step ends, and only then does the worker's delete return. The handler does not wait for the worker.
TEST_F(GridLife, AGridDeletedOnAWorkerWhileItsNoticeIsHandledGoesWhenTheNoticesStepEnds)
{
    // The field both cases set; the update case reports it with NotifyUpdate.
    constexpr long kField = 1;
    // Bounds how long the handler pumps for the worker's delete, which must not finish within it.
    constexpr DWORD kHandlerPumpsMs = 300;
    struct Case
    {
        const char* name;
        UINT notice;
        std::function<void(CGrid&, CDynamicObject&)> step;
    };
    const Case cases[] = {
        {"a row added on the grid's thread", NotifyItemAdded,
         [](CGrid& grid, CDynamicObject& object) { grid.Add(&object, ScrollableRootHandle, LastPositionHandle); }},
        {"a report applied by the dispatcher", NotifyItemUpdated,
         [](CGrid&, CDynamicObject& object) { object.NotifyUpdate(kField); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CDynamicObject object(false);
        object.SetLong(kField, 1);
        CGrid* grid = new CGrid;
        CreateGrid(*grid);
        // The update case needs the row before its step; the add case's step adds it and so sends
        // the notice itself.
        if (test.notice != NotifyItemAdded) {
            ASSERT_NE(nullptr, grid->Add(&object, ScrollableRootHandle, LastPositionHandle));
        }
        const HWND window = grid->GetSafeHwnd();
        // The worker posts WM_NULL here after its delete, so a pump waiting on this thread wakes
        // and sees the flag.
        const DWORD gridsThread = ::GetCurrentThreadId();
        std::atomic<bool> deleted{false};
        std::thread deleter;
        bool deletedInHandler = true;
        bool windowInHandler = false;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            // Only the case's notice starts a deleter, and only on its first arrival; any later
            // notice passes through.
            if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != test.notice ||
                deleter.joinable())
                return false;
            deleter = std::thread([&] {
                delete grid;
                deleted = true;
                ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
            });
            // Pumps this thread, where the worker's request arrives, for up to kHandlerPumpsMs;
            // the delete is expected still to be waiting when it stops.
            OstrelTest::PumpUntil([&] { return deleted.load(); }, kHandlerPumpsMs);
            deletedInHandler = deleted;
            windowInHandler = ::IsWindow(window) != FALSE;
            // Not handled: the notice goes on as usual.
            return false;
        });
        // The step sends the notice from within itself, so the handler above runs inside it.
        test.step(*grid, object);
        const bool finished = OstrelTest::PumpUntil([&] { return deleted.load(); });
        // The handler captures this iteration's locals by reference, so it is removed before they
        // go out of scope.
        SetHostHandler(nullptr);
        ASSERT_TRUE(deleter.joinable()) << "the notice was sent";
        // Joined before deleter is destroyed: a std::thread destroyed while joinable ends the
        // program.
        deleter.join();
        EXPECT_TRUE(finished) << "the worker's delete returned once the step had ended";
        EXPECT_FALSE(deletedInHandler) << "the worker's delete waited while the handler ran";
        EXPECT_TRUE(windowInHandler) << "the window outlived the handler";
        EXPECT_FALSE(::IsWindow(window));
    }
}

TEST_F(GridLife, TheGridDeletesExactlyThePlugInsThatAskForIt)
{
    // Once with plug-ins the grid owns and once with plug-ins it does not; both runs must end with
    // all ten deleted.
    for (bool own : {true, false}) {
        int destroyed = 0;
        std::vector<std::function<void()>> survivors;
        {
            CGrid grid;
            CreateGrid(grid);
            // For an unowned plug-in, queues a delete to run after the grid is gone; the plug-in
            // is returned as it came so it goes straight to the setter.
            auto keep = [&](auto* plugin) {
                if (!own)
                    survivors.push_back([plugin] { delete plugin; });
                return plugin;
            };
            grid.SetFilter(keep(new CountedFilter(own, &destroyed)));
            grid.SetHeader(keep(new CountedLifeHeader(own, &destroyed)));
            grid.SetCustomDraw(keep(new CountedCustomDraw(own, &destroyed)));
            grid.SetDragDrop(keep(new CountedDragDrop(own, &destroyed)));
            grid.SetCopyPaste(keep(new CountedCopyPaste(own, &destroyed)));
            grid.SetTooltipCtrl(keep(new CountedTooltipCtrl(own, &destroyed)));
            grid.SetInPlaceTooltipCtrl(keep(new CountedTooltipCtrl(own, &destroyed)));
            grid.SetTooltip(keep(new CountedTooltip(own, &destroyed)));
            grid.SetKeyManager(keep(new CountedKeyManager(own, &destroyed)));
            grid.SetEditInPlace(keep(new CountedEditInPlace(own, &destroyed)));
            // Setting the plug-ins deletes none of them, owned or not.
            EXPECT_EQ(0, destroyed);
        }
        // Ten plug-ins count; each CountedTooltipCtrl's member tooltip counts into its own ignored
        // and adds nothing.
        EXPECT_EQ(own ? 10 : 0, destroyed) << (own ? "owned" : "kept");
        for (auto& release : survivors)
            release();
        // The unowned ones were deleted only by the queued releases, after the grid.
        EXPECT_EQ(10, destroyed);
    }
}

TEST_F(GridLife, TheKeyManagerSeesTheGridsKeysAndAChildsKeysAreDispatchedAtOnce)
{
    CGrid grid;
    CreateGrid(grid);
    int destroyed = 0;
    CountedKeyManager keys(false, &destroyed);
    grid.SetKeyManager(&keys);

    // The lParam holds repeat 1 in its low word and 0x1E in its high word; the manager records
    // them as repeat 1 and flags 30, with 'A' as 65.
    MSG down = {grid.GetSafeHwnd(), WM_KEYDOWN, 'A', 0x001E0001, 0, {0, 0}};
    EXPECT_FALSE(grid.PreTranslateMessage(&down)) << "not handled: the message goes on";
    keys.answer = 1;
    EXPECT_TRUE(grid.PreTranslateMessage(&down)) << "handled: consumed";
    MSG up = {grid.GetSafeHwnd(), WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001), 0, {0, 0}};
    // The key up goes to the manager too and, with the answer still 1, is consumed.
    EXPECT_TRUE(grid.PreTranslateMessage(&up));
    // The down message appears twice: the manager was asked both times, whatever it answered.
    EXPECT_EQ((std::vector<std::string>{"down 65 1 30", "down 65 1 30", "up 65"}), keys.keys);

    // A child window of the grid that counts the key-downs reaching its own window procedure.
    struct KeyRecorder : CWnd
    {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KEYDOWN)
                ++keyDowns;
            return CWnd::WindowProc(message, wParam, lParam);
        }
        int keyDowns = 0;
    } child;
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &grid, 1));
    MSG childKey = {child.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    // True without asking the manager: the grid handed the child's message on itself.
    EXPECT_TRUE(grid.PreTranslateMessage(&childKey));
    EXPECT_EQ(1, child.keyDowns) << "dispatched by the grid itself";
    EXPECT_EQ(3u, keys.keys.size()) << "a child's key is not the key manager's";
    // keys is declared after grid and destroyed before it, so the grid is left without it here.
    grid.SetKeyManager(nullptr);
}

TEST_F(GridLife, TheGridKeepsItsOwnCopyOfTheFontItIsGiven)
{
    CGrid grid;
    CreateGrid(grid);
    EXPECT_EQ(nullptr, grid.GetFont());
    LOGFONT description = {};
    // A height and face to recognise in the grid's copy.
    description.lfHeight = -17;
    lstrcpy(description.lfFaceName, _T("Tahoma"));
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    grid.SetFont(&font);
    CFont* own = grid.GetFont();
    ASSERT_NE(nullptr, own);
    // A different handle with the same description: the grid made its own font from the one given.
    EXPECT_NE(static_cast<HFONT>(font), static_cast<HFONT>(*own));
    LOGFONT copied = {};
    own->GetLogFont(&copied);
    EXPECT_EQ(-17, copied.lfHeight);
    EXPECT_EQ(CString(_T("Tahoma")), CString(copied.lfFaceName));

    const HFONT before = static_cast<HFONT>(*grid.GetFont());
    // wParam 0 is a null font handle; the grid keeps the copy it made.
    grid.SendMessage(WM_SETFONT, 0, TRUE);
    EXPECT_EQ(before, static_cast<HFONT>(*grid.GetFont())) << "a null font changes nothing";
    // Answering TRUE tells Windows the background needs no further erasing, leaving every pixel to
    // the grid's painting.
    EXPECT_EQ(TRUE, grid.SendMessage(WM_ERASEBKGND, 0, 0)) << "the grid erases nothing";
}

}  // namespace

#include "ThreadStress.h"

#include "AssertionCheck.h"
#include "ByteStream.h"
#include "CrashHandler.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ThreadStress {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace {

constexpr long kKey = 1;       // the first sort key
constexpr long kSecond = 2;    // the second sort key, a column that comes and goes from view
constexpr long kSpare = 3;     // a column that is added and removed
constexpr long kProbe = 4;     // reported by the final check only
constexpr long kValues = 1000;

constexpr size_t kObjectCount = 48;
constexpr size_t kGridCount = 4;
constexpr size_t kHeaderCount = 2;
// Row threads add rows while a grid shows fewer, so that an update reaches a handful of rows.
constexpr unsigned kRowsAtMost = 60;
// The quiet time before the final check's reports: every row's earlier report is older than that.
constexpr DWORD kProbeQuietMs = 300;
constexpr DWORD kDrainPatienceMs = 30000;
constexpr size_t kProblemsShown = 8;

// The random choices of one thread: its own engine, seeded from the run's seed and the thread's
// stream number, so that a seed repeats what every thread chooses.
class StressDice
{
public:
    StressDice(unsigned seed, unsigned stream)
    {
        std::seed_seq sequence{seed, stream};
        m_engine.seed(sequence);
    }
    unsigned Below(size_t bound)
    {
        return bound <= 1 ? 0 : static_cast<unsigned>(m_engine() % static_cast<unsigned>(bound));
    }
    bool OneIn(unsigned n) { return Below(n) == 0; }

private:
    std::mt19937 m_engine;
};

// A slot's lock, shared or alone, for std::shared_lock and std::unique_lock: the system's slim lock
// (the C++ library's shared mutex of this toolchain, over its POSIX layer, fails under contention).
class SlotLock
{
public:
    SlotLock() { ::InitializeSRWLock(&m_lock); }
    SlotLock(const SlotLock&) = delete;
    SlotLock& operator=(const SlotLock&) = delete;

    void lock() { ::AcquireSRWLockExclusive(&m_lock); }
    bool try_lock() { return ::TryAcquireSRWLockExclusive(&m_lock) != FALSE; }
    void unlock() { ::ReleaseSRWLockExclusive(&m_lock); }
    void lock_shared() { ::AcquireSRWLockShared(&m_lock); }
    bool try_lock_shared() { return ::TryAcquireSRWLockShared(&m_lock) != FALSE; }
    void unlock_shared() { ::ReleaseSRWLockShared(&m_lock); }

private:
    SRWLOCK m_lock;
};

struct ObjectSlot
{
    // Shared while a thread uses the object, the deleter's alone while it replaces it.
    SlotLock life;
    CDynamicObject* object = nullptr;
};

struct GridSlot
{
    // Shared while a thread calls the grid, the destroyer's alone while it takes the grid out.
    SlotLock life;
    // Null from the moment the destroyer took it until the grids' thread has made the next one.
    CGrid* grid = nullptr;
    CHeader* header = nullptr;
};

CColumn* MakeStressColumn(long fid)
{
    return new CColumn(fid, StlString(_T("Column")), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                       StlString());
}

CDynamicObject* MakeStressObject(StressDice& dice)
{
    CDynamicObject* object = new CDynamicObject(false);
    object->SetLong(kKey, static_cast<long>(dice.Below(kValues)));
    object->SetLong(kSecond, static_cast<long>(dice.Below(kValues)));
    return object;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        PumpPending();
        if (done())
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool Drained()
{
    return PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }, kDrainPatienceMs);
}

// An access violation raised while a message that another thread sent is handled does not reach the
// crash handler: the system's dispatcher of the sent call swallows it and goes on past the handler's
// frames, whose destructors never run. The run therefore notes every one raised in the library's code
// or the test's, first hand, and prints where the first was.
std::atomic<int> g_accessViolations{0};

bool IsOwnCode(const void* address)
{
    HMODULE module = NULL;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &module))
        return false;
    if (module == ::GetModuleHandle(NULL))
        return true;
    char path[MAX_PATH];
    if (::GetModuleFileNameA(module, path, MAX_PATH) == 0)
        return false;
    const char* name = std::strrchr(path, '\\');
    return _strnicmp(name != nullptr ? name + 1 : path, "Ostrel", 6) == 0;
}

LONG CALLBACK NoteAccessViolation(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && IsOwnCode(record.ExceptionAddress) &&
        g_accessViolations++ == 0) {
        std::fprintf(stderr, "OSTREL-STRESS access violation at %p (thread %lu)\n", record.ExceptionAddress,
                     ::GetCurrentThreadId());
        OstrelTest::PrintBacktrace(*info->ContextRecord, "OSTREL-STRESS");
        std::fflush(stderr);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Notes the access violations while it lives.
class AccessViolationWatch
{
public:
    AccessViolationWatch()
        : m_handler(::AddVectoredExceptionHandler(1, &NoteAccessViolation))
    {
        g_accessViolations = 0;
    }
    ~AccessViolationWatch() { ::RemoveVectoredExceptionHandler(m_handler); }
    AccessViolationWatch(const AccessViolationWatch&) = delete;
    AccessViolationWatch& operator=(const AccessViolationWatch&) = delete;

private:
    PVOID m_handler;
};

std::string Describe(const std::vector<std::string>& problems, size_t count)
{
    std::ostringstream text;
    text << count << " in all";
    for (const std::string& problem : problems)
        text << "\n  " << problem;
    return text.str();
}

class StressRun
{
public:
    StressRun(const Plan& plan, unsigned seed, const GridMaker& makeGrid)
        : m_plan(plan)
        , m_seed(seed)
        , m_makeGrid(makeGrid)
        , m_gridsThread(::GetCurrentThreadId())
    {
        CPreferences::SetThreadingMode(plan.mode);
        StressDice dice(seed, 0);
        for (ObjectSlot& slot : m_objects)
            slot.object = MakeStressObject(dice);
        for (std::unique_ptr<CHeader>& header : m_headers) {
            header.reset(new CHeader(false));
            header->Add(MakeStressColumn(kKey));
            header->Add(MakeStressColumn(kSecond));
        }
        for (size_t index = 0; index < kGridCount; ++index)
            m_grids[index].header = m_headers[index % kHeaderCount].get();
        MakeMissingGrids();
    }

    ~StressRun()
    {
        Stop();
        for (GridSlot& slot : m_grids) {
            delete slot.grid;
            slot.grid = nullptr;
        }
        for (ObjectSlot& slot : m_objects) {
            delete slot.object;
            slot.object = nullptr;
        }
        Drained();
        for (std::unique_ptr<CHeader>& header : m_headers)
            header.reset();
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
    }

    // The grids' thread serves the others for the duration, then until every one of them has ended.
    void Serve(unsigned durationMs)
    {
        m_end = ::GetTickCount64() + durationMs;
        Start();
        StressDice dice(m_seed, 1);
        while (m_running > 0) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
            PumpAWhile();
            if (Going()) {
                MakeMissingGrids();
                WorkOnAGrid(dice);
            }
        }
        Stop();
    }

    void Check()
    {
        ASSERT_TRUE(Drained()) << CDispatcher::Instance().GetQueuedCount() << " updates still queued";
        EXPECT_EQ(0, OstrelTest::TakeAssertionCount()) << "failed framework assertions during the run (on stderr)";
        EXPECT_EQ(0, g_accessViolations.load()) << "access violations in the library's code (the first on stderr)";
        std::printf("[ STRESS   ] %ld reports, %ld rows added, %ld objects and %ld grids destroyed, "
                    "%ld header changes\n",
                    m_reports.load(), m_rowsAdded.load(), m_objectsDeleted.load(), m_gridsDestroyed.load(),
                    m_headerChanges.load());
        std::fflush(stdout);
        EXPECT_GT(m_reports.load(), 0);
        EXPECT_GT(m_rowsAdded.load(), 0);
        EXPECT_GT(m_objectsDeleted.load(), 0);
        EXPECT_GT(m_gridsDestroyed.load(), 0);
        EXPECT_GT(m_headerChanges.load(), 0);

        std::set<const CDataObject*> live;
        for (ObjectSlot& slot : m_objects)
            live.insert(slot.object);
        std::map<CDataObject*, std::vector<std::pair<CGrid*, CGridItem*>>> shown;
        std::vector<std::string> stale;
        size_t staleCount = 0;
        auto noteStale = [&](const std::string& problem) {
            if (staleCount++ < kProblemsShown)
                stale.push_back(problem);
        };
        for (GridSlot& slot : m_grids) {
            if (slot.grid == nullptr)
                continue;
            CGrid& grid = *slot.grid;
            for (CGridItem* item : grid.GetHandles(AllContexts)) {
                CDataObject* object = grid.GetDataObject(item);
                if (live.count(object) == 0) {
                    noteStale("a row of no live object");
                    continue;
                }
                shown[object].emplace_back(&grid, item);
                for (long fid : {kKey, kSecond}) {
                    const long reported = object->GetLong(fid);
                    const Ostrel::Common::CValue value = grid.GetValue(item, fid);
                    const StlString text = grid.GetFormattedStlString(item, fid, nullptr);
                    const StlString reportedText = object->GetFormattedStlString(fid, nullptr);
                    if (!(value == reported) || text != reportedText) {
                        std::ostringstream problem;
                        problem << "field " << fid << " of object " << object << " shows " << static_cast<long>(value)
                                << ", last reported " << reported << " (a row of grid " << &slot - m_grids.data()
                                << " updated " << grid.GetTimeElapsedSinceLastUpdate(item, fid) << " ms ago)";
                        noteStale(problem.str());
                    }
                }
            }
        }
        EXPECT_EQ(0u, staleCount) << "rows that do not show the last reported values: " << Describe(stale, staleCount);

        // Quiet, so that every row's last report is older than the probes below. (An object whose last
        // row went with the subtree of a deleted object's row stays subscribed, as the registry keeps
        // it: only shown objects are probed.)
        PumpUntil([] { return false; }, kProbeQuietMs);
        // A row that took a probe was updated after this moment, however long a loaded machine takes
        // for the drain and the walk below; one that did not was last updated before the quiet time.
        const int probed = CGridItem::GetTickTime();
        for (const auto& entry : shown)
            entry.first->NotifyUpdate(kProbe);
        ASSERT_TRUE(Drained());
        std::vector<std::string> deaf;
        size_t deafCount = 0;
        for (const auto& entry : shown)
            for (const auto& row : entry.second) {
                const int elapsed = row.first->GetTimeElapsedSinceLastUpdate(row.second, kProbe);
                const int sinceProbes = CGridItem::GetTickTime() - probed;
                if (elapsed >= 0 && elapsed <= sinceProbes)
                    continue;
                if (deafCount++ < kProblemsShown)
                    deaf.push_back("a row whose last update is " + std::to_string(elapsed) + " ms old");
            }
        EXPECT_EQ(0u, deafCount) << "rows whose object's report did not reach them (the object is not subscribed): "
                                 << Describe(deaf, deafCount);
    }

private:
    void Start()
    {
        for (int index = 0; index < m_plan.writers; ++index)
            Launch([this, index] { Write(static_cast<unsigned>(index)); });
        for (int index = 0; index < m_plan.deleters; ++index)
            Launch([this, index] { DeleteObjects(static_cast<unsigned>(index)); });
        for (int index = 0; index < m_plan.rowThreads; ++index)
            Launch([this, index] { ChangeRows(static_cast<unsigned>(index)); });
        Launch([this] { DestroyGrids(); });
        Launch([this] { ChangeHeaders(); });
    }

    void Launch(std::function<void()> work)
    {
        ++m_running;
        m_threads.emplace_back([this, work] {
            work();
            --m_running;
            ::PostThreadMessage(m_gridsThread, WM_NULL, 0, 0);
        });
    }

    // Each thread stops by itself when the time is over: the grids' thread may be held meanwhile in a
    // handler that handles messages.
    bool Going() const { return !m_stop && ::GetTickCount64() < m_end; }

    // The threads have ended or were never started.
    void Stop()
    {
        m_stop = true;
        PumpUntil([this] { return m_running == 0; }, kDrainPatienceMs);
        for (std::thread& thread : m_threads)
            if (thread.joinable())
                thread.join();
        m_threads.clear();
    }

    // The grids' thread: a slot the destroyer emptied gets a new grid when no other thread holds it.
    void MakeMissingGrids()
    {
        for (size_t index = 0; index < kGridCount; ++index) {
            GridSlot& slot = m_grids[index];
            std::unique_lock<SlotLock> hold(slot.life, std::try_to_lock);
            if (!hold.owns_lock() || slot.grid != nullptr)
                continue;
            CGrid* grid = m_makeGrid(index);
            grid->SetHeader(slot.header);
            grid->AllowMultiSelection(true);
            slot.grid = grid;
        }
    }

    // The grids' thread's own use of a grid: selection, focus and scrolling, never waiting for a slot.
    void WorkOnAGrid(StressDice& dice)
    {
        GridSlot& slot = m_grids[dice.Below(kGridCount)];
        std::shared_lock<SlotLock> hold(slot.life, std::try_to_lock);
        if (!hold.owns_lock() || slot.grid == nullptr)
            return;
        CGrid& grid = *slot.grid;
        const int row = static_cast<int>(dice.Below(grid.GetRowCount(ScrollableContext) + 1));
        switch (dice.Below(5)) {
        case 0: grid.Select(row, ScrollableContext, true); break;
        case 1: grid.ClearSelection(); break;
        case 2: grid.SetFocusedRow(row, ScrollableContext); break;
        case 3: grid.EnsureVisible(row); break;
        default: grid.SelectAll(); break;
        }
    }

    // Each writer changes its own share of the objects, so that the last report of an object is the
    // one of its last change.
    void Write(unsigned index)
    {
        StressDice dice(m_seed, 100 + index);
        std::vector<size_t> share;
        for (size_t slot = index; slot < kObjectCount; slot += static_cast<size_t>(m_plan.writers))
            share.push_back(slot);
        while (Going()) {
            for (unsigned burst = 1 + dice.Below(24); burst > 0 && Going(); --burst) {
                ObjectSlot& slot = m_objects[share[dice.Below(share.size())]];
                std::shared_lock<SlotLock> hold(slot.life);
                CDynamicObject& object = *slot.object;
                const long value = static_cast<long>(dice.Below(kValues));
                switch (dice.Below(5)) {
                case 0:
                    object.SetLong(kKey, value);
                    object.NotifyUpdate(kKey);
                    break;
                case 1:
                    object.SetLong(kSecond, value);
                    object.NotifyUpdate(kSecond);
                    break;
                case 2:
                    object.SetLong(kKey, value);
                    object.SetLong(kSecond, kValues - value);
                    object.NotifyUpdate(std::set<long>{kKey, kSecond});
                    break;
                case 3:
                    object.SetLong(kKey, value);
                    object.NotifyUpdate(Ostrel::Common::FidAll);
                    break;
                default:
                    object.SetLong(kKey, value);
                    ReportThroughAGrid(dice, object);
                    break;
                }
                ++m_reports;
            }
            ::Sleep(1 + dice.Below(2));
        }
    }

    // A grid's report reaches the object's rows in every grid, as the object's own would.
    void ReportThroughAGrid(StressDice& dice, CDynamicObject& object)
    {
        GridSlot& slot = m_grids[dice.Below(kGridCount)];
        std::shared_lock<SlotLock> hold(slot.life);
        if (slot.grid != nullptr)
            slot.grid->UpdateDataObject(&object, kKey);
        else
            object.NotifyUpdate(kKey);
    }

    void DeleteObjects(unsigned index)
    {
        StressDice dice(m_seed, 200 + index);
        while (Going()) {
            ::Sleep(dice.Below(4));
            ObjectSlot& slot = m_objects[dice.Below(kObjectCount)];
            std::unique_lock<SlotLock> hold(slot.life);
            delete slot.object;   // its rows go first, on the grids' thread
            slot.object = MakeStressObject(dice);
            ++m_objectsDeleted;
        }
    }

    void ChangeRows(unsigned index)
    {
        StressDice dice(m_seed, 300 + index);
        // The rows this thread added to each grid; any of them may have gone since.
        std::array<std::vector<CGridItem*>, kGridCount> added;
        std::array<CGrid*, kGridCount> addedTo{};
        // The grids' row counts, asked now and then: each question waits for the grids' thread.
        std::array<unsigned, kGridCount> rowCounts{};
        std::array<unsigned, kGridCount> asked{};
        while (Going()) {
            const size_t gridIndex = dice.Below(kGridCount);
            ObjectSlot& objectSlot = m_objects[dice.Below(kObjectCount)];
            GridSlot& gridSlot = m_grids[gridIndex];
            std::shared_lock<SlotLock> objectHold(objectSlot.life);
            std::shared_lock<SlotLock> gridHold(gridSlot.life);
            CGrid* grid = gridSlot.grid;
            if (grid == nullptr) {
                gridHold.unlock();
                objectHold.unlock();
                ::Sleep(1);   // the grids' thread makes the next one
                continue;
            }
            std::vector<CGridItem*>& mine = added[gridIndex];
            if (addedTo[gridIndex] != grid) {
                mine.clear();
                asked[gridIndex] = 0;
                addedTo[gridIndex] = grid;
            }
            CGridItem* known = mine.empty() ? nullptr : mine[dice.Below(mine.size())];
            if (++asked[gridIndex] % 8 == 1)
                rowCounts[gridIndex] = grid->GetRowCount(ScrollableContext) + grid->GetRowCount(FixedContext);
            const unsigned rows = rowCounts[gridIndex];
            const unsigned roll = dice.Below(100);
            if (roll < 45) {
                if (rows >= kRowsAtMost)
                    continue;
                CGridItem* parent = known != nullptr && dice.OneIn(3) ? known
                                    : dice.OneIn(8)                   ? FixedRootHandle
                                                                      : ScrollableRootHandle;
                CGridItem* position = dice.OneIn(2) ? LastPositionHandle : FirstPositionHandle;
                if (CGridItem* item = grid->Add(objectSlot.object, parent, position)) {
                    mine.push_back(item);
                    ++m_rowsAdded;
                }
            } else if (roll < 60) {
                if (known != nullptr) {
                    grid->Delete(known);
                    mine.erase(std::find(mine.begin(), mine.end(), known));
                }
            } else if (roll < 70) {
                grid->Delete(static_cast<int>(dice.Below(rows + 1)), dice.OneIn(4) ? FixedContext : ScrollableContext);
            } else if (roll < 74) {
                grid->Delete(objectSlot.object);
            } else if (roll < 84) {
                grid->UpdateRow(static_cast<int>(dice.Below(rows + 1)), ScrollableContext, kKey);
            } else if (roll < 89) {
                if (known != nullptr)
                    grid->UpdateItem(known, kSecond);
            } else if (roll < 96) {
                if (known == nullptr)
                    continue;
                if (dice.OneIn(2))
                    grid->Expand(known, dice.OneIn(2));
                else
                    grid->Collapse(known, dice.OneIn(2));
            } else if (roll < 99) {
                OstrelTest::Store([grid](CArchive& ar) { grid->Serialize(ar); });
            } else {
                grid->DeleteAll(ScrollableContext);
            }
            if (mine.size() > 4 * kRowsAtMost)
                mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(mine.size() / 2));
        }
    }

    // Row updates are posted to the grid and the grid is destroyed at once, with them and the
    // objects' reports for its rows still queued.
    void DestroyGrids()
    {
        StressDice dice(m_seed, 400);
        while (Going()) {
            ::Sleep(40 + dice.Below(80));
            GridSlot& slot = m_grids[dice.Below(kGridCount)];
            CGrid* grid;
            {
                std::unique_lock<SlotLock> hold(slot.life);
                grid = slot.grid;
                slot.grid = nullptr;
            }
            if (grid == nullptr)
                continue;
            for (unsigned count = dice.Below(16); count > 0; --count)
                grid->UpdateRow(static_cast<int>(dice.Below(kRowsAtMost)), ScrollableContext, kKey);
            delete grid;   // waits while the grids' thread is inside a step of this grid
            ++m_gridsDestroyed;
        }
    }

    // The headers' changes reach every grid that shows them, also one being destroyed meanwhile.
    void ChangeHeaders()
    {
        StressDice dice(m_seed, 500);
        while (Going()) {
            ::Sleep(1 + dice.Below(4));
            CHeader& header = *m_headers[dice.Below(kHeaderCount)];
            switch (dice.Below(8)) {
            case 0: header.SetSort(0, CSortInfo(dice.OneIn(2) ? kKey : kSecond, dice.OneIn(2))); break;
            case 1: header.SetSort(1, CSortInfo(kSecond, dice.OneIn(2))); break;
            case 2: header.ResetSort(); break;
            case 3: header.GetColumnByFid(kSecond)->SetWidth(40 + static_cast<int>(dice.Below(80))); break;
            case 4: header.HideColumn(kSecond); break;
            case 5: header.ShowColumn(kSecond); break;
            case 6: {
                CColumn* column = MakeStressColumn(kSpare);
                if (!header.Add(column))
                    delete column;
                break;
            }
            default: header.Remove(kSpare); break;
            }
            ++m_headerChanges;
        }
    }

    const Plan m_plan;
    const unsigned m_seed;
    const GridMaker m_makeGrid;
    const DWORD m_gridsThread;

    std::array<ObjectSlot, kObjectCount> m_objects;
    std::array<GridSlot, kGridCount> m_grids;
    std::array<std::unique_ptr<CHeader>, kHeaderCount> m_headers;

    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<ULONGLONG> m_end{0};
    std::atomic<int> m_running{0};

    std::atomic<long> m_reports{0};
    std::atomic<long> m_rowsAdded{0};
    std::atomic<long> m_objectsDeleted{0};
    std::atomic<long> m_gridsDestroyed{0};
    std::atomic<long> m_headerChanges{0};
};

}  // namespace

unsigned Seed()
{
    unsigned seed;
    if (const char* given = std::getenv("OSTREL_STRESS_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    } else {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        seed = static_cast<unsigned>(now.QuadPart ^ (now.QuadPart >> 32)) ^ ::GetCurrentProcessId();
    }
    std::printf("[ STRESS   ] seed %u (OSTREL_STRESS_SEED=%u repeats it)\n", seed, seed);
    std::fflush(stdout);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}

unsigned Duration(unsigned standardMs)
{
    const char* given = std::getenv("OSTREL_STRESS_MS");
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : standardMs;
}

void Run(const Plan& plan, unsigned seed, unsigned durationMs, const GridMaker& makeGrid)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_EQ(CDispatcher::Instance().GetThreadId(), ::GetCurrentThreadId()) << "the grids' thread is the dispatcher's";
    AccessViolationWatch violations;
    StressRun run(plan, seed, makeGrid);
    run.Serve(durationMs);
    run.Check();
}

// The grids' thread has its own work between.
void PumpAWhile()
{
    const ULONGLONG end = ::GetTickCount64() + 4;
    MSG message;
    while (::GetTickCount64() < end && ::PeekMessage(&message, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
}

void PumpPending()
{
    MSG message;
    while (::PeekMessage(&message, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
}

}  // namespace ThreadStress

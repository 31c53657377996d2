// The process-wide detached context is shared by every grid on every thread: a grid made and destroyed
// on a worker (its context roots and its rows pass through the detached context as they go) while
// another thread detaches, attaches and deletes rows of its own grid.
#include "RowTestSupport.h"

#include "Common/Signal.h"

#include <atomic>
#include <memory>
#include <thread>

namespace RowsTesting {

using namespace Ostrel::GUI;

TEST(DetachedContextThreads, GridsGoingOnAWorkerWhileAnotherThreadDetachesRowsKeepItsSetWhole)
{
    constexpr int kRounds = 3000;
    CGridContext* detached = CGridContext::GetDetachedContext();
    const size_t before = detached->GetItemCount();
    std::deque<CDynamicObject> mine, theirs;
    for (int object = 0; object < 3; ++object) {
        mine.emplace_back(false);
        theirs.emplace_back(false);
    }
    OtherGrid here;
    OstrelTest::Signal start;
    std::atomic<int> workerRounds{0};

    std::thread worker([&] {
        start.Wait();
        for (int round = 0; round < kRounds; ++round) {
            std::unique_ptr<OtherGrid> grid(new OtherGrid);
            CGridItem* parent = grid->model.Add(&theirs[0], ScrollableRootHandle, LastPositionHandle, nullptr, false);
            grid->model.Add(&theirs[1], parent, LastPositionHandle, nullptr, false);
            CGridItem* loose = grid->model.Add(&theirs[2], FixedRootHandle, LastPositionHandle, nullptr, false);
            if (grid->model.Detach(loose))
                delete loose;
            ++workerRounds;
        }
    });
    start.Set();
    // At least as many rounds here, and on until the worker is done.
    for (int rounds = 0; rounds < kRounds || workerRounds < kRounds; ++rounds) {
        CGridItem* row = here.model.Add(&mine[static_cast<size_t>(rounds) % mine.size()], ScrollableRootHandle,
                                        LastPositionHandle, nullptr, false);
        EXPECT_TRUE(here.model.Detach(row));
        EXPECT_TRUE(here.model.Attach(row, FixedRootHandle, LastPositionHandle));
        EXPECT_TRUE(here.model.Delete(row));
    }
    worker.join();
    EXPECT_EQ(kRounds, workerRounds.load());
    EXPECT_EQ(before, detached->GetItemCount()) << "every handle that entered the detached context left it";
    EXPECT_EQ(std::string(), CheckRows(here.model));
    EXPECT_EQ(0u, here.model.GetRowCount(ScrollableContext) + here.model.GetRowCount(FixedContext));
}

}  // namespace RowsTesting

#pragma once

// The lock of a grid's rows while the grid has no thread of its own.
//
// Until its window exists every thread counts as the grid's own: its public calls run on the calling
// thread (a host may fill a grid on a worker before it creates the window), while the data-object
// registry hands the updates and deletions of shown objects into its rows on the dispatcher's thread.
// As long as the rows are not bound to a thread, both take this lock: a public call for its whole
// step, the registry for each row it reaches. Once the grid has its thread (the dispatcher's, where
// every grid window lives), its calls are carried there and the registry reaches its rows there too;
// the lock is then no longer taken, and a grid with a window pays nothing for it.
//
// Lock order: a rows lock, then the registry's lock (Registry/ObjectReferences.h), never the other way:
// the registry takes a rows lock only after it has released its own. No notice reaches a parent window
// while it is held, as a grid without a window sends none.
//
// Shared (std::shared_ptr) by the grid's row model and its two contexts, which keep it while their
// handles live, and by the registry while it waits for it: a grid that goes meanwhile leaves the lock
// to the waiting thread, which then finds its row gone.
#include <Ostrel/Common/SyncObject.h>

#include <atomic>

namespace Ostrel::GUI {

class CRowsLock
{
public:
    CRowsLock() = default;
    CRowsLock(const CRowsLock&) = delete;
    CRowsLock& operator=(const CRowsLock&) = delete;

    Common::CSyncObject& Get() { return m_lock; }
    // The rows are used only on the grid's thread; the lock is not taken any more.
    bool IsBound() const { return m_bound.load(std::memory_order_acquire); }
    // With the lock held, so that a call running on another thread ends first.
    void Bind() { m_bound.store(true, std::memory_order_release); }

private:
    Common::CSyncObject m_lock;
    std::atomic<bool> m_bound{false};
};

}  // namespace Ostrel::GUI

#pragma once

// The private part of every data object: its sink list and the lock that guards the list (and
// nothing else).
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/SyncObject.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace Ostrel::Common {

// The sink list proper lives in `sinks`, changed only under `lock`. Notifications mostly read a
// mirror of a short list instead, without taking the lock: a sequence-locked copy of the first
// kMirrored sinks and the list's length. A writer (holding `lock`) makes `sequence` odd, rewrites
// the mirror and makes `sequence` even again; a reader copies the mirror between two reads of
// `sequence` and keeps the copy only when both reads saw the same even number. Any other reader,
// and every reader of a longer list, copies `sinks` under `lock`. The mirror's memory lives as long
// as the object, so a reader racing a writer never reads freed memory, only a copy it discards.
struct CDataObject::Impl
{
    static constexpr size_t kMirrored = 8;

    CSyncObject lock;
    std::vector<ISink*> sinks;   // in the order added; no null, no duplicate

    std::atomic<unsigned> sequence{0};          // odd while a writer rewrites the mirror
    std::atomic<size_t> mirroredCount{0};       // sinks.size(), whatever its size
    std::atomic<ISink*> mirrored[kMirrored] = {};

    // Copies the list into the mirror; called under `lock` after every change of `sinks`.
    void Publish()
    {
        const unsigned start = sequence.load(std::memory_order_relaxed);
        sequence.store(start + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        const size_t count = sinks.size();
        mirroredCount.store(count, std::memory_order_relaxed);
        for (size_t i = 0; i < count && i < kMirrored; ++i)
            mirrored[i].store(sinks[i], std::memory_order_relaxed);
        sequence.store(start + 2, std::memory_order_release);
    }

    // A copy of the sink list, used outside the lock: from the mirror when a writer did not get in
    // the way, else copied under the lock. Short lists, the usual case, never touch the heap.
    class Snapshot
    {
    public:
        explicit Snapshot(Impl& impl)
            : m_sinks(m_inline)
        {
            if (!CopyMirror(impl))
                CopyList(impl);
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        ISink* const* begin() const { return m_sinks; }
        ISink* const* end() const { return m_sinks + m_count; }

    private:
        bool CopyMirror(const Impl& impl)
        {
            const unsigned start = impl.sequence.load(std::memory_order_acquire);
            if (start & 1)
                return false;
            const size_t count = impl.mirroredCount.load(std::memory_order_relaxed);
            if (count > kMirrored)
                return false;
            for (size_t i = 0; i < count; ++i)
                m_inline[i] = impl.mirrored[i].load(std::memory_order_relaxed);
            // Orders the copy before the second read: a writer that began meanwhile is seen.
            std::atomic_thread_fence(std::memory_order_acquire);
            if (impl.sequence.load(std::memory_order_relaxed) != start)
                return false;
            m_count = count;
            return true;
        }

        void CopyList(Impl& impl)
        {
            CLock guard(impl.lock);
            m_count = impl.sinks.size();
            if (m_count <= kMirrored) {
                std::copy(impl.sinks.begin(), impl.sinks.end(), m_inline);
            } else {
                m_heap.assign(impl.sinks.begin(), impl.sinks.end());
                m_sinks = m_heap.data();
            }
        }

        ISink* m_inline[kMirrored];
        std::vector<ISink*> m_heap;
        ISink** m_sinks;
        size_t m_count = 0;
    };
};

}  // namespace Ostrel::Common

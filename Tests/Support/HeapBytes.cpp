/*
 * Sums the data sizes of busy blocks over the process's heaps, walking each heap under its lock; a
 * heap that will not lock is skipped.
 */
#include "HeapBytes.h"

#include <windows.h>

namespace OstrelTest {

size_t HeapBytesInUse()
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    size_t bytes = 0;
    // The count can exceed the 64 handles fetched; only those 64 are walked.
    for (DWORD index = 0; index < count && index < 64; ++index) {
        if (!::HeapLock(heaps[index]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[index], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        ::HeapUnlock(heaps[index]);
    }
    return bytes;
}

}  // namespace OstrelTest

#pragma once

// What the process's heaps hand out, for tests of what an operation keeps: the bytes of every busy
// block of every heap of the process, walked under each heap's lock.
#include <cstddef>

namespace OstrelTest {

size_t HeapBytesInUse();

}  // namespace OstrelTest

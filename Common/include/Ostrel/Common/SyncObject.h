#pragma once

#include <Ostrel/Common/Export.h>

// The operating system's critical section, named as its own headers declare it, so that this header
// needs no <windows.h>.
struct _RTL_CRITICAL_SECTION;

namespace Ostrel::Common {

// A re-entrant mutual-exclusion lock: the thread that holds it may take it again, and holds it until it
// has called UnLock as often as Lock. It must outlive every CLock on it and must not be held when it
// is destroyed. Take it through a CLock rather than by hand.
class OSTREL_API CSyncObject
{
public:
    CSyncObject();
    ~CSyncObject();

    // Blocks while another thread holds the lock; returns at once when the calling thread holds it.
    void Lock();
    void UnLock();

private:
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    _RTL_CRITICAL_SECTION* m_pSection;
};

// Holds a CSyncObject for the extent of a block, also when an exception leaves it.
class OSTREL_API CLock
{
public:
    explicit CLock(CSyncObject& sync);
    ~CLock();

private:
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    CSyncObject& m_sync;
};

}  // namespace Ostrel::Common

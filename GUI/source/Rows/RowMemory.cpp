// The rows' memory: plain heap blocks, or, while deleted rows are kept, blocks filled with a pattern
// and freed only when newer ones push them out (oldest first) or the keeper frees them all.
#include "Rows/RowMemory.h"

#include <Ostrel/Common/SyncObject.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <new>

namespace Ostrel::GUI {

namespace {

// Whether blocks are kept at all: read by every row's deletion, so it is a plain atomic that needs no
// construction and outlives every static object of the library (rows may go while the library unloads).
std::atomic<size_t> g_capacity{0};

// The kept blocks, made with the first keeping and never destroyed: a deletion that reads the capacity
// as non-zero always finds them.
class CFreedRows
{
public:
    static CFreedRows& Instance()
    {
        static CFreedRows* rows = new CFreedRows;
        return *rows;
    }

    void Keep(void* memory, size_t size)
    {
        std::memset(memory, CRowMemory::kFreedPattern, size);
        Common::CLock lock(m_lock);
        m_kept.push_back(memory);
        Trim(g_capacity.load(std::memory_order_relaxed));
    }

    void SetCapacity(size_t blocks)
    {
        Common::CLock lock(m_lock);
        g_capacity.store(blocks, std::memory_order_relaxed);
        Trim(blocks);
    }

    void FreeAll()
    {
        Common::CLock lock(m_lock);
        Trim(0);
    }

    size_t Count()
    {
        Common::CLock lock(m_lock);
        return m_kept.size();
    }

private:
    // The oldest first.
    void Trim(size_t blocks)
    {
        while (m_kept.size() > blocks) {
            ::operator delete(m_kept.front());
            m_kept.pop_front();
        }
    }

    Common::CSyncObject m_lock;
    std::deque<void*> m_kept;
};

}  // namespace

// Out of line, so that the compiler, seeing a block of the global operator new handed to this class's
// operator delete, does not take it for a mismatched pair.
[[gnu::noinline]] void* CMadeRow::operator new(size_t size)
{
    ASSERT(size == sizeof(CMadeRow));
    return ::operator new(size);
}

void CMadeRow::operator delete(void* memory)
{
    if (memory == nullptr)
        return;
    if (g_capacity.load(std::memory_order_relaxed) == 0)
        ::operator delete(memory);
    else
        CFreedRows::Instance().Keep(memory, sizeof(CMadeRow));
}

void* CMadeRow::operator new(size_t size, LPCSTR, int)
{
    return operator new(size);
}

void CMadeRow::operator delete(void* memory, LPCSTR, int)
{
    operator delete(memory);
}

void CRowMemory::KeepFreed(size_t blocks)
{
    CFreedRows::Instance().SetCapacity(blocks);
}

void CRowMemory::FreeKept()
{
    CFreedRows::Instance().FreeAll();
}

size_t CRowMemory::KeptCount()
{
    return CFreedRows::Instance().Count();
}

}  // namespace Ostrel::GUI

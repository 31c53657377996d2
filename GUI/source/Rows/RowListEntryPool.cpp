// The row-list entry and the pool it comes from: 16-byte cells carved from blocks of 4096 and kept on a
// free list. Entries are made and deleted on the grids' thread; the lock only keeps a stray other
// thread from corrupting the list.
#include "Rows/RowListEntry.h"

#include <Ostrel/Common/SyncObject.h>

#include <new>
#include <vector>

namespace Ostrel::GUI {

namespace {

union Cell
{
    Cell* next;
    alignas(CRowListEntry) unsigned char entry[sizeof(CRowListEntry)];
};

class CRowEntryPool
{
public:
    static CRowEntryPool& Instance()
    {
        static CRowEntryPool pool;
        return pool;
    }

    ~CRowEntryPool()
    {
        for (Cell* block : m_blocks)
            delete[] block;
    }

    void* Take()
    {
        Common::CLock lock(m_lock);
        if (m_pFree == nullptr) {
            Cell* block = new Cell[kCellsPerBlock];
            m_blocks.push_back(block);
            for (size_t i = 0; i < kCellsPerBlock; ++i) {
                block[i].next = m_pFree;
                m_pFree = &block[i];
            }
        }
        Cell* cell = m_pFree;
        m_pFree = cell->next;
        return cell;
    }

    void Give(void* memory)
    {
        Common::CLock lock(m_lock);
        Cell* cell = static_cast<Cell*>(memory);
        cell->next = m_pFree;
        m_pFree = cell;
    }

private:
    static constexpr size_t kCellsPerBlock = 4096;

    Common::CSyncObject m_lock;
    std::vector<Cell*> m_blocks;
    Cell* m_pFree = nullptr;
};

}  // namespace

CRowListEntry::CRowListEntry(int row, CGridItem* item)
    : m_row(row)
    , m_pItem(item)
{
}

void* CRowListEntry::operator new(size_t size)
{
    ASSERT(size == sizeof(CRowListEntry));
    (void)size;
    return CRowEntryPool::Instance().Take();
}

void CRowListEntry::operator delete(void* cell)
{
    if (cell != nullptr)
        CRowEntryPool::Instance().Give(cell);
}

void* CRowListEntry::operator new(size_t size, LPCSTR, int)
{
    return operator new(size);
}

void CRowListEntry::operator delete(void* cell, LPCSTR, int)
{
    operator delete(cell);
}

}  // namespace Ostrel::GUI

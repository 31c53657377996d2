// The row bridge and the pool it comes from: 16-byte cells carved from blocks of 4096 and kept on a
// free list. Bridges are made and deleted on the grids' thread; the lock only keeps a stray other
// thread from corrupting the list.
#include "Rows/RowBridge.h"

#include <Ostrel/Common/SyncObject.h>

#include <new>
#include <vector>

namespace Ostrel::GUI {

namespace {

union Cell
{
    Cell* next;
    alignas(CGridRowBridge) unsigned char bridge[sizeof(CGridRowBridge)];
};

class CBridgePool
{
public:
    static CBridgePool& Instance()
    {
        static CBridgePool pool;
        return pool;
    }

    ~CBridgePool()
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

CGridRowBridge::CGridRowBridge(int row, CGridItem* item)
    : m_row(row)
    , m_pItem(item)
{
}

void* CGridRowBridge::operator new(size_t size)
{
    ASSERT(size == sizeof(CGridRowBridge));
    (void)size;
    return CBridgePool::Instance().Take();
}

void CGridRowBridge::operator delete(void* cell)
{
    if (cell != nullptr)
        CBridgePool::Instance().Give(cell);
}

void* CGridRowBridge::operator new(size_t size, LPCSTR, int)
{
    return operator new(size);
}

void CGridRowBridge::operator delete(void* cell, LPCSTR, int)
{
    operator delete(cell);
}

}  // namespace Ostrel::GUI

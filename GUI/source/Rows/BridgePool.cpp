// The row bridge and the pool it comes from: 16-byte cells carved from blocks of 4096 (64 KB), each
// block with a list of its own free cells. Bridges are made and deleted on the grids' thread; the lock
// only keeps a stray other thread from corrupting the pool.
//
// Memory: a block whose cells are all free again goes back to the heap, but for one kept spare (a grid
// whose rows come and go around a multiple of a block's worth would otherwise make and free blocks
// again and again), so a large grid's blocks go with its rows. New cells come from the blocks that have
// free cells and some in use first, the spare last, so that the cells in use gather in few blocks.
#include "Rows/RowBridge.h"

#include <Ostrel/Common/SyncObject.h>

#include <algorithm>
#include <functional>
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
        for (Block* block : m_blocks)
            delete block;
    }

    void* Take()
    {
        Common::CLock lock(m_lock);
        Block* block = m_open;
        if (block == nullptr)
            block = NewBlock();
        if (block == m_spare)
            m_spare = nullptr;
        Cell* cell = block->free;
        block->free = cell->next;
        ++block->used;
        if (block->free == nullptr)
            Unlink(block);
        return cell;
    }

    void Give(void* memory)
    {
        Common::CLock lock(m_lock);
        Cell* cell = static_cast<Cell*>(memory);
        Block* block = BlockOf(cell);
        const bool wasFull = block->free == nullptr;
        cell->next = block->free;
        block->free = cell;
        --block->used;
        if (wasFull)
            LinkFirst(block);
        if (block->used != 0)
            return;
        Unlink(block);
        if (m_spare == nullptr) {
            m_spare = block;
            LinkLast(block);
            return;
        }
        m_blocks.erase(std::lower_bound(m_blocks.begin(), m_blocks.end(), block, std::less<Block*>()));
        delete block;
    }

private:
    static constexpr size_t kCellsPerBlock = 4096;

    struct Block
    {
        Cell cells[kCellsPerBlock];
        Cell* free;        // its free cells
        size_t used;       // its cells in use
        // In the list of blocks with free cells while it has any.
        Block* previous;
        Block* nextOpen;
    };

    Block* NewBlock()
    {
        Block* block = new Block;
        block->free = nullptr;
        block->used = 0;
        block->previous = block->nextOpen = nullptr;
        for (size_t index = kCellsPerBlock; index-- > 0;) {
            block->cells[index].next = block->free;
            block->free = &block->cells[index];
        }
        m_blocks.insert(std::upper_bound(m_blocks.begin(), m_blocks.end(), block, std::less<Block*>()), block);
        LinkFirst(block);
        return block;
    }

    // The block that holds the cell: the last one that begins at or before it.
    Block* BlockOf(const Cell* cell) const
    {
        auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), cell, [](const Cell* c, const Block* block) {
            return std::less<const Cell*>()(c, block->cells);
        });
        ASSERT(after != m_blocks.begin());
        Block* block = *(after - 1);
        ASSERT(cell >= block->cells && cell < block->cells + kCellsPerBlock);
        return block;
    }

    void LinkFirst(Block* block)
    {
        block->previous = nullptr;
        block->nextOpen = m_open;
        (m_open != nullptr ? m_open->previous : m_lastOpen) = block;
        m_open = block;
    }

    void LinkLast(Block* block)
    {
        block->nextOpen = nullptr;
        block->previous = m_lastOpen;
        (m_lastOpen != nullptr ? m_lastOpen->nextOpen : m_open) = block;
        m_lastOpen = block;
    }

    void Unlink(Block* block)
    {
        (block->previous != nullptr ? block->previous->nextOpen : m_open) = block->nextOpen;
        (block->nextOpen != nullptr ? block->nextOpen->previous : m_lastOpen) = block->previous;
        block->previous = block->nextOpen = nullptr;
    }

    Common::CSyncObject m_lock;
    std::vector<Block*> m_blocks;   // in address order
    // The blocks with free cells, those with cells in use first.
    Block* m_open = nullptr;
    Block* m_lastOpen = nullptr;
    Block* m_spare = nullptr;       // the one block kept with every cell free, if any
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

#pragma once

// The memory of the rows the grid makes itself (CRowNode::Make). Such a row is a CMadeRow, a CGridItem
// that adds nothing but where its memory comes from and goes to, so that every delete of it (the
// grid's, a child list's, one through the public virtual destructor) reaches the row memory below.
//
// The row memory can keep the blocks of deleted rows for a while instead of freeing them, filled with
// a pattern: a step that goes on with a row a host deleted meanwhile then reads the pattern (a pointer
// read from it names no memory) instead of the old row or a new row made at its address. Test programs
// keep the newest deleted rows so; an application never does.
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/GridItem.h>

#include <afx.h>

#include <cstddef>

namespace Ostrel::GUI {

class CMadeRow final : public CGridItem
{
public:
    using CGridItem::CGridItem;

    static void* operator new(size_t size);
    static void operator delete(void* memory);
    // The framework's debug form of new, with the allocating source's name and line.
    static void* operator new(size_t size, LPCSTR file, int line);
    static void operator delete(void* memory, LPCSTR file, int line);
};

class OSTREL_API CRowMemory
{
public:
    // The pattern a kept block is filled with.
    static constexpr unsigned char kFreedPattern = 0xDD;

    // From now on the newest `blocks` deleted rows are kept (0: none; blocks kept so far beyond the
    // number are freed). Any thread.
    static void KeepFreed(size_t blocks);
    // Frees every kept block, once no step can read them any more.
    static void FreeKept();
    // How many blocks are kept now.
    static size_t KeptCount();
};

}  // namespace Ostrel::GUI

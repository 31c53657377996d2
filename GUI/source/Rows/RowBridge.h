#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/IndexedVector.h>

#include <afx.h>

#include <cstddef>

namespace Ostrel::GUI {

class CGridItem;

// The row-list entry of a shown row: its cached position in the context's row list and the row. A
// bridge is made when its handle enters the row list and deleted when it leaves; after a sort the
// bridges stay where they are and take the handles that now belong there.
class OSTREL_API CGridRowBridge
{
public:
    CGridRowBridge(int row, CGridItem* item);
    // Bridges come from a pool of 16-byte cells (BridgePool.cpp): one per shown row, where a heap block
    // of its own would cost three times that.
    static void* operator new(size_t size);
    static void operator delete(void* cell);
    // The framework's debug form of new, with the allocating source's name and line.
    static void* operator new(size_t size, LPCSTR file, int line);
    static void operator delete(void* cell, LPCSTR file, int line);
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    CGridItem* GetItem() const { return m_pItem; }
    void SetItem(CGridItem* item) { m_pItem = item; }

private:
    int m_row;
    CGridItem* m_pItem;
};

template <> struct IndexedPosition<CGridRowBridge>
{
    // The row list is searched by display order, which climbs the tree: no prefix.
    static constexpr bool kKeyed = false;
    static int Get(const CGridRowBridge* bridge) { return bridge->GetRow(); }
    static void Set(CGridRowBridge* bridge, int row) { bridge->SetRow(row); }
};

// The row list of a context: one bridge per shown handle, in display order; a row index is a position
// in it.
typedef CIndexedVector<CGridRowBridge> CRowList;

}  // namespace Ostrel::GUI

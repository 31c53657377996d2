// A block of another process that nests every row in the one before it, through the work of the
// exchange tests of such a block, without the clipboard or a drag loop (the handlers take the blocks
// as read): the block read back with new rows and objects, dropped at the end of a sorted grid, all
// its rows copied and the copy pasted below the deepest row, the trees moved under another row of the
// grid, then every row deleted. The subject is one chain 100,000 rows deep, the baseline the same
// rows as ten chains 10,000 deep: steps linear in the rows cost both alike, while a step that climbs
// to the root for every row (or walks the tree once per row) costs the deep chain ten times as much.
// The goal, twice the baseline's time, leaves room for the deep chain's poorer use of the caches; such
// a step misses it by far.
#include "Benchmark.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/SortInfo.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::StlString;

namespace NestedBlockBench {

constexpr long kName = 1;
constexpr int kRows = 100000;
constexpr int kBaselineChains = 10;
constexpr int kSmokeRows = 10000;   // a smoke run does a tenth of the work

// The bytes of a cross-process block as another process writes them (a copy): rows chains of depth
// rows each, every row of a chain the child of the one before it, each with an object of no known
// class and no fields.
std::string ForeignBlock(int rows, int depth)
{
#ifdef _WIN64
    typedef __int64 Address;
#else
    typedef long Address;
#endif
    const auto address = [](int row) { return static_cast<Address>(0x10000 + 16 * static_cast<Address>(row)); };
    Ostrel::Common::CSerializer stream(Ostrel::Common::CSerializer::ModeStore);
    const Ostrel::Common::CDynamicObject empty(false);
    stream << rows;
    for (int row = 0; row < rows; ++row) {
        // The first row of a chain names a parent that the block does not hold: a top-level row.
        const Address parent = row % depth == 0 ? address(-1) : address(row - 1);
        stream << address(row) << parent << static_cast<Address>(0x8000) << StlString() << empty;
    }
    // The common header: process id, the writing grid's address (0 here), context, stream bytes and
    // operation.
    const size_t header = 16 + sizeof(void*);
    std::string block(header + static_cast<size_t>(stream.GetSavingSize()), '\0');
    const DWORD fields[] = {::GetCurrentProcessId() + 4, static_cast<DWORD>(ScrollableContext),
                            static_cast<DWORD>(stream.GetSavingSize()), 1};
    std::memcpy(&block[0], &fields[0], 4);
    std::memcpy(&block[4 + sizeof(void*)], &fields[1], 12);
    stream.SaveToBuffer(&block[header]);
    return block;
}

// A hidden grid sorted by a field that no imported object has, with the handlers that take the blocks.
struct SortedGrid
{
    SortedGrid()
    {
        grid.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, 400, 300), NULL, 0);
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kName, StlString(_T("Name")), 100, CColumn::AlignAuto, false, -1, -1, nullptr, nullptr,
                                nullptr, StlString()));
        grid.SetHeader(header);
        grid.SetSort(0, CSortInfo(kName, false), true);
        holderObject.SetStlString(kName, StlString(_T("holder")));
    }

    Ostrel::Common::CDynamicObject holderObject{false};   // outlives the grid's rows
    CGrid grid;
    CCopyPaste paste{false};
    CDragDrop drop{false};
    COleDropTarget dropTarget;   // not registered: the drops come as read blocks
    COleDataObject data;
};

SortedGrid& Grid()
{
    static SortedGrid grid;
    return grid;
}

// The rows, written in this process's own format and read back, as a copy or a move of them would be.
void ReadBack(const std::vector<CGridItem*>& rows, long operation, IClipboardFormat::RestoredInfo& info)
{
    CGrid& grid = Grid().grid;
    CLocalDataFormat local;
    local.Prepare(rows, *grid.GetHeader());
    std::vector<char> bytes(static_cast<size_t>(local.GetSerializationSize()));
    local.Serialize(bytes.data(), grid, ScrollableContext, operation);
    local.Clear();
    local.Deserialize(bytes.data(), static_cast<long>(bytes.size()), &Grid().paste, info);
}

void Transfer(const std::string& block)
{
    SortedGrid& sorted = Grid();
    CGrid& grid = sorted.grid;
    CGridItem* holder = grid.Add(&sorted.holderObject, ScrollableRootHandle, LastPositionHandle);
    IClipboardFormat::RestoredInfo foreign;
    CRemoteDataFormat remote;
    remote.Deserialize(block.data(), static_cast<long>(block.size()), &sorted.drop, foreign);
    const CDropTarget end(grid, CDropPosition(ScrollableContext, -1, true, -1), sorted.dropTarget, &sorted.data,
                          MK_LBUTTON, CPoint(10, 10));
    sorted.drop.DoCustomDrop(end, foreign, DROPEFFECT_COPY);
    const std::vector<CGridItem*> rows = foreign.m_handles;   // parents before their children

    IClipboardFormat::RestoredInfo copied;
    ReadBack(rows, ICopyPaste::OperationCopy, copied);
    CPasteTarget below(grid, rows.back(), LastPositionHandle);
    sorted.paste.DoCustomPaste(below, copied, ICopyPaste::OperationCopy);

    IClipboardFormat::RestoredInfo dragged;
    ReadBack(rows, 0, dragged);
    const CDropTarget into(grid, CDropPosition(ScrollableContext, -1, true, grid.GetRow(holder)), sorted.dropTarget,
                           &sorted.data, MK_LBUTTON, CPoint(10, 10));
    sorted.drop.DoCustomDrop(into, dragged, DROPEFFECT_MOVE);

    grid.DeleteAll(AllContexts);
    for (CDataObject* object : foreign.m_importedObjects)
        delete object;
}

int Rows()
{
    return OstrelBench::IsSmokeRun() ? kSmokeRows : kRows;
}

void TenChains()
{
    static const std::string block = ForeignBlock(Rows(), Rows() / kBaselineChains);
    Transfer(block);
}

void OneChain()
{
    static const std::string block = ForeignBlock(Rows(), Rows());
    Transfer(block);
}

OstrelBench::Registration transfer({"exchange: 100k rows nested, 1 vs 10 chains", &TenChains, &OneChain, 2.0});

}  // namespace NestedBlockBench

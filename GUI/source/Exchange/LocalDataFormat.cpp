/*
 * Carries rows inside one process as bare addresses: Serialize writes a block header, then for
 * each row the row's address and its data object's. Deserialize takes only a block from this
 * process whose count fits its size. It keeps a row only while the registry still pairs it with
 * that object, and the rows it returns are the existing ones.
 */
#include "BlockHeader.h"
#include "KnownGrids.h"
#include "Registry/ObjectReferences.h"

#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/LocalDataFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// One row's entry: its own address, then its object's.
constexpr long kPairSize = 2 * BlockFormat::kAddressSize;

}  // namespace

CLocalDataFormat::CLocalDataFormat() : m_pHandles(new std::vector<CGridItem*>) {}

CLocalDataFormat::~CLocalDataFormat()
{
    Clear();
    delete m_pHandles;
}

int CLocalDataFormat::LocalDataFormatFormatId()
{
    static const int id = static_cast<int>(::RegisterClipboardFormat(_T("Ostrel.LocalDataFormat")));
    return id;
}

void CLocalDataFormat::Prepare(const std::vector<CGridItem*>& handles, const CHeader&)
{
    Clear();
    *m_pHandles = handles;
}

long CLocalDataFormat::GetSerializationSize() const
{
    if (m_pHandles->empty())
        return 0;
    // Three rows take kHeaderSize + 3 * kPairSize bytes; no rows take 0, and Serialize then writes
    // nothing.
    return BlockFormat::kHeaderSize + kPairSize * static_cast<long>(m_pHandles->size());
}

void CLocalDataFormat::Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const
{
    if (buffer == nullptr || m_pHandles->empty())
        return;
    BYTE* out = static_cast<BYTE*>(buffer);
    BlockFormat::Write(out, &grid, context, static_cast<DWORD>(m_pHandles->size()), operation);
    for (const CGridItem* handle : *m_pHandles) {
        BlockFormat::PutAddress(out, handle);
        // A null handle gives a pair of nulls, which Deserialize passes over.
        BlockFormat::PutAddress(out, handle != nullptr ? handle->GetDataObject() : nullptr);
    }
}

void CLocalDataFormat::Clear() { m_pHandles->clear(); }

int CLocalDataFormat::GetFormatId() const { return LocalDataFormatFormatId(); }

bool CLocalDataFormat::Deserialize(const void* data, long size, const IObjectImporter*, RestoredInfo& info)
{
    if (data == nullptr || size <= BlockFormat::kRefusedSize)
        return false;
    info.m_nFormatId = GetFormatId();
    BlockFormat::Header header;
    // Addresses mean nothing in another process, so a block written elsewhere is refused.
    if (!BlockFormat::Read(data, size, header) || header.processId != ::GetCurrentProcessId())
        return false;
    // A count that promises more pairs than the block holds comes from no writer of ours.
    if (header.count > static_cast<DWORD>((size - BlockFormat::kHeaderSize) / kPairSize))
        return false;
    // NULL when the written grid is no longer one of the live grids.
    info.m_pSourceGrid = FindKnownGrid(header.grid);
    info.m_contextType = header.context;
    info.m_nOperation = header.operation;
    const BYTE* in = static_cast<const BYTE*>(data) + BlockFormat::kHeaderSize;
    CObjectReferences& registry = CObjectReferences::Instance();
    // Each pass reads the pair at in and moves on by kPairSize; the count check above keeps the
    // last pair inside the block.
    for (DWORD i = 0; i < header.count; ++i, in += kPairSize) {
        CGridItem* handle = reinterpret_cast<CGridItem*>(BlockFormat::GetAddress(in));
        const auto* object = reinterpret_cast<const Common::CDataObject*>(BlockFormat::GetAddress(in + BlockFormat::kAddressSize));
        // Compared, never followed: a row deleted or re-bound since the copy is left out.
        if (object != nullptr && registry.Contains(object, handle))
            info.m_handles.push_back(handle);
    }
    // The rows are existing ones, so DiscardMade and DiscardUnplaced leave them alone.
    info.m_bNewHandles = false;
    return true;
}

}  // namespace Ostrel::GUI

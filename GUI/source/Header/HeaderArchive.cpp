// The stored form of a header (little-endian):
//   int version (1), unsigned column count,
//   each column in header order: its class as the archive's WriteClass writes it ("CColumn" and its
//     schema on first use, a back-reference after), then the column's own Serialize,
//   int fixed count, int header height, BYTE can sort, BYTE can multi-sort,
//   unsigned level count, each level's CSortInfo::Serialize,
//   BYTE can move fixed columns, BYTE can move scrollable columns, BYTE can resize, int navigation.
// Not stored: font, image list, hierarchical column, listeners, the auto-delete flag.
#include "HeaderImpl.h"
#include "Support/ArchiveSupport.h"

#include <Ostrel/Common/FieldId.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using namespace ArchiveSupport;
using Common::CLock;
using Common::StlString;

void CHeader::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CLock lock(m_pImpl->dataLock);
        ar << GetSerializeVersion();
        ar << static_cast<unsigned>(m_pImpl->columns.size());
        for (CColumn* column : m_pImpl->columns) {
            ar.WriteClass(column->GetRuntimeClass());
            column->Serialize(ar);
        }
        ar << m_pImpl->fixedCount << m_pImpl->height << m_pImpl->canSort << m_pImpl->canMultiSort;
        ar << static_cast<unsigned>(m_pImpl->sortLevels.size());
        for (CSortInfo level : m_pImpl->sortLevels)
            level.Serialize(ar);
        ar << m_pImpl->canMoveFixed << m_pImpl->canMoveScrollable << m_pImpl->canResize << m_pImpl->navigationColumn;
        return;
    }

    if (ReadVersion(ar, GetSerializeVersion()) < 1)
        return;
    RemoveAll();
    LoadColumns(ar);

    int fixedCount, height;
    ar >> fixedCount >> height;
    {
        CLock lock(m_pImpl->dataLock);
        m_pImpl->fixedCount = fixedCount;
        m_pImpl->height = height;
        m_pImpl->RebuildLists();
    }
    const bool canSort = ReadFlag(ar);
    const bool canMultiSort = ReadFlag(ar);
    {
        CLock lock(m_pImpl->dataLock);
        m_pImpl->canSort = canSort;
        m_pImpl->canMultiSort = canMultiSort;
        m_pImpl->sortLevels.clear();
    }
    // Every stored level is read, so that the stream stays in step; only the first five are kept.
    unsigned levelCount;
    ar >> levelCount;
    std::vector<CSortInfo> levels;
    for (unsigned i = 0; i < levelCount; ++i) {
        CSortInfo level(0, false);
        level.Serialize(ar);
        if (i < static_cast<unsigned>(kMaxSortLevels))
            levels.push_back(level);
    }
    const bool canMoveFixed = ReadFlag(ar);
    const bool canMoveScrollable = ReadFlag(ar);
    const bool canResize = ReadFlag(ar);
    int navigationColumn;
    ar >> navigationColumn;
    {
        CLock lock(m_pImpl->dataLock);
        m_pImpl->canMoveFixed = canMoveFixed;
        m_pImpl->canMoveScrollable = canMoveScrollable;
        m_pImpl->canResize = canResize;
        m_pImpl->navigationColumn = navigationColumn;
    }
    for (size_t i = 0; i < levels.size(); ++i)
        SetSort(static_cast<int>(i), levels[i]);
}

// Only column classes are accepted: anything else fails with the bad-class cause. A NULL class
// reference, or a class that cannot be created, is read into a scratch column and dropped so that the
// stream stays in step; an object reference where a class belongs is a damaged archive.
void CHeader::LoadColumns(CArchive& ar)
{
    unsigned count;
    ar >> count;
    for (unsigned i = 0; i < count; ++i) {
        DWORD tag = 0;
        CRuntimeClass* columnClass = ar.ReadClass(RUNTIME_CLASS(CColumn), nullptr, &tag);
        if (!columnClass && tag != 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        std::unique_ptr<CObject> object(columnClass ? columnClass->CreateObject() : nullptr);
        if (!object) {
            CColumn scratch(Common::FidNone, StlString(), 0, CColumn::AlignAuto, false, -1, -1, nullptr, nullptr, nullptr, StlString());
            scratch.Serialize(ar);
            continue;
        }
        object->Serialize(ar);
        std::unique_ptr<CColumn> column(static_cast<CColumn*>(object.release()));
        if (Add(column.get()))
            column.release();
    }
}

}  // namespace Ostrel::GUI

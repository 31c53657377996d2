/*
 * One sort level: a field id and whether its order is reversed. Two levels are equal when both
 * match, and an archive stores a version number followed by the two.
 */
#include "Support/ArchiveSupport.h"

#include <Ostrel/GUI/SortInfo.h>

namespace Ostrel::GUI {

CSortInfo::CSortInfo(long fid, bool reverseSort)
    : m_fid(fid)
    , m_reverseSort(reverseSort)
{
}

CSortInfo::CSortInfo(const CSortInfo& other) = default;
CSortInfo& CSortInfo::operator=(const CSortInfo& other) = default;

bool CSortInfo::operator==(const CSortInfo& other) const
{
    return m_fid == other.m_fid && m_reverseSort == other.m_reverseSort;
}

long CSortInfo::GetFid() const { return m_fid; }
void CSortInfo::SetFid(long fid) { m_fid = fid; }
bool CSortInfo::GetReverseSort() const { return m_reverseSort; }
void CSortInfo::SetReverseSort(bool reverseSort) { m_reverseSort = reverseSort; }
int CSortInfo::GetSerializeVersion() { return 1; }

void CSortInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVersion() << m_fid << m_reverseSort;
        return;
    }
    // When the version read is below 1, the fields keep the values they had before loading.
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVersion()) < 1)
        return;
    ar >> m_fid;
    m_reverseSort = ArchiveSupport::ReadFlag(ar);
}

}  // namespace Ostrel::GUI

/*
 * Keeps the header's sort permissions and its sort levels, level 0 first, in a vector guarded by
 * the data lock. Each call that really changes the levels notifies SortChanged only after the lock
 * is released, so listeners may call back into the header. Turning sorting off clears every level,
 * and turning multi-sort off clears them only while more than one exists. SetSort can only replace
 * a level or append one, so the levels never have gaps.
 */
#include "HeaderImpl.h"

#include <Ostrel/Common/FieldId.h>

namespace Ostrel::GUI {

using Common::CLock;

void CHeader::AllowSort(bool allow)
{
    // ResetSort takes the data lock and notifies by itself, so it has to run before this lock is
    // taken.
    if (!allow)
        ResetSort();
    CLock lock(m_pImpl->dataLock);
    m_pImpl->canSort = allow;
}

bool CHeader::CanSort() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->canSort;
}

void CHeader::AllowMultiSort(bool allow)
{
    if (!allow && GetSortLevels() > 1)
        ResetSort();
    CLock lock(m_pImpl->dataLock);
    m_pImpl->canMultiSort = allow;
}

bool CHeader::CanMultiSort() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->canMultiSort;
}

void CHeader::SetSort(int level, CSortInfo info)
{
    {
        CLock lock(m_pImpl->dataLock);
        if (!m_pImpl->canSort || (!m_pImpl->canMultiSort && level > 0))
            return;
        std::vector<CSortInfo>& levels = m_pImpl->sortLevels;
        const int count = static_cast<int>(levels.size());
        // A level either replaces an existing one or appends exactly one past the last, below
        // kMaxSortLevels. For example, with 2 levels, level 2 appends and level 3 is ignored.
        // Setting a level to the info it already has sends no notice.
        if (level < 0 || level >= kMaxSortLevels || level > count)
            return;
        if (level == count)
            levels.push_back(info);
        else if (levels[static_cast<size_t>(level)] == info)
            return;
        else
            levels[static_cast<size_t>(level)] = info;
    }
    m_pImpl->Notify(nullptr, SortChanged);
}

CSortInfo CHeader::GetSort(int level)
{
    CLock lock(m_pImpl->dataLock);
    const std::vector<CSortInfo>& levels = m_pImpl->sortLevels;
    // A level outside the vector answers FidNone, ascending.
    if (level < 0 || static_cast<size_t>(level) >= levels.size())
        return CSortInfo(Common::FidNone, false);
    return levels[static_cast<size_t>(level)];
}

int CHeader::GetSortLevels() const
{
    CLock lock(m_pImpl->dataLock);
    return static_cast<int>(m_pImpl->sortLevels.size());
}

void CHeader::ResetSort()
{
    {
        CLock lock(m_pImpl->dataLock);
        if (m_pImpl->sortLevels.empty())
            return;
        m_pImpl->sortLevels.clear();
    }
    m_pImpl->Notify(nullptr, SortChanged);
}

}  // namespace Ostrel::GUI

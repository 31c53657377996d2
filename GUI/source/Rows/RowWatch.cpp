#include "Rows/RowWatch.h"
#include "Support/ThreadSlot.h"

#include <afx.h>

#include <algorithm>

namespace Ostrel::GUI {

namespace {

// The innermost watch of the thread; each watch links to the one made before it. Made and ended
// several times for every applied change (Support/ThreadSlot.h).
CThreadSlot<CRowWatch> g_innermostWatch;

}  // namespace

CRowWatch::CRowWatch(std::initializer_list<CGridItem*> items)
{
    Open(items.begin(), items.end());
}

CRowWatch::CRowWatch(const std::vector<CGridItem*>& items)
{
    Open(items.begin(), items.end());
}

template <typename Iterator>
void CRowWatch::Open(Iterator first, Iterator last)
{
    if (static_cast<size_t>(last - first) <= kInline) {
        for (; first != last; ++first)
            if (*first != nullptr && std::find(m_few, m_few + m_fewCount, *first) == m_few + m_fewCount)
                m_few[m_fewCount++] = *first;
    } else {
        // Sorted when the first handle is destroyed: most steps end without any, and a loop over every
        // row then pays no sort.
        m_many.assign(first, last);
        m_many.erase(std::remove(m_many.begin(), m_many.end(), nullptr), m_many.end());
        m_manySorted = false;
    }
    m_pOuter = g_innermostWatch.Get();
    g_innermostWatch.Set(this);
}

CRowWatch::~CRowWatch()
{
    ASSERT(g_innermostWatch.Get() == this);
    g_innermostWatch.Set(m_pOuter);
}

void CRowWatch::SortMany()
{
    ASSERT(m_gone == 0);
    std::sort(m_many.begin(), m_many.end());
    m_many.erase(std::unique(m_many.begin(), m_many.end()), m_many.end());
    m_manyDestroyed.assign(m_many.size(), false);
    m_manySorted = true;
}

size_t CRowWatch::Find(const CGridItem* item) const
{
    ASSERT(m_many.empty() || m_manySorted);
    if (m_many.empty())
        return static_cast<size_t>(std::find(m_few, m_few + m_fewCount, item) - m_few);
    auto found = std::lower_bound(m_many.begin(), m_many.end(), item);
    return found != m_many.end() && *found == item ? static_cast<size_t>(found - m_many.begin()) : m_many.size();
}

void CRowWatch::MarkDestroyed(size_t index)
{
    if (m_many.empty())
        m_fewDestroyed[index] = true;
    else
        m_manyDestroyed[index] = true;
    ++m_gone;
}

bool CRowWatch::IsAlive(const CGridItem* item) const
{
    if (m_gone == 0)
        return true;
    const size_t index = Find(item);
    return index == Count() || !IsDestroyed(index);
}

void CRowWatch::OnDestroyed(const CGridItem* item)
{
    for (CRowWatch* watch = g_innermostWatch.Get(); watch != nullptr; watch = watch->m_pOuter) {
        if (!watch->m_many.empty() && !watch->m_manySorted)
            watch->SortMany();
        const size_t index = watch->Find(item);
        if (index != watch->Count() && !watch->IsDestroyed(index))
            watch->MarkDestroyed(index);
    }
}

}  // namespace Ostrel::GUI

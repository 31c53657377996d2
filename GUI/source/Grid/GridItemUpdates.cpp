// Update times, highlight deadlines and the controls kept in a row's cells.
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

int CGridItem::GetTickTime()
{
    // The start is taken on the first call, which therefore returns 0; every later value counts
    // milliseconds from that moment.
    static const DWORD start = ::GetTickCount();
    return static_cast<int>(::GetTickCount() - start);
}

CGridItem::CTimeMetrics* CGridItem::FindTimeMetrics(long fid, bool create)
{
    // The metrics are kept sorted by fid, so lower_bound finds a field or its insertion point.
    auto place = std::lower_bound(m_timeMetrics.begin(), m_timeMetrics.end(), fid,
                                  [](const CTimeMetrics& metrics, long id) { return metrics.fid < id; });
    if (place != m_timeMetrics.end() && place->fid == fid)
        return &*place;
    if (!create)
        return nullptr;
    // A new field starts with its update tick set to now and no highlight deadline (-1).
    return &*m_timeMetrics.insert(place, CTimeMetrics{fid, GetTickTime(), -1});
}

void CGridItem::SetFieldUpdateTime(long fid)
{
    FindTimeMetrics(fid, true)->updateTick = GetTickTime();
}

void CGridItem::SetRowUpdateTime()
{
    m_rowUpdateTick = GetTickTime();
}

int CGridItem::GetTimeSinceFieldUpdate(long fid)
{
    const CTimeMetrics* metrics = FindTimeMetrics(fid, false);
    // A field that was never updated falls back to the row's time, which is -1 if the row was
    // never updated either.
    return metrics != nullptr ? GetTickTime() - metrics->updateTick : GetTimeSinceRowUpdate();
}

int CGridItem::GetTimeSinceRowUpdate()
{
    return m_rowUpdateTick == -1 ? -1 : GetTickTime() - m_rowUpdateTick;
}

void CGridItem::SetCellHighlight(long fid, int ms)
{
    // A negative ms clears the highlight; otherwise the deadline is absolute, so 500 ms at tick
    // 1000 gives 1500.
    FindTimeMetrics(fid, true)->highlightDeadline = ms < 0 ? -1 : GetTickTime() + ms;
}

int CGridItem::GetNextDeadline()
{
    // Returns the earliest pending highlight deadline across all fields, or -1 when none is set.
    int next = -1;
    for (const CTimeMetrics& metrics : m_timeMetrics)
        if (metrics.highlightDeadline != -1 && (next == -1 || metrics.highlightDeadline < next))
            next = metrics.highlightDeadline;
    return next;
}

void CGridItem::SetControl(long fid, CEmbeddedControlAdapter* adapter)
{
    // The map is made on the first control and freed after the last one is removed, so a row
    // without controls holds only a null pointer.
    if (m_pControls == nullptr)
        m_pControls = new std::map<long, CEmbeddedControlAdapter*>;
    (*m_pControls)[fid] = adapter;
}

void CGridItem::RemoveControl(long fid)
{
    if (m_pControls == nullptr)
        return;
    m_pControls->erase(fid);
    if (m_pControls->empty()) {
        delete m_pControls;
        m_pControls = nullptr;
    }
}

bool CGridItem::HasControl(long fid)
{
    // A field whose entry maps to a null adapter counts as having no control.
    return GetControl(fid) != nullptr;
}

CEmbeddedControlAdapter* CGridItem::GetControl(long fid)
{
    if (m_pControls == nullptr)
        return nullptr;
    auto found = m_pControls->find(fid);
    return found == m_pControls->end() ? nullptr : found->second;
}

}  // namespace Ostrel::GUI

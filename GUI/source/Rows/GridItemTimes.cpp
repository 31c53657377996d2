// Update times, highlight deadlines and the controls kept in a row's cells.
//
// Ticks are int milliseconds since the first GetTickTime in the process, read from the library's
// 64-bit tick source. Differences are taken modulo 2^32, so elapsed times stay right across the point
// (after about 24.9 days) where a tick turns negative as an int; -1 is never handed out as a tick,
// because it means "no time".
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"
#include "TickCount.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Milliseconds from tick from to tick to, modulo 2^32.
int Elapsed(int from, int to)
{
    return static_cast<int>(static_cast<unsigned>(to) - static_cast<unsigned>(from));
}

// Whether the deadline has passed at now (deadline <= now on the wrapping clock).
bool HasPassed(int deadline, int now)
{
    return deadline != -1 && Elapsed(deadline, now) >= 0;
}

// The tick ms from now; -1 for a negative ms (no deadline), never -1 for a real one.
int DeadlineIn(int ms)
{
    if (ms < 0)
        return -1;
    const int deadline = static_cast<int>(static_cast<unsigned>(CGridItem::GetTickTime()) + static_cast<unsigned>(ms));
    return deadline == -1 ? 0 : deadline;
}

// The records are made with room for this many fields.
constexpr size_t kTimeRecords = 8;

}  // namespace

int CGridItem::GetTickTime()
{
    static const unsigned long long start = Common::Detail::CurrentTick64();
    const int tick = static_cast<int>(static_cast<unsigned>(Common::Detail::CurrentTick64() - start));
    return tick == -1 ? 0 : tick;
}

CGridItem::CTimeMetrics* CRowNode::FindTimeMetrics(long fid, bool create)
{
    std::vector<CTimeMetrics>*& metrics = m_item.m_pTimeMetrics;
    if (metrics == nullptr) {
        if (!create)
            return nullptr;
        metrics = new std::vector<CTimeMetrics>;
        metrics->reserve(kTimeRecords);
    }
    std::vector<CTimeMetrics>& records = *metrics;
    auto place = std::lower_bound(records.begin(), records.end(), fid,
                                  [](const CTimeMetrics& metrics, long id) { return metrics.fid < id; });
    if (place != records.end() && place->fid == fid)
        return &*place;
    if (!create)
        return nullptr;
    return &*records.insert(place, CTimeMetrics{fid, GetTickTime(), -1});
}

void CRowNode::SetFieldUpdateTime(long fid)
{
    FindTimeMetrics(fid, true)->updateTick = GetTickTime();
}

void CRowNode::SetRowUpdateTime()
{
    m_item.m_rowUpdateTick = GetTickTime();
}

int CGridItem::GetTimeSinceFieldUpdate(long fid)
{
    const CTimeMetrics* metrics = CRowNode(*this).FindTimeMetrics(fid, false);
    return metrics != nullptr ? Elapsed(metrics->updateTick, GetTickTime()) : GetTimeSinceRowUpdate();
}

int CGridItem::GetTimeSinceRowUpdate()
{
    return m_rowUpdateTick == -1 ? -1 : Elapsed(m_rowUpdateTick, GetTickTime());
}

void CRowNode::SetCellHighlight(long fid, int ms)
{
    FindTimeMetrics(fid, true)->highlightDeadline = DeadlineIn(ms);
}

void CRowNode::SetRowHighlight(int ms)
{
    m_item.m_rowHighlightDeadline = DeadlineIn(ms);
}

int CGridItem::GetNextDeadline() const
{
    const int now = GetTickTime();
    int next = m_rowHighlightDeadline;
    if (m_pTimeMetrics == nullptr)
        return next;
    for (const CTimeMetrics& metrics : *m_pTimeMetrics)
        if (metrics.highlightDeadline != -1 && (next == -1 || Elapsed(now, metrics.highlightDeadline) < Elapsed(now, next)))
            next = metrics.highlightDeadline;
    return next;
}

void CRowNode::ProcessHighlights()
{
    if (!InRealContext())
        return;
    IRowHost& host = Context().GetHost();
    const int now = GetTickTime();
    if (HasPassed(m_item.m_rowHighlightDeadline, now)) {
        m_item.m_rowHighlightDeadline = -1;
        host.InvalidateRowOrCell(&m_item, Common::FidAll);
    }
    if (m_item.m_pTimeMetrics == nullptr)
        return;
    for (CTimeMetrics& metrics : *m_item.m_pTimeMetrics) {
        if (!HasPassed(metrics.highlightDeadline, now))
            continue;
        metrics.highlightDeadline = -1;
        if (m_item.IsVisible())
            host.InvalidateRowOrCell(&m_item, metrics.fid);
    }
}

void CRowNode::SetControl(long fid, CEmbeddedControlAdapter* adapter)
{
    std::map<long, CEmbeddedControlAdapter*>*& controls = m_item.m_pControls;
    if (controls == nullptr)
        controls = new std::map<long, CEmbeddedControlAdapter*>;
    (*controls)[fid] = adapter;
}

void CRowNode::RemoveControl(long fid)
{
    std::map<long, CEmbeddedControlAdapter*>*& controls = m_item.m_pControls;
    if (controls == nullptr)
        return;
    controls->erase(fid);
    if (controls->empty()) {
        delete controls;
        controls = nullptr;
    }
}

bool CGridItem::HasControl(long fid) const
{
    return GetControl(fid) != nullptr;
}

CEmbeddedControlAdapter* CGridItem::GetControl(long fid) const
{
    if (m_pControls == nullptr)
        return nullptr;
    auto found = m_pControls->find(fid);
    return found == m_pControls->end() ? nullptr : found->second;
}

// Showing or hiding a control sends its window messages, whose handler is the host's (the control's
// own, or a sink of its adapter) and may detach any control or delete any row, this one among them:
// each control is found again by its field id, and the row is left as soon as it went or was shown or
// hidden again meanwhile (the step that did that placed the controls itself).
void CRowNode::ShowControls(bool show)
{
    if (m_item.m_pControls == nullptr)
        return;
    std::vector<long> fids;
    fids.reserve(m_item.m_pControls->size());
    for (const auto& control : *m_item.m_pControls)
        fids.push_back(control.first);
    CRowWatch watch{&m_item};
    for (long fid : fids) {
        if (!watch.IsAlive() || m_item.IsVisible() != show)
            return;
        CEmbeddedControlAdapter* adapter = m_item.GetControl(fid);
        if (adapter == nullptr)
            continue;
        if (show)
            adapter->ShowControl();
        else
            adapter->HideControl();
    }
}

void CRowNode::DestroyControls()
{
    std::map<long, CEmbeddedControlAdapter*>*& controls = m_item.m_pControls;
    if (controls == nullptr)
        return;
    for (auto& control : *controls)
        if (control.second != nullptr && control.second->AutoDelete())
            delete control.second;
    delete controls;
    controls = nullptr;
}

}  // namespace Ostrel::GUI

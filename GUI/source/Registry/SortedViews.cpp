#include "Registry/SortedViews.h"
#include "Rows/SortKeyOrder.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldId.h>

#include <algorithm>
#include <iterator>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// A value kept as the first level of a row's sort keys, so that it compares as the rows do.
class CSortedViews::CBound
{
public:
    explicit CBound(const Common::CValue& value) { CSortKeyOrder::Assign(m_keys, 0, value); }
    ~CBound() { CSortKeyOrder::Clear(m_keys); }
    CBound(const CBound&) = delete;
    CBound& operator=(const CBound&) = delete;

    int Compare(const CBound& other) const { return CSortKeyOrder::Compare(m_keys, other.m_keys, 0); }

private:
    CSortKeyOrder::SortKeys m_keys{};
};

struct CSortedViews::Run
{
    const void* grid;
    const void* parent;
    std::vector<long> fids;
    std::unique_ptr<CBound> least;      // null: no bound
    std::unique_ptr<CBound> greatest;
};

CSortedViews::CSortedViews()
{
    ::InitializeSRWLock(&m_lock);
}

CSortedViews::~CSortedViews() = default;

void CSortedViews::Set(const void* grid, const std::vector<CSortedSpan>& spans)
{
    // The bounds are made before the lock: a text bound allocates.
    std::vector<Run> told;
    told.reserve(spans.size());
    for (const CSortedSpan& span : spans) {
        ASSERT(!span.fids.empty());
        if (span.fids.empty())
            continue;
        told.push_back(Run{grid, span.parent, span.fids,
                           span.least ? std::make_unique<CBound>(*span.least) : nullptr,
                           span.greatest ? std::make_unique<CBound>(*span.greatest) : nullptr});
    }
    std::vector<Run> gone;
    ::AcquireSRWLockExclusive(&m_lock);
    auto others = std::stable_partition(m_runs.begin(), m_runs.end(), [grid](const Run& run) { return run.grid != grid; });
    gone.insert(gone.end(), std::make_move_iterator(others), std::make_move_iterator(m_runs.end()));
    m_runs.erase(others, m_runs.end());
    m_runs.insert(m_runs.end(), std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
    m_any.store(!m_runs.empty(), std::memory_order_relaxed);
    ::ReleaseSRWLockExclusive(&m_lock);
}

void CSortedViews::Forget(const void* grid)
{
    Set(grid, {});
}

// The keys are made outside the lock (the object's accessors are the host's code, and a text key
// allocates), for the first fields of the runs the report concerns; runs told meanwhile without a key
// are passed by.
void CSortedViews::Match(const Common::CDataObject& object, long fid, const Common::CValue* value,
                         const CGridItem::Snapshots* snapshot, std::vector<const void*>& parents) const
{
    if (!m_any.load(std::memory_order_relaxed))
        return;
    const bool anyField = fid == Common::FidAll || fid == Common::FidNone;
    const auto concerns = [anyField, fid](const Run& run) {
        return anyField || std::find(run.fids.begin(), run.fids.end(), fid) != run.fids.end();
    };
    long firsts[kMostKeys];
    size_t count = 0;
    ::AcquireSRWLockShared(&m_lock);
    for (const Run& run : m_runs)
        if (concerns(run) && count < kMostKeys && std::find(firsts, firsts + count, run.fids.front()) == firsts + count)
            firsts[count++] = run.fids.front();
    ::ReleaseSRWLockShared(&m_lock);
    if (count == 0)
        return;
    std::optional<CBound> keys[kMostKeys];
    for (size_t index = 0; index < count; ++index) {
        const long first = firsts[index];
        CGridItem::Snapshots::const_iterator taken;
        if (value != nullptr && fid == first)
            keys[index].emplace(*value);
        else if (snapshot != nullptr && (taken = snapshot->find(first)) != snapshot->end())
            keys[index].emplace(taken->second.value);
        else
            keys[index].emplace(object.GetValue(first));
    }
    ::AcquireSRWLockShared(&m_lock);
    for (const Run& run : m_runs) {
        if (!concerns(run))
            continue;
        const size_t index = static_cast<size_t>(std::find(firsts, firsts + count, run.fids.front()) - firsts);
        if (index == count)
            continue;
        const CBound& key = *keys[index];
        if ((!run.least || key.Compare(*run.least) >= 0) && (!run.greatest || key.Compare(*run.greatest) <= 0))
            parents.push_back(run.parent);
    }
    ::ReleaseSRWLockShared(&m_lock);
}

}  // namespace Ostrel::GUI

/*
 * Holds each grid's runs of sorted rows near its view, and answers reporting threads whether a
 * change puts an object's first sort key inside a run. Set builds runs outside an SRW lock and
 * swaps them in exclusively. Match gathers distinct first fields under a shared lock, reads keys
 * unlocked, then checks bounds under a second shared lock. An atomic flag skips locking while no
 * run exists.
 */
#include "Registry/SortedViews.h"
#include "Registry/AddressTable.h"
#include "Rows/SortKeyOrder.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldId.h>

#include <algorithm>
#include <iterator>
#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// A value kept as the first level of a row's sort keys, so that it compares as the rows do.
class CSortedViews::CBound
{
public:
    // Stores the value as level 0 of a sort-key array so Compare orders it as rows are ordered;
    // Clear undoes what Assign stored, hence no copies.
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
    // Used only as an identity, to replace or forget the runs a grid told.
    const void* grid;
    std::vector<long> fids;
    std::unique_ptr<CBound> least;      // null: no bound
    std::unique_ptr<CBound> greatest;
    std::unique_ptr<CAddressTable<bool>> members;   // null: every object
};

CSortedViews::CSortedViews()
{
    ::InitializeSRWLock(&m_lock);
}

CSortedViews::~CSortedViews() = default;

void CSortedViews::Set(const void* grid, const std::vector<CSortedSpan>& spans)
{
    // The runs are made before the lock: bounds of texts and the tables of members allocate.
    std::vector<Run> told;
    told.reserve(spans.size());
    for (const CSortedSpan& span : spans) {
        // A span without sort fields has no first level to compare, so it is skipped when asserts
        // are off.
        ASSERT(!span.fids.empty());
        if (span.fids.empty())
            continue;
        std::unique_ptr<CAddressTable<bool>> members;
        if (!span.anyObject) {
            members = std::make_unique<CAddressTable<bool>>();
            for (const Common::CDataObject* member : span.members)
                if (member != nullptr && members->Find(member) == nullptr)
                    members->Insert(member, true);
        }
        told.push_back(Run{grid, span.fids, span.least ? std::make_unique<CBound>(*span.least) : nullptr,
                           span.greatest ? std::make_unique<CBound>(*span.greatest) : nullptr, std::move(members)});
    }
    // Replaced runs move here and are destroyed after the lock is released, since gone lives until
    // the function returns.
    std::vector<Run> gone;
    ::AcquireSRWLockExclusive(&m_lock);
    // Other grids' runs stay first and in their order; this grid's old runs gather at the end.
    auto others = std::stable_partition(m_runs.begin(), m_runs.end(), [grid](const Run& run) { return run.grid != grid; });
    gone.insert(gone.end(), std::make_move_iterator(others), std::make_move_iterator(m_runs.end()));
    m_runs.erase(others, m_runs.end());
    m_runs.insert(m_runs.end(), std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
    m_any.store(!m_runs.empty(), std::memory_order_relaxed);
    ::ReleaseSRWLockExclusive(&m_lock);
}

void CSortedViews::Forget(const void* grid)
{
    // An empty span list removes every run of the grid, and clears m_any when no run remains.
    Set(grid, {});
}

// A run's table of members is written only before the run is published.
bool CSortedViews::Concerns(const Run& run, const Common::CDataObject& object, long fid)
{
    // A whole-object or no-field report counts for every sort field: fids {3,7} concern fid 7,
    // FidAll or FidNone, not fid 5.
    const bool anyField = fid == Common::FidAll || fid == Common::FidNone;
    return (anyField || std::find(run.fids.begin(), run.fids.end(), fid) != run.fids.end()) &&
           (!run.members || run.members->Find(&object) != nullptr);
}

bool CSortedViews::Concerns(const Common::CDataObject& object, long fid) const
{
    if (!m_any.load(std::memory_order_relaxed))
        return false;
    ::AcquireSRWLockShared(&m_lock);
    const bool concerned =
        std::any_of(m_runs.begin(), m_runs.end(), [fid, &object](const Run& run) { return Concerns(run, object, fid); });
    ::ReleaseSRWLockShared(&m_lock);
    return concerned;
}

// The keys are made outside the lock (the object's accessors are the host's code, and a text key
// allocates), for the first fields of the runs the report concerns; runs told meanwhile without a key
// are passed by.
bool CSortedViews::Match(const Common::CDataObject& object, long fid, const Common::CValue* value,
                         const CGridItem::Snapshots* snapshot) const
{
    if (!m_any.load(std::memory_order_relaxed))
        return false;
    const auto concerns = [fid, &object](const Run& run) { return Concerns(run, object, fid); };
    long firsts[kMostKeys];
    size_t count = 0;
    ::AcquireSRWLockShared(&m_lock);
    // Gathers up to kMostKeys distinct first sort fields of concerned runs; runs with firsts 3, 3,
    // 8 give {3,8}, count 2.
    for (const Run& run : m_runs)
        if (count < kMostKeys && concerns(run) && std::find(firsts, firsts + count, run.fids.front()) == firsts + count)
            firsts[count++] = run.fids.front();
    ::ReleaseSRWLockShared(&m_lock);
    if (count == 0)
        return false;
    std::optional<CBound> keys[kMostKeys];
    for (size_t index = 0; index < count; ++index) {
        const long first = firsts[index];
        CGridItem::Snapshots::const_iterator taken;
        // Prefers the reported value for the reported field, then the snapshot's value, and only
        // then reads the object.
        if (value != nullptr && fid == first)
            keys[index].emplace(*value);
        else if (snapshot != nullptr && (taken = snapshot->find(first)) != snapshot->end())
            keys[index].emplace(taken->second.value);
        else
            keys[index].emplace(object.GetValue(first));
    }
    bool into = false;
    ::AcquireSRWLockShared(&m_lock);
    for (const Run& run : m_runs) {
        if (!concerns(run))
            continue;
        // Runs may have changed between the two shared locks, so each run's first field is looked
        // up again among those keyed.
        const size_t index = static_cast<size_t>(std::find(firsts, firsts + count, run.fids.front()) - firsts);
        if (index == count)
            continue;
        const CBound& key = *keys[index];
        // Both bounds are inclusive and a missing one is open: with least 10 and greatest 20, keys
        // 10, 15 and 20 fall in, 21 does not.
        if ((!run.least || key.Compare(*run.least) >= 0) && (!run.greatest || key.Compare(*run.greatest) <= 0)) {
            into = true;
            break;
        }
    }
    ::ReleaseSRWLockShared(&m_lock);
    return into;
}

}  // namespace Ostrel::GUI

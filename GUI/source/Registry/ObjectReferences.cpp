#include "Registry/ObjectReferences.h"
#include "Registry/RowSteps.h"
#include "Registry/UpdatePacket.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowsLock.h"
#include "Support/ThreadSlot.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// The sink objects are subscribed to while no dispatcher has taken its place: reports go nowhere.
class CIgnoringSink final : public IReferenceSink
{
public:
    void OnUpdate(long, const Common::CDataObject*) override {}
    unsigned long long OnNewRow(const Common::CDataObject*) override { return 0; }
};

CIgnoringSink g_ignoringSink;

// Deletions of objects that the calling thread is carrying out (Remove unsubscribes nothing meanwhile).
thread_local int t_deletionsCarried = 0;
// The calling thread's changes under way (CApplying); read for every step (Support/ThreadSlot.h).
CThreadSlot<CRowSteps> g_steps;

// The rows lock of the grid whose context holds the handle; NULL for a handle of no grid.
CRowsLock* RowsLockOf(const CGridItem* item, std::shared_ptr<CRowsLock>* shared)
{
    CGridContext* context = item->GetContext();
    if (context == nullptr || context->GetContextType() == NoContext)
        return nullptr;
    const std::shared_ptr<CRowsLock>& lock = CGridContext::Impl::Of(*context).GetRowsLock();
    if (shared != nullptr)
        *shared = lock;
    return lock.get();
}

// Whether the row counts among those of grids with a window: a grid's rows are bound to its thread
// when its window is made, and stay bound.
bool InWindowedGrid(const CGridItem* item)
{
    const CRowsLock* rowsLock = RowsLockOf(item, nullptr);
    return rowsLock != nullptr && rowsLock->IsBound();
}

// A table whose entries fell to an eighth of its buckets gives them back (eight bytes each): a host
// that showed a million objects once would otherwise keep their buckets for good. The next growth
// doubles them again, so that a table going up and down around one size rehashes seldom.
template <typename Map>
void ShrinkIfSparse(Map& map)
{
    constexpr size_t kFewestBuckets = 1024;
    if (map.bucket_count() > kFewestBuckets && map.size() * 8 < map.bucket_count())
        map.rehash(0);
}

}  // namespace

// The deletion of an object under way on this thread, from its first row deleted to its last; it ends
// the calling thread's part in it also when a handler throws.
class CObjectReferences::CDeletionCarried
{
public:
    CDeletionCarried(CObjectReferences& registry, const Common::CDataObject* object)
        : m_registry(registry), m_object(object)
    {
        m_registry.SetBeingDestroyed(true);
        m_registry.MarkDeleting(m_object, true);
    }
    ~CDeletionCarried()
    {
        m_registry.MarkDeleting(m_object, false);
        m_registry.SetBeingDestroyed(false);
    }
    CDeletionCarried(const CDeletionCarried&) = delete;
    CDeletionCarried& operator=(const CDeletionCarried&) = delete;

private:
    CObjectReferences& m_registry;
    const Common::CDataObject* m_object;
};

CObjectReferences& CObjectReferences::Instance()
{
    static CObjectReferences registry;
    return registry;
}

CObjectReferences::CObjectReferences()
    : m_pSink(&g_ignoringSink)
{
}

CObjectReferences::CHold::CHold()
{
    Instance().m_lock.Lock();
}

CObjectReferences::CHold::~CHold()
{
    Instance().m_lock.UnLock();
}

IReferenceSink* CObjectReferences::SetSink(IReferenceSink* sink)
{
    CLock lock(m_lock);
    IReferenceSink* previous = m_pSink;
    m_pSink = sink ? sink : &g_ignoringSink;
    return previous;
}

CObjectReferences::CRows::Row CObjectReferences::CRows::MakeRow(CGridItem* item, unsigned long long reading, bool windowed)
{
    ASSERT(reading < (1ULL << 63));
    Row row{item, 0, 0};
    row.reading = reading;
    row.windowed = windowed;
    return row;
}

void CObjectReferences::CRows::Append(CGridItem* item, unsigned long long reading, bool windowed)
{
    ASSERT(item != nullptr);
    if (m_first.item == nullptr) {
        m_first = MakeRow(item, reading, windowed);
        return;
    }
    if (!m_more)
        m_more = std::make_unique<More>();
    m_more->rows.push_back(MakeRow(item, reading, windowed));
    m_more->windowed += windowed;
}

bool CObjectReferences::CRows::Erase(const CGridItem* item)
{
    const bool more = m_more && !m_more->rows.empty();
    if (m_first.item == item) {
        if (!more) {
            m_first = Row{nullptr, 0, 0};
        } else {
            m_first = m_more->rows.front();
            m_more->windowed -= m_first.windowed;
            m_more->rows.erase(m_more->rows.begin());
        }
    } else {
        if (!more)
            return false;
        std::vector<Row>& rows = m_more->rows;
        auto found = std::find_if(rows.begin(), rows.end(), [item](const Row& row) { return row.item == item; });
        if (found == rows.end())
            return false;
        m_more->windowed -= found->windowed;
        rows.erase(found);
    }
    if (m_more && m_more->rows.empty())
        m_more.reset();
    return true;
}

void CObjectReferences::CRows::SetWindowed(const CGridItem* item, bool windowed)
{
    if (m_first.item == item)
        m_first.windowed = windowed;
    if (!m_more)
        return;
    for (Row& row : m_more->rows) {
        if (row.item == item && row.windowed != windowed) {
            if (windowed)
                ++m_more->windowed;
            else
                --m_more->windowed;
            row.windowed = windowed;
        }
    }
}

const CObjectReferences::CRows::Row* CObjectReferences::CRows::Find(const CGridItem* item) const
{
    if (m_first.item == item)
        return &m_first;
    if (!m_more)
        return nullptr;
    const std::vector<Row>& rows = m_more->rows;
    auto found = std::find_if(rows.begin(), rows.end(), [item](const Row& row) { return row.item == item; });
    return found != rows.end() ? &*found : nullptr;
}

bool CObjectReferences::CRows::Contains(const CGridItem* item) const
{
    return item != nullptr && Find(item) != nullptr;
}

bool CObjectReferences::CRows::Takes(const CGridItem* item, unsigned long long report, unsigned long long& reading) const
{
    const Row* row = item != nullptr ? Find(item) : nullptr;
    if (row == nullptr || (report != 0 && report <= row->reading))
        return false;
    reading = row->reading;
    return true;
}


std::vector<CGridItem*> CObjectReferences::CRows::ToVector() const
{
    std::vector<CGridItem*> items;
    items.reserve(Size());
    items.push_back(m_first.item);
    if (m_more)
        for (const Row& row : m_more->rows)
            items.push_back(row.item);
    return items;
}

const CObjectReferences::CRows* CObjectReferences::Find(const Common::CDataObject* object) const
{
    auto found = m_references.find(object);
    return found == m_references.end() ? nullptr : &found->second;
}

CObjectReferences::CRows* CObjectReferences::Find(const Common::CDataObject* object)
{
    auto found = m_references.find(object);
    return found == m_references.end() ? nullptr : &found->second;
}

void CObjectReferences::CountWindowed(const CRows& rows, bool before)
{
    const bool now = rows.Windowed() != 0;
    if (now == before)
        return;
    ASSERT(now || m_windowedObjects > 0);
    m_windowedObjects = now ? m_windowedObjects + 1 : m_windowedObjects - 1;
    m_pSink->OnWindowedObjects(m_windowedObjects);
}

void CObjectReferences::EraseEntry(std::unordered_map<const Common::CDataObject*, CRows>::iterator entry)
{
    if (entry->second.Windowed() != 0) {
        ASSERT(m_windowedObjects > 0);
        m_pSink->OnWindowedObjects(--m_windowedObjects);
    }
    m_references.erase(entry);
    ShrinkIfSparse(m_references);
}

// The subscription changes with the entry, in one step (see the header); an object counted among
// those of grids with a window is counted before it is subscribed, so that the room its reports need
// is there before the first of them.
void CObjectReferences::Add(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    CLock lock(m_lock);
    CRows& rows = m_references[object];
    const bool first = rows.Size() == 0;
    const bool before = rows.Windowed() != 0;
    rows.Append(item, m_pSink->OnNewRow(object), InWindowedGrid(item));
    CountWindowed(rows, before);
    if (!first)
        return;
    object->AddSink(m_pSink);
    if (!m_readings.empty()) {
        auto reading = m_readings.find(object);
        if (reading != m_readings.end())
            rows.Order() = std::move(reading->second.order);
    }
}

void CObjectReferences::Remove(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    CLock lock(m_lock);
    auto found = m_references.find(object);
    if (found == m_references.end())
        return;
    const bool before = found->second.Windowed() != 0;
    if (!found->second.Erase(item))
        return;
    CountWindowed(found->second, before);
    if (found->second.Size() != 0)
        return;
    auto reading = m_readings.find(object);
    if (reading != m_readings.end())
        reading->second.order = std::move(found->second.Order());
    EraseEntry(found);
    if (t_deletionsCarried == 0 && reading == m_readings.end())
        object->RemoveSink(m_pSink);
}

std::unique_ptr<CReadingOrder>* CObjectReferences::OrderOf(CRows* rows, CReading* reading)
{
    return rows != nullptr ? &rows->Order() : reading != nullptr ? &reading->order : nullptr;
}

// The subscription of an object without rows lasts from its first reading's begin to its last
// reading's end; reports queued meanwhile up to a reading pass that reading's row by, and those handed
// out meanwhile are kept for the new rows (CatchUp).
unsigned long long CObjectReferences::BeginReading(Common::CDataObject* object)
{
    if (object == nullptr)
        return 0;
    CLock lock(m_lock);
    if (m_readings[object].count++ == 0 && Find(object) == nullptr)
        object->AddSink(m_pSink);
    return m_pSink->GetLastReportNumber();
}

void CObjectReferences::EndReading(Common::CDataObject* object)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    auto found = m_readings.find(object);
    ASSERT(found != m_readings.end());
    if (found == m_readings.end() || --found->second.count > 0)
        return;
    m_readings.erase(found);
    ShrinkIfSparse(m_readings);
    if (Find(object) == nullptr)
        object->RemoveSink(m_pSink);
}

bool CObjectReferences::Contains(const Common::CDataObject* object, const CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return false;
    CLock lock(m_lock);
    const CRows* rows = Find(object);
    return rows != nullptr && rows->Contains(item);
}

bool CObjectReferences::IsBeingDeleted(const Common::CDataObject* object)
{
    CLock lock(m_lock);
    return IsDeleting(object);
}

bool CObjectReferences::IsDeleting(const Common::CDataObject* object) const
{
    return object != nullptr && std::find(m_deleting.begin(), m_deleting.end(), object) != m_deleting.end();
}

bool CObjectReferences::HasObject(const Common::CDataObject* object)
{
    if (object == nullptr)
        return false;
    CLock lock(m_lock);
    return Find(object) != nullptr;
}

void CObjectReferences::GetItems(const Common::CDataObject* object, std::vector<CGridItem*>& out, const CRowModel* rows)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    const CRows* entered = Find(object);
    if (entered == nullptr)
        return;
    for (CGridItem* item : entered->ToVector()) {
        CGridContext* context = item->GetContext();
        if (context == nullptr || context->GetContextType() == NoContext)
            continue;
        if (rows == nullptr || CGridContext::Impl::Of(*context).GetModel() == rows)
            out.push_back(item);
    }
}

void CObjectReferences::Recount(const CGridItem* item)
{
    if (item == nullptr || item->GetDataObject() == nullptr)
        return;
    CLock lock(m_lock);
    CRows* rows = Find(item->GetDataObject());
    if (rows == nullptr)
        return;
    const bool before = rows->Windowed() != 0;
    rows->SetWindowed(item, InWindowedGrid(item));
    CountWindowed(*rows, before);
}

bool CObjectReferences::IsSubtreeEntered(const CGridItem* item)
{
    if (item == nullptr)
        return false;
    CLock lock(m_lock);
    // With a stack of its own: a subtree may be deeper than the thread's stack.
    std::vector<const CGridItem*> pending{item};
    while (!pending.empty()) {
        const CGridItem* row = pending.back();
        pending.pop_back();
        const CRows* rows = Find(row->GetDataObject());
        if (rows == nullptr || !rows->Contains(row) || IsDeleting(row->GetDataObject()))
            return false;
        for (const CGridItem* child : row->GetChildren())
            pending.push_back(child);
    }
    return true;
}

void CObjectReferences::MarkDeleting(const Common::CDataObject* object, bool deleting)
{
    CLock lock(m_lock);
    if (deleting)
        m_deleting.push_back(object);
    else
        m_deleting.erase(std::find(m_deleting.begin(), m_deleting.end(), object));
}

void CObjectReferences::SetBeingDestroyed(bool beingDestroyed)
{
    t_deletionsCarried += beingDestroyed ? 1 : -1;
    ASSERT(t_deletionsCarried >= 0);
}

CObjectReferences::Road CObjectReferences::RoadTo(const Common::CDataObject* object, CGridItem* item,
                                                  unsigned long long report, std::shared_ptr<CRowsLock>& rowsLock,
                                                  unsigned long long& reading)
{
    const CRows* rows = Find(object);
    if (rows == nullptr || !rows->Takes(item, report, reading))
        return Road::Gone;
    CRowsLock* owner = RowsLockOf(item, nullptr);
    if (owner == nullptr)
        return Road::Alone;
    if (owner->IsBound())
        return Road::Bound;
    RowsLockOf(item, &rowsLock);
    return Road::RowsLock;
}

// A row of a grid without a thread is reached under the grid's rows lock, taken with the registry's
// released (the lock order); meanwhile the row may have gone (and another row of the object made at
// its address from a later reading), or moved to the detached context or into another grid, so the
// road is asked again under both.
template <typename InGrid, typename Alone>
void CObjectReferences::Reach(const Common::CDataObject* object, CGridItem* item, unsigned long long report, Road road,
                              unsigned long long reading, std::shared_ptr<CRowsLock> rowsLock, const InGrid& inGrid,
                              const Alone& alone)
{
    while (road != Road::Gone) {
        if (road == Road::Bound) {
            inGrid(item, reading);
            return;
        }
        if (road == Road::Alone) {
            CLock lock(m_lock);
            road = RoadTo(object, item, report, rowsLock, reading);
            if (road == Road::Alone)
                alone(item, reading);
            if (road == Road::Alone || road == Road::Gone)
                return;
            continue;
        }
        CLock rows(rowsLock->Get());
        {
            CLock lock(m_lock);
            const CRows* entered = Find(object);
            if (entered == nullptr || !entered->Takes(item, report, reading))
                return;
            CRowsLock* owner = RowsLockOf(item, nullptr);
            if (owner == nullptr) {
                alone(item, reading);
                return;
            }
            if (owner != rowsLock.get()) {
                road = RoadTo(object, item, report, rowsLock, reading);
                continue;
            }
        }
        // The grid's rows are this thread's while the lock is held (it cannot get its thread meanwhile).
        inGrid(item, reading);
        return;
    }
}

template <typename InGrid, typename Alone>
void CObjectReferences::Reach(const Common::CDataObject* object, CGridItem* item, unsigned long long report,
                              const InGrid& inGrid, const Alone& alone)
{
    std::shared_ptr<CRowsLock> rowsLock;
    Road road;
    unsigned long long reading = 0;
    {
        CLock lock(m_lock);
        road = RoadTo(object, item, report, rowsLock, reading);
        if (road == Road::Alone) {
            alone(item, reading);
            return;
        }
    }
    Reach(object, item, report, road, reading, std::move(rowsLock), inGrid, alone);
}

namespace {

// The update without its values: the row takes its update time, place, repaint and notice.
UpdatePacket WithoutValues(const UpdatePacket& packet)
{
    UpdatePacket bare(packet.object, packet.fid);
    bare.sequence = packet.sequence;
    return bare;
}

// The same update for another row of the object.
UpdatePacket CopyOf(const UpdatePacket& packet)
{
    UpdatePacket copy = WithoutValues(packet);
    copy.reading = packet.reading;
    copy.memValue = packet.memValue;
    copy.hasMemValue = packet.hasMemValue;
    if (packet.snapshot)
        copy.snapshot = std::make_unique<CGridItem::Snapshots>(*packet.snapshot);
    return copy;
}

// Applies the update to a row made from a reading numbered reading: values read before it began are
// older than the row's own. The fields to keep are those whose later values the row shows, which a
// snapshot read before them must not take back.
void ApplyToRow(const UpdatePacket& packet, const std::vector<long>& keep, CGridItem* item, unsigned long long reading)
{
    CRowNode row(*item);
    if (packet.reading != 0 && packet.reading <= reading) {
        row.OnUpdate(WithoutValues(packet));
        return;
    }
    const CGridItem::Snapshots* shown = item->GetMemorizedValues();
    if (keep.empty() || packet.snapshot == nullptr || shown == nullptr) {
        row.OnUpdate(packet);
        return;
    }
    UpdatePacket kept = WithoutValues(packet);
    kept.reading = packet.reading;
    kept.snapshot = std::make_unique<CGridItem::Snapshots>(*packet.snapshot);
    for (long fid : keep) {
        auto value = shown->find(fid);
        if (value != shown->end())
            (*kept.snapshot)[fid] = value->second;
    }
    row.OnUpdate(kept);
}

}  // namespace

CObjectReferences::CRows* CObjectReferences::Admit(UpdatePacket& packet, std::vector<long>& keep)
{
    CRows* rows = Find(packet.object);
    CReading* being = nullptr;
    if (!m_readings.empty()) {
        auto found = m_readings.find(packet.object);
        if (found != m_readings.end())
            being = &found->second;
    }
    std::unique_ptr<CReadingOrder>* order = packet.reading != 0 ? OrderOf(rows, being) : nullptr;
    if (order != nullptr) {
        if (!*order)
            *order = std::make_unique<CReadingOrder>();
        if (!(*order)->Admit(packet, keep))
            packet = WithoutValues(packet);
    }
    if (being != nullptr)
        being->applied.Keep(packet);
    return rows;
}

// The fan-out plans a step for each row of a copy of the object's rows, as the rows may change under
// it (see the header): the reading order is asked once, here, and the steps keep the planned order.
void CObjectReferences::Plan(UpdatePacket&& packet)
{
    const Common::CDataObject* object = packet.object;
    CRowSteps* steps = g_steps.Get();
    ASSERT(steps != nullptr);
    if (object == nullptr || steps == nullptr)
        return;
    std::vector<long> keep;
    CGridItem* single = nullptr;
    std::vector<CGridItem*> items;
    {
        CLock lock(m_lock);
        const CRows* rows = Admit(packet, keep);
        if (rows == nullptr)
            return;
        if (rows->Size() > 1)
            items = rows->ToVector();
        else
            single = rows->First();
    }
    if (single != nullptr) {
        steps->Append(std::move(packet), std::move(keep), single);
        return;
    }
    for (size_t index = 0; index + 1 < items.size(); ++index)
        steps->Append(CopyOf(packet), std::vector<long>(keep), items[index]);
    steps->Append(std::move(packet), std::move(keep), items.back());
}

// The one step is taken as soon as it is planned, as RunPlanned would take it: nothing runs between
// finding its road and applying it, and a handler of its notices finds the list empty.
void CObjectReferences::PlanAndRun(UpdatePacket&& packet)
{
    CRowSteps* steps = g_steps.Get();
    if (steps == nullptr || !steps->IsEmpty() || packet.object == nullptr) {
        Plan(std::move(packet));
        RunPlanned();
        return;
    }
    std::vector<long> keep;
    CGridItem* single = nullptr;
    Road road = Road::Gone;
    unsigned long long reading = 0;
    std::shared_ptr<CRowsLock> rowsLock;
    const auto apply = [&packet, &keep](CGridItem* item, unsigned long long itsReading) {
        ApplyToRow(packet, keep, item, itsReading);
    };
    const auto guarded = [steps](const auto& step) {
        steps->Enter();
        try {
            step();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        steps->Leave();
    };
    std::vector<CGridItem*> items;
    {
        CLock lock(m_lock);
        const CRows* rows = Admit(packet, keep);
        if (rows == nullptr)
            return;
        if (rows->Size() > 1) {
            items = rows->ToVector();
        } else {
            single = rows->First();
            road = RoadTo(packet.object, single, packet.sequence, rowsLock, reading);
            if (road == Road::Alone) {
                guarded([&] { apply(single, reading); });
                return;
            }
        }
    }
    if (single == nullptr) {
        // Several rows: a step for each, as Plan makes them.
        for (size_t index = 0; index + 1 < items.size(); ++index)
            steps->Append(CopyOf(packet), std::vector<long>(keep), items[index]);
        steps->Append(std::move(packet), std::move(keep), items.back());
        RunPlanned();
        return;
    }
    guarded([&] { Reach(packet.object, single, packet.sequence, road, reading, std::move(rowsLock), apply, apply); });
    if (!steps->IsEmpty())
        RunPlanned();   // what a handler's exception left
}

// Inside the notices of the deepest steps a run takes nothing (see RowSteps.h): the run around it goes on
// with the steps left once the handlers return.
void CObjectReferences::RunPlanned()
{
    CRowSteps* steps = g_steps.Get();
    if (steps == nullptr || !steps->MayNest())
        return;
    while (std::optional<CRowSteps::Step> step = steps->Take()) {
        const auto apply = [&step](CGridItem* item, unsigned long long reading) {
            ApplyToRow(step->packet, step->keep, item, reading);
        };
        steps->Enter();
        try {
            Reach(step->packet.object, step->item, step->packet.sequence, apply, apply);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        steps->Leave();
    }
}

void CObjectReferences::OnUpdate(const UpdatePacket& packet)
{
    const CApplying applying;
    Plan(CopyOf(packet));
    RunPlanned();
}

bool CObjectReferences::MayNestSteps()
{
    const CRowSteps* steps = g_steps.Get();
    return steps == nullptr || steps->MayNest();
}

CObjectReferences::CApplying::CApplying() : m_own(nullptr)
{
    if (g_steps.Get() == nullptr) {
        m_own = new CRowSteps;
        g_steps.Set(m_own);
    }
}

// A step left by a handler's exception goes with the outermost list.
CObjectReferences::CApplying::~CApplying()
{
    if (m_own == nullptr)
        return;
    ASSERT(g_steps.Get() == m_own);
    g_steps.Set(nullptr);
    delete m_own;
}

// The reports are planned in their order, behind the steps under way; one that also reached the row
// directly (a handler of its notices let the fan-out run) is applied again, which leaves the row as it
// was.
void CObjectReferences::CatchUp(const Common::CDataObject* object, CGridItem* item, unsigned long long readingNumber)
{
    if (object == nullptr || item == nullptr)
        return;
    std::vector<UpdatePacket> packets;
    {
        CLock lock(m_lock);
        auto reading = m_readings.find(object);
        ASSERT(reading != m_readings.end());
        if (reading == m_readings.end())
            return;
        packets = reading->second.applied.After(object, readingNumber);
    }
    // Mostly nothing was handed out meanwhile (a row made on the grids' thread is read and entered
    // without a message between), and then nothing runs here.
    if (packets.empty())
        return;
    const CApplying applying;
    for (UpdatePacket& packet : packets)
        g_steps.Get()->Append(std::move(packet), {}, item);
    RunPlanned();
}

// Rows of the object that a handler adds while the deletion runs go as well: the rows are copied again
// until none is left. A row is reached at most twice (a handler that moves a row out of its grid while
// it is being deleted leaves it detached, and the second pass lets it go of the object).
void CObjectReferences::OnDelete(const Common::CDataObject* object)
{
    if (object == nullptr)
        return;
    // What this thread planned for the object was reported before its deletion.
    if (CRowSteps* steps = g_steps.Get())
        steps->Drop(object);
    CDeletionCarried carried(*this, object);
    const auto deleteRow = [](CGridItem* item, unsigned long long) {
        CGridContext* context = item->GetContext();
        CRowModel* model = CGridContext::Impl::Of(*context).GetModel();
        if (model != nullptr)
            model->Delete(item);
        else
            CRowNode(*item).SetDataObject(nullptr);
    };
    const auto release = [](CGridItem* item, unsigned long long) { CRowNode(*item).SetDataObject(nullptr); };
    std::unordered_map<const CGridItem*, int> reached;
    for (;;) {
        std::vector<CGridItem*> items;
        {
            CLock lock(m_lock);
            const CRows* rows = Find(object);
            if (rows == nullptr)
                break;
            for (CGridItem* item : rows->ToVector())
                if (++reached[item] <= 2)
                    items.push_back(item);
        }
        if (items.empty())
            break;
        for (CGridItem* item : items)
            Reach(object, item, 0, deleteRow, release);
    }
    // Nothing should be left; an entry that is would name a freed object.
    CLock lock(m_lock);
    ASSERT(Find(object) == nullptr);
    auto left = m_references.find(object);
    if (left != m_references.end())
        EraseEntry(left);
}

void CObjectReferences::UnsubscribeAll()
{
    CLock lock(m_lock);
    for (const auto& entry : m_references)
        // The registry was given each object as a changeable one.
        const_cast<Common::CDataObject*>(entry.first)->RemoveSink(m_pSink);
}

}  // namespace Ostrel::GUI

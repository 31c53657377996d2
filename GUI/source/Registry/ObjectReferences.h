#pragma once

#include "Registry/AppliedReports.h"
#include "Registry/ReadingOrder.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/SyncObject.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;
class CRowModel;
class CRowSteps;
class CRowsLock;
struct UpdatePacket;

// The sink the registry subscribes to every shown object: the data-object sink, asked also where each
// new row of an object stands among the object's reports.
class IReferenceSink : public Common::CDataObject::ISink
{
public:
    // On the thread adding a row of the object, with the registry's lock held (so it takes no lock but
    // the leaves of the lock order below), before the object is subscribed when the row is its first:
    // the number of the last report that the row's reading of the object saw. The reports numbered up
    // to it never reach the row (they are older than what it shows, or were made by an earlier object
    // at the same address, which has since been deleted); later ones do.
    virtual unsigned long long OnNewRow(const Common::CDataObject* object) = 0;
    // With the registry's lock held as above: the number of the last report queued so far (0 before
    // the first). A reading of an object that begins after it saw the reports numbered up to it.
    virtual unsigned long long GetLastReportNumber() { return 0; }
    // With the registry's lock held as above, whenever the number of objects that have a row in a grid
    // with a window changed (a row entered or gone, moved into or out of such a grid, or its grid's
    // window made): that number. It grows before a newly counted object is subscribed. The reports of
    // those objects are the ones a host's flood must get through without holding up its threads; the
    // others' (rows of grids without a window, detached rows, readings) are few or wait without
    // anyone watching.
    virtual void OnWindowedObjects(size_t objects) { (void)objects; }
};

// The process-wide registry of which row handles show which data object. The registry's sink (the
// update dispatcher) is subscribed to an object when the object gets its first row and unsubscribed
// when its last row goes, so that every change of a shown object reaches its rows. Entries of one
// object keep the order in which they were made.
//
// Locks, in the order they are taken (none is taken while a later one is held):
//   1. a grid's rows lock (Rows/RowsLock.h): held by the public calls of a grid that has no thread of
//      its own yet, and by the fan-out while it reaches a row of such a grid;
//   2. the registry's lock: every operation below, and CHold;
//   3. leaves, held only inside their own operations, which call out to nothing: a data object's sink
//      list (AddSink, RemoveSink and the copy its notifications take), the dispatcher's queue, the
//      detached context's set of handles.
// A data object calls its sinks with its own lock released, and the dispatcher queues reports without
// the registry's lock, so no thread that holds a leaf ever waits for the registry.
//
// Subscribing: the registry enters or erases a pair and changes the object's sink list under its lock,
// so that the decision (the object's first row entered, its last row gone) and the change of the sink
// list are one step: two threads adding and removing rows of one object cannot leave it shown but
// unsubscribed, or subscribed without rows. Taking the object's lock inside the registry's cannot
// deadlock, as it is a leaf.
//
// The fan-out (RunPlanned, OnDelete) runs with no library lock held while it tells parent windows: it
// takes a copy of the object's rows under the lock (Plan), and reaches each row with the lock released after
// checking, under it, that the row is still entered with the object (a handler of an earlier row's
// notice may have deleted it) and takes the update. A row of a grid bound to its thread is reached
// directly (the fan-out runs on that thread); a row of a grid without a thread under that grid's rows
// lock, taken after the registry's lock is released and followed by the same check; a row of no grid
// (a detached row) under the registry's lock, as such a row tells nobody. A handle changes its context
// only with the registry's lock held, so the check reads the handle's context safely.
//
// Each row is entered with the number of the last report its reading saw (IReferenceSink::OnNewRow),
// and an update numbered up to it passes the row by: a row never shows a report older than its
// reading, also not one of the entry the dispatcher was applying while another thread made the row,
// nor one that reaches a later row made at the address of a row that went meanwhile.
//
// In the memorized-values mode an update carries values read under a number of the same count: values
// read before the row's reading began, or before values that reached the object's rows already
// (CReadingOrder), are older than what the row shows, and the row takes the update without them.
class OSTREL_API CObjectReferences
{
public:
    // Built on first use, destroyed when the library unloads.
    static CObjectReferences& Instance();

    // Holds the registry's lock for a step that needs the handles' registrations and contexts
    // unchanged meanwhile: a handle's move to another context, and Attach's check of a detached subtree
    // together with its move into the grid (another thread's deletion of an object releases the
    // objects of detached rows under the lock).
    class OSTREL_API CHold
    {
    public:
        CHold();
        ~CHold();
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;
    };

    // The sink subscribed to every shown object; a stub that ignores everything until the dispatcher
    // takes its place. Answers the previous sink; objects subscribed already keep the sink they have.
    IReferenceSink* SetSink(IReferenceSink* sink);

    // Enters the pair with the number the sink gives for the row; subscribes the sink when the object
    // had no row yet.
    void Add(Common::CDataObject* object, CGridItem* item);
    // A new row of the object is made from a reading of it (Registry/ObjectReading.h), which may be
    // on another thread than the row's grid: from BeginReading, before the reading, to EndReading,
    // once the row was made or refused, the object stays subscribed even while it has no row, so that
    // a report made after the reading reaches the new row. BeginReading answers the number of the last
    // report queued (the sink's), which the reading sees. In pairs; nothing (and 0) for null.
    unsigned long long BeginReading(Common::CDataObject* object);
    void EndReading(Common::CDataObject* object);
    // The new row made from a reading that saw the reports numbered up to readingNumber gets those
    // handed out after it while the reading lasted: until the row was entered they reached no row of
    // it (or only its other rows), and a row never shows a value older than the last one reported
    // before it was made. Called on the thread that made the row, while the reading lasts, as the
    // fan-out would reach the row (a grid without a thread under its rows lock, which that thread
    // holds); nothing when the row has gone meanwhile.
    void CatchUp(const Common::CDataObject* object, CGridItem* item, unsigned long long readingNumber);
    // Erases the first entry of the pair; unsubscribes when the object has no row left and is not
    // being read for a new one, unless the calling thread is carrying out an object's deletion.
    // Nothing for a null object or handle.
    void Remove(Common::CDataObject* object, CGridItem* item);
    bool Contains(const Common::CDataObject* object, const CGridItem* item);
    bool HasObject(const Common::CDataObject* object);
    // Appends, in entry order, the object's handles that belong to a grid's context and, when rows is
    // not NULL, to that row model.
    void GetItems(const Common::CDataObject* object, std::vector<CGridItem*>& out, const CRowModel* rows);
    // The row moved to another context, or its grid's window was made: whether its object counts among
    // those that a grid with a window shows (IReferenceSink::OnWindowedObjects) is asked again. Nothing
    // for a row without object or not entered with it.
    void Recount(const CGridItem* item);
    // Whether the handle and every descendant are still entered with their data objects: a handle
    // whose object was deleted lives on without one (its host owns it) and can no longer be placed,
    // nor can one whose object's deletion is under way.
    bool IsSubtreeEntered(const CGridItem* item);
    // The object's deletion is under way (its rows are being deleted): no new row may show it, or the
    // deletion would go on for as long as handlers of its rows' notices add rows of it.
    bool IsBeingDeleted(const Common::CDataObject* object);
    // While set on a thread, Remove on that thread unsubscribes no object (an object being deleted has
    // emptied its sink list). Set and cleared in pairs; nested deletions keep it set until the
    // outermost one ends. Other threads are not affected.
    void SetBeingDestroyed(bool beingDestroyed);

    // The changes applied on the calling thread while it lives (Registry/RowSteps.h): the outermost one
    // of a thread holds the list of steps planned, and every one nested in it (a handler's call, slice
    // or add) shares that list. Made around Plan and RunPlanned.
    class OSTREL_API CApplying
    {
    public:
        CApplying();
        ~CApplying();
        CApplying(const CApplying&) = delete;
        CApplying& operator=(const CApplying&) = delete;

    private:
        CRowSteps* m_own;
    };

    // The fan-out, on the grids' thread (see above), inside a CApplying: the update is planned as one
    // step for each row of the object, behind the steps planned already. An update reaches every row of
    // the object in entry order but those made from a reading that saw it (or a later report); a row
    // that goes before its step comes is skipped. Values older than the rows' own do not reach them.
    void Plan(UpdatePacket&& packet);
    // Applies the steps planned on the calling thread, first planned first, until none is left; a
    // step's handler that applies anything itself first takes the steps left (see RowSteps.h). A
    // step's exception ends that step. Nothing outside a CApplying, nor inside the notices of steps
    // nested as deep as they may (MayNestSteps): the runs around it take those steps later.
    void RunPlanned();
    // Plan and RunPlanned of one update: where nothing else is planned on the thread and the update
    // reaches one row, it is applied at once, its row's road found under the same hold of the lock
    // that read the object's rows (most objects are shown once, and most entries carry one update).
    void PlanAndRun(UpdatePacket&& packet);
    // One update planned (a copy of it) and applied at once, with whatever was planned before it.
    void OnUpdate(const UpdatePacket& packet);
    // Whether the calling thread may apply anything more: its steps nest less deep than their bound.
    static bool MayNestSteps();
    // A deletion: each row of the object in a grid is deleted as the grid's Delete does, with its
    // subtree and notices; a detached row belongs to the host, so it only lets go of the object (and
    // can no longer be attached). Rows of the object that handlers add meanwhile go too, and so do the
    // steps the calling thread planned for it. The object is not unsubscribed: it emptied its sink
    // list itself.
    void OnDelete(const Common::CDataObject* object);
    // Unsubscribes the sink from every object still shown, so that their later reports reach nothing
    // (the library is going away).
    void UnsubscribeAll();

private:
    CObjectReferences();
    CObjectReferences(const CObjectReferences&) = delete;
    CObjectReferences& operator=(const CObjectReferences&) = delete;

    // The rows of one object in the order they were entered, each with the number of the last report
    // its reading saw and whether it is a row of a grid with a window. The first is kept inline: most
    // objects are shown once, and an update then costs one hashed lookup and no further memory reads.
    class CRows
    {
    public:
        size_t Size() const { return m_first.item == nullptr ? 0 : 1 + (m_more ? m_more->rows.size() : 0); }
        CGridItem* First() const { return m_first.item; }
        void Append(CGridItem* item, unsigned long long reading, bool windowed);
        // Erases the first entry of the item; false when it has none.
        bool Erase(const CGridItem* item);
        // The rows of grids with a window.
        size_t Windowed() const { return m_first.windowed + (m_more ? m_more->windowed : 0); }
        // Every entry of the item is, or is not, a row of a grid with a window.
        void SetWindowed(const CGridItem* item, bool windowed);
        bool Contains(const CGridItem* item) const;
        // The item is entered and takes the report of that number (0: an update that no report
        // numbered, which every row takes); reading answers the number of its reading.
        bool Takes(const CGridItem* item, unsigned long long report, unsigned long long& reading) const;
        std::vector<CGridItem*> ToVector() const;
        // Which readings of the object's values reached its rows; made by the first update that
        // carries values.
        std::unique_ptr<CReadingOrder>& Order() { return m_order; }

    private:
        struct Row
        {
            CGridItem* item;
            // Report numbers stay far below 2^63: the flag takes no word of its own.
            unsigned long long reading : 63;
            unsigned long long windowed : 1;
        };
        static Row MakeRow(CGridItem* item, unsigned long long reading, bool windowed);
        const Row* Find(const CGridItem* item) const;

        Row m_first{nullptr, 0, 0};
        // The further rows, made with the second, and how many of them are rows of grids with a
        // window: an empty vector inline would cost every entry of the table (one per shown object)
        // its three words.
        struct More
        {
            std::vector<Row> rows;
            size_t windowed = 0;
        };
        std::unique_ptr<More> m_more;
        std::unique_ptr<CReadingOrder> m_order;
    };

    // The rows of the object, null when it has none.
    const CRows* Find(const Common::CDataObject* object) const;
    CRows* Find(const Common::CDataObject* object);

    // How the fan-out reaches a row (see the class comment).
    enum class Road
    {
        Gone,        // no longer entered with the object, or made from a reading that saw the report
        Alone,       // a row of no grid: under the registry's lock
        Bound,       // a row of a grid bound to its thread: directly
        RowsLock     // a row of a grid without a thread: under its rows lock
    };
    // Under the lock, for the report of that number (0 for a deletion or an unnumbered update). For
    // RowsLock, rowsLock is the grid's; reading answers the number of the row's reading.
    Road RoadTo(const Common::CDataObject* object, CGridItem* item, unsigned long long report,
                std::shared_ptr<CRowsLock>& rowsLock, unsigned long long& reading);
    // Hands the row, with the number of its reading, to inGrid (a row of a grid) or alone (a row of no
    // grid); nothing when it is gone. Road and reading are the answers of RoadTo that the caller had
    // under the lock, which it has released since.
    template <typename InGrid, typename Alone>
    void Reach(const Common::CDataObject* object, CGridItem* item, unsigned long long report, Road road,
               unsigned long long reading, std::shared_ptr<CRowsLock> rowsLock, const InGrid& inGrid,
               const Alone& alone);
    template <typename InGrid, typename Alone>
    void Reach(const Common::CDataObject* object, CGridItem* item, unsigned long long report, const InGrid& inGrid,
               const Alone& alone);

    // Under the lock: the object's count of rows of grids with a window went from before (whether it
    // had any) to what it has now; the sink is told when that changes the objects counted.
    void CountWindowed(const CRows& rows, bool before);
    // Under the lock: the object's entry goes, with its count.
    void EraseEntry(std::unordered_map<const Common::CDataObject*, CRows>::iterator entry);

    class CDeletionCarried;
    // The object's deletion begins or ends; under the lock only for IsDeleting.
    void MarkDeleting(const Common::CDataObject* object, bool deleting);
    bool IsDeleting(const Common::CDataObject* object) const;

    Common::CSyncObject m_lock;
    // The objects whose deletions are under way (nested ones too), under the lock.
    std::vector<const Common::CDataObject*> m_deleting;
    // Objects with at least one row. Like the readings below, it gives its buckets back when its
    // entries fall to an eighth of them.
    std::unordered_map<const Common::CDataObject*, CRows> m_references;
    // Of them, those with a row of a grid with a window.
    size_t m_windowedObjects = 0;
    // An object being read for a new row: the number of readings under way, and what the fan-out
    // handed out of it meanwhile. While it has no row, the order of its readings is kept here; the
    // object's first row takes it over, and gives it back when the last goes.
    struct CReading
    {
        int count = 0;
        CAppliedReports applied;
        std::unique_ptr<CReadingOrder> order;
    };
    // Under the lock: the object's reading order, rows' or reading's (see CReading); null when the
    // object has neither.
    std::unique_ptr<CReadingOrder>* OrderOf(CRows* rows, CReading* reading);
    // Under the lock, as the update is planned: the reading order admits its values or takes them
    // off (keep answers the fields whose later values the rows show), a reading under way keeps it.
    // Answers the object's rows, null when it has none.
    CRows* Admit(UpdatePacket& packet, std::vector<long>& keep);
    std::unordered_map<const Common::CDataObject*, CReading> m_readings;
    IReferenceSink* m_pSink;
};

}  // namespace Ostrel::GUI

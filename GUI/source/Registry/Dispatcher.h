#pragma once

#include "Registry/ObjectReferences.h"
#include "Registry/SortedViews.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Export.h>

#include <afxwin.h>

#include <set>
#include <vector>

namespace Ostrel::GUI {

// The registered message "Ostrel.Grid.Dispatcher.SyncMessage", registered when the library loads.
extern const UINT g_dispatcherSyncMessage;

// The sink of every shown data object and the hidden window that carries their reports to the grids'
// thread. Reports of any thread are queued (Registry/UpdateQueue.h) with at most one waiting entry per
// object (Registry/DispatchEntry.h): a report of an object that has one joins it, its newest value in
// the place of the first, so the queue is bounded by the objects shown however fast they change, and
// no value a row would show is lost. The window drains the queue on its own thread in slices of a few
// milliseconds and hands each update to the registry, which applies it to every row of the object. A
// deletion is carried at once and waited for, so that every row of the object is gone before the
// object is.
//
// The order a host can rely on: the objects whose rows are on screen (or a page from it) in a grid
// with a window are brought up to date first, and so are the rows a change of their own can bring
// there: where a filter hides rows, the hidden ones among and beside those rows; in a sorted context,
// a sibling of those rows (or of their ancestors) from anywhere in its list whose reported change
// gives it a first sort key between the keys of the siblings near the view (as long as the list holds
// at most 8,192 rows, or every row of its context). The others come in the
// order they were first reported; a grid's queued call after everything reported before it. Under a
// flood a shown cell so lags its object by about a frame, not by a pass over every object that
// changed, in every shape of grid: no list of siblings counts as shown as a whole.
//
//   report on a worker: OnUpdate(fid, object) -> Post -> [reading number and snapshot in the
//                       memorized-values mode, and the new first sort key read held against the
//                       sorted runs near the views] -> queue (joins the object's waiting entry, or a
//                       new one at the end; a key in a run puts either with the shown ones; in the
//                       direct-access mode nothing is read, and a report that a run concerns is a
//                       candidate, whose key the window's thread reads at the shown entries' turn); a
//                       push while no wake-up is owed posts one
//   window's thread:    wake-up (wParam 0) -> the changes under way finished (Registry/RowSteps.h)
//                       -> drain a slice -> each entry's updates planned as steps to their rows and
//                       applied (CObjectReferences::Plan, RunPlanned) -> entries left: the next wake-up is posted, or, when input or a
//                       due repaint waits, a short timer (posted messages come before input and
//                       painting); a grid's paint pass that ends meanwhile posts the wake-up at once.
//                       Once the slices have taken 50 ms since the host's message loop last had its
//                       turn, the next slice waits for a short timer that nothing brings forward: the
//                       loop's own timers and its idle time come meanwhile
//   shown rows:         a grid's paint pass ends -> SetShownObjects(grid, objects near its view,
//                       sorted runs near its view) -> the union of every grid's objects is marked in
//                       the queue: their waiting entries are applied first, in a slice about once a
//                       frame
//   deletion:           OnDelete(object) -> on the window's thread at once; elsewhere a record sent
//                       with wParam 1 and waited for -> what was queued for the object is forgotten ->
//                       CObjectReferences::OnDelete
//   a grid's sent call: the caller takes GetLastReportNumber -> the grid's thread, before the call:
//                       ApplyReportsThrough(number) -> the entries placed up to it, in one go (the
//                       caller waits anyway), their time counted among the slices'
//   a call:             RunOnThread(run, argument) -> on the window's thread at once; elsewhere a
//                       record sent with wParam 2 and waited for (a grid deleted on another thread
//                       after its window went asks there whether its thread is done with it)
//   new row:            OnNewRow(object), any thread -> the number of the last report its reading saw,
//                       which the registry keeps with the row: no report numbered up to it reaches the
//                       row, wherever it waits (queued, or in the entry being applied); it is older than
//                       what the row shows, or comes from a deleted object at the same address that was
//                       unsubscribed before it went (and so never told us of its deletion). What was
//                       reported after the reading reaches the new row, also where another thread's
//                       reading of the object made its first row meanwhile
//
// The window's end: the window goes with its thread. From then on nothing drains the queue and a
// deletion sent to it would return at once, leaving rows on a deleted object. So the window's
// destruction (or a wake-up or deletion that finds the window gone) ends the dispatcher: the queue is
// emptied and later reports are dropped, and a deletion is carried out on the deleting thread (only
// grids without a window can still hold rows then).
//
// The message's second parameter is used only as the address of a record that this process made for
// this window and still holds pending; anything else, from anywhere, is ignored (a wake-up carries
// nothing and only makes the window drain its own queue).
//
// All grids live on the window's thread: the grids' own row updates from other threads travel on the
// same queue, behind the reports made before them.
class OSTREL_API CDispatcher : public CWnd, public IReferenceSink
{
public:
    // Made on first use on the calling thread, which owns the window and must run a message loop: in
    // practice the constructor of the first grid. It then takes the place of the registry's sink.
    // Destroyed when the library unloads, unsubscribing every object still shown.
    static CDispatcher& Instance();

    // The change of the field (FidAll: every field; FidNone: none) of the object, for its rows in every
    // grid; any thread. In the memorized-values mode the values and texts are read here, on the
    // calling thread. Nothing for a null object.
    void Post(long fid, const Common::CDataObject* object);

    // A grid's call queued behind the updates before it: run (receiver, code, record) is called on the
    // window's thread, where the grid checks that the record is still its own pending one.
    // False when it cannot be queued (the dispatcher's window is gone).
    typedef void (*CallRunner)(const void* receiver, UINT_PTR code, LPARAM record);
    bool PostCall(CallRunner run, const void* receiver, UINT_PTR code, LPARAM record);

    // Runs run (argument) on the window's thread and waits for it: at once on that thread, else sent
    // to the window. False when it did not run (the window is gone).
    typedef void (*ThreadCall)(void* argument);
    bool RunOnThread(ThreadCall run, void* argument);

    // The window's thread, before a grid's call from another thread runs there: every report numbered
    // up to the number (GetLastReportNumber when the call was made) is applied now, in one go, with
    // the rows it moves, filters and re-sorts, so that the call finds the grids as everything
    // reported before it left them. Nothing on another thread, or once the window is gone.
    void ApplyReportsThrough(unsigned long long number);

    // The thread of the window; 0 until it is created and again once it is gone.
    DWORD GetThreadId() const;
    // Entries waiting to be applied: one per object with reports waiting, one per grid call.
    size_t GetQueuedCount();

    // The window's thread: a paint pass ended. When the drain had stepped aside for painting, it
    // resumes now rather than when its timer comes.
    void OnPaintPassEnded();

    // The window's thread, by a grid with a window when its paint pass ends, in place of what it told
    // before: the objects of its rows in view and of a page of rows above and below them in each
    // context (with, where a filter hides rows, the hidden rows among and beside them, which the filter
    // can let into view), and the runs of sorted siblings that those rows belong to. The reports
    // waiting for those objects are applied before the others, and so are those of a sibling of a run
    // whose own change puts its first sort key into the run. The addresses are keys only; a deleted
    // object's mark goes with it.
    void SetShownObjects(const void* grid, std::vector<const Common::CDataObject*> objects,
                         const std::vector<CSortedSpan>& spans = {});
    // Any thread: the grid shows nothing any more (its window goes, or the grid).
    void ForgetShownObjects(const void* grid);

    // The number of the last report queued so far (0 before the first), any thread. Taken before an
    // object's values are read for a new row (Registry/ObjectReading.h), it tells which reports that
    // reading may have missed: those numbered after it.
    unsigned long long GetLastReportNumber() override;
    // While it lives, a row of the object made on this thread takes the reports numbered after the
    // number given (those its reading may have missed); any other row takes those made after it.
    class CRowReading
    {
    public:
        CRowReading(const Common::CDataObject* object, unsigned long long lastReportNumber);
        ~CRowReading();
        CRowReading(const CRowReading&) = delete;
        CRowReading& operator=(const CRowReading&) = delete;

    private:
        friend class CDispatcher;
        const Common::CDataObject* const m_object;
        const unsigned long long m_lastReportNumber;
        CRowReading* const m_outer;   // a reading of the same thread around this one
    };

    // The data-object sink. A report of several fields is queued as one update per field, in
    // ascending order.
    void OnUpdate(const std::set<long>& fids, const Common::CDataObject* object) override;
    void OnUpdate(long fid, const Common::CDataObject* object) override;
    void OnDelete(const Common::CDataObject* object) override;
    // The number of the last report the new row's reading saw (see CRowReading).
    unsigned long long OnNewRow(const Common::CDataObject* object) override;
    // The queue's index keeps room for an entry of each of the objects (see the .cpp).
    void OnWindowedObjects(size_t objects) override;

    ~CDispatcher() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnSyncMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CDispatcher();
    CDispatcher(const CDispatcher&) = delete;
    CDispatcher& operator=(const CDispatcher&) = delete;

    void DrainAndContinue();
    void Delete(const Common::CDataObject* object);
    // The window is gone: nothing drains the queue any more.
    void End();

    class CState;
    CState* m_pState;
};

}  // namespace Ostrel::GUI

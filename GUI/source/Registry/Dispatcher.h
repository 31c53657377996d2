#pragma once

#include "Registry/ObjectReferences.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Export.h>

#include <afxwin.h>

#include <set>

namespace Ostrel::GUI {

// The registered message "Ostrel.Grid.Dispatcher.SyncMessage", registered when the library loads.
extern const UINT g_dispatcherSyncMessage;

// The sink of every shown data object and the hidden window that carries their reports to the grids'
// thread. Reports of any thread are queued in order (one entry per change, nothing dropped at any
// rate); the window drains the queue on its own thread in slices of a few milliseconds and hands each
// update to the registry, which applies it to every row of the object. A deletion is carried at once
// and waited for, so that every row of the object is gone before the object is.
//
//   report on a worker: OnUpdate(fid, object) -> Post -> [snapshot in the memorized-values mode]
//                       -> queue; the first entry into an empty queue posts one wake-up
//   window's thread:    wake-up (wParam 0) -> drain a slice -> CObjectReferences::OnUpdate per entry
//                       -> entries left: the next wake-up is posted, or, when input or a due repaint
//                          waits, a short timer (posted messages come before input and painting)
//   deletion:           OnDelete(object) -> on the window's thread at once; elsewhere a record sent
//                       with wParam 1 and waited for -> queued entries of the object are forgotten ->
//                       CObjectReferences::OnDelete
//   first row:          OnFirstRow(object) -> queued entries of the object are forgotten: they come
//                       from a time it had no row, or from a deleted object at the same address that
//                       was unsubscribed before it went (and so never told us of its deletion)
//
// The message's second parameter is used only as the address of a record that this process made for
// this window and still holds pending; anything else, from anywhere, is ignored (a wake-up carries
// nothing and only makes the window drain its own queue).
//
// All grids live on the window's thread: the grids' own row updates from other threads travel on the
// same queue, in order with the data updates.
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
    typedef void (*CallRunner)(const void* receiver, UINT_PTR code, LPARAM record);
    void PostCall(CallRunner run, const void* receiver, UINT_PTR code, LPARAM record);

    // The thread of the window; 0 until it is created.
    DWORD GetThreadId() const;
    // Updates and calls queued and not applied yet.
    size_t GetQueuedCount();

    // The data-object sink. A report of several fields is queued as one update per field, in
    // ascending order.
    void OnUpdate(const std::set<long>& fids, const Common::CDataObject* object) override;
    void OnUpdate(long fid, const Common::CDataObject* object) override;
    void OnDelete(const Common::CDataObject* object) override;
    // Reports queued for the object so far are forgotten (on the window's thread; elsewhere nothing).
    void OnFirstRow(const Common::CDataObject* object) override;

    ~CDispatcher() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnSyncMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CDispatcher();
    CDispatcher(const CDispatcher&) = delete;
    CDispatcher& operator=(const CDispatcher&) = delete;

    void DrainAndContinue();
    void Delete(const Common::CDataObject* object);

    class CState;
    CState* m_pState;
};

}  // namespace Ostrel::GUI

#include "GridImpl.h"
#include "Registry/Dispatcher.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const UINT g_gridSyncMessage = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"));

UINT CGrid::CGridImpl::SyncMessage() { return g_gridSyncMessage; }

LRESULT CGrid::CGridImpl::OnDispatchTSMessage(WPARAM code, LPARAM parameter)
{
    if (CallBridge::DeliveryOf(code) == CallBridge::Delivery::Unassigned)
        return 0;
    return RunPendingRecord(this, code, parameter);
}

// Only a record that the grid's own bridge made for this code and still holds pending is used; a
// posted one is freed when the claim goes, after its step ran. A grid whose window went has dropped
// its records and takes none until it has a window again (a call that found the window just before it
// went queues nothing), so a claim also proves that the receiver is still there. A sent call finds the reports
// made before it applied (a posted one was queued behind them); the step of the window procedure
// around it keeps the grid from being destroyed meanwhile, though a handler of their notices may
// destroy its window (the call then runs on the grid as the window's end left it).
LRESULT CGrid::CGridImpl::RunPendingRecord(const void* receiver, UINT_PTR code, LPARAM parameter)
{
    CPendingRecords::CClaim claim = CPendingRecords::Instance().Claim(parameter, receiver, code);
    if (!claim)
        return 0;
    CGridImpl& impl = *const_cast<CGridImpl*>(static_cast<const CGridImpl*>(receiver));
    CallBridge::TSRecord& record = *static_cast<CallBridge::TSRecord*>(claim.Get());
    if (record.LastReportBefore() != 0)
        CDispatcher::Instance().ApplyReportsThrough(record.LastReportBefore());
    return record.Run(impl);
}

void CGrid::CGridImpl::FollowReports(TSCommand code, CallBridge::TSRecord& record)
{
    if (code != TSDestroyWindow && code != TSHeaderNotice)
        record.FollowReports(CDispatcher::Instance().GetLastReportNumber());
}

bool CGrid::CGridImpl::QueueRecord(TSCommand code, std::unique_ptr<CallBridge::TSRecord> record)
{
    ASSERT(CallBridge::CanPost(code));
    CDispatcher& dispatcher = CDispatcher::Instance();
    if (dispatcher.GetThreadId() != m_life.guiThreadId)
        return PostRecord(code, std::move(record));
    const CPendingRecord* address = record.get();
    CPendingRecords& registry = CPendingRecords::Instance();
    const CPendingRecords::CTicket ticket = registry.AddPosted(std::move(record), this, code);
    if (!ticket)
        return false;   // the window went since the call found it
    if (dispatcher.PostCall(
            [](const void* receiver, UINT_PTR queuedCode, LPARAM parameter) { RunPendingRecord(receiver, queuedCode, parameter); },
            this, code, reinterpret_cast<LPARAM>(address)))
        return true;
    // Refused: the record comes back here unless the window's clean-up freed it meanwhile (and a record
    // made since at its address is not this one).
    registry.Withdraw(ticket);
    return false;
}

bool CGrid::CGridImpl::PostRecord(TSCommand code, std::unique_ptr<CallBridge::TSRecord> record)
{
    ASSERT(CallBridge::CanPost(code));
    const CallBridge::TSRecord* address = record.get();
    CPendingRecords& registry = CPendingRecords::Instance();
    const CPendingRecords::CTicket ticket = registry.AddPosted(std::move(record), this, code);
    if (!ticket)
        return false;
    if (::PostMessage(GetWindow(), SyncMessage(), code,
                      reinterpret_cast<LPARAM>(static_cast<const CPendingRecord*>(address))))
        return true;
    // Refused: the record comes back here unless the window's clean-up dropped it meanwhile (and a
    // record made since at its address is not this one).
    registry.Withdraw(ticket);
    return false;
}

}  // namespace Ostrel::GUI

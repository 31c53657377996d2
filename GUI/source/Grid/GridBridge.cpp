#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const UINT g_gridSyncMessage = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"));

UINT CGrid::CGridImpl::SyncMessage() { return g_gridSyncMessage; }

LRESULT CGrid::CGridImpl::OnDispatchTSMessage(WPARAM code, LPARAM parameter)
{
    if (GridBridge::DeliveryOf(code) == GridBridge::Delivery::Unassigned)
        return 0;
    // Only a record that this grid's own bridge made for this code and still holds pending is used;
    // a posted one is freed when the claim goes, after its step ran.
    CPendingRecords::CClaim claim = CPendingRecords::Instance().Claim(parameter, this, code);
    if (!claim)
        return 0;
    return static_cast<GridBridge::TSRecord*>(claim.Get())->Run(*this);
}

bool CGrid::CGridImpl::PostRecord(TSCommand code, std::unique_ptr<GridBridge::TSRecord> record)
{
    ASSERT(GridBridge::CanPost(code));
    const GridBridge::TSRecord* address = record.get();
    CPendingRecords& registry = CPendingRecords::Instance();
    registry.AddPosted(std::move(record), this, code);
    if (::PostMessage(GetWindow(), SyncMessage(), code,
                      reinterpret_cast<LPARAM>(static_cast<const CPendingRecord*>(address))))
        return true;
    // Refused: the record comes back here unless the window's clean-up dropped it meanwhile.
    registry.Withdraw(address);
    return false;
}

}  // namespace Ostrel::GUI

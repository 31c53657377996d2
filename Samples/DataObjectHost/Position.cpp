/*
 * Gives a position two fields of its own on top of the stock it delegates to: a share count that
 * can be written and a worth that can only be read. The field map is a function-local static, so
 * one map is built on first call and shared by every position.
 */
#include "Position.h"
#include "Stock.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/FloatingFormats.h>

using namespace Ostrel::Common;

CPosition::CPosition(CDataObject* stock, long shares)
    : CDelegate(stock, false),
      m_shares(shares)
{
}

const CFieldMap* CPosition::GetFieldMap() const
{
    static CFieldMap map;
    static const bool filled = [] {
        map.AddField(FidShares, new CField(FidShares, _T("Shares"), static_cast<CField::GetLongMethod>(&CPosition::GetShares),
                                           static_cast<CField::SetLongMethod>(&CPosition::SetShares), nullptr, nullptr,
                                           nullptr));
        // The worth gets a null setter, so writing it through its field has no member to call.
        map.AddField(FidWorth, new CField(FidWorth, _T("Worth"), static_cast<CField::GetDoubleMethod>(&CPosition::GetWorth),
                                          static_cast<CField::SetDoubleMethod>(nullptr), new CDoubleFormat(2, true),
                                          nullptr, nullptr));
        return true;
    }();
    (void)filled;
    return &map;
}

void CPosition::SetShares(long shares)
{
    m_shares = shares;
    // The worth is derived from the share count, so both fids go out in one notice.
    NotifyUpdate(std::set<long>{FidShares, FidWorth});
}

double CPosition::GetWorth() const
{
    // The stock's price, read through this object: the delegate answers it from its aggregate.
    return GetDouble(CStock::FidPrice) * m_shares;
}

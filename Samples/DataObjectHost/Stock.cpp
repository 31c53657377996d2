/*
 * Implements the stock row: a factory function that builds empty stocks, a field map that binds
 * each fid to its getter and setter, and accessors that go through the lock-guarded Read and Store
 * helpers. Register must run before CTypeFactory::CreateObject can rebuild a stock by name.
 * GetSerializationName returns the same name the factory is keyed on, so a streamed stock is
 * rebuilt with its own constructor.
 */
#include "Stock.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/TypeFactory.h>

using namespace Ostrel::Common;

namespace {

// A function-local static is built on first use, so the name is ready whether Register or
// GetSerializationName calls first.
const StlString& ClassName()
{
    static const StlString name(_T("Demo::CStock"));
    return name;
}

CDataObject* CreateStock()
{
    return new CStock;
}

}  // namespace

CStock::CStock() = default;

CStock::~CStock()
{
    // Sinks hear of the deletion while the members still exist.
    NotifyDelete();
}

void CStock::Register()
{
    CTypeFactory::RegisterClass(ClassName(), &CreateStock);
}

const CFieldMap* CStock::GetFieldMap() const
{
    static CFieldMap map;
    static const bool filled = [] {
        // Each field names its getter and setter and gives their names as text; only Price carries
        // a format, two decimals.
        map.AddField(FidSymbol, new CField(FidSymbol, _T("Symbol"), static_cast<CField::GetStlStringMethod>(&CStock::GetSymbol),
                                           static_cast<CField::SetStlStringMethod>(&CStock::SetSymbol), nullptr,
                                           _T("GetSymbol"), _T("SetSymbol")));
        map.AddField(FidVolume, new CField(FidVolume, _T("Volume"), static_cast<CField::GetLongMethod>(&CStock::GetVolume),
                                           static_cast<CField::SetLongMethod>(&CStock::SetVolume), nullptr,
                                           _T("GetVolume"), _T("SetVolume")));
        map.AddField(FidPrice, new CField(FidPrice, _T("Price"), static_cast<CField::GetDoubleMethod>(&CStock::GetPrice),
                                          static_cast<CField::SetDoubleMethod>(&CStock::SetPrice), new CDoubleFormat(2, true),
                                          _T("GetPrice"), _T("SetPrice")));
        map.AddField(FidOpen, new CField(FidOpen, _T("Open"), static_cast<CField::GetBoolMethod>(&CStock::GetOpen),
                                         static_cast<CField::SetBoolMethod>(&CStock::SetOpen), nullptr, _T("GetOpen"),
                                         _T("SetOpen")));
        map.InitHash();
        return true;
    }();
    (void)filled;
    return &map;
}

const StlString& CStock::GetSerializationName() const
{
    return ClassName();
}

StlString CStock::GetSymbol() const
{
    return Read(m_symbol);
}

void CStock::SetSymbol(const StlString& symbol)
{
    Store(m_symbol, symbol, FidSymbol);
}

long CStock::GetVolume() const
{
    return Read(m_volume);
}

void CStock::SetVolume(long volume)
{
    Store(m_volume, volume, FidVolume);
}

double CStock::GetPrice() const
{
    return Read(m_price);
}

void CStock::SetPrice(double price)
{
    Store(m_price, price, FidPrice);
}

bool CStock::GetOpen() const
{
    return Read(m_open);
}

void CStock::SetOpen(bool open)
{
    Store(m_open, open, FidOpen);
}

void CStock::Trade(long shares)
{
    {
        CLock guard(m_lock);
        // The read and the add stay under one lock, so two workers adding 100 and 200 at once end
        // 300 higher; the notice is sent after the lock is released, as Store does.
        m_volume += shares;
    }
    NotifyUpdate(FidVolume);
}

/*
 * Implements the quote declared in Quote.h. Each getter but GetSymbol reads its value under
 * m_lock. Trade and SetHalted change values under that lock, then report the changed field ids
 * once the lock is released. GetFieldMap builds one field map, shared by every quote, that points
 * the grid at these getters. The destructor reports the deletion before the members are destroyed.
 */
#include "Quote.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/FloatingFormats.h>

#include <set>

using namespace Ostrel::Common;

namespace {

// A field the grid reads through the getter and never writes (no setter: the cells are not editable).
template <typename T>
CField* ReadOnlyField(CQuote::Field fid, const TCHAR* name, T (CQuote::*getter)() const, CFormat* format = nullptr)
{
    // The getter is a member of CQuote, but CField takes getters of the base class, so the pointer
    // is cast down to a CDataObject member; it may only be called on objects that are CQuote.
    typedef T (CDataObject::*Getter)() const;
    return new CField(fid, name, static_cast<Getter>(getter), nullptr, format, nullptr, nullptr);
}

}  // namespace

CQuote::CQuote(const StlString& symbol, double open) : m_symbol(symbol), m_open(open), m_last(open) {}

CQuote::~CQuote()
{
    // The grids drop the object's rows while its members still exist.
    NotifyDelete();
}

const CFieldMap* CQuote::GetFieldMap() const
{
    // Filled once, on first use, then only read.
    static CFieldMap map;
    // A static local is initialised once, even when several threads ask for the map at the same
    // time. InitHash runs only after all five fields are added.
    static const bool filled = [] {
        map.AddField(FidSymbol, ReadOnlyField(FidSymbol, _T("Symbol"), &CQuote::GetSymbol));
        map.AddField(FidLast, ReadOnlyField(FidLast, _T("Last"), &CQuote::GetLast, new CDoubleFormat(2, true)));
        map.AddField(FidChange, ReadOnlyField(FidChange, _T("Change %"), &CQuote::GetChange, new CDoubleFormat(2, true)));
        map.AddField(FidVolume, ReadOnlyField(FidVolume, _T("Volume"), &CQuote::GetVolume));
        map.AddField(FidHalted, ReadOnlyField(FidHalted, _T("Halted"), &CQuote::GetHalted));
        map.InitHash();
        return true;
    }();
    (void)filled;
    return &map;
}

StlString CQuote::GetSymbol() const
{
    // No lock is needed here: m_symbol is const after construction.
    return m_symbol;
}

double CQuote::GetLast() const
{
    CLock guard(m_lock);
    return m_last;
}

double CQuote::GetChange() const
{
    CLock guard(m_lock);
    // Percent since the open, for example open 20 and last 20.5 give (0.5 / 20) * 100 = 2.5.
    return (m_last - m_open) / m_open * 100.0;
}

long CQuote::GetVolume() const
{
    CLock guard(m_lock);
    return m_volume;
}

bool CQuote::GetHalted() const
{
    CLock guard(m_lock);
    return m_halted;
}

void CQuote::Trade(double price, long shares)
{
    {
        CLock guard(m_lock);
        m_last = price;
        m_volume += shares;
    }
    // The report comes after the lock is released, so the sinks can read the values back through
    // the getters without meeting a held lock. The three ids go in one report because a trade
    // moves them together.
    NotifyUpdate(std::set<long>{FidLast, FidChange, FidVolume});
}

void CQuote::SetHalted(bool halted)
{
    {
        CLock guard(m_lock);
        m_halted = halted;
    }
    // Only the halted field is reported; a filter reading it will see the new value.
    NotifyUpdate(FidHalted);
}

#pragma once

// The host's own data object: the quote of one instrument. It keeps its values itself, describes its
// fields once in a field map (which the grid reads them through), and tells its sinks, the grids that
// show it among them, of each change after releasing its lock. Any thread may change it.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/SyncObject.h>

class CQuote : public Ostrel::Common::CDataObject
{
public:
    enum Field
    {
        FidSymbol = 1,   // string
        FidLast = 2,     // double, two decimals
        FidChange = 3,   // double: percent since the open, two decimals
        FidVolume = 4,   // long: shares traded
        FidHalted = 5    // bool: trading halted
    };

    CQuote(const Ostrel::Common::StlString& symbol, double open);
    ~CQuote() override;

    const Ostrel::Common::CFieldMap* GetFieldMap() const override;

    Ostrel::Common::StlString GetSymbol() const;
    double GetLast() const;
    double GetChange() const;
    long GetVolume() const;
    bool GetHalted() const;

    // A trade: the last price, its change and the volume move together and are reported together.
    void Trade(double price, long shares);
    void SetHalted(bool halted);

private:
    mutable Ostrel::Common::CSyncObject m_lock;
    const Ostrel::Common::StlString m_symbol;
    const double m_open;
    double m_last;
    long m_volume = 0;
    bool m_halted = false;
};

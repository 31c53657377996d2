#pragma once

// A holding of one stock: a delegate that adds the number of shares held and their worth to the
// stock's own fields, and shows the stock's changes as its own.
#include <Ostrel/Common/Delegate.h>

class CPosition : public Ostrel::Common::CDelegate
{
public:
    enum Field
    {
        FidShares = 10,   // long
        FidWorth = 11     // double, read-only: shares times the stock's price
    };

    CPosition(Ostrel::Common::CDataObject* stock, long shares);

    const Ostrel::Common::CFieldMap* GetFieldMap() const override;

    long GetShares() const { return m_shares; }
    void SetShares(long shares);
    double GetWorth() const;

private:
    long m_shares;
};

#pragma once

// The host's own row class: one stock quote with four typed fields. Its setters guard the members
// with the object's lock and report each change to the sinks after releasing it.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/SyncObject.h>

class CStock : public Ostrel::Common::CDataObject
{
public:
    enum Field
    {
        FidSymbol = 1,   // standard string
        FidVolume = 2,   // long
        FidPrice = 3,    // double, two decimals
        FidOpen = 4      // bool
    };

    CStock();
    ~CStock() override;

    // Registers the class with the type factory under its serialization name.
    static void Register();

    const Ostrel::Common::CFieldMap* GetFieldMap() const override;
    const Ostrel::Common::StlString& GetSerializationName() const override;
    bool IsSerializableType() const override { return true; }

    Ostrel::Common::StlString GetSymbol() const;
    void SetSymbol(const Ostrel::Common::StlString& symbol);
    long GetVolume() const;
    void SetVolume(long volume);
    double GetPrice() const;
    void SetPrice(double price);
    bool GetOpen() const;
    void SetOpen(bool open);

    // Adds to the volume in one step, so that concurrent trades are not lost.
    void Trade(long shares);

private:
    // Reads a member under the lock; stores one under the lock and then tells the sinks of its field.
    template <typename T>
    T Read(const T& member) const
    {
        Ostrel::Common::CLock guard(m_lock);
        return member;
    }
    template <typename T>
    void Store(T& member, const T& value, long fid)
    {
        {
            Ostrel::Common::CLock guard(m_lock);
            member = value;
        }
        NotifyUpdate(fid);
    }

    mutable Ostrel::Common::CSyncObject m_lock;
    Ostrel::Common::StlString m_symbol;
    long m_volume = 0;
    double m_price = 0;
    bool m_open = false;
};

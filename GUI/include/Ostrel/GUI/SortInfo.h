#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// One sort level: the field id whose values order the rows, and whether the order is descending.
// Stored as: int version (1), long fid, BYTE reverse.
class OSTREL_API CSortInfo
{
public:
    CSortInfo(long fid, bool reverseSort);
    CSortInfo(const CSortInfo& other);
    CSortInfo& operator=(const CSortInfo& other);
    bool operator==(const CSortInfo& other) const;

    long GetFid() const;
    void SetFid(long fid);
    bool GetReverseSort() const;
    void SetReverseSort(bool reverseSort);

    static int GetSerializeVersion();
    virtual void Serialize(CArchive& ar);

private:
    long m_fid;
    bool m_reverseSort;
};

}  // namespace Ostrel::GUI

// The object and class maps of one CArchive. Classes and objects share one index space counted
// from 1; index 0 stands for NULL.
#pragma once

#include <afx.h>

#include <unordered_map>
#include <vector>

class CArchiveMaps
{
public:
    // The largest index either side accepts.
    static const DWORD nMaxMapCount = 0x3FFFFFFE;

    // Storing: what has been written, by address (a CRuntimeClass or a CObject), and its index.
    std::unordered_map<const void*, DWORD> storeMap;
    DWORD nStoreCount = 1;

    // Loading: what each index stands for. A class entry keeps the schema read for it.
    struct LoadEntry
    {
        bool bIsClass;
        CRuntimeClass* pClass;
        CObject* pObject;
        UINT nSchema;
    };
    std::vector<LoadEntry> loadArray{ LoadEntry{ false, NULL, NULL, 0 } };

    DWORD EnterStored(const void* p)
    {
        if (nStoreCount > nMaxMapCount)
            AfxThrowArchiveException(CArchiveException::badIndex);
        storeMap[p] = nStoreCount;
        return nStoreCount++;
    }

    DWORD EnterLoaded(const LoadEntry& entry)
    {
        if (loadArray.size() > nMaxMapCount)
            AfxThrowArchiveException(CArchiveException::badIndex);
        loadArray.push_back(entry);
        return static_cast<DWORD>(loadArray.size() - 1);
    }
};

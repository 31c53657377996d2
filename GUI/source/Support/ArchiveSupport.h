#pragma once

#include "Support/StringConversion.h"

#include <afx.h>

#include <vector>

// Reading helpers shared by the archives of the header, the columns, the grid and its settings records.
// An archive may come from anywhere: nothing read from it is trusted before it is checked, and every
// failure leaves as the framework's archive exception.
namespace Ostrel::GUI::ArchiveSupport {

using Ostrel::GUI::ToCString;
using Ostrel::GUI::ToStl;

// A flag stored as one byte, 1 or 0.
inline void WriteFlag(CArchive& ar, bool flag)
{
    ar << static_cast<BYTE>(flag ? 1 : 0);
}

// One stored byte as a flag: any value but 0 is true.
inline bool ReadFlag(CArchive& ar)
{
    BYTE flag;
    ar >> flag;
    return flag != 0;
}

// Reads the version int that starts every stored object; a version newer than the reader's is the
// bad-schema exception. The caller stops reading at a version below 1.
inline int ReadVersion(CArchive& ar, int current)
{
    int version;
    ar >> version;
    if (version > current)
        AfxThrowArchiveException(CArchiveException::badSchema);
    return version;
}

// Reads count bytes. The count is checked against the data that is really there, in bounded steps,
// so a damaged count costs no more memory than the archive holds; a negative count is refused.
inline std::vector<BYTE> ReadBytes(CArchive& ar, int count)
{
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    const size_t total = static_cast<size_t>(count);
    const size_t step = 64 * 1024;
    std::vector<BYTE> bytes;
    while (bytes.size() < total) {
        const size_t offset = bytes.size();
        const size_t want = total - offset < step ? total - offset : step;
        bytes.resize(offset + want);
        if (ar.Read(bytes.data() + offset, static_cast<UINT>(want)) != want)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}

}  // namespace Ostrel::GUI::ArchiveSupport

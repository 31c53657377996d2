#pragma once

// Map of the folder: private helpers that several folders share, and the seams through which they
// reach a grid without the grid's implementation.
//   Helpers
//     ArchiveSupport.h         this file: the reading helpers of the archives
//     StringConversion.h       text between the data layer's strings and the framework's
//     NumberTypes.h            the value types that hold numbers
//     SortLevelLimit.h         the most sort levels a header keeps
//     ListenerList.h           the subscribers of one notifying object
//     PluginRelease.h          a plug-in leaves the grid that held it
//     InputState.h             the keys and the cursor as a message saw them
//     LiveWindow.h             whether a window object still has its window
//     WindowClass.h, .cpp      the registration of the library's window classes
//     ProcAddress.h            functions of a system library that may lack them
//     DeferredInvalidation.h, .cpp  invalidations gathered while live updates are applied
//     PendingRecords.h, .cpp   the records handed to the library's windows through registered
//                              messages
//     PaintMoment.h, .cpp      what a moment of painting reads once
//     CellWatch.h, .cpp        what is left of a cell after the host's code ran
//   Seams to a grid
//     GridPaintRecord.h        a grid's paint record (defined by the grid)
//     GridView.h               what a grid's components read of the grid as a whole (answered by
//                              the grid)
//     SharedGridStep.h         the steps that may reach any grid (defined by the grid)
//     StepOwner.h              a grid's step held by a component for an entry point
//     LiveGrids.h, .cpp        whether an address is one of the process's live grids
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

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <vector>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CGrid;
class CGridItem;
class CHeader;
class IObjectImporter;

// One way of turning rows into a byte block under one clipboard format, and, for the formats that can
// be read back, a block into rows. The copy-and-paste and drag-and-drop handlers own their formats;
// the same formats serve the clipboard and OLE drag and drop.
//
// A writer drives a format as Clear, Prepare, GetSerializationSize and, when that is not 0, Serialize
// into a buffer of exactly that size, then Clear again. A reader hands one block to Deserialize with
// a fresh RestoredInfo; false means the block is not for this format and the record is discarded.
//
// The in-process and the cross-process blocks start with the same header, little-endian, no padding:
//   process id (32 bits), the address of the writing grid (32 bits; 64 bits in 64-bit builds),
//   context (32), count (32), operation (32): 20 bytes, 24 in 64-bit builds.
// Every block a reader gets is outside input: any process may offer one under these names and claim
// any process id, so sizes and counts are checked against the block, and addresses in it are only
// compared with what this process knows, never followed otherwise.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IClipboardFormat
{
public:
    // What a reader rebuilt from a block. Its destructor deletes nothing the vectors point to: whoever
    // consumes the record decides what becomes of new handles and imported objects.
    struct OSTREL_API RestoredInfo
    {
        RestoredInfo();
        ~RestoredInfo();

        const CGrid* m_pSourceGrid;                  // the writing grid, only when written in this process
        ContextType m_contextType;                   // the header's context
        std::vector<CGridItem*> m_handles;           // parents before their children
        std::vector<Common::CDataObject*> m_importedObjects;   // made while reading
        bool m_bNewHandles;                          // the reader made the handles (rows of another process)
        int m_nFormatId;                             // the format that read the block
        long m_nOperation;                           // the header's operation (1 copy, 2 cut, 0 drag)
    };

    IClipboardFormat() {}
    IClipboardFormat(const IClipboardFormat&) {}
    IClipboardFormat& operator=(const IClipboardFormat&) { return *this; }
    virtual ~IClipboardFormat();

    virtual void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) = 0;
    virtual long GetSerializationSize() const = 0;
    virtual void Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const = 0;
    virtual void Clear() = 0;
    virtual int GetFormatId() const = 0;
    virtual bool Deserialize(const void* data, long size, const IObjectImporter* importer, RestoredInfo& info) = 0;

    // A new free handle of the object in the detached context, the last child of parent when there is
    // one; the caller owns it until a grid attaches it.
    static CGridItem* CreateHandle(Common::CDataObject* data, CGridItem* parent);
};

}  // namespace Ostrel::GUI

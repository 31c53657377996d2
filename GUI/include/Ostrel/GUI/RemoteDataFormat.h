#pragma once

#include <Ostrel/GUI/ClipboardFormat.h>

namespace Ostrel::GUI {

// The cross-process format "Ostrel.RemoteDataFormat": besides the row addresses, each row's data
// object in full (its class's serialization name and its values), so that another process can
// rebuild the rows with new handles and new objects. In the writing process the block is read like
// the in-process format. The library never registers it on its default handlers: a host that wants
// rows to travel between processes registers it and allows importing in its settings.
//
// Block: the common header (count = stream bytes), then the stream: int n, then per row the row's,
// its parent's and its object's addresses (32 bits each, 64 bits in 64-bit builds) and, for a row
// with an object, the class name and the object's own stream.
class OSTREL_API CRemoteDataFormat : public IClipboardFormat
{
public:
    CRemoteDataFormat();
    ~CRemoteDataFormat() override;

    // The id registered for the format's name, on first use.
    static int RemoteClipboardFormatId();

    void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) override;
    long GetSerializationSize() const override;
    void Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const override;
    void Clear() override;
    int GetFormatId() const override;
    // A block that fails a check, or whose stream ends early, is refused (false) and leaves nothing it
    // made behind: new rows and objects are deleted again before the record is handed back.
    bool Deserialize(const void* data, long size, const IObjectImporter* importer, RestoredInfo& info) override;

private:
    CRemoteDataFormat(const CRemoteDataFormat&);
    CRemoteDataFormat& operator=(const CRemoteDataFormat&);
    // Gives up what a failed read made (rows and objects when madeRows) and answers false.
    bool Refuse(RestoredInfo& info, bool madeRows);

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

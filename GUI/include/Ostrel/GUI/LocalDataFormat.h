#pragma once

#include <Ostrel/GUI/ClipboardFormat.h>

namespace Ostrel::GUI {

// The in-process format "Ostrel.LocalDataFormat": the addresses of the rows and of their data objects,
// worth something only in the process that wrote them, where a paste or a drop then moves or
// duplicates the very rows. Reading keeps a row only while the registry still holds exactly that pair
// of object and row, so rows deleted or re-bound since are left out unharmed.
//
// Block: the common header (count = n pairs), then n pairs of addresses (row, data object, each 32
// bits, 64 bits in 64-bit builds).
class OSTREL_API CLocalDataFormat : public IClipboardFormat
{
public:
    CLocalDataFormat();
    ~CLocalDataFormat() override;

    // The id registered for the format's name, on first use.
    static int LocalDataFormatFormatId();

    void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) override;
    long GetSerializationSize() const override;
    void Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const override;
    void Clear() override;
    int GetFormatId() const override;
    bool Deserialize(const void* data, long size, const IObjectImporter* importer, RestoredInfo& info) override;

private:
    CLocalDataFormat(const CLocalDataFormat&);
    CLocalDataFormat& operator=(const CLocalDataFormat&);

    std::vector<CGridItem*>* m_pHandles;
};

}  // namespace Ostrel::GUI

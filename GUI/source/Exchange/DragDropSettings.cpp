/*
 * Holds the drag-and-drop flags and the drop colour in a Data block; copying and assignment copy
 * the whole block, so each object owns its own. Serialize stores a version, then the fifteen flags
 * as one byte each in FlagSlots order, then the colour. Loading reads them back in that same order
 * into a fresh Data and replaces the settings only after every field has been read. By default,
 * moves within one grid are allowed, while copies, moves between grids and imports are not.
 */
#include <Ostrel/GUI/DragDropSettings.h>

#include "Support/ArchiveSupport.h"

#include <array>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CDragDropSettings::Data
{
    bool dragFromFixedContext = true;
    bool dragFromScrollableContext = true;
    bool dragNonSelectedChildren = true;
    bool dragFilteredChildren = true;
    bool dropToFixedContext = true;
    bool dropToScrollableContext = true;
    bool localGridCopy = false;
    bool localGridMove = true;
    bool remoteGridCopy = false;
    bool remoteGridMove = false;
    bool importDataFromAnotherApplication = false;
    bool generateDragImage = false;
    bool hierarchicalDrop = false;
    bool keepLevel = true;
    bool keepParent = false;
    // Stored after the flags as a DWORD, in the archive's last field.
    DWORD dropColor = 0x00DF8020;

    // The flags in their stored order.
    std::array<bool*, 15> FlagSlots()
    {
        // This order is the archive layout: reordering or inserting flags changes what stored
        // settings load into. The array size must equal the number of addresses listed, since
        // missing entries would be null slots that Flags and Serialize dereference.
        return {&dragFromFixedContext, &dragFromScrollableContext, &dragNonSelectedChildren, &dragFilteredChildren,
                &dropToFixedContext,   &dropToScrollableContext,   &localGridCopy,           &localGridMove,
                &remoteGridCopy,       &remoteGridMove,            &importDataFromAnotherApplication,
                &generateDragImage,    &hierarchicalDrop,          &keepLevel,               &keepParent};
    }
    // Snapshots the flag values in FlagSlots order for storing.
    std::array<bool, 15> Flags()
    {
        std::array<bool, 15> flags;
        const std::array<bool*, 15> slots = FlagSlots();
        for (size_t i = 0; i < slots.size(); ++i)
            flags[i] = *slots[i];
        return flags;
    }
};

// Every setting starts at its member initializer in Data.
CDragDropSettings::CDragDropSettings() : m_data(new Data) {}

// Allocates a fresh block with copied values, so no two settings objects share storage.
CDragDropSettings::CDragDropSettings(const CDragDropSettings& other) : m_data(new Data(*other.m_data)) {}

CDragDropSettings::~CDragDropSettings()
{
    delete m_data;
}

// Copies the values into the existing block, so self-assignment leaves everything unchanged.
CDragDropSettings& CDragDropSettings::operator=(const CDragDropSettings& other)
{
    *m_data = *other.m_data;
    return *this;
}

bool CDragDropSettings::CanDragFromFixedContext() const { return m_data->dragFromFixedContext; }
bool CDragDropSettings::CanDragFromScrollableContext() const { return m_data->dragFromScrollableContext; }
bool CDragDropSettings::CanDragNonSelectedChildren() const { return m_data->dragNonSelectedChildren; }
bool CDragDropSettings::CanDragFilteredChildren() const { return m_data->dragFilteredChildren; }
bool CDragDropSettings::CanDropToFixedContext() const { return m_data->dropToFixedContext; }
bool CDragDropSettings::CanDropToScrollableContext() const { return m_data->dropToScrollableContext; }
bool CDragDropSettings::CanLocalGridCopy() const { return m_data->localGridCopy; }
bool CDragDropSettings::CanLocalGridMove() const { return m_data->localGridMove; }
bool CDragDropSettings::CanRemoteGridCopy() const { return m_data->remoteGridCopy; }
bool CDragDropSettings::CanRemoteGridMove() const { return m_data->remoteGridMove; }
bool CDragDropSettings::CanImportDataFromAnotherApplication() const
{
    return m_data->importDataFromAnotherApplication;
}
bool CDragDropSettings::CanGenerateDragImage() const { return m_data->generateDragImage; }
bool CDragDropSettings::CanHierarchicalDrop() const { return m_data->hierarchicalDrop; }
bool CDragDropSettings::MustKeepLevel() const { return m_data->keepLevel; }
bool CDragDropSettings::MustKeepParent() const { return m_data->keepParent; }
DWORD CDragDropSettings::GetDropColor() const { return m_data->dropColor; }

void CDragDropSettings::EnableDragFromFixedContext(bool enable) { m_data->dragFromFixedContext = enable; }
void CDragDropSettings::EnableDragFromScrollableContext(bool enable) { m_data->dragFromScrollableContext = enable; }
void CDragDropSettings::EnableDragNonSelectedChildren(bool enable) { m_data->dragNonSelectedChildren = enable; }
void CDragDropSettings::EnableDragFilteredChildren(bool enable) { m_data->dragFilteredChildren = enable; }
void CDragDropSettings::EnableDropToFixedContext(bool enable) { m_data->dropToFixedContext = enable; }
void CDragDropSettings::EnableDropToScrollableContext(bool enable) { m_data->dropToScrollableContext = enable; }
void CDragDropSettings::EnableLocalGridCopy(bool enable) { m_data->localGridCopy = enable; }
void CDragDropSettings::EnableLocalGridMove(bool enable) { m_data->localGridMove = enable; }
void CDragDropSettings::EnableRemoteGridCopy(bool enable) { m_data->remoteGridCopy = enable; }
void CDragDropSettings::EnableRemoteGridMove(bool enable) { m_data->remoteGridMove = enable; }
void CDragDropSettings::EnableImportDataFromAnotherApplication(bool enable)
{
    m_data->importDataFromAnotherApplication = enable;
}
void CDragDropSettings::EnableGenerateDragImage(bool enable) { m_data->generateDragImage = enable; }
void CDragDropSettings::EnableHierarchicalDrop(bool enable) { m_data->hierarchicalDrop = enable; }
void CDragDropSettings::SetKeepLevel(bool keep) { m_data->keepLevel = keep; }
void CDragDropSettings::SetKeepParent(bool keep) { m_data->keepParent = keep; }
void CDragDropSettings::SetDropColor(DWORD color) { m_data->dropColor = color; }

int CDragDropSettings::GetSerializeVertion() { return 1; }

void CDragDropSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first, so a loader can check it before it reads any flag.
        ar << GetSerializeVertion();
        for (bool flag : m_data->Flags())
            ar << static_cast<BYTE>(flag ? 1 : 0);
        ar << m_data->dropColor;
        return;
    }
    // When the version read is below 1, nothing more is read and the current settings stay.
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Read into a copy, so that a short archive leaves the settings as they were.
    Data read;
    // Default-initialised first, then each slot is overwritten in the order it was stored.
    for (bool* flag : read.FlagSlots())
        *flag = ArchiveSupport::ReadFlag(ar);
    ar >> read.dropColor;
    *m_data = read;
}

}  // namespace Ostrel::GUI

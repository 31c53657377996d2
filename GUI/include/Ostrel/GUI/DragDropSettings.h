#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// The drag-and-drop options of one grid: where rows may be dragged from and dropped to, which moves
// and copies are allowed within the grid, from other grids and from other processes, the drag image,
// hierarchical drops and their rules, and the colour of the drop marks the cell painter draws.
//
// Stored as: int version (1), the fifteen flags in the order of the getters below one byte each, then
// the drop colour as a 32-bit value.
class OSTREL_API CDragDropSettings
{
public:
    CDragDropSettings();
    CDragDropSettings(const CDragDropSettings& other);
    ~CDragDropSettings();
    CDragDropSettings& operator=(const CDragDropSettings& other);

    bool CanDragFromFixedContext() const;
    bool CanDragFromScrollableContext() const;
    bool CanDragNonSelectedChildren() const;
    bool CanDragFilteredChildren() const;
    bool CanDropToFixedContext() const;
    bool CanDropToScrollableContext() const;
    bool CanLocalGridCopy() const;
    bool CanLocalGridMove() const;
    bool CanRemoteGridCopy() const;
    bool CanRemoteGridMove() const;
    bool CanImportDataFromAnotherApplication() const;
    bool CanGenerateDragImage() const;
    bool CanHierarchicalDrop() const;
    bool MustKeepLevel() const;
    bool MustKeepParent() const;
    DWORD GetDropColor() const;

    void EnableDragFromFixedContext(bool enable);
    void EnableDragFromScrollableContext(bool enable);
    void EnableDragNonSelectedChildren(bool enable);
    void EnableDragFilteredChildren(bool enable);
    void EnableDropToFixedContext(bool enable);
    void EnableDropToScrollableContext(bool enable);
    void EnableLocalGridCopy(bool enable);
    void EnableLocalGridMove(bool enable);
    void EnableRemoteGridCopy(bool enable);
    void EnableRemoteGridMove(bool enable);
    void EnableImportDataFromAnotherApplication(bool enable);
    void EnableGenerateDragImage(bool enable);
    void EnableHierarchicalDrop(bool enable);
    void SetKeepLevel(bool keep);
    void SetKeepParent(bool keep);
    void SetDropColor(DWORD color);

    static int GetSerializeVertion();
    // Loading a newer version throws the bad-schema archive exception; a version below 1 reads
    // nothing more and changes nothing.
    void Serialize(CArchive& ar);

private:
    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/ObjectImporter.h>

#include <afx.h>

#include <vector>

namespace Ostrel::GUI {

class CDragSource;
class CDropTarget;
class CGrid;

// The drag-and-drop handler of a grid: runs a drag of rows, judges and performs a drop. A grid asks
// the one plugged into it, else the shared default of the GUI preferences. Effects are OLE drop
// effects (none 0, copy 1, move 2).
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IDragDrop : public virtual IAutoDelete
{
public:
    IDragDrop() {}
    IDragDrop(const IDragDrop& other) : IAutoDelete(other) {}
    IDragDrop& operator=(const IDragDrop& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~IDragDrop() override;

    virtual DWORD DoDrag(CDragSource& source) = 0;
    virtual DWORD OnDragEnter(const CDropTarget& target) = 0;
    virtual DWORD OnDragOver(const CDropTarget& target) = 0;
    virtual BOOL OnDrop(const CDropTarget& target, DWORD dropEffect) = 0;
    virtual void OnDragLeave(const CGrid& grid) = 0;
    virtual bool CanDrop(const CDropTarget& target) const = 0;
};

// The library's drag-and-drop handler. On the source side it writes the dragged rows through every
// registered format into an OLE data source and runs the drag; on the target side it reads the
// dragged data once per entry with the first format that accepts it and that the target's settings
// allow, answers the drop effect, and moves or duplicates the rows into the target grid.
//
// Rows of this process are checked against the registry again before each use: rows deleted while the
// drag runs are left out, never read. Rows of another process are rebuilt only while the target grid
// allows importing. The handler owns its formats and the imported objects it still holds, which it
// deletes when it goes.
class OSTREL_API CDragDrop : public IDragDrop, public IObjectImporter
{
public:
    // Why a drop is refused; one value at a time.
    enum DropRefusal
    {
        DropAllowed = 0,
        RefuseLocalGridCopy = 1,
        RefuseLocalGridMove = 2,
        RefuseRemoteGridCopy = 4,
        RefuseRemoteGridMove = 8,
        RefuseImport = 16,
        RefuseFixedContext = 64,
        RefuseScrollableContext = 128
    };

    explicit CDragDrop(bool autoDelete = false);
    ~CDragDrop() override;

    bool AutoDelete() const override;

    DWORD DoDrag(CDragSource& source) override;
    DWORD OnDragEnter(const CDropTarget& target) override;
    DWORD OnDragOver(const CDropTarget& target) override;
    BOOL OnDrop(const CDropTarget& target, DWORD dropEffect) override;
    void OnDragLeave(const CGrid& grid) override;
    bool CanDrop(const CDropTarget& target) const override;

    // Appends a format, which the handler owns from then on; null is ignored.
    virtual void RegisterFormat(IClipboardFormat* format);
    virtual std::vector<IClipboardFormat*>& GetFormats() const;
    virtual DWORD DoCustomDrag(CDragSource& source, std::vector<IClipboardFormat*> formats);
    virtual BOOL DoCustomDrop(const CDropTarget& target, IClipboardFormat::RestoredInfo& info, DWORD dropEffect);

    Common::CDataObject* ImportObject(const Common::StlString& typeName) const override;
    void GetImportedObjects(std::vector<Common::CDataObject*>& objects) const override;
    void RemoveImportedObjects(bool deleteObjects) override;

private:
    CDragDrop(const CDragDrop&);
    CDragDrop& operator=(const CDragDrop&);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI

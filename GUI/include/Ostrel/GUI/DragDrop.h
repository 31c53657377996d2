#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

#include <afx.h>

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

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::GUI {

class CGrid;
class CPasteTarget;

// The copy, cut and paste handler of a grid. A grid asks the one plugged into it, else the shared
// default of the GUI preferences.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API ICopyPaste : public virtual IAutoDelete
{
public:
    enum OperationType
    {
        OperationCopy = 1,
        OperationCut = 2
    };

    ICopyPaste() {}
    ICopyPaste(const ICopyPaste& other) : IAutoDelete(other) {}
    ICopyPaste& operator=(const ICopyPaste& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~ICopyPaste() override;

    virtual bool Copy(CGrid& grid) = 0;
    virtual bool Cut(CGrid& grid) = 0;
    virtual bool Paste(CPasteTarget& target) = 0;
};

}  // namespace Ostrel::GUI

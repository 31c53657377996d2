#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::GUI {

class CGrid;

// The keyboard strategy of a grid: what a key pressed in the grid does. A grid asks the one plugged
// into it, else the shared default of the GUI preferences.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IKeyManager : public virtual IAutoDelete
{
public:
    IKeyManager() {}
    IKeyManager(const IKeyManager& other) : IAutoDelete(other) {}
    IKeyManager& operator=(const IKeyManager& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~IKeyManager() override;

    // Non-zero when the key was handled (the grid then consumes the message).
    virtual int OnKeyDown(CGrid& grid, unsigned int key, unsigned int repeatCount, unsigned int flags) = 0;
    virtual int OnKeyUp(CGrid& grid, unsigned int key, unsigned int repeatCount, unsigned int flags) = 0;
    virtual void NavigateKeyUp(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyDown(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyPageUp(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyPageDown(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyHome(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyEnd(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyLeft(CGrid& grid, bool shift, bool ctrl) = 0;
    virtual void NavigateKeyRight(CGrid& grid, bool shift, bool ctrl) = 0;
};

}  // namespace Ostrel::GUI

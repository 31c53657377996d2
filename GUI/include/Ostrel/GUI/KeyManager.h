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

// The library's keyboard strategy, the default of every grid. It works through the grid's public
// methods alone, so a host may derive from it and change single keys.
//
// Keys: Enter toggles the focused row's expansion; Escape clears the selection and the focus; Space
// pages down (Shift+Space up) without extending the selection; the arrows, Page Up, Page Down, Home
// and End navigate (Shift extends the selection, Ctrl moves the focus alone); Ctrl+A, Ctrl+C, Ctrl+X
// and Ctrl+V select all, copy, cut and paste. Left collapses the focused row or goes to its parent;
// Right expands it or goes to the next row.
class OSTREL_API CKeyManager : public IKeyManager
{
public:
    explicit CKeyManager(bool autoDelete = false);
    ~CKeyManager() override;

    bool AutoDelete() const override;

    // Shift and Ctrl are read from the keyboard state at the call.
    int OnKeyDown(CGrid& grid, unsigned int key, unsigned int repeatCount, unsigned int flags) override;
    int OnKeyUp(CGrid& grid, unsigned int key, unsigned int repeatCount, unsigned int flags) override;
    void NavigateKeyUp(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyDown(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyPageUp(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyPageDown(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyHome(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyEnd(CGrid& grid, bool shift, bool ctrl) override;
    // Shift and Ctrl are not used by these two.
    void NavigateKeyLeft(CGrid& grid, bool shift, bool ctrl) override;
    void NavigateKeyRight(CGrid& grid, bool shift, bool ctrl) override;

    virtual void OnEscape(CGrid& grid);
    virtual void OnReturn(CGrid& grid);
    virtual void OnSelectAll(CGrid& grid);
    virtual void OnCopySelection(CGrid& grid);
    virtual void OnCutSelection(CGrid& grid);
    virtual void OnPasteSelection(CGrid& grid);

private:
    CKeyManager(const CKeyManager&);
    CKeyManager& operator=(const CKeyManager&);

    bool m_autoDelete;
};

}  // namespace Ostrel::GUI

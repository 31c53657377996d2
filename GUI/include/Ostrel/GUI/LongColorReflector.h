#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

// Shows long and unsigned long values as colours (the cell's background is the value, its text is
// not drawn) and edits them with a colour picker laid over the cell, whose palette opens at once. A
// colour picked in the palette (or the unchanged colour, when the palette closes without a pick)
// ends the edit and writes the picker's colour; once the picker itself has seen a key, a mouse
// button, a wheel turn or a focus loss during the edit, a pick no longer ends it, and the colour is
// written when the edit ends for another reason that writes back.
//
// Not in the factory's default list: a host places it ahead of the reflectors that would otherwise
// take its formats, or returns it from its own editing protocol for its colour columns. It keeps the
// picker of its running edit and is used through pointers, never copied. Before it takes an edit on
// a grid while it still holds a picker of another grid's edit, it stops that edit there at once (as
// a focus loss).
class OSTREL_API CLongColorReflector : public IControlReflector
{
public:
    CLongColorReflector();
    ~CLongColorReflector() override;

    bool Match(const Common::CFormat* format) const override;
    bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,
                                IEditInPlace::StartReason reason) override;
    void ShowControl() override;
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override;
    // Answers what the grid's setter answered; false without writing for a field of another type.
    bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) override;
    bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) override;
    bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    // Gives the cell its value as back colour and leaves the text out.
    unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) const override;
    void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const override;
    CWnd* GetControl() override;

private:
    CLongColorReflector(const CLongColorReflector&) = delete;
    CLongColorReflector& operator=(const CLongColorReflector&) = delete;

    class Impl;
    Impl* m_impl;
};

}  // namespace Ostrel::GUI

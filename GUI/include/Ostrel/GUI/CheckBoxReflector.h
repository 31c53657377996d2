#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

// Shows bool values as check boxes and toggles them with one click, without any control: a start by
// a click or double click asks the grid at once for a stop that writes back, and writing back negates
// the cell's value through the grid. A click anywhere in the cell counts as a click on its thumb, so
// with the default settings a single click toggles the value. The cell's text is drawn beside the box
// by the reflector itself (its paint flags leave the text out of the cell's own painting).
//
// It holds no state of an edit, so one object serves every grid at once.
class OSTREL_API CCheckBoxReflector : public IControlReflector
{
public:
    // Where the box stands in the cell (32-bit).
    enum Alignement : unsigned int
    {
        CheckBoxLeft = 0,     // the box at the left, the text right of it
        CheckBoxRight = 1,    // the box at the right, the text left of it
        CheckBoxCenter = 2    // the box centred, no text (any value with bit 1 set draws no text)
    };

    explicit CCheckBoxReflector(Alignement alignment = CheckBoxLeft);
    ~CCheckBoxReflector() override;

    bool Match(const Common::CFormat* format) const override;
    bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,
                                IEditInPlace::StartReason reason) override;
    void ShowControl() override;
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override;
    bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) override;
    bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) override;
    bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    // The flags without the text, which PostPaintCell draws beside the box.
    unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) const override;
    void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const override;
    CWnd* GetControl() override;

private:
    Alignement m_alignment;
};

}  // namespace Ostrel::GUI

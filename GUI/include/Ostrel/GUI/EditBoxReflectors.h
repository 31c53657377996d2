#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

// The value editors that edit a cell as text in an edit box laid over the cell: ten of them in a
// numeric edit box whose character filter they choose from the value type and the format's style,
// and the default one, which edits any value in a plain edit box. Each loads the cell's formatted text
// with everything selected, writes the edited text back through the format (a text the format cannot
// parse is not written), keeps Left and Right for the caret while it can still move inside the text,
// and draws nothing in the cells.
//
// Each class keeps the edit box of its running edit in a private record and is used through
// pointers, never copied. Before it takes an edit on a grid while it still holds a control of another
// grid's edit, it stops that edit there at once (as a focus loss).
#define OSTREL_EDIT_BOX_REFLECTOR(ClassName)                                                                     \
    class OSTREL_API ClassName : public IControlReflector                                                        \
    {                                                                                                            \
    public:                                                                                                      \
        ClassName();                                                                                             \
        ~ClassName() override;                                                                                   \
                                                                                                                 \
        bool Match(const Common::CFormat* format) const override;                                               \
        bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,                 \
                                    IEditInPlace::StartReason reason) override;                                  \
        void ShowControl() override;                                                                             \
        bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override;    \
        bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) override;                       \
        bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) override;             \
        bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;   \
        void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;    \
        bool CanActivateOnThumbClick(const CEditInPlaceContext& context,                                        \
                                     const Common::CFormat* format) const override;                             \
        CWnd* GetControl() override;                                                                             \
                                                                                                                 \
    private:                                                                                                     \
        struct Data;                                                                                             \
        ClassName(const ClassName&) = delete;                                                                    \
        ClassName& operator=(const ClassName&) = delete;                                                         \
                                                                                                                 \
        Data* m_data;                                                                                            \
    };

// TypeChar: a character box for the character style, else hexadecimal or decimal by the style.
OSTREL_EDIT_BOX_REFLECTOR(CCharReflector)
// TypeUChar, as TypeChar.
OSTREL_EDIT_BOX_REFLECTOR(CUCharReflector)
// TypeShort, TypeUShort, TypeLong, TypeULong, TypeInt64: hexadecimal for the hexadecimal style of the
// type's own format, else decimal.
OSTREL_EDIT_BOX_REFLECTOR(CShortReflector)
OSTREL_EDIT_BOX_REFLECTOR(CUShortReflector)
OSTREL_EDIT_BOX_REFLECTOR(CLongReflector)
OSTREL_EDIT_BOX_REFLECTOR(CULongReflector)
OSTREL_EDIT_BOX_REFLECTOR(CInt64Reflector)
// TypeFloat and TypeDouble: a floating-point box.
OSTREL_EDIT_BOX_REFLECTOR(CFloatReflector)
OSTREL_EDIT_BOX_REFLECTOR(CDoubleReflector)
// TypeLong durations in milliseconds: a duration box.
OSTREL_EDIT_BOX_REFLECTOR(CLongMsecTimeReflector)
// Every format, null included: a plain edit box.
OSTREL_EDIT_BOX_REFLECTOR(CDefaultReflector)

#undef OSTREL_EDIT_BOX_REFLECTOR

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

struct CEditBoxProfile;
class CEditBox;

// The value editors that edit a cell as text in an edit box laid over the cell: ten of them in a
// numeric edit box whose character filter they choose from the value type and the format's style,
// and the default one, which edits any value in a plain edit box. Each loads the cell's formatted text
// with everything selected, writes the edited text back through the format (a text the format cannot
// parse is not written, and neither is the text the box opened with), keeps Left and Right for the
// caret while it can still move inside the text, and draws nothing in the cells. A cell whose text the
// numeric box cannot hold (a NaN, a duration with suffixes, a number with characters the filter
// refuses) opens with its text in a plain edit box.
//
// CEditBoxReflector holds what the family shares; each member below only names what it edits. Each
// object keeps the edit box of its running edit in a private record and is used through pointers,
// never copied. Before it takes an edit on a grid while it still holds a control of another grid's
// edit, it stops that edit there at once (as a focus loss).
class OSTREL_API CEditBoxReflector : public IControlReflector
{
public:
    // Frees the private record; a control still in it is not destroyed.
    ~CEditBoxReflector() override;

    bool Match(const Common::CFormat* format) const override;
    bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,
                                IEditInPlace::StartReason reason) override;
    void ShowControl() override;
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override;
    bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) override;
    bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) override;
    bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const override;
    CWnd* GetControl() override;

protected:
    // The profile, the library's own, says what the member edits and how it loads the text.
    explicit CEditBoxReflector(const CEditBoxProfile& profile);

private:
    CEditBoxReflector(const CEditBoxReflector&) = delete;
    CEditBoxReflector& operator=(const CEditBoxReflector&) = delete;

    CEditBox* m_data;
};

// TypeChar: a character box for the character style, else hexadecimal or decimal by the style.
class OSTREL_API CCharReflector : public CEditBoxReflector { public: CCharReflector(); };
// TypeUChar, as TypeChar.
class OSTREL_API CUCharReflector : public CEditBoxReflector { public: CUCharReflector(); };
// TypeShort, TypeUShort, TypeLong, TypeULong, TypeInt64: hexadecimal for the hexadecimal style of the
// type's own format, else decimal.
class OSTREL_API CShortReflector : public CEditBoxReflector { public: CShortReflector(); };
class OSTREL_API CUShortReflector : public CEditBoxReflector { public: CUShortReflector(); };
class OSTREL_API CLongReflector : public CEditBoxReflector { public: CLongReflector(); };
class OSTREL_API CULongReflector : public CEditBoxReflector { public: CULongReflector(); };
class OSTREL_API CInt64Reflector : public CEditBoxReflector { public: CInt64Reflector(); };
// TypeFloat and TypeDouble: a floating-point box.
class OSTREL_API CFloatReflector : public CEditBoxReflector { public: CFloatReflector(); };
class OSTREL_API CDoubleReflector : public CEditBoxReflector { public: CDoubleReflector(); };
// TypeLong durations in milliseconds: a duration box.
class OSTREL_API CLongMsecTimeReflector : public CEditBoxReflector { public: CLongMsecTimeReflector(); };
// Every format, null included: a plain edit box.
class OSTREL_API CDefaultReflector : public CEditBoxReflector { public: CDefaultReflector(); };

}  // namespace Ostrel::GUI

// The edit-box value editors in a real grid: the text each value type opens with, what is written
// back, the caret's say over Left and Right, and a box the grid refuses.
#include "EditTestSupport.h"

#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/GUI/EditBoxReflectors.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/NumericEdit.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace EditTest;
using namespace Ostrel::Common;


// A format of unsigned longs written with a minus sign in front, read back leniently.
class CMinusULongFormat : public CFormat
{
public:
    // The format is registered as TypeULong, so the factory hands its column the unsigned long
    // editor.
    CMinusULongFormat() : CFormat(TypeULong) {}
    using CFormat::FormatStl;
    using CFormat::ParseStl;
    StlString FormatStl(unsigned long value, const CDataObject*) const override
    {
        // For the value 7 the column shows "-7". The case "unsigned long loses a minus" expects
        // the box to open with "7", so the editor drops the minus this format writes.
        return Text("-") + Text(std::to_string(value).c_str());
    }
    bool ParseStl(const StlString& text, unsigned long& value, const CDataObject*) const override
    {
        // The end pointer is ignored and the result is always true, so any text reads as a number.
        // The untouched box's "7" comes back as 7, which keeps the value unchanged on Return.
        value = _tcstoul(text.c_str(), nullptr, 10);
        return true;
    }
    CFormat* Clone() const override { return new CMinusULongFormat(*this); }
};

// A format of longs of the host under a name of its own: the box is a decimal one whatever the style,
// so a hexadecimal text or point separators are more than it can hold.
class CHostLongFormat : public CLongFormat
{
public:
    using CLongFormat::CLongFormat;
    // Changing only the name changes what the box opens with. With point separators, CLongFormat
    // opens as "1234567". This format opens in a plain box as "1.234.567", as the cases of the
    // untouched-edit test expect.
    StlString GetFormatName() const override { return Text("Host::Long"); }
    // The clone must be of the derived class, or a copy would lose the overridden name.
    CFormat* Clone() const override { return new CHostLongFormat(*this); }
};

// One cell value, the column format it is shown with, and the text its box opens with.
struct LoadCase
{
    // Shown by SCOPED_TRACE so that a failing case can be told apart.
    const char* name;
    // Writes the value under kFid into the row's sample before the row is added.
    std::function<void(CEditSample&)> set;
    std::function<CFormat*()> format;   // null: the field's default format
    // The box's expected opening text. The last test also uses it as the cell's shown text. Cases
    // that do not check it pass "".
    const char* opened;
};


// Each Cell call makes a grid of its own. Grid() always means the one made last, so the helpers
// must be used after Cell and before the next Cell.
class EditBoxReflectors : public EditGridTest
{
protected:
    // A grid of one editable column and one row holding the value; the column shows it with the
    // format when one is given.
    CGridItem* Cell(const LoadCase& c)
    {
        CGrid& grid = MakeGrid({kFid});
        // With no format the column keeps the field's default, e.g. a double shows "1234,5".
        if (c.format)
            grid.GetHeader()->GetColumnByFid(kFid)->SetTextFormat(c.format());
        CEditSample& object = Object();
        // The value is set before AddRow, so the row shows it from the start.
        c.set(object);
        return AddRow(grid, object);
    }
    CGrid& Grid() { return *m_grids.back(); }
    // The cell's text as its column shows it.
    std::string CellText(CGridItem* row)
    {
        const CColumn* column = Grid().GetHeader()->GetColumnByFid(kFid);
        // Formatting goes through the column's own format, not the field default. A host format
        // such as the suffixed duration is compared as the column displays it.
        return Narrow(Grid().GetFormattedStlString(row, kFid, column->GetTextFormat()));
    }
};

TEST_F(EditBoxReflectors, EachValueTypeOpensWithItsTextCleanedAndAllSelected)
{
    // A duration of 25 * 3600 * 1000 = 90,000,000 ms is 1 day and 1 hour, so it opens as "1
    // 01:00:00.000". Separators are dropped ("1234567"), the decimal comma stays ("1234,5"), and
    // hex keeps "0xFF".
    const LoadCase cases[] = {
        {"long, blank separators", [](CEditSample& o) { o.SetLong(kFid, 1234567); }, nullptr, "1234567"},
        {"long, point separators", [](CEditSample& o) { o.SetLong(kFid, 1234567); },
         [] { return new CLongFormat(CLongFormat::StyleDecimal, true, _T('.')); }, "1234567"},
        {"long, hexadecimal", [](CEditSample& o) { o.SetLong(kFid, 255); },
         [] { return new CLongFormat(CLongFormat::StyleHex); }, "0xFF"},
        {"short, negative", [](CEditSample& o) { o.SetShort(kFid, -1234); }, nullptr, "-1234"},
        {"unsigned long loses a minus", [](CEditSample& o) { o.SetULong(kFid, 7); },
         [] { return new CMinusULongFormat; }, "7"},
        {"char, character style", [](CEditSample& o) { o.SetChar(kFid, 'q'); }, nullptr, "q"},
        {"double, blank separators", [](CEditSample& o) { o.SetDouble(kFid, 1234.5); }, nullptr, "1234,5"},
        {"double, point separators", [](CEditSample& o) { o.SetDouble(kFid, 1234567.25); },
         [] { return new CDoubleFormat(3, false, true, 0, 0, _T('.')); }, "1234567,25"},
        {"float", [](CEditSample& o) { o.SetFloat(kFid, -2.5f); }, nullptr, "-2,5"},
        {"duration keeps the day blank", [](CEditSample& o) { o.SetLong(kFid, 25 * 3600 * 1000); },
         [] { return new CLongMsecTimeFormat(31, true, StlString(), StlString()); }, "1 01:00:00.000"},
        {"string", [](CEditSample& o) { o.SetStlString(kFid, Text("a b,c")); }, nullptr, "a b,c"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid per case, so no edit state carries over between cases.
        CGridItem* row = Cell(c);
        // ASSERT inside the loop ends the whole test at the first case that fails to start.
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        // dynamic_cast yields null for a control that is not an edit box, which the next line
        // reports.
        CEdit* box = dynamic_cast<CEdit*>(Grid().GetEditInPlaceControl());
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.opened, WindowText(box));
        int start = -1, end = -1;
        // The whole text must be selected: for "0xFF" the selection is 0 to 4, so the first typed
        // character replaces it all.
        box->GetSel(start, end);
        EXPECT_EQ(0, start);
        EXPECT_EQ(box->GetWindowTextLength(), end);
        // An untouched box writes the same value back.
        const CValue before = Grid().GetValue(row, kFid);
        // Return writes the box's text back. The control must be gone afterwards, and the parsed
        // value must equal the one read before.
        Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
        EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
        EXPECT_EQ(before, Grid().GetValue(row, kFid));
    }
}

TEST_F(EditBoxReflectors, TheBoxFollowsTheValueTypeAndStyle)
{
    struct Case
    {
        const char* name;
        std::function<void(CEditSample&)> set;
        std::function<CFormat*()> format;
        // Whether the grid opened a CNumericEdit. Only the string box is expected to be a plain
        // one.
        bool numeric;
        const char* typed;    // typed over the selection, character by character
        // The box's text after every character of typed has been sent.
        const char* result;
    };
    // Refused characters vanish: "a" in a decimal box, "z" after hex "0xa", "k" after "1,5e-3".
    // The character box keeps only its last key: "xyz" leaves "z".
    const Case cases[] = {
        {"decimal long refuses letters", [](CEditSample& o) { o.SetLong(kFid, 5); }, nullptr, true, "1a2", "12"},
        {"hexadecimal long takes hex digits", [](CEditSample& o) { o.SetLong(kFid, 5); },
         [] { return new CLongFormat(CLongFormat::StyleHex); }, true, "0xaz", "0xa"},
        {"character box holds the last character", [](CEditSample& o) { o.SetChar(kFid, 'a'); }, nullptr, true, "xyz",
         "z"},
        {"floating box", [](CEditSample& o) { o.SetDouble(kFid, 1); }, nullptr, true, "1,5e-3k", "1,5e-3"},
        {"string box takes anything", [](CEditSample& o) { o.SetStlString(kFid, Text("")); }, nullptr, false, "a.b.",
         "a.b."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening text is not checked here, so it is left empty.
        CGridItem* row = Cell(LoadCase{c.name, c.set, c.format, ""});
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        CWnd* box = Grid().GetEditInPlaceControl();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.numeric, box->IsKindOf(RUNTIME_CLASS(CNumericEdit)));
        for (const char* ch = c.typed; *ch != 0; ++ch) {
            // VkKeyScan's low byte is the virtual-key code; its high byte holds shift state, which
            // is masked off. The key-down and character messages are sent in the order a real
            // keystroke brings them.
            box->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(::VkKeyScan(*ch) & 0xFF), 1);
            box->SendMessage(WM_CHAR, static_cast<WPARAM>(*ch), 1);
        }
        EXPECT_EQ(c.result, WindowText(box));
        // Escape writes nothing back and closes the box before the next case's grid is made.
        Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
    }
}

TEST_F(EditBoxReflectors, ReturnWritesTheTextBackAndEscapeAndAnUnreadableTextDoNot)
{
    struct Case
    {
        const char* name;
        const char* text;
        IEditInPlace::StopReason reason;
        // The short read back after the stop; 7 means nothing was written.
        short stored;
    };
    // 70000 exceeds a short's 32767, so the text is not stored and the cell keeps 7. Focus loss
    // writes like Return, while Escape does not.
    const Case cases[] = {
        {"return", "42", IEditInPlace::StopOnReturn, 42},
        {"escape", "42", IEditInPlace::StopOnEscape, 7},
        {"focus loss", "-3", IEditInPlace::StopOnKillFocus, -3},
        {"beyond 16 bits", "70000", IEditInPlace::StopOnReturn, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(LoadCase{c.name, [](CEditSample& o) { o.SetShort(kFid, 7); }, nullptr, ""});
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        // SetWindowText puts the text in directly, past the numeric box's key filter. This is how
        // "70000" reaches the box at all.
        Grid().GetEditInPlaceControl()->SetWindowText(CString(c.text));
        EXPECT_EQ(c.text, WindowText(Grid().GetEditInPlaceControl()));
        Grid().StopEditInPlace(c.reason, false);
        EXPECT_EQ(c.stored, static_cast<short>(Grid().GetValue(row, kFid)));
    }
}

// Texts the numeric box cannot hold: cleaning would lose the value ("nan" keeps no character of the
// floating box's set) or leave characters the box refuses. Such a cell opens in a plain box with its
// text as the cell shows it; left as it is, the edit writes nothing, whatever ends it.
TEST_F(EditBoxReflectors, ACellTheNumericBoxCannotHoldOpensWithItsTextAndAnUntouchedEditWritesNothing)
{
    // Captured by copy ([=]) in the lambdas below.
    const double infinity = std::numeric_limits<double>::infinity();
    // The suffixed duration of 90,000,000 ms shows "1d 01:00:00.000h". Its suffix letters are what
    // the numeric box refuses.
    const LoadCase cases[] = {
        {"double NaN", [](CEditSample& o) { o.SetDouble(kFid, std::numeric_limits<double>::quiet_NaN()); }, nullptr,
         "nan"},
        {"double infinity", [=](CEditSample& o) { o.SetDouble(kFid, infinity); }, nullptr, "inf"},
        {"double minus infinity", [=](CEditSample& o) { o.SetDouble(kFid, -infinity); }, nullptr, "-inf"},
        {"float NaN", [](CEditSample& o) { o.SetFloat(kFid, std::numeric_limits<float>::quiet_NaN()); }, nullptr,
         "nan"},
        {"duration with suffixes", [](CEditSample& o) { o.SetLong(kFid, 25 * 3600 * 1000); },
         [] { return new CLongMsecTimeFormat(31, true, Text("h"), Text("d")); }, "1d 01:00:00.000h"},
        {"host long, point separators", [](CEditSample& o) { o.SetLong(kFid, 1234567); },
         [] { return new CHostLongFormat(CLongFormat::StyleDecimal, true, _T('.')); }, "1.234.567"},
        {"host long, hexadecimal", [](CEditSample& o) { o.SetLong(kFid, 255); },
         [] { return new CHostLongFormat(CLongFormat::StyleHex); }, "0xFF"},
    };
    // Three stop reasons that write back when a text changed. Each case is run with each of them,
    // on a fresh grid every time.
    const IEditInPlace::StopReason reasons[] = {IEditInPlace::StopOnReturn, IEditInPlace::StopOnTab,
                                                IEditInPlace::StopOnKillFocus};
    for (const LoadCase& c : cases) {
        for (IEditInPlace::StopReason reason : reasons) {
            SCOPED_TRACE(testing::Message() << c.name << ", stop reason " << reason);
            CGridItem* row = Cell(c);
            // ASSERT first that the cell shows the expected text. A later mismatch then lies in
            // the box, not in the format.
            ASSERT_EQ(c.opened, CellText(row));
            ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
            EXPECT_EQ(c.opened, WindowText(Grid().GetEditInPlaceControl()));
            Grid().StopEditInPlace(reason, false);
            EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
            // The cell still shows its text: the untouched edit wrote nothing, not even a
            // reformatted value.
            EXPECT_EQ(c.opened, CellText(row));
        }
    }
}

TEST_F(EditBoxReflectors, AChangedTextIsWrittenAndAnUnchangedOneIsNotEvenOverAValueThatMovedOn)
{
    struct Case
    {
        const char* name;
        LoadCase cell;
        const char* typed;   // null: the box is left as it opened
        std::function<void(CEditSample&)> meanwhile;   // the field changing while the box is open
        // The cell's shown text after Return.
        const char* stored;
    };
    const auto nan = [](CEditSample& o) { o.SetDouble(kFid, std::numeric_limits<double>::quiet_NaN()); };
    const auto five = [](CEditSample& o) { o.SetLong(kFid, 5); };
    const auto nine = [](CEditSample& o) { o.SetLong(kFid, 9); };
    const auto none = [](CEditSample&) {};
    // Field 5 moves to 9 while the box is open. An untouched box, or one typed back to "5", leaves
    // 9, since the box text is compared with what it opened with. Typing "7" differs, so 7 is
    // written over the 9.
    const Case cases[] = {
        {"a number typed over NaN", {"", nan, nullptr, ""}, "2,5", none, "2,5"},
        {"a duration typed over its suffixed text", {"", [](CEditSample& o) { o.SetLong(kFid, 0); },
                                                     [] { return new CLongMsecTimeFormat(31, true, Text("h"), Text("d")); },
                                                     ""},
         "2d 03:00:00.000h", none, "2d 03:00:00.000h"},
        {"untouched long", {"", five, nullptr, ""}, nullptr, nine, "9"},
        {"untouched string", {"", [](CEditSample& o) { o.SetStlString(kFid, Text("old")); }, nullptr, ""}, nullptr,
         [](CEditSample& o) { o.SetStlString(kFid, Text("new")); }, "new"},
        {"typed back to what it was", {"", five, nullptr, ""}, "5", nine, "9"},
        {"typed over a value that moved on", {"", five, nullptr, ""}, "7", nine, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.cell);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        if (c.typed != nullptr)
            Grid().GetEditInPlaceControl()->SetWindowText(CString(c.typed));
        // Called after the box opened and before Return, so the stored value is the only thing
        // that changed.
        c.meanwhile(m_objects.back());
        Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
        EXPECT_EQ(c.stored, CellText(row));
    }
}

TEST_F(EditBoxReflectors, LeftAndRightStopOnlyFromTheEndsOfTheText)
{
    struct Case
    {
        int start, end;
        IEditInPlace::StopReason reason;
        bool stops;
    };
    // The text is "1234", four characters. Left stops only with the caret at 0 and Right only at
    // 4, each with no selection. A selection of 0 to 4 blocks both. A right button press does not
    // stop, while Return stops anywhere.
    const Case cases[] = {
        {0, 0, IEditInPlace::StopOnKeyLeft, true},     {0, 4, IEditInPlace::StopOnKeyLeft, false},
        {2, 2, IEditInPlace::StopOnKeyLeft, false},    {4, 4, IEditInPlace::StopOnKeyRight, true},
        {0, 4, IEditInPlace::StopOnKeyRight, false},   {2, 2, IEditInPlace::StopOnKeyRight, false},
        {2, 2, IEditInPlace::StopOnRButtonDown, false}, {2, 2, IEditInPlace::StopOnReturn, true},
    };
    CGridItem* row = Cell(LoadCase{"long", [](CEditSample& o) { o.SetLong(kFid, 1234); }, nullptr, ""});
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    CEdit* box = dynamic_cast<CEdit*>(Grid().GetEditInPlaceControl());
    ASSERT_NE(nullptr, box);
    // The factory's editor for the default long format is asked directly. Its answer depends on
    // the selection of the box the grid opened, which is set before each question.
    IControlReflector* reflector = CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeLong));
    const CEditInPlaceContext context(Grid(), row, Grid().GetDataObject(row), Grid().GetHeader()->GetColumnByFid(kFid));
    for (const Case& c : cases) {
        box->SetSel(c.start, c.end);
        EXPECT_EQ(c.stops, reflector->CanStopEdit(context, c.reason)) << c.start << "-" << c.end << " reason " << c.reason;
    }
}

TEST_F(EditBoxReflectors, ABoxTheGridRefusesIsDestroyedAtOnce)
{
    CGridItem* row = Cell(LoadCase{"long", [](CEditSample& o) { o.SetLong(kFid, 1); }, nullptr, ""});
    // A control of the test's own is attached to the cell first, so the grid refuses the editor's
    // box for that cell.
    CEdit own;
    ASSERT_TRUE(own.Create(WS_CHILD, CRect(0, 0, 10, 10), &Grid(), 5));
    ASSERT_NE(nullptr, Grid().AttachControl(&own, row, kFid, CEmbeddedControlParams()));
    // Counts the grid window's direct children by following GW_CHILD, then GW_HWNDNEXT, until a
    // null handle.
    auto children = [&] {
        int count = 0;
        for (HWND child = ::GetWindow(Grid().GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    };
    // Taken with the test's own box already in place.
    const int before = children();
    CLongReflector reflector;
    CEditInPlaceContext context(Grid(), row, Grid().GetDataObject(row), Grid().GetHeader()->GetColumnByFid(kFid));
    // The attach fails, and the editor keeps no control. The child count does not change, so the
    // box it created must already be destroyed.
    EXPECT_FALSE(reflector.CreateAndAttachControl(context, nullptr, IEditInPlace::StartOnClick));
    EXPECT_EQ(nullptr, reflector.GetControl());
    EXPECT_EQ(before, children());
}

TEST_F(EditBoxReflectors, TheBoxIsAlignedAsItsColumn)
{
    struct Case
    {
        CColumn::Alignment alignment;
        EnType type;
        unsigned int style;
    };
    // With AlignAuto the type decides: bool and string go left, double goes right. An explicit
    // column alignment overrides the type, as double aligned left shows.
    const Case cases[] = {
        {CColumn::AlignAuto, TypeBool, ES_LEFT},     {CColumn::AlignAuto, TypeDouble, ES_RIGHT},
        {CColumn::AlignAuto, TypeStlString, ES_LEFT}, {CColumn::AlignLeft, TypeDouble, ES_LEFT},
        {CColumn::AlignRight, TypeStlString, ES_RIGHT}, {CColumn::AlignCenter, TypeLong, ES_CENTER},
    };
    for (const Case& c : cases) {
        CColumn column(kFid, Text("c"), 10, c.alignment, true, -1, -1, nullptr, nullptr, nullptr, StlString());
        EXPECT_EQ(c.style, CEditInPlaceHelper::AdjustEditBoxStyle(&CFormat::GetDefaultFormat(c.type), &column))
            << c.alignment << " " << c.type;
    }
    // With neither format nor column the style falls back to ES_LEFT.
    EXPECT_EQ(static_cast<unsigned int>(ES_LEFT), CEditInPlaceHelper::AdjustEditBoxStyle(nullptr, nullptr));
}

}  // namespace

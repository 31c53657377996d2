// The colour value editor in a real grid: its palette opens with the edit, a pick ends the edit and
// writes the colour at the field's own type, a pick after the picker had its say ends nothing, Apply
// answers what the setter answered, and a picker the grid refuses is destroyed.
#include "EditTestSupport.h"

#include <Ostrel/GUI/ColorPicker.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/LongColorReflector.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EditTest;
using namespace Ostrel::Common;

// The point of the palette's cell in row 2, column 0 (pure red) in its standard size.
const CPoint kRedCell(10, 42);

// A sample whose setters can be made to refuse.
class CRefusingSample : public CEditSample
{
public:
    bool refuse = false;
    bool SetValue(long fid, const CValue& value) override { return !refuse && CEditSample::SetValue(fid, value); }
};

class LongColorReflector : public EditGridTest
{
protected:
    CGridItem* Cell(const std::function<void(CEditSample&)>& set)
    {
        CGrid& grid = MakeGrid({kFid});
        grid.SetEditInPlace(&m_protocol);
        set(m_sample);
        return AddRow(grid, m_sample);
    }
    CGrid& Grid() { return *m_grids.back(); }
    CColorPicker* Picker() { return dynamic_cast<CColorPicker*>(Grid().GetEditInPlaceControl()); }
    // The open palette has the keyboard focus.
    HWND Palette() { return ::GetFocus(); }
    CEditInPlaceContext Context(CGridItem* row)
    {
        return CEditInPlaceContext(Grid(), row, Grid().GetDataObject(row), Grid().GetHeader()->GetColumnByFid(kFid));
    }

    CLongColorReflector m_color;
    CProtocolWith m_protocol{m_color};
    CRefusingSample m_sample;
};

TEST_F(LongColorReflector, APickEndsTheEditAndWritesTheColourAtTheFieldsType)
{
    struct Case
    {
        const char* name;
        std::function<void(CEditSample&)> set;
        CValue written;
    };
    const Case cases[] = {
        {"long", [](CEditSample& o) { o.SetLong(kFid, 0x123456); }, CValue(0x0000FFL)},
        {"unsigned long", [](CEditSample& o) { o.SetULong(kFid, 0x123456); }, CValue(0x0000FFUL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.set);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        ASSERT_NE(nullptr, Picker());
        EXPECT_EQ(0x123456UL, Picker()->GetCurrentColor());
        ASSERT_TRUE(Picker()->IsColorPaletteExpanded());
        ::SendMessage(Palette(), WM_LBUTTONUP, 0, MAKELPARAM(kRedCell.x, kRedCell.y));
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return Grid().GetEditInPlaceControl() == nullptr; }));
        EXPECT_EQ(c.written, Grid().GetValue(row, kFid));
    }
}

TEST_F(LongColorReflector, APickAfterThePickerHadItsSayIsWrittenOnlyWhenTheEditEnds)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetLong(kFid, 0x123456); });
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    ASSERT_NE(nullptr, Picker());
    // The grid asks for every message of the picker that could stop the edit.
    EXPECT_TRUE(m_color.CanStopEdit(Context(row), IEditInPlace::StopOnLButtonDown));
    ::SendMessage(Palette(), WM_LBUTTONUP, 0, MAKELPARAM(kRedCell.x, kRedCell.y));
    OstrelTest::PumpPending();
    ASSERT_NE(nullptr, Picker());
    EXPECT_EQ(0x0000FFUL, Picker()->GetCurrentColor());
    EXPECT_EQ(CValue(0x123456L), Grid().GetValue(row, kFid));
    Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
    EXPECT_EQ(CValue(0x0000FFL), Grid().GetValue(row, kFid));
}

TEST_F(LongColorReflector, ApplyAnswersWhatTheSetterAnswered)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetLong(kFid, 0x123456); });
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    ASSERT_NE(nullptr, Picker());
    Picker()->ClosePalette();
    Picker()->SetCurrentColor(0xABCDEF);
    CEditInPlaceContext context = Context(row);
    m_sample.refuse = true;
    EXPECT_FALSE(m_color.Apply(context, nullptr));
    EXPECT_EQ(CValue(0x123456L), Grid().GetValue(row, kFid));
    m_sample.refuse = false;
    EXPECT_TRUE(m_color.Apply(context, nullptr));
    EXPECT_EQ(CValue(0xABCDEFL), Grid().GetValue(row, kFid));
    // A field that holds another type now is not written.
    m_sample.SetStlString(kFid, Text("blue"));
    EXPECT_FALSE(m_color.Apply(context, nullptr));
    EXPECT_EQ(CValue(Text("blue")), Grid().GetValue(row, kFid));
    Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
}

TEST_F(LongColorReflector, APickerTheGridRefusesIsDestroyedAtOnce)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetLong(kFid, 1); });
    CEdit own;
    ASSERT_TRUE(own.Create(WS_CHILD, CRect(0, 0, 10, 10), &Grid(), 5));
    ASSERT_NE(nullptr, Grid().AttachControl(&own, row, kFid, CEmbeddedControlParams()));
    const int before = ChildCount(Grid().GetSafeHwnd());
    CEditInPlaceContext context = Context(row);
    EXPECT_FALSE(m_color.CreateAndAttachControl(context, &CFormat::GetDefaultFormat(TypeLong), IEditInPlace::StartOnClick));
    EXPECT_EQ(nullptr, m_color.GetControl());
    EXPECT_EQ(before, ChildCount(Grid().GetSafeHwnd()));
}

}  // namespace

// The drop-down value editors in a real grid: the items and the first selection per type, a value
// that is not among the items, what a choice writes, the say of Up and Down, the thumb a click can
// start editing on, and a box the grid refuses.
#include "EditTestSupport.h"

#include "SyntheticInput.h"

#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/GUI/DropDownReflectors.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedCombo.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EditTest;
using namespace Ostrel::Common;

// A bool format whose texts begin alike: the text of false begins the text of true.
class CYesFormat : public CFormat
{
public:
    CYesFormat() : CFormat(TypeBool) {}
    using CFormat::FormatStl;
    StlString FormatStl(bool value, const CDataObject*) const override { return Text(value ? "Yes" : "Y"); }
    CFormat* Clone() const override { return new CYesFormat(*this); }
};

// An enumeration format of the host's, registered under its own name.
class CHostEnumFormat : public CLongEnumFormat
{
public:
    explicit CHostEnumFormat(const ItemPairs& items) : CLongEnumFormat(items) {}
    StlString GetFormatName() const override { return Text("Host::CEnum"); }
    CFormat* Clone() const override { return new CHostEnumFormat(*this); }
};

CLongEnumFormat::ItemPairs Colours()
{
    return {{1, Text("red")}, {2, Text("green")}, {3, Text("blue")}, {4, Text("green")}};
}

// The items of the box as "text=data" and its selection.
struct Opened
{
    std::vector<std::string> items;
    int selection;
    bool operator==(const Opened& other) const { return items == other.items && selection == other.selection; }
};

void PrintTo(const Opened& opened, std::ostream* os)
{
    *os << "{";
    for (const std::string& item : opened.items)
        *os << item << " ";
    *os << "selected " << opened.selection << "}";
}

Opened OpenedOf(CComboBox& combo)
{
    Opened opened{{}, combo.GetCurSel()};
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        opened.items.push_back(Narrow(StlString(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()))) +
                               "=" + std::to_string(static_cast<long>(combo.GetItemData(i))));
    }
    return opened;
}

class DropDownReflectors : public EditGridTest
{
protected:
    // A grid of one editable column shown with the format (null: the field's default), one row holding
    // the value, and the bool editor ahead of the factory's list.
    CGridItem* Cell(const std::function<void(CEditSample&)>& set, CFormat* format)
    {
        CGrid& grid = MakeGrid({kFid});
        if (format != nullptr)
            grid.GetHeader()->GetColumnByFid(kFid)->SetTextFormat(format);
        grid.SetEditInPlace(&m_protocol);
        CEditSample& object = Object();
        set(object);
        return AddRow(grid, object);
    }
    CGrid& Grid() { return *m_grids.back(); }
    CComboBox* Combo() { return dynamic_cast<CEmbeddedCombo*>(Grid().GetEditInPlaceControl()); }
    CEditInPlaceContext Context(CGridItem* row)
    {
        return CEditInPlaceContext(Grid(), row, Grid().GetDataObject(row), Grid().GetHeader()->GetColumnByFid(kFid));
    }

    CBoolReflector m_bool;
    CProtocolWith m_protocol{m_bool};
};

TEST_F(DropDownReflectors, TheBoxOffersTheItemsOfTheTypeAndSelectsTheCurrentValue)
{
    struct Case
    {
        const char* name;
        std::function<void(CEditSample&)> set;
        std::function<CFormat*()> format;
        Opened opened;
    };
    const Case cases[] = {
        {"bool true", [](CEditSample& o) { o.SetBool(kFid, true); }, nullptr, {{"true=1", "false=0"}, 0}},
        {"bool false", [](CEditSample& o) { o.SetBool(kFid, false); }, nullptr, {{"true=1", "false=0"}, 1}},
        // The exact text, not the first entry that begins with it.
        {"bool false, texts alike", [](CEditSample& o) { o.SetBool(kFid, false); }, [] { return new CYesFormat; },
         {{"Yes=1", "Y=0"}, 1}},
        {"enumeration", [](CEditSample& o) { o.SetLong(kFid, 3); }, [] { return new CLongEnumFormat(Colours()); },
         {{"red=1", "green=2", "blue=3", "green=4"}, 2}},
        {"enumeration, value not listed", [](CEditSample& o) { o.SetLong(kFid, 9); },
         [] { return new CLongEnumFormat(Colours()); }, {{"red=1", "green=2", "blue=3", "green=4"}, CB_ERR}},
        {"host's enumeration", [](CEditSample& o) { o.SetLong(kFid, 1); },
         [] { return new CHostEnumFormat(Colours()); }, {{}, CB_ERR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.set, c.format ? c.format() : nullptr);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        ASSERT_NE(nullptr, Combo());
        EXPECT_EQ(c.opened, OpenedOf(*Combo()));
        EXPECT_EQ(static_cast<DWORD>(CBS_DROPDOWNLIST), Combo()->GetStyle() & 0x3);
        // Closing the list without a choice writes nothing.
        const CValue before = Grid().GetValue(row, kFid);
        Grid().StopEditInPlace(IEditInPlace::StopOnSelEndCancel, false);
        EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
        EXPECT_EQ(before, Grid().GetValue(row, kFid));
    }
}

TEST_F(DropDownReflectors, AChoiceStopsTheEditAndWritesTheValueOfTheEntry)
{
    struct Case
    {
        const char* name;
        std::function<void(CEditSample&)> set;
        std::function<CFormat*()> format;
        int choice;
        CValue written;
    };
    const Case cases[] = {
        {"bool", [](CEditSample& o) { o.SetBool(kFid, true); }, nullptr, 1, CValue(false)},
        {"enumeration", [](CEditSample& o) { o.SetLong(kFid, 9); }, [] { return new CLongEnumFormat(Colours()); }, 3,
         CValue(4L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.set, c.format ? c.format() : nullptr);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        ASSERT_NE(nullptr, Combo());
        Combo()->SetCurSel(c.choice);
        // The box tells its parent, the grid, as a choice in the dropped list would.
        Grid().SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELENDOK), reinterpret_cast<LPARAM>(Combo()->GetSafeHwnd()));
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return Grid().GetEditInPlaceControl() == nullptr; }));
        EXPECT_EQ(c.written, Grid().GetValue(row, kFid));
    }
}

TEST_F(DropDownReflectors, AValueNotAmongTheItemsIsNotWrittenBack)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetLong(kFid, 9); }, new CLongEnumFormat(Colours()));
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    IControlReflector* reflector = CEditInPlaceFactory::GetReflector(Grid().GetHeader()->GetColumnByFid(kFid)->GetTextFormat());
    CEditInPlaceContext context = Context(row);
    EXPECT_FALSE(reflector->Apply(context, nullptr));
    Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
    EXPECT_EQ(CValue(9L), Grid().GetValue(row, kFid));
}

TEST_F(DropDownReflectors, PlainUpAndDownStayInTheBox)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetBool(kFid, true); }, nullptr);
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    const CEditInPlaceContext context = Context(row);
    EXPECT_FALSE(m_bool.CanStopEdit(context, IEditInPlace::StopOnKeyDown));
    EXPECT_FALSE(m_bool.CanStopEdit(context, IEditInPlace::StopOnKeyUp));
    EXPECT_TRUE(m_bool.CanStopEdit(context, IEditInPlace::StopOnReturn));
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(m_bool.CanStopEdit(context, IEditInPlace::StopOnKeyDown));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(DropDownReflectors, ASingleClickOnTheThumbStartsEditingAndOneBesideItDoesNot)
{
    CGridItem* first = Cell([](CEditSample& o) { o.SetLong(kFid, 2); }, new CLongEnumFormat(Colours()));
    CEditSample& object = Object();
    object.SetLong(kFid, 1);
    CGridItem* second = AddRow(Grid(), object);
    Grid().UpdateWindow();
    auto thumb = [&](CGridItem* row) {
        const CRect cell = Grid().GetCellVisibleRect(row, kFid);
        return CPoint(cell.right - cell.Height() / 2, cell.CenterPoint().y);
    };
    const CRect cell = Grid().GetCellVisibleRect(first, kFid);
    ASSERT_FALSE(cell.IsRectEmpty());
    OstrelTest::Input::Click(Grid().GetSafeHwnd(), CPoint(cell.left + 3, cell.CenterPoint().y));
    OstrelTest::PumpPending();
    EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
    OstrelTest::Input::Click(Grid().GetSafeHwnd(), thumb(first));
    EXPECT_NE(nullptr, Combo());
    // Without hot thumbs a click on the thumb starts nothing (another row's, so that the clicks do not
    // make a double click).
    Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
    Grid().GetEditInPlaceSettings().SetDrawHotThumb(false);
    OstrelTest::Input::Click(Grid().GetSafeHwnd(), thumb(second));
    OstrelTest::PumpPending();
    EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
}

// A control the grid refuses to take (the cell has one already) is destroyed at once.
TEST_F(DropDownReflectors, ABoxTheGridRefusesIsDestroyedAtOnce)
{
    CGridItem* row = Cell([](CEditSample& o) { o.SetBool(kFid, true); }, nullptr);
    CEdit own;
    ASSERT_TRUE(own.Create(WS_CHILD, CRect(0, 0, 10, 10), &Grid(), 5));
    ASSERT_NE(nullptr, Grid().AttachControl(&own, row, kFid, CEmbeddedControlParams()));
    const int before = ChildCount(Grid().GetSafeHwnd());
    CEditInPlaceContext context = Context(row);
    EXPECT_FALSE(m_bool.CreateAndAttachControl(context, nullptr, IEditInPlace::StartOnClick));
    EXPECT_EQ(nullptr, m_bool.GetControl());
    EXPECT_EQ(before, ChildCount(Grid().GetSafeHwnd()));
}

}  // namespace

// The factory's list of value editors: its default order, the first editor that accepts a format,
// what the host may add and remove, and the control each kind of cell is edited in.
#include "EditTestSupport.h"

#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/GUI/CheckBoxReflector.h>
#include <Ostrel/GUI/DateReflectors.h>
#include <Ostrel/GUI/DropDownReflectors.h>
#include <Ostrel/GUI/EditBoxReflectors.h>
#include <Ostrel/GUI/LongColorReflector.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using namespace Ostrel::Common;

// Returns a short class name for comparison, or "none" for null. Any dynamic type not in the list
// comes back as the full name typeid gives.
std::string NameOf(const IControlReflector* reflector)
{
    if (reflector == nullptr)
        return "none";
    // typeid on the dereferenced pointer yields the dynamic type, because IControlReflector is
    // polymorphic.
    const std::string name = typeid(*reflector).name();
    // The mangled name holds the class name; the tests compare only that part.
    for (const char* known : {"CCheckBoxReflector", "CLongEnumReflector", "CBoolReflector", "CLongColorReflector",
                              "CInt64DateReflector", "CLongDateTimeReflector", "CLongMsecTimeReflector",
                              "CUCharReflector", "CCharReflector", "CUShortReflector",
                              "CShortReflector", "CULongReflector", "CLongReflector", "CInt64Reflector",
                              "CFloatReflector", "CDoubleReflector", "CDefaultReflector"}) {
        // Looks for the name's length written right before it, e.g. "14CLongReflector". This way
        // "CLongReflector" is never found inside "15CULongReflector", and the list order does not
        // matter.
        if (name.find(std::to_string(std::string(known).size()) + known) != std::string::npos)
            return known;
    }
    return name;
}

std::vector<IControlReflector*> FreshDefaults()
{
    // New instances in the order the process's default list is expected to have. Every test starts
    // from these 15 entries.
    return {new CCheckBoxReflector,  new CLongEnumReflector,     new CInt64DateReflector,
            new CLongMsecTimeReflector, new CLongDateTimeReflector, new CCharReflector,
            new CUCharReflector,     new CShortReflector,        new CUShortReflector,
            new CLongReflector,      new CULongReflector,        new CInt64Reflector,
            new CFloatReflector,     new CDoubleReflector,
            new CDefaultReflector};
}

// Each test works on a list of its own; the process's list comes back afterwards.
class EditInPlaceFactoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the process list's pointers, so the test can add, remove and delete entries of its
        // own list freely.
        m_saved = CEditInPlaceFactory::GetReflectors();
        CEditInPlaceFactory::GetReflectors() = FreshDefaults();
    }
    void TearDown() override
    {
        // The test's list is deleted first, and only then are the saved pointers put back. The
        // saved editors are never touched.
        CEditInPlaceFactory::DeleteAllReflectors();
        CEditInPlaceFactory::GetReflectors() = m_saved;
    }

    // Besides being restored in TearDown, this is the list the default-order test reads.
    std::vector<IControlReflector*> m_saved;
};

TEST_F(EditInPlaceFactoryTest, TheDefaultListPutsSpecialFormatsBeforeTheirTypeAndTheDefaultLast)
{
    std::vector<std::string> names;
    // The saved process list is checked, not the fresh copy, so the library's own defaults are
    // what is compared.
    for (IControlReflector* reflector : m_saved)
        names.push_back(NameOf(reflector));
    const std::vector<std::string> expected = {"CCheckBoxReflector",     "CLongEnumReflector",
                                               "CInt64DateReflector",    "CLongMsecTimeReflector",
                                               "CLongDateTimeReflector", "CCharReflector",
                                               "CUCharReflector",        "CShortReflector",
                                               "CUShortReflector",       "CLongReflector",
                                               "CULongReflector",        "CInt64Reflector",
                                               "CFloatReflector",        "CDoubleReflector",
                                               "CDefaultReflector"};
    EXPECT_EQ(expected, names);
}

TEST_F(EditInPlaceFactoryTest, TheFirstEditorThatAcceptsTheFormatWins)
{
    const CLongMsecTimeFormat duration(31, true, StlString(), StlString());
    const CLongFormat hex(CLongFormat::StyleHex);
    const CLongDateFormat timeT(126);
    const CInt64DateFormat fileTime(13);
    const CLongEnumFormat::Item items[] = {{1, _T("one")}};
    const CLongEnumFormat enumeration(items, 1);
    struct Case
    {
        const CFormat* format;
        const char* reflector;
    };
    // A hex long still goes to CLongReflector, since no earlier editor claims it. Both a string
    // format and a null format fall through to CDefaultReflector at the end.
    const Case cases[] = {
        {&CFormat::GetDefaultFormat(TypeBool), "CCheckBoxReflector"},
        {&enumeration, "CLongEnumReflector"},
        {&duration, "CLongMsecTimeReflector"},
        {&timeT, "CLongDateTimeReflector"},
        {&fileTime, "CInt64DateReflector"},
        {&hex, "CLongReflector"},
        {&CFormat::GetDefaultFormat(TypeLong), "CLongReflector"},
        {&CFormat::GetDefaultFormat(TypeChar), "CCharReflector"},
        {&CFormat::GetDefaultFormat(TypeUShort), "CUShortReflector"},
        {&CFormat::GetDefaultFormat(TypeInt64), "CInt64Reflector"},
        {&CFormat::GetDefaultFormat(TypeFloat), "CFloatReflector"},
        {&CFormat::GetDefaultFormat(TypeDouble), "CDoubleReflector"},
        {&CFormat::GetDefaultFormat(TypeStlString), "CDefaultReflector"},
        {nullptr, "CDefaultReflector"},
    };
    // Each case asks the factory for the first editor in list order whose Match accepts the
    // format.
    for (const Case& c : cases)
        EXPECT_EQ(c.reflector, NameOf(CEditInPlaceFactory::GetReflector(c.format))) << c.reflector;
}

TEST_F(EditInPlaceFactoryTest, TheEditorsOutsideTheDefaultListWinWhereTheHostPlacesThemAhead)
{
    std::vector<IControlReflector*>& list = CEditInPlaceFactory::GetReflectors();
    EXPECT_EQ("CCheckBoxReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeBool))));
    list.insert(list.begin(), new CBoolReflector);
    // After both inserts the order is CLongColorReflector, CBoolReflector, then the defaults. An
    // editor placed ahead of CCheckBoxReflector now wins for bool.
    list.insert(list.begin(), new CLongColorReflector);
    EXPECT_EQ("CBoolReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeBool))));
    EXPECT_EQ("CLongColorReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeLong))));
    // The colour editor claims both the long and the unsigned long default formats.
    EXPECT_EQ("CLongColorReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeULong))));
    // list[1] is the CBoolReflector, which does not match a null format, so the result is "none".
    EXPECT_EQ("none", NameOf(list[1]->Match(nullptr) ? list[1] : nullptr));
}

TEST_F(EditInPlaceFactoryTest, DeletingTheEditorsOfAFormatTakesTheDefaultEditorAlong)
{
    // Every editor matching the double format is removed: CDoubleReflector and CDefaultReflector,
    // which matches anything. The list drops from 15 to 13.
    CEditInPlaceFactory::DeleteReflector(&CFormat::GetDefaultFormat(TypeDouble));
    EXPECT_EQ(13u, CEditInPlaceFactory::GetReflectors().size());
    EXPECT_EQ("none", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble))));
    // With the default editor gone, a string format finds no editor at all.
    EXPECT_EQ("none", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeStlString))));
    EXPECT_EQ("CLongReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeLong))));
}

TEST_F(EditInPlaceFactoryTest, AnEditorAddedBehindTheDefaultIsNeverChosenAndAnEmptiedListStaysEmpty)
{
    IControlReflector* added = new CDoubleReflector;
    CEditInPlaceFactory::AddReflector(added);
    CEditInPlaceFactory::AddReflector(nullptr);
    // The added editor is appended behind the default. The null one is not added, leaving 15 + 1 =
    // 16.
    ASSERT_EQ(16u, CEditInPlaceFactory::GetReflectors().size());
    // The earlier CDoubleReflector in the default list matches first, so the appended one is never
    // returned.
    EXPECT_NE(added, CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble)));
    // Null entries are skipped.
    CEditInPlaceFactory::GetReflectors().insert(CEditInPlaceFactory::GetReflectors().begin(), nullptr);
    // A null entry at the front is passed over, and the double editor is still found.
    EXPECT_EQ("CDoubleReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble))));

    CEditInPlaceFactory::DeleteAllReflectors();
    EXPECT_TRUE(CEditInPlaceFactory::GetReflectors().empty());
    // An empty list answers even a null format with no editor.
    EXPECT_EQ(nullptr, CEditInPlaceFactory::GetReflector(nullptr));
}

}  // namespace

namespace {

using namespace EditTest;

// The default protocol chooses each cell's editor by the cell's format.
class EditorPerCell : public EditGridTest
{
};

TEST_F(EditorPerCell, EachCellIsEditedInTheControlOfItsFormat)
{
    const CLongEnumFormat::Item items[] = {{1, _T("one")}, {2, _T("two")}};
    CGrid& grid = MakeGrid({1, 2, 3, 4, 5});
    grid.GetHeader()->GetColumnByFid(2)->SetTextFormat(new CLongEnumFormat(items, 2));
    grid.GetHeader()->GetColumnByFid(4)->SetTextFormat(new CLongMsecTimeFormat(31, true, StlString(), StlString()));
    CEditSample& object = Object();
    object.SetBool(1, true);
    object.SetLong(2, 2);
    object.SetLong(3, 7);
    object.SetLong(4, 1000);
    object.SetStlString(5, Text("text"));
    CGridItem* row = AddRow(grid, object);
    struct Case
    {
        long fid;
        const char* control;
    };
    // The bool cell opens no control, since the check box is drawn in the cell. The enumeration
    // opens a combo, the long and the duration open numeric boxes, and the string opens a plain
    // edit box.
    const Case cases[] = {{1, "none"}, {2, "CEmbeddedCombo"}, {3, "CNumericEdit"}, {4, "CNumericEdit"}, {5, "CEdit"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.StartEditInPlace(row, c.fid, IEditInPlace::StartOnDoubleClick)) << c.fid;
        CWnd* control = grid.GetEditInPlaceControl();
        // The more specific kinds are tested before CEdit, so a control of a class derived from
        // CEdit is named by its own kind.
        const char* kind = control == nullptr                             ? "none"
                           : dynamic_cast<CEmbeddedCombo*>(control) != nullptr ? "CEmbeddedCombo"
                           : dynamic_cast<CNumericEdit*>(control) != nullptr   ? "CNumericEdit"
                           : dynamic_cast<CEdit*>(control) != nullptr          ? "CEdit"
                                                                               : "other";
        EXPECT_STREQ(c.control, kind) << c.fid;
        // Each cell's edit is ended before the next starts. Escape must not change any value.
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
    }
    // Escape wrote nothing; the check box's own stop was asked for, and is carried out only if its
    // edit still runs.
    OstrelTest::PumpPending();
    // Pending messages are pumped first, so a deferred stop of the check box has run before the
    // bool is checked to be still true.
    EXPECT_EQ(CValue(true), grid.GetValue(row, 1));
}

}  // namespace

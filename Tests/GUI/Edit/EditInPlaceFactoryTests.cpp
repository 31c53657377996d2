// The factory's list of value editors: its default order, the first editor that accepts a format, and
// what the host may add and remove.
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/GUI/DateReflectors.h>
#include <Ostrel/GUI/EditBoxReflectors.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using namespace Ostrel::Common;

std::string NameOf(const IControlReflector* reflector)
{
    if (reflector == nullptr)
        return "none";
    const std::string name = typeid(*reflector).name();
    // The mangled name holds the class name; the tests compare only that part.
    for (const char* known : {"CInt64DateReflector", "CLongDateTimeReflector", "CLongMsecTimeReflector", "CUCharReflector", "CCharReflector", "CUShortReflector",
                              "CShortReflector", "CULongReflector", "CLongReflector", "CInt64Reflector",
                              "CFloatReflector", "CDoubleReflector", "CDefaultReflector"}) {
        if (name.find(std::to_string(std::string(known).size()) + known) != std::string::npos)
            return known;
    }
    return name;
}

std::vector<IControlReflector*> FreshDefaults()
{
    return {new CInt64DateReflector, new CLongMsecTimeReflector, new CLongDateTimeReflector,
            new CCharReflector,      new CUCharReflector,        new CShortReflector,
            new CUShortReflector,    new CLongReflector,         new CULongReflector,
            new CInt64Reflector,     new CFloatReflector,        new CDoubleReflector,
            new CDefaultReflector};
}

// Each test works on a list of its own; the process's list comes back afterwards.
class EditInPlaceFactoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = CEditInPlaceFactory::GetReflectors();
        CEditInPlaceFactory::GetReflectors() = FreshDefaults();
    }
    void TearDown() override
    {
        CEditInPlaceFactory::DeleteAllReflectors();
        CEditInPlaceFactory::GetReflectors() = m_saved;
    }

    std::vector<IControlReflector*> m_saved;
};

TEST_F(EditInPlaceFactoryTest, TheDefaultListPutsSpecialFormatsBeforeTheirTypeAndTheDefaultLast)
{
    std::vector<std::string> names;
    for (IControlReflector* reflector : m_saved)
        names.push_back(NameOf(reflector));
    const std::vector<std::string> expected = {"CInt64DateReflector", "CLongMsecTimeReflector", "CLongDateTimeReflector",
                                               "CCharReflector",      "CUCharReflector",        "CShortReflector",
                                               "CUShortReflector",    "CLongReflector",         "CULongReflector",
                                               "CInt64Reflector",     "CFloatReflector",        "CDoubleReflector",
                                               "CDefaultReflector"};
    EXPECT_EQ(expected, names);
}

TEST_F(EditInPlaceFactoryTest, TheFirstEditorThatAcceptsTheFormatWins)
{
    const CLongMsecTimeFormat duration(31, true, StlString(), StlString());
    const CLongFormat hex(CLongFormat::StyleHex);
    const CLongDateFormat timeT(126);
    const CInt64DateFormat fileTime(13);
    struct Case
    {
        const CFormat* format;
        const char* reflector;
    };
    const Case cases[] = {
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
    for (const Case& c : cases)
        EXPECT_EQ(c.reflector, NameOf(CEditInPlaceFactory::GetReflector(c.format))) << c.reflector;
}

TEST_F(EditInPlaceFactoryTest, DeletingTheEditorsOfAFormatTakesTheDefaultEditorAlong)
{
    CEditInPlaceFactory::DeleteReflector(&CFormat::GetDefaultFormat(TypeDouble));
    EXPECT_EQ(11u, CEditInPlaceFactory::GetReflectors().size());
    EXPECT_EQ("none", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble))));
    EXPECT_EQ("none", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeStlString))));
    EXPECT_EQ("CLongReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeLong))));
}

TEST_F(EditInPlaceFactoryTest, AnEditorAddedBehindTheDefaultIsNeverChosenAndAnEmptiedListStaysEmpty)
{
    IControlReflector* added = new CDoubleReflector;
    CEditInPlaceFactory::AddReflector(added);
    CEditInPlaceFactory::AddReflector(nullptr);
    ASSERT_EQ(14u, CEditInPlaceFactory::GetReflectors().size());
    EXPECT_NE(added, CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble)));
    // Null entries are skipped.
    CEditInPlaceFactory::GetReflectors().insert(CEditInPlaceFactory::GetReflectors().begin(), nullptr);
    EXPECT_EQ("CDoubleReflector", NameOf(CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeDouble))));

    CEditInPlaceFactory::DeleteAllReflectors();
    EXPECT_TRUE(CEditInPlaceFactory::GetReflectors().empty());
    EXPECT_EQ(nullptr, CEditInPlaceFactory::GetReflector(nullptr));
}

}  // namespace

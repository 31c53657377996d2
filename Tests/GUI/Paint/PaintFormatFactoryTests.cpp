// The paint-format factory: four separate registries of painters by exact name, filled at load time by
// the four default painters.
#include "AssertionCheck.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Ostrel::GUI;

TEST(PaintFormatFactory, EachDefaultPainterIsMadeByItsNameFromItsOwnRegistryOnly)
{
    // Each of the four registries is looked up by the exact name of its default painter.
    std::unique_ptr<ICellPaintFormat> cell(CPaintFormatFactory::CreateCellPaintFormat(_T("GUI::CCellPaintFormat")));
    std::unique_ptr<ILinePaintFormat> line(CPaintFormatFactory::CreateLinePaintFormat(_T("GUI::CLinePaintFormat")));
    std::unique_ptr<IColumnPaintFormat> column(CPaintFormatFactory::CreateColumnPaintFormat(_T("GUI::CColumnPaintFormat")));
    std::unique_ptr<IHeaderPaintFormat> header(CPaintFormatFactory::CreateHeaderPaintFormat(_T("GUI::CHeaderPaintFormat")));
    ASSERT_TRUE(cell && line && column && header);
    EXPECT_NE(nullptr, dynamic_cast<CCellPaintFormat*>(cell.get()));
    EXPECT_NE(nullptr, dynamic_cast<CLinePaintFormat*>(line.get()));
    EXPECT_NE(nullptr, dynamic_cast<CColumnPaintFormat*>(column.get()));
    EXPECT_NE(nullptr, dynamic_cast<CHeaderPaintFormat*>(header.get()));
    EXPECT_EQ(CString(_T("GUI::CCellPaintFormat")), cell->GetFormatName());
    EXPECT_EQ(CString(_T("GUI::CColumnPaintFormat")), column->GetFormatName());
    // Each default painter answers 1 for IsSerializableType.
    EXPECT_EQ(1, cell->IsSerializableType());
    EXPECT_EQ(1, line->IsSerializableType());
    EXPECT_EQ(1, column->IsSerializableType());
    EXPECT_EQ(1, header->IsSerializableType());

    // A name registered for one kind of painter is unknown to the other registries, a name
    // differing only in case is unknown, and so is the empty name; each lookup answers null.
    EXPECT_EQ(nullptr, CPaintFormatFactory::CreateHeaderPaintFormat(_T("GUI::CCellPaintFormat")));
    EXPECT_EQ(nullptr, CPaintFormatFactory::CreateCellPaintFormat(_T("GUI::CColumnPaintFormat")));
    EXPECT_EQ(nullptr, CPaintFormatFactory::CreateCellPaintFormat(_T("GUI::CCellPaintformat"))) << "names are case-sensitive";
    EXPECT_EQ(nullptr, CPaintFormatFactory::CreateLinePaintFormat(_T("")));
}

// A creator that makes nothing, used to try to take over an existing name.
ILinePaintFormat* MakeNothing() { return nullptr; }

TEST(PaintFormatFactory, TheFirstRegistrationOfANameStays)
{
    {
        // Registering a name a second time raises exactly one assertion within this scope and is
        // refused, so the first creator stays.
        OstrelTest::ExpectAssertions refused(1);
        EXPECT_FALSE(CPaintFormatFactory::RegisterLineFormat(_T("GUI::CLinePaintFormat"), &MakeNothing));
    }
    std::unique_ptr<ILinePaintFormat> line(CPaintFormatFactory::CreateLinePaintFormat(_T("GUI::CLinePaintFormat")));
    EXPECT_NE(nullptr, dynamic_cast<CLinePaintFormat*>(line.get()));

    // A new name is accepted even with a null creator; creating by that name then answers null.
    EXPECT_TRUE(CPaintFormatFactory::RegisterLineFormat(_T("Test::NullCreator"), nullptr));
    EXPECT_EQ(nullptr, CPaintFormatFactory::CreateLinePaintFormat(_T("Test::NullCreator")));
}

// A painter derived from the default cell painter clones to a plain default painter.
class TintedCellPaintFormat : public CCellPaintFormat
{
};

// Clone answers the default type, not the caller's derived type: a TintedCellPaintFormat clones to
// a CCellPaintFormat. The column painter likewise clones to its own default type.
TEST(PaintFormatFactory, ACloneOfTheDefaultCellPainterIsAPlainDefaultPainter)
{
    TintedCellPaintFormat tinted;
    std::unique_ptr<ICellPaintFormat> copy(tinted.Clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(typeid(CCellPaintFormat), typeid(*copy));
    CColumnPaintFormat column;
    std::unique_ptr<IColumnPaintFormat> columnCopy(column.Clone());
    EXPECT_EQ(typeid(CColumnPaintFormat), typeid(*columnCopy));
}

}  // namespace

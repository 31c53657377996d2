#pragma once

// Painting tests: a grid window on the test host with a header and rows of dynamic objects, and a
// 32-bit canvas to paint into with records built the way the grid's paint pass builds them.
//
// Rows are kRowHeight pixels high; row r of a context lies at y = r * kRowHeight. Colours of the
// default appearance: black text on white.
#include "PixelAsserts.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <memory>
#include <vector>

namespace PaintTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;
using OstrelTest::Canvas;
using OstrelTest::PixelImage;

const int kRowHeight = 14;
using OstrelTest::kWhite;
using OstrelTest::kBlack;
using OstrelTest::kRed;
using OstrelTest::kGreen;
using OstrelTest::kBlue;

// What a device context has selected and set; painters must leave it as they found it.
struct DCState
{
    explicit DCState(CDC& dc);
    bool operator==(const DCState& other) const;

    HGDIOBJ pen, brush, font, bitmap;
    COLORREF textColor, backColor, brushColor;
    int backMode;
};

// A custom draw that records every cell and column box it is handed before drawing it as the default
// strategy does.
class RecordingCustomDraw : public CCustomDraw
{
public:
    struct Cell
    {
        long fid;   // 0: the area after the last column
        CRect visible, virtualRect, clip;
    };
    struct Box
    {
        long fid;
        CRect visible, virtualRect;
        int state;
    };

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) override;

    std::vector<Cell> cells;
    std::vector<Box> boxes;
};

class PaintFixture : public OstrelTest::WindowTest
{
protected:
    PaintFixture();
    ~PaintFixture() override;
    void SetUp() override;
    void TearDown() override;

    // A column of the header; left aligned unless told otherwise.
    CColumn* AddColumn(long fid, int width, CColumn::Alignment alignment = CColumn::AlignLeft);
    // A new row under the parent (a root pseudo handle or a row) for a new dynamic object.
    CGridItem* AddRow(CGridItem* parent = ScrollableRootHandle);
    CDynamicObject& ObjectOf(CGridItem* item) { return *static_cast<CDynamicObject*>(item->GetDataObject()); }
    void ScrollTo(int position);

    // The context of a paint of clip on the canvas.
    CPaintContext Context(const CRect& clip, const CDropPosition& drop = CDropPosition(),
                          const CRect& mouseSelection = CRect(0, 0, 0, 0), int focusedRow = -1) const;
    // A shown row as the paint pass builds its line, across the width of the canvas; its colours by its
    // row index, its neighbours' selection from its context.
    CGridLine Line(CGridItem* item) const;
    // An empty line below the last row of the scrollable context, at that row index.
    CGridLine EmptyLine(int row) const;
    // The cell of that column in the line, with the column's box as its rectangles.
    CGridCell Cell(const CGridLine& line, long fid);

    PixelImage Read() const { return m_canvas.Read(); }

    std::vector<std::unique_ptr<CDynamicObject>> m_objects;   // outlive the grid's rows
    CGrid m_grid;
    CHeader* m_header;   // the grid's
    Canvas m_canvas;
    CDC m_dc;
};

}  // namespace PaintTest

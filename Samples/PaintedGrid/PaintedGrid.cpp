// Paints a small grid of quotes through the default painters into a bitmap and saves it as a PNG:
// the header strip with a sorted column and a hot column box, regions with their quotes as a tree,
// a block of selected rows, the focused row, a highlighted cell, grid lines and a drop mark.
//   PaintedGridU.exe [picture.png]      (default: painted-grid.png in the current folder)
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include "PixelImage.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace {

// Field ids shared by the columns, the values of the dynamic objects, the header's sort and the
// highlighted cell.
enum Field : long
{
    FieldName = 1,
    FieldPrice = 2,
    FieldChange = 3,
    FieldVolume = 4
};

struct Quote
{
    const TCHAR* name;
    double price;
    double change;
    long volume;
    // An index into kQuotes, and so into rows in main; it must point to an earlier entry, because
    // main reads rows[parent] while it is still adding rows.
    int parent;  // index of the region row, -1 for a region
};

// The regions are at indexes 0, 4 and 7, and each quote follows its region, so every parent row
// already exists when its children are added.
const Quote kQuotes[] = {
    {_T("Europe"), 0, 0, 0, -1},
    {_T("Alpha Mining"), 41.25, 0.75, 120400, 0},
    {_T("Beta Shipping"), 17.80, -0.35, 98000, 0},
    {_T("Gamma Energy"), 63.10, 1.20, 45210, 0},
    {_T("America"), 0, 0, 0, -1},
    {_T("Delta Foods"), 28.95, 0.05, 310200, 4},
    {_T("Epsilon Rail"), 9.40, -1.15, 77000, 4},
    {_T("Asia"), 0, 0, 0, -1},
    {_T("Zeta Textiles"), 5.15, 0.10, 15000, 7},
};

// Returns a new column that has only a field id, a caption, a width and an alignment; all other
// constructor arguments are left empty.
CColumn* MakeColumn(long fid, const TCHAR* caption, int width, CColumn::Alignment alignment)
{
    return new CColumn(fid, StlString(caption), width, alignment, false, -1, -1, NULL, NULL, NULL, StlString());
}

}  // namespace

int main(int argc, char** argv)
{
    CString path = argc > 1 ? CString(argv[1]) : CString(_T("painted-grid.png"));

    // The grid window gives the header its horizontal scroll position; it is never shown.
    CGrid grid;
    // The window has no WS_VISIBLE style. WS_HSCROLL gives it the horizontal scroll bar whose
    // position the header reads.
    if (!grid.CreateEx(0, NULL, NULL, WS_OVERLAPPED | WS_HSCROLL, CRect(0, 0, 480, 240), NULL, 0)) {
        std::printf("painted-grid: the grid window could not be created\n");
        return 1;
    }
    // Range 0 to 400, a page of 480 and position 0: the header is drawn unscrolled. FALSE at 359
    // means no redraw.
    SCROLLINFO scroll = {sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 400, 480, 0, 0};
    grid.SetScrollInfo(SB_HORZ, &scroll, FALSE);

    CHeader* header = new CHeader;  // the grid's from now on
    header->Add(MakeColumn(FieldName, _T("Name"), 150, CColumn::AlignLeft));
    header->Add(MakeColumn(FieldPrice, _T("Price"), 80, CColumn::AlignRight));
    header->Add(MakeColumn(FieldChange, _T("Change"), 80, CColumn::AlignAuto));
    header->Add(MakeColumn(FieldVolume, _T("Volume"), 90, CColumn::AlignAuto));
    // The Name column stays fixed at the left.
    header->SetFixedColumnsCount(1);
    // Only gives Price the sort mark in the header strip; the rows are added afterwards in kQuotes
    // order.
    header->SetSort(0, CSortInfo(FieldPrice, true));
    grid.SetHeader(header);

    // Works on a copy, which takes effect only through SetAppearance. The loop below reads its row
    // colours from the same copy, so the two always agree.
    CAppearance appearance = grid.GetAppearance();
    appearance.SetBackEvenColor(RGB(246, 248, 252));
    appearance.EnableVerticalLines(true);
    appearance.EnableHorizontalLines(true);
    appearance.SetVerticalLinesColor(RGB(200, 200, 200));
    appearance.SetHorizontalLinesColor(RGB(200, 200, 200));
    grid.SetAppearance(appearance);
    grid.SetHighlightSettings(CHighlightSettings(60000, RGB(0, 0, 0), RGB(255, 220, 0), 0, 200, 0,
                                                 CHighlightSettings::HighlightBackAlpha));
    // Highlighting must be allowed for the UpdateItem call at 400 to paint a highlighted cell.
    grid.AllowHighlight(true);

    // The quotes as rows: regions at the top level, their quotes below them.
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    std::vector<CGridItem*> rows;
    for (const Quote& quote : kQuotes) {
        // Each object has its own heap allocation. The grid is given &object, and that address
        // does not move when the vector grows.
        objects.emplace_back(new CDynamicObject(false));
        CDynamicObject& object = *objects.back();
        object.SetStlString(FieldName, StlString(quote.name));
        // Region rows get only a name, so their number cells stay empty.
        if (quote.parent >= 0) {
            object.SetDouble(FieldPrice, quote.price);
            object.SetDouble(FieldChange, quote.change);
            object.SetLong(FieldVolume, quote.volume);
        }
        CGridItem* parent = quote.parent >= 0 ? rows[static_cast<size_t>(quote.parent)] : ScrollableRootHandle;
        rows.push_back(grid.Add(&object, parent, LastPositionHandle));
    }
    // Only Europe and America are expanded here; Asia (index 7) is not.
    grid.Expand(rows[0], false);
    grid.Expand(rows[4], false);
    // Beta Shipping and Gamma Energy are next to each other, so they paint as one selected block.
    grid.Select(rows[2], true);
    grid.Select(rows[3], true);
    // Marks Epsilon Rail's price as just changed, which gives it the highlight.
    grid.UpdateItem(rows[6], FieldPrice);  // just updated: highlighted

    // A stock font from a temporary wrapper: nothing here has to delete it.
    CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    ICustomDraw& draw = CPreferences::GetDefaultCustomDraw();

    const int width = 440;
    const int height = 200;
    OstrelTest::Canvas canvas(width, height, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.GetDC());
    // The row height is measured with this font on the canvas DC.
    const int rowHeight = draw.GetOptimalRowHeight(font, dc);

    // Gives the context of the top-level rows; GetItem below takes shown-row indexes within it.
    CGridContext* context = rows[0]->GetContext();
    // Delta Foods gets the focus, and the drop mark goes at Alpha Mining's row.
    const int focusedRow = grid.GetRow(rows[5]);
    const int dropRow = grid.GetRow(rows[1]);
    CPaintContext paint(grid, header, CRect(0, 0, width, height), dc, CDropPosition(ScrollableContext, dropRow, true, -1),
                        CRect(0, 0, 0, 0), ScrollableContext, focusedRow, NULL, false, NULL, CRect(0, 0, 0, 0));

    // Change is passed as the strip's hot column.
    CHeaderPaintInfo strip(header->GetColumnByFid(FieldChange), NULL, CHeaderPaintInfo::DropNone, false, font, NULL,
                           ::GetSysColor(COLOR_BTNTEXT));
    // The height is set before drawing because the rows at 424 start at GetHeaderHeight.
    header->SetHeaderHeight(draw.GetOptimalHeaderHeight(strip, paint, PaintAll));
    draw.DrawHeader(strip, paint, PaintAll);

    // The shown rows, then empty lines to the bottom.
    const int top = header->GetHeaderHeight();
    for (int row = 0; top + row * rowHeight < height; ++row) {
        // The index starts at 0, so a line with an odd index is the second, fourth and so on, and
        // takes the even colours.
        const bool odd = row % 2 != 0;
        const CRect rect(0, top + row * rowHeight, width, top + (row + 1) * rowHeight);
        CPaintInfo info(odd ? appearance.GetTextEvenColor() : appearance.GetTextOddColor(),
                        odd ? appearance.GetBackEvenColor() : appearance.GetBackOddColor(), rect, rect, rect, font, 2,
                        2, grid.GetHighlightSettings());
        CGridItem* item = context->GetItem(row);
        CGridItem* previous = context->GetItem(row - 1);
        CGridItem* next = context->GetItem(row + 1);
        // The two flags say whether the selection block goes on above or below this line. The NULL
        // checks cover the lines that have no neighbour.
        CGridLine line(info, ScrollableContext, row, item, previous != NULL && previous->IsSelected(),
                       next != NULL && next->IsSelected());
        draw.DrawLine(line, paint, PaintAll);
    }
    // A CDC deletes an attached DC when it is destroyed; detaching leaves the canvas's DC to the
    // canvas before Read.
    dc.Detach();

    OstrelTest::PixelImage image = canvas.Read();
    const bool saved = image.SavePng(path);
    std::printf("painted-grid: %d rows of %d pixels under a header of %d, %d x %d pixels, %s %s\n",
                context->GetRowCount(), rowHeight, top, image.GetWidth(), image.GetHeight(),
                saved ? "saved" : "could not save", CStringA(path).GetString());
    grid.DestroyWindow();
    // The status is 0 only when the PNG was saved.
    return saved ? 0 : 1;
}

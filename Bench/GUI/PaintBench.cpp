// Painting 50 rows of 10 cells through the default painters into a memory bitmap, against bare GDI
// drawing the same cell rectangles and texts (FillRect and ExtTextOut). Both sides draw the same
// texts, which the baseline has at hand and the painters read from the rows' data objects. The
// painters measure each text first (GetTextExtentPoint32) and draw one that fits with ExtTextOut, one
// that does not with DrawText and an end ellipsis; every cell also goes through the walk over the
// header's columns and the colour rules.
#include "BareCells.h"
#include "Benchmark.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/Preferences.h>

#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace PaintBench {

constexpr int kRows = 50;
constexpr int kColumns = 10;
constexpr int kColumnWidth = 70;
constexpr int kRowHeight = 14;
constexpr int kWidth = kColumns * kColumnWidth;
constexpr int kHeight = kRows * kRowHeight;
constexpr int kRepeats = 20;

// A grid window with a header of ten columns and fifty rows of numbers and texts, a 32-bit memory
// bitmap to paint into, and the rows' texts for the baseline.
struct Fixture
{
    Fixture()
    {
        grid.CreateEx(0, NULL, NULL, WS_OVERLAPPED | WS_HSCROLL, CRect(0, 0, kWidth, kHeight), NULL, 0);
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, kWidth, kWidth, 0, 0};
        grid.SetScrollInfo(SB_HORZ, &info, FALSE);
        for (long fid = 1; fid <= kColumns; ++fid)
            header->Add(new CColumn(fid, StlString(_T("Column")), kColumnWidth, CColumn::AlignAuto, false, -1, -1,
                                    nullptr, nullptr, nullptr, StlString()));
        grid.SetHeader(header);
        for (int row = 0; row < kRows; ++row) {
            objects.emplace_back(new CDynamicObject(false));
            for (long fid = 1; fid <= kColumns; ++fid) {
                if (fid % 2 == 0)
                    objects.back()->SetLong(fid, row * 1000 + fid);
                else
                    objects.back()->SetStlString(fid, StlString(_T("Text ")) + StlString(1, TCHAR('A' + fid)));
            }
            rows.push_back(grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle));
            for (long fid = 1; fid <= kColumns; ++fid)
                texts.push_back(rows.back()->GetFormattedStlString(fid, nullptr));
        }

        BITMAPINFO bitmapInfo = {};
        bitmapInfo.bmiHeader.biSize = sizeof bitmapInfo.bmiHeader;
        bitmapInfo.bmiHeader.biWidth = kWidth;
        bitmapInfo.bmiHeader.biHeight = -kHeight;
        bitmapInfo.bmiHeader.biPlanes = 1;
        bitmapInfo.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(NULL, &bitmapInfo, DIB_RGB_COLORS, &bits, NULL, 0);
        dc.CreateCompatibleDC(NULL);
        previous = ::SelectObject(dc.GetSafeHdc(), bitmap);
        font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    }

    ~Fixture()
    {
        ::SelectObject(dc.GetSafeHdc(), previous);
        ::DeleteObject(bitmap);
    }

    std::vector<std::unique_ptr<CDynamicObject>> objects;
    CGrid grid;
    CHeader* header = new CHeader;  // the grid's
    std::vector<CGridItem*> rows;
    std::vector<StlString> texts;
    CDC dc;
    HBITMAP bitmap = NULL;
    HGDIOBJ previous = NULL;
    CFont* font = nullptr;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void BareGdi()
{
    Fixture& f = Get();
    HDC hdc = f.dc.GetSafeHdc();
    HGDIOBJ previousFont = ::SelectObject(hdc, f.font->GetSafeHandle());
    ::SetBkMode(hdc, TRANSPARENT);
    HBRUSH brush = ::CreateSolidBrush(RGB(255, 255, 255));
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        OstrelBench::PaintBareCells(hdc, brush, f.texts, kRows, kColumns, 0, kColumnWidth, kRowHeight);
    }
    ::DeleteObject(brush);
    ::SelectObject(hdc, previousFont);
}

void DefaultPainters()
{
    Fixture& f = Get();
    ICustomDraw& draw = CPreferences::GetDefaultCustomDraw();
    const CAppearance& appearance = f.grid.GetAppearance();
    // The grid paints with its font selected into the device context, as the baseline does.
    CFont* previousFont = f.dc.SelectObject(f.font);
    const CPaintContext context(f.grid, f.header, CRect(0, 0, kWidth, kHeight), f.dc, CDropPosition(), CRect(),
                                NoContext, -1, nullptr, false, nullptr, CRect());
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        for (int row = 0; row < kRows; ++row) {
            const CRect rect(0, row * kRowHeight, kWidth, (row + 1) * kRowHeight);
            CPaintInfo info(appearance.GetTextOddColor(), appearance.GetBackOddColor(), rect, rect, rect, f.font, 2, 2,
                            f.grid.GetHighlightSettings());
            CGridLine line(info, ScrollableContext, row, f.rows[static_cast<size_t>(row)], false, false);
            draw.DrawLine(line, context, PaintAll);
        }
    }
    f.dc.SelectObject(previousFont);
}

OstrelBench::Registration paint({"paint 50 rows of 10 cells", &BareGdi, &DefaultPainters, 2.0});

}  // namespace PaintBench

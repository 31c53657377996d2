// The text provider and the two tooltip windows: attaching, measuring, the in-place rule and painting.
#include "PixelImage.h"
#include "TooltipTestSupport.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/TooltipSettings.h>

namespace {

using namespace TooltipTest;

// The size of the text in the font, as DrawText measures it.
CSize TextSize(CFont* font, const CString& text)
{
    // A screen DC with DT_CALCRECT measures without drawing; without DT_SINGLELINE, "\r\n" counts
    // as a line break. The previous font is selected back before the DC goes.
    CWindowDC dc(NULL);
    CFont* previous = dc.SelectObject(font);
    CRect rect(0, 0, 0, 0);
    dc.DrawText(text, &rect, DT_CALCRECT);
    dc.SelectObject(previous);
    return rect.Size();
}

// Falls back to the preferences font when the grid has none; this matches the font whose face and
// height the tooltip window copies.
CFont* GridFont(const CGrid& grid)
{
    CFont* font = grid.GetFont();
    return font != NULL ? font : CPreferences::GetFont();
}

class TooltipWindow : public TooltipFixture
{
protected:
    // Every test here has column fid 1 at 100 pixels; a fid other than 1 names no column.
    void SetUp() override
    {
        TooltipFixture::SetUp();
        AddColumn(1, 100);
    }

    // The text rectangle of the row's cell in column 1 as the default cell painter gives it, in the
    // grid's client coordinates.
    CRect TextRect(CGridItem* row)
    {
        const CGridLine line = Line(row);
        CGridCell cell = Cell(line, 1);
        CClientDC dc(&m_grid);
        CRect client;
        m_grid.GetClientRect(&client);
        // No drop position and empty rectangles: only the grid, header, client area and DC feed
        // the text rectangle the default format computes.
        const CPaintContext context(m_grid, m_header, client, dc, CDropPosition(), CRect(0, 0, 0, 0), NoContext, -1,
                                    NULL, false, NULL, CRect(0, 0, 0, 0));
        return CPreferences::GetDefaultCellPaintFormat().GetTextRect(cell, context, m_grid.GetPaintFilter());
    }
};

// A provider with a text of its own.
class FixedTooltip : public CTooltip
{
public:
    // Only GetText is overridden; the base CanShow then decides from this text, as the last checks
    // of the default-provider test show.
    explicit FixedTooltip(const TCHAR* text) : CTooltip(false), m_text(text) {}
    StlString GetText(const CGrid&, const CGridCell&) override { return m_text; }

private:
    StlString m_text;
};

TEST_F(TooltipWindow, TheDefaultProviderShowsTheFormattedTextOfACellWithRowAndColumn)
{
    CGridItem* row = AddRow(_T("abc"));
    CGridItem* empty = AddRow(_T(""));
    const CGridLine line = Line(row);
    const CGridLine emptyLine = Line(empty);
    // A line at row 5 of the scrollable context with no item behind it: the "no row" case.
    const CGridLine noRow(line.GetPaintInfo(), ScrollableContext, 5, NULL, false, false);
    struct Case
    {
        const char* name;
        CGridCell cell;
        StlString text;
        bool canShow;
    };
    const Case cases[] = {
        {"text", Cell(line, 1), _T("abc"), true},
        {"empty text", Cell(emptyLine, 1), _T(""), false},
        {"no column", Cell(line, 9), _T(""), false},
        {"no row", Cell(noRow, 1), _T(""), false},
    };
    CTooltip tooltip(false);
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, tooltip.GetText(m_grid, c.cell)) << c.name;
        EXPECT_EQ(c.canShow, tooltip.CanShow(m_grid, c.cell)) << c.name;
    }
    // A cell that has text is refused when the derived text is empty, and an empty cell is
    // accepted when the derived text is "x".
    EXPECT_FALSE(FixedTooltip(_T("")).CanShow(m_grid, cases[0].cell)) << "a derived class's text decides";
    EXPECT_TRUE(FixedTooltip(_T("x")).CanShow(m_grid, cases[1].cell));
    EXPECT_FALSE(CTooltip(false).AutoDelete());
    EXPECT_TRUE(CTooltip(true).AutoDelete());
}

TEST_F(TooltipWindow, AttachMakesAHiddenPopUpOwnedByTheGridWithItsFont)
{
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    ASSERT_TRUE(::IsWindow(window.GetSafeHwnd()));
    // Among the pop-up, child and visible bits only WS_POPUP is set: attached but hidden.
    EXPECT_EQ(DWORD(WS_POPUP), window.GetStyle() & (WS_POPUP | WS_CHILD | WS_VISIBLE));
    // A pop-up's owner is the top-level window of the parent it is given.
    EXPECT_EQ(::GetAncestor(m_grid.GetSafeHwnd(), GA_ROOT), ::GetWindow(window.GetSafeHwnd(), GW_OWNER));
    LOGFONT own = {}, grid = {};
    ASSERT_NE(nullptr, window.GetFont());
    window.GetFont()->GetLogFont(&own);
    GridFont(m_grid)->GetLogFont(&grid);
    EXPECT_EQ(CString(grid.lfFaceName), CString(own.lfFaceName));
    EXPECT_EQ(grid.lfHeight, own.lfHeight);
    // Same face and height as the grid's font, but a different handle: the window made a font of
    // its own.
    EXPECT_NE(static_cast<HFONT>(*GridFont(m_grid)), static_cast<HFONT>(*window.GetFont())) << "a font of its own";

    EXPECT_FALSE(window.Attach(m_grid)) << "attached already";
    window.Detach();
    EXPECT_FALSE(::IsWindow(window.GetSafeHwnd()));
    EXPECT_TRUE(window.Attach(m_grid)) << "attaching may follow again";
    window.Detach();
}

// Both windows, over a cell whose text its column cuts (which the in-place window would show): without
// a window of their own they show nothing, say so, and touch no other window.
TEST_F(TooltipWindow, AWindowThatCouldNotAttachShowsNothing)
{
    // This grid is never created and has no window, so Attach fails for both windows.
    CGrid windowless;
    CTooltipCtrl popUp(false);
    CInPlaceTooltipCtrl inPlace(false);
    CGridItem* row = AddRow(_T("a text far too long for its column of a hundred pixels"));
    for (CTooltipCtrl* window : {&popUp, static_cast<CTooltipCtrl*>(&inPlace)}) {
        SCOPED_TRACE(window == &popUp ? "pop-up" : "in place");
        EXPECT_FALSE(window->Attach(windowless));
        EXPECT_FALSE(::IsWindow(window->GetSafeHwnd()));
        const CGridLine line = Line(row);
        CGridCell cell = Cell(line, 1);
        // Validating the grid first means any invalidation by Activate would appear in
        // GetUpdateRect.
        m_grid.UpdateWindow();
        EXPECT_FALSE(window->Activate(m_grid, cell));
        CRect invalid;
        m_grid.GetUpdateRect(&invalid, FALSE);
        EXPECT_EQ(CRect(0, 0, 0, 0), invalid) << "nothing invalidated";
    }
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    // A window that never attached has no font to measure with, so its size is zero.
    EXPECT_EQ(CSize(0, 0), popUp.GetSize(m_grid, cell)) << "no font of its own to measure with";
}

TEST_F(TooltipWindow, TheSizeIsTheMeasuredTextWithTheMarginOnEachSideAndLineBreaksMakeLines)
{
    CGridItem* row = AddRow(_T("first line\r\nsecond"));
    const CGridLine line = Line(row);
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    // Margin (3,5) is added on both sides: the text size plus (6,10).
    m_grid.GetTooltipSettings().SetTextMargin(CSize(3, 5));
    const CSize text = TextSize(window.GetFont(), _T("first line\r\nsecond"));
    EXPECT_EQ(CSize(text.cx + 6, text.cy + 10), window.GetSize(m_grid, Cell(line, 1)));
    // "\r\n" splits the text into two lines, twice the height of one line.
    EXPECT_EQ(2 * TextSize(window.GetFont(), _T("x")).cy, text.cy) << "two lines";
    window.Detach();
}

TEST_F(TooltipWindow, ActivateShowsTheTextWithoutTakingTheFocusAndDesactivateHides)
{
    CGridItem* row = AddRow(_T("abc"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    // The grid holds the focus before Activate and must still hold it afterwards.
    m_grid.SetFocus();
    EXPECT_TRUE(window.Activate(m_grid, cell));
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(CString(_T("abc")), window.GetCurrentText());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetFocus());
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(window.GetSize(m_grid, cell), placed.Size());
    window.Desactivate();
    EXPECT_FALSE(window.IsWindowVisible());
    window.Detach();
}

TEST_F(TooltipWindow, TheGridsProviderGivesTheTextOfBothWindows)
{
    CGridItem* row = AddRow(_T("abc"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    FixedTooltip provider(_T("from the host, long enough to be cut"));
    // The grid's provider overrides each window's default text. It is cleared before the local
    // provider goes out of scope.
    m_grid.SetTooltip(&provider);
    CTooltipCtrl window(false);
    CInPlaceTooltipCtrl inPlace(false);
    ASSERT_TRUE(window.Attach(m_grid));
    ASSERT_TRUE(inPlace.Attach(m_grid));
    window.Activate(m_grid, cell);
    // The text is long enough to be cut by the 100 pixel column, so the in-place window agrees to
    // show.
    EXPECT_TRUE(inPlace.Activate(m_grid, cell));
    EXPECT_EQ(CString(_T("from the host, long enough to be cut")), window.GetCurrentText());
    EXPECT_EQ(CString(_T("from the host, long enough to be cut")), inPlace.GetCurrentText());
    m_grid.SetTooltip(nullptr);
    window.Detach();
    inPlace.Detach();
}

TEST_F(TooltipWindow, TheInPlaceTooltipShowsOnlyATextWiderThanItsTextRectangle)
{
    CGridItem* row = AddRow(_T("a truncated text"));
    const CSize text = TextSize(GridFont(m_grid), _T("a truncated text"));
    CColumn* column = m_header->GetColumnByFid(1);
    m_grid.GetTooltipSettings().SetTextMargin(CSize(2, 1));
    CInPlaceTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    // The column's width beyond its text rectangle (text offsets, the tree's indent).
    const int spare = column->GetWidth() - TextRect(row).Width();
    struct Case
    {
        int textRectWidth;
        bool shown;
    };
    // Rectangles 10 wider than the text and exactly as wide are refused; one pixel narrower than
    // the text is shown.
    for (const Case& c : {Case{text.cx + 10, false}, Case{text.cx, false}, Case{text.cx - 1, true}}) {
        column->SetWidth(c.textRectWidth + spare);
        const CRect textRect = TextRect(row);
        ASSERT_EQ(c.textRectWidth, textRect.Width());
        const CGridLine line = Line(row);
        CGridCell cell = Cell(line, 1);
        // Hidden before each Activate, so the visibility reflects only the current case.
        window.ShowWindow(SW_HIDE);
        EXPECT_EQ(c.shown, window.Activate(m_grid, cell)) << c.textRectWidth;
        EXPECT_EQ(c.shown, window.IsWindowVisible() != FALSE) << c.textRectWidth;
        if (!c.shown)
            continue;
        // Placed at the text rectangle's top-left with the rectangle's height, and text width plus
        // the margin of 2 on each side: text.cx + 4.
        CRect expected(textRect.TopLeft(), CSize(text.cx + 4, textRect.Height()));
        m_grid.ClientToScreen(&expected);
        CRect placed;
        window.GetWindowRect(&placed);
        EXPECT_EQ(expected, placed);
    }
    window.Detach();
}

// An empty text is refused; so is a cut text once the cell's virtual rect has zero height.
TEST_F(TooltipWindow, TheInPlaceTooltipRefusesAnEmptyTextAndAnEmptyTextRectangle)
{
    CGridItem* empty = AddRow(_T(""));
    CGridItem* text = AddRow(_T("some text that is cut"));
    CInPlaceTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    const CGridLine emptyLine = Line(empty);
    CGridCell emptyCell = Cell(emptyLine, 1);
    EXPECT_FALSE(window.Activate(m_grid, emptyCell));
    const CGridLine line = Line(text);
    CGridCell flat = Cell(line, 1);
    CRect box = flat.GetPaintInfo().GetVirtualRect();
    box.bottom = box.top;
    flat.GetPaintInfo().SetVirtualRect(box);
    EXPECT_FALSE(window.Activate(m_grid, flat));
    EXPECT_FALSE(window.IsWindowVisible());
    window.Detach();
}

TEST_F(TooltipWindow, TheInPlaceSizeIsAtLeastTheRowsHeight)
{
    CGridItem* row = AddRow(_T("x"));
    CInPlaceTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    CRect box = cell.GetPaintInfo().GetVirtualRect();
    // A 40 pixel row gives a height of 40 for the one-letter text, since the size never falls
    // below the row's height.
    box.bottom = box.top + 40;
    cell.GetPaintInfo().SetVirtualRect(box);
    EXPECT_EQ(40, window.GetSize(m_grid, cell).cy);
    window.Detach();
}

TEST_F(TooltipWindow, PaintDrawsTheBorderTheFillAndTheTextInTheSettingsColours)
{
    CGridItem* row = AddRow(_T("MMMM"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    CTooltipSettings& settings = m_grid.GetTooltipSettings();
    settings.SetBorderColor(RGB(255, 0, 0));
    settings.SetBackColor(RGB(0, 255, 0));
    settings.SetTextColor(RGB(0, 0, 255));
    // A margin of 4 leaves the first 4 columns of the client area free of text colour.
    settings.SetTextMargin(CSize(4, 4));
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    window.Activate(m_grid, cell);
    window.UpdateWindow();
    const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(window.GetSafeHwnd());
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(RGB(255, 0, 0), image.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), image.GetPixel(client.right - 1, client.bottom - 1));
    // (2,2) lies inside the border, where the fill colour shows.
    EXPECT_EQ(RGB(0, 255, 0), image.GetPixel(2, 2));
    EXPECT_LT(0, image.CountOf(RGB(0, 0, 255)));
    const CRect beforeMargin(0, 0, 4, client.bottom);
    EXPECT_EQ(0, image.CountOf(RGB(0, 0, 255), &beforeMargin)) << "text starts at the margin";
    window.Detach();
}

// The window copies a font it is given: WM_GETFONT returns a different handle with the same
// height.
TEST_F(TooltipWindow, WindowFontMessagesKeepAFontOfItsOwn)
{
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    CFont font;
    font.CreatePointFont(120, _T("Tahoma"));
    window.SetFont(&font);
    const HFONT own = reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT));
    ASSERT_NE(HFONT(NULL), own);
    EXPECT_NE(static_cast<HFONT>(font), own);
    LOGFONT given = {}, kept = {};
    font.GetLogFont(&given);
    ::GetObject(own, sizeof kept, &kept);
    EXPECT_EQ(given.lfHeight, kept.lfHeight);
    // A null WM_SETFONT leaves the kept font and its handle unchanged.
    window.SendMessage(WM_SETFONT, 0);
    EXPECT_EQ(own, reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT))) << "a null font changes nothing";
    window.Detach();
}

}  // namespace

// The image of dragged rows: which rows it shows and how they are painted, its size, where it lies
// against the cursor, and that the grid frees the image of a drag it started. The cursor belongs to the
// desktop.
#include "ExchangeTestSupport.h"
#include "Poisoned.h"
#include "Printers.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragImage.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintInfo.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <afxcmn.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ExchangeTest;

// A line the custom draw was handed: its row and where its band lay in the device context.
struct LineSeen
{
    int row;
    int top;
    bool operator==(const LineSeen& other) const { return row == other.row && top == other.top; }
};

void PrintTo(const LineSeen& line, std::ostream* os) { *os << "{row " << line.row << " at " << line.top << "}"; }

class LineRecorder : public CCustomDraw
{
public:
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        lines.push_back(LineSeen{line.GetRow(), line.GetPaintInfo().GetVirtualRect().top});
        filters.push_back(flags);
        CCustomDraw::DrawLine(line, context, flags);
        if (onLine)
            std::exchange(onLine, nullptr)();
    }

    std::vector<LineSeen> lines;
    std::vector<unsigned int> filters;
    // Run once, after the next line is painted: what a host's painter may do.
    std::function<void()> onLine;
};

// Notes the rows and the header's columns a drag hands it, and offers nothing, so that no drag runs.
class PreparedRows : public CTextClipboardFormat
{
public:
    void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) override
    {
        prepared = Names(handles) + ", " + std::to_string(header.GetColumnCount()) + " columns";
    }
    long GetSerializationSize() const override { return 0; }

    std::string prepared = "nothing";
};

// Makes the image of the dragged rows as the library's handler does when asked to, and drops nothing.
class ImageOnlyDrag : public CDragDrop
{
public:
    DWORD DoDrag(CDragSource& source) override
    {
        const CDragImage image =
            source.GetGrid().CreateDragImage(source.GetItems(), source.GetContextType(), source.GetHeader());
        source.SetDragImage(image);
        if (image.m_pImageList != nullptr) {
            handle = image.m_pImageList->GetSafeHandle();
            ownedWhileDragging = CImageList::FromHandlePermanent(handle) == image.m_pImageList;
        }
        ++drags;
        return DROPEFFECT_NONE;
    }

    HIMAGELIST handle = NULL;
    bool ownedWhileDragging = false;
    int drags = 0;
};

CSize SizeOf(const CDragImage& image)
{
    IMAGEINFO info = {};
    image.m_pImageList->GetImageInfo(0, &info);
    return CRect(info.rcImage).Size();
}

class DragImage : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        for (int row = 0; row < 30; ++row)
            m_rows.push_back(Add("r" + std::to_string(row)));
        m_grid.SetCustomDraw(&m_recorder);
        m_grid.UpdateWindow();
        // The cursor rests over the grid.
        CPoint screen = m_cursor;
        m_grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
    }

    void TearDown() override
    {
        m_grid.SetCustomDraw(nullptr);
        m_grid.SetDragDrop(nullptr);
        m_grid.DeleteAll(AllContexts);
        ExchangeGridTest::TearDown();
    }

    std::vector<CGridItem*> Rows(const std::vector<int>& indexes)
    {
        std::vector<CGridItem*> rows;
        for (int index : indexes)
            rows.push_back(m_rows[static_cast<size_t>(index)]);
        return rows;
    }

    CRect Band(int row) { return m_grid.GetLineVisibleRect(m_rows[static_cast<size_t>(row)]); }

    const CPoint m_cursor{40, 60};
    std::vector<CGridItem*> m_rows;
    LineRecorder m_recorder;
};

TEST_F(DragImage, TheSelectedShownRowsArePaintedByTheLinePaintingIntoAnImageBesideTheCursor)
{
    ASSERT_LT(m_grid.GetLastVisibleRow(ScrollableContext), 29) << "the last row lies out of view";
    struct Case
    {
        std::vector<int> dragged, selected;
        int first, last;               // the rows the image spans
        std::vector<int> painted;
    };
    const Case cases[] = {
        {{2}, {2}, 2, 2, {2}},
        {{2, 3, 4}, {2, 4}, 2, 4, {2, 4}},        // a row dragged along unselected stays transparent
        {{1, 2, 29, 3}, {1, 2, 3, 29}, 1, 2, {1, 2}},   // the rows end at the first one out of view
    };
    for (const Case& c : cases) {
        m_grid.ClearSelection();
        for (int row : c.selected)
            m_grid.Select(m_rows[static_cast<size_t>(row)], true);
        m_recorder.lines.clear();
        m_recorder.filters.clear();
        const CDragImage image = m_grid.CreateDragImage(Rows(c.dragged), ScrollableContext, m_grid.GetHeader());
        ASSERT_NE(nullptr, image.m_pImageList) << "rows " << c.first << " to " << c.last;
        const CRect first = Band(c.first);
        EXPECT_EQ(CSize(first.Width(), Band(c.last).bottom - first.top), SizeOf(image));
        EXPECT_EQ(CPoint(first.left - m_cursor.x, first.top - m_cursor.y), CPoint(image.m_nOffsetX, image.m_nOffsetY));
        std::vector<LineSeen> expected;
        for (int row : c.painted)
            expected.push_back(LineSeen{row, Band(row).top - first.top});
        EXPECT_EQ(expected, m_recorder.lines);
        EXPECT_EQ(std::vector<unsigned int>(c.painted.size(), 0xE00Bu), m_recorder.filters);
        delete image.m_pImageList;
    }
}

TEST_F(DragImage, WithoutAShownRowTheImageIsEmpty)
{
    CGridItem* fixed = Add("f", FixedRootHandle);
    const std::pair<const char*, std::vector<CGridItem*>> cases[] = {
        {"no rows", {}},
        {"first out of view", Rows({29, 1})},
        {"first of another context", {fixed, m_rows[0]}},
    };
    for (const auto& [name, items] : cases) {
        const CDragImage image = m_grid.CreateDragImage(items, ScrollableContext, m_grid.GetHeader());
        EXPECT_EQ(nullptr, image.m_pImageList) << name;
        EXPECT_EQ(CPoint(0, 0), CPoint(image.m_nOffsetX, image.m_nOffsetY)) << name;
        delete image.m_pImageList;
    }
    EXPECT_EQ(nullptr, m_grid.CreateDragImage(Rows({1}), FixedContext, m_grid.GetHeader()).m_pImageList)
        << "the rows of another context";
}

// The image's painters are the host's code: one that deletes a dragged row or replaces the grid's
// header (deleting the old one) leaves the image and the drag to go on with the rows still there and
// the header the grid has then; without a header the drag offers nothing.
TEST_F(DragImage, TheImageAndTheDragGoOnWithWhatThePaintersLeft)
{
    using PoisonedHeader = OstrelTest::CPoisoned<CHeader>;
    const auto header = [](CHeader* made, long columns) {
        for (long fid = kName; fid <= columns; ++fid)
            made->Add(NewColumn(fid));
        return made;
    };
    CHeader* original = m_grid.SetHeader(header(new PoisonedHeader(true), 3));
    m_grid.GetDragDropSettings().EnableGenerateDragImage(true);
    struct Case
    {
        const char* name;
        std::function<void()> act;   // at the first row painted
        std::vector<int> painted;    // the rows painted, where they are then
        const char* prepared;
    };
    const Case cases[] = {
        {"a later dragged row deleted", [this] { m_grid.Delete(m_rows[3]); }, {2, 3}, "r2 r4, 3 columns"},
        {"the header replaced", [&] { delete m_grid.SetHeader(header(new CHeader(true), 2)); }, {2}, "r2 r3 r4, 2 columns"},
        {"the header taken away", [this] { delete m_grid.SetHeader(nullptr); }, {2}, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_grid.GetHeader() == nullptr || m_grid.GetHeader()->GetColumnCount() != 3)
            delete m_grid.SetHeader(header(new PoisonedHeader(true), 3));
        m_grid.DeleteAll(AllContexts);
        m_rows.clear();
        for (int row = 0; row < 30; ++row)
            m_rows.push_back(Add("r" + std::to_string(row)));
        m_grid.UpdateWindow();
        std::vector<CGridItem*> dragged = Rows({2, 3, 4});
        for (CGridItem* row : dragged)
            m_grid.Select(row, true);
        m_recorder.lines.clear();
        m_recorder.onLine = c.act;
        PreparedRows format;
        CDragDrop handler;
        CDragSource source(m_grid, ScrollableContext, dragged, m_grid.GetHeader());
        EXPECT_EQ(DROPEFFECT_NONE, handler.DoCustomDrag(source, {&format}));
        std::vector<int> painted;
        for (const LineSeen& line : m_recorder.lines)
            painted.push_back(line.row);
        EXPECT_EQ(c.painted, painted);
        EXPECT_EQ(c.prepared, format.prepared);
        delete source.GetDragImage().m_pImageList;
    }
    delete m_grid.SetHeader(original);
    PoisonedHeader::FreePoisoned();
}

TEST_F(DragImage, TheGridFreesTheImageOfADragItStarted)
{
    ImageOnlyDrag handler;
    m_grid.SetDragDrop(&handler);
    m_grid.AllowDragAndDrop(true);
    // A press in the first column of a grid without selected rows drags the row under it.
    const CPoint press = Band(1).CenterPoint();
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, press.y));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, press.y));
    ASSERT_EQ(1, handler.drags);
    ASSERT_NE(HIMAGELIST(NULL), handler.handle);
    EXPECT_TRUE(handler.ownedWhileDragging);
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(handler.handle)) << "the image list was deleted";
}

}  // namespace

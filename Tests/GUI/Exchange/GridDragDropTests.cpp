// The grid's own side of drag and drop, driven through the desktop's input: as a drop target, the four
// callbacks that reach its handler and the notices of a drop; as a drag source, the rows it drags with
// the children its settings take, the blocks it offers, its notices and its drag image, made for the
// drag and freed after it. The handler under the grid is the library's, with every call recorded. The
// cursor and the buttons are the desktop's: these tests run alone.
#include "DragDriver.h"
#include "ExchangeTestSupport.h"
#include "FakeDataObject.h"
#include "SyntheticInput.h"

#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <afxcmn.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ExchangeTest;
namespace Input = OstrelTest::Input;
using Log = std::vector<std::string>;

std::string EffectName(DWORD effect)
{
    switch (effect) {
    case DROPEFFECT_NONE:
        return "none";
    case DROPEFFECT_COPY:
        return "copy";
    case DROPEFFECT_MOVE:
        return "move";
    default:
        return "?";
    }
}

// The library's handler with every call of the grid written to a log, in order, beside the notices of
// the parent window; a run of moves is one "over". It remembers the source of the drag it runs and
// what it saw of the drag while it was over the grid.
class RecordingDragDrop : public CDragDrop
{
public:
    explicit RecordingDragDrop(Log& log) : m_log(log) {}

    DWORD DoDrag(CDragSource& source) override
    {
        dragged = Names(source.GetItems());
        this->source = &source;
        Write("drag " + dragged);
        if (driver != nullptr)
            driver->Go();
        return runDrag ? CDragDrop::DoDrag(source) : DROPEFFECT_NONE;
    }
    DWORD OnDragEnter(const CDropTarget& target) override
    {
        Write("enter");
        if (source != nullptr && runDrag)
            SeeTheDrag(target);
        return answer >= 0 ? static_cast<DWORD>(answer) : CDragDrop::OnDragEnter(target);
    }
    DWORD OnDragOver(const CDropTarget& target) override
    {
        if (m_log.empty() || m_log.back() != "over")
            Write("over");
        if (source != nullptr && runDrag)
            SeeTheImage(target);
        lastOverAnswer = answer >= 0 ? static_cast<DWORD>(answer) : CDragDrop::OnDragOver(target);
        overs.Note(target.GetPoint());   // last: the drag moves on once this move is seen in full
        return lastOverAnswer;
    }
    bool CanDrop(const CDropTarget& target) const override { return answer >= 0 || CDragDrop::CanDrop(target); }
    BOOL OnDrop(const CDropTarget& target, DWORD effect) override
    {
        Write("drop " + EffectName(effect));
        dropTarget = &target;
        dropKeys = target.GetdwKeyState();
        dropParent = target.GetDropPosition().GetDropParentIndex();
        return dropResult >= 0 ? dropResult : CDragDrop::OnDrop(target, effect);
    }
    void OnDragLeave(const CGrid& grid) override
    {
        Write("leave");
        CDragDrop::OnDragLeave(grid);
    }

    // What the grid does: answers of its own (>= 0) or the library's (-1).
    int answer = -1;
    int dropResult = -1;
    bool runDrag = true;
    OstrelTest::CDragDriver* driver = nullptr;

    // What was seen.
    OstrelTest::CMovesSeen overs;           // the moves over the grid, for the drag's steps
    DWORD lastOverAnswer = DROPEFFECT_NONE; // what the last move was answered (none: no marker)
    std::string dragged;
    CDragSource* source = nullptr;          // of the last drag it ran
    const CDropTarget* dropTarget = nullptr;
    DWORD dropKeys = 0xFFFF;
    int dropParent = -2;
    std::vector<CLIPFORMAT> offered;        // the formats of the drag's data, in their order
    std::vector<std::string> blocks;        // the bytes offered in each registered format
    HIMAGELIST image = NULL;                // the image list of the drag image while the drag ran
    HGDIOBJ imageBitmaps[2] = {};           // the list's bitmap and mask
    int imageMoves = 0;                     // moves at which the image was dragged beside the cursor
    int imageMisses = 0;                    // moves at which it was not

private:
    void Write(const std::string& entry) { m_log.push_back(entry); }

    void SeeTheDrag(const CDropTarget& target)
    {
        COleDataObject* data = target.GetData();
        FORMATETC format;
        data->BeginEnumFormats();
        while (data->GetNextFormat(&format))
            offered.push_back(format.cfFormat);
        for (IClipboardFormat* registered : GetFormats()) {
            HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(registered->GetFormatId()));
            blocks.push_back(block != NULL ? OstrelTest::GlobalBytes(block) : std::string());
            if (block != NULL)
                ::GlobalFree(block);
        }
        if (CImageList* list = source->GetDragImage().m_pImageList) {
            image = list->GetSafeHandle();
            IMAGEINFO info = {};
            if (::ImageList_GetImageInfo(image, 0, &info)) {
                imageBitmaps[0] = info.hbmImage;
                imageBitmaps[1] = info.hbmMask;
            }
        }
    }

    // The image is drawn at the cursor moved by the image's offsets (the rows' place under the cursor).
    void SeeTheImage(const CDropTarget& target)
    {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CPoint point = target.GetPoint();
        target.GetGrid().ClientToScreen(&point);
        if (cursor != point)
            return;   // moved on meanwhile
        const CDragImage image = source->GetDragImage();
        POINT at = {}, hotSpot = {};
        const bool dragged = ::ImageList_GetDragImage(&at, &hotSpot) != NULL;
        if (dragged && CPoint(at) == point + CPoint(image.m_nOffsetX, image.m_nOffsetY))
            ++imageMoves;
        else
            ++imageMisses;
    }

    Log& m_log;
};

class GridDragDrop : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        if (HasFatalFailure())
            return;
        m_handler.RegisterFormat(new CLocalDataFormat);
        m_handler.RegisterFormat(new CTextClipboardFormat);
        m_grid.SetDragDrop(&m_handler);
        m_grid.AllowDragAndDrop(true);
        ASSERT_TRUE(m_source.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(400, 20, 500, 120), Host(), 9));
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY) {
                const NM_GRIDDRAGDROP& record = *reinterpret_cast<const NM_GRIDDRAGDROP*>(lParam);
                if (record.hdr.code >= NotifyDragStarted && record.hdr.code <= NotifyAfterDrop) {
                    m_log.push_back("notice " + std::to_string(record.hdr.code) + " " + EffectName(record.effect));
                    m_noticeSources.push_back(record.source);
                    m_noticeTargets.push_back(record.target);
                }
            }
            return false;
        });
    }

    void TearDown() override
    {
        m_grid.SetDragDrop(nullptr);
        m_grid.SetFilter(nullptr);
        m_grid.DeleteAll(AllContexts);
        ExchangeGridTest::TearDown();
    }

    // The screen point of a point of the grid, and the centre of a row's band.
    POINT OnGrid(CPoint point) { return OstrelTest::ScreenPoint(m_grid, point); }
    CPoint RowPoint(CGridItem* row, int x = 90) { return CPoint(x, m_grid.GetLineVisibleRect(row).CenterPoint().y); }
    POINT Beside() { return OstrelTest::ScreenPoint(m_source, CPoint(50, 50)); }

    // A drag of text from the window beside the grid through the steps; answers its effect.
    DROPEFFECT DragFromBeside(const std::vector<OstrelTest::CDragDriver::Step>& steps)
    {
        m_grid.UpdateWindow();
        Input::Activate(HostHwnd());
        OstrelTest::CDragDriver driver(Beside(), steps);
        m_source.m_pDriver = &driver;
        m_source.m_nDrags = 0;
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_source.m_nDrags == 1; }, 20000)) << "the drag ran and ended";
        EXPECT_TRUE(driver.Finish()) << "stuck at step " << driver.StuckStep();
        m_source.m_pDriver = nullptr;
        OstrelTest::PumpPending();
        return m_source.m_lastEffect;
    }

    // A drag of the grid's selected rows, pressed at a point of the grid, through the steps; the grid's
    // handler, writing to the log, runs it.
    void DragFromGrid(CPoint press, const std::vector<OstrelTest::CDragDriver::Step>& steps)
    {
        DragFromGrid(m_grid, m_handler, press, steps);
    }
    void DragFromGrid(CGrid& grid, RecordingDragDrop& handler, CPoint press,
                      const std::vector<OstrelTest::CDragDriver::Step>& steps)
    {
        m_grid.UpdateWindow();
        grid.UpdateWindow();
        Input::Activate(HostHwnd());
        OstrelTest::CDragDriver driver(OstrelTest::ScreenPoint(grid, press), steps);
        handler.driver = &driver;
        auto ended = [&] { return !m_log.empty() && m_log.back().rfind("notice 12", 0) == 0; };
        EXPECT_TRUE(OstrelTest::PumpUntil(ended, 20000)) << "the drag ran and ended";
        EXPECT_TRUE(driver.Finish()) << "stuck at step " << driver.StuckStep();
        handler.driver = nullptr;
        OstrelTest::PumpPending();
    }

    Log m_log;
    // The source and the target that each notice named, in the log's order.
    std::vector<const CDragSource*> m_noticeSources;
    std::vector<const CDropTarget*> m_noticeTargets;
    RecordingDragDrop m_handler{m_log};
    OstrelTest::CTextDragSource m_source;
};

// A drag from elsewhere carries no source of this process: the notices of the drop name none.
TEST_F(GridDragDrop, TheFourCallbacksReachTheHandlerAndADropIsAnnouncedAroundIt)
{
    CGridItem* a = Add("a");
    Add("b");
    Add("c");
    struct Case
    {
        const char* what;
        bool allowed;
        int dropResult;        // the handler's answer to the drop
        bool releasedOnGrid;
        Log log;
        DROPEFFECT effect;     // what the drag learnt
    };
    const Case cases[] = {
        {"dropped and taken", true, TRUE, true,
         {"enter", "over", "notice 13 copy", "drop copy", "notice 14 copy"}, DROPEFFECT_COPY},
        {"dropped and refused", true, FALSE, true,
         {"enter", "over", "notice 13 copy", "drop copy", "notice 14 none"}, DROPEFFECT_NONE},
        {"let go beside the grid", true, TRUE, false, {"enter", "over", "leave"}, DROPEFFECT_NONE},
        {"dragging and dropping not allowed", false, TRUE, true, {}, DROPEFFECT_NONE},
    };
    m_handler.answer = DROPEFFECT_COPY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid.AllowDragAndDrop(c.allowed);
        m_handler.dropResult = c.dropResult;
        m_handler.dropTarget = nullptr;
        m_log.clear();
        m_noticeSources.clear();
        m_noticeTargets.clear();
        // Over a until the handler was told of a move there, or, when it hears nothing, until the drag
        // loop looked at the cursor there; then let go there or beside the grid.
        std::vector<OstrelTest::CDragDriver::Step> steps = {
            {OnGrid(RowPoint(a)), c.allowed ? m_handler.overs.At(RowPoint(a)) : m_source.LoopSawTheCursor()}};
        steps.push_back({c.releasedOnGrid ? OnGrid(RowPoint(a)) : Beside(), nullptr});
        EXPECT_EQ(c.effect, DragFromBeside(steps));
        EXPECT_EQ(c.log, m_log);
        for (size_t i = 0; i < m_noticeTargets.size(); ++i) {
            EXPECT_EQ(nullptr, m_noticeSources[i]) << "no drag of this process";
            EXPECT_EQ(m_handler.dropTarget, m_noticeTargets[i]) << "the drop's own target";
        }
    }
    // The drop's target: the key state of the drop, and the top level without hierarchical drops.
    EXPECT_EQ(0u, m_handler.dropKeys);
    EXPECT_EQ(-1, m_handler.dropParent) << "the name column is hierarchical, but hierarchical drops are off";
}

// A row held over the body of a top-level row (its lower half, in a column beside the tree column)
// lands right after that row, at the top level, where the marker shows, under the default rules
// (hierarchical drops off, the level kept): from another grid of the process, whose rows the target
// has none of selected; within the grid, the dragged row selected there; and rebuilt from another
// process.
TEST_F(GridDragDrop, ARowHeldOverTheBodyOfARowLandsAfterItWhereTheMarkerShows)
{
    RecordingDragDrop otherHandler(m_log);   // outlives the other grid
    otherHandler.RegisterFormat(new CLocalDataFormat);
    CGrid other;
    CreateGrid(other, 8, CRect(320, 200, 620, 400));
    other.SetDragDrop(&otherHandler);
    other.AllowDragAndDrop(true);
    m_handler.RegisterFormat(new CRemoteDataFormat);
    CRecord::Register();
    CDragDropSettings& settings = m_grid.GetDragDropSettings();
    ASSERT_FALSE(settings.CanHierarchicalDrop());
    ASSERT_TRUE(settings.MustKeepLevel());
    ASSERT_FALSE(settings.MustKeepParent());
    ASSERT_NE(nullptr, m_grid.GetHeader()->GetHierarchicalColumn());
    settings.EnableRemoteGridMove(true);
    settings.EnableImportDataFromAnotherApplication(true);

    enum From
    {
        OtherGrid,
        ThisGrid,
        OtherProcess
    };
    struct Case
    {
        const char* what;
        From from;
        const char* rows;        // of this grid afterwards
        const char* otherRows;   // of the other grid afterwards
        const char* drop;        // what the handler was told
    };
    const Case cases[] = {
        {"from another grid of the process", OtherGrid, "a p b c", "q", "drop move"},
        {"within the grid", ThisGrid, "a c b", "p q", "drop move"},
        {"from another process", OtherProcess, "a p b c", "p q", "drop copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid.DeleteAll(AllContexts);
        other.DeleteAll(AllContexts);
        CGridItem* a = Add("a");
        Add("b");
        CGridItem* last = Add("c");
        // Records, which another process rebuilds as they are.
        CGridItem* p = other.Add(Record("p"), ScrollableRootHandle, LastPositionHandle);
        other.Add(Record("q"), ScrollableRootHandle, LastPositionHandle);
        m_log.clear();
        m_handler.lastOverAnswer = DROPEFFECT_NONE;
        m_handler.dropParent = -2;
        m_handler.source = nullptr;   // of a drag that has ended
        // The lower half of a, in the third column: the tree column is the first.
        const CPoint overA = RowPoint(a, 140) + CPoint(0, 3);
        const std::vector<OstrelTest::CDragDriver::Step> steps = {{OnGrid(overA), m_handler.overs.At(overA)}};
        switch (c.from) {
        case OtherGrid:
            ASSERT_TRUE(other.Select(p, true));
            DragFromGrid(other, otherHandler, CPoint(90, other.GetLineVisibleRect(p).CenterPoint().y), steps);
            break;
        case ThisGrid:
            ASSERT_TRUE(m_grid.Select(last, true));
            DragFromGrid(RowPoint(last), steps);
            break;
        case OtherProcess:
            m_source.m_alsoOffered = {
                {static_cast<CLIPFORMAT>(CRemoteDataFormat::RemoteClipboardFormatId()), ForeignBlock({p}, other)}};
            DragFromBeside(steps);
            m_source.m_alsoOffered.clear();
            break;
        }
        EXPECT_NE(DROPEFFECT_NONE, m_handler.lastOverAnswer) << "the marker showed over a";
        EXPECT_EQ(c.rows, Rows(ScrollableContext));
        EXPECT_EQ(c.otherRows, Rows(ScrollableContext, &other));
        EXPECT_NE(m_log.end(), std::find(m_log.begin(), m_log.end(), c.drop)) << testing::PrintToString(m_log);
        EXPECT_EQ(-1, m_handler.dropParent) << "at the top level";
        m_grid.ClearSelection();
        other.ClearSelection();
    }
    other.DeleteAll(AllContexts);
    other.SetDragDrop(nullptr);
    other.DestroyWindow();
}

// A drag of the grid's own rows, dropped on the grid: the library moves them, and the parent window
// hears the drag start, the drop before and after it, and the drag's end, each naming this drag.
TEST_F(GridDragDrop, ADragOfTheGridsRowsOffersOneBlockPerFormatAndFreesItsImage)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    Add("c");
    CGridItem* d = Add("d");
    m_grid.GetDragDropSettings().EnableGenerateDragImage(true);
    ASSERT_TRUE(m_grid.Select(a, true));
    ASSERT_TRUE(m_grid.Select(b, true));
    // The blocks the drag should carry, as the formats write them for the dragged rows.
    std::vector<std::string> expected;
    for (IClipboardFormat* format : m_handler.GetFormats()) {
        format->Clear();
        format->Prepare({a, b}, *m_grid.GetHeader());
        std::string block(static_cast<size_t>(format->GetSerializationSize()), '\0');
        format->Serialize(&block[0], m_grid, ScrollableContext, 0);
        format->Clear();
        expected.push_back(block);
    }

    // Pressed on the selected a, let go in the lower half of d: after d.
    const CPoint overB = RowPoint(b), belowD = RowPoint(d) + CPoint(0, 3);
    DragFromGrid(RowPoint(a),
                 {{OnGrid(overB), m_handler.overs.At(overB)}, {OnGrid(belowD), m_handler.overs.At(belowD)}});

    EXPECT_EQ("a b", m_handler.dragged);
    EXPECT_EQ(Log({"notice 11 none", "drag a b", "enter", "over", "notice 13 move", "drop move", "notice 14 move",
                   "notice 12 move"}),
              m_log);
    ASSERT_EQ(4u, m_noticeSources.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m_handler.source, m_noticeSources[i]) << "notice " << i;
        const bool drop = i == 1 || i == 2;
        EXPECT_EQ(drop ? m_handler.dropTarget : nullptr, m_noticeTargets[i]) << "notice " << i;
    }
    EXPECT_EQ("c d a b", Rows(ScrollableContext)) << "moved after d";
    std::set<CLIPFORMAT> formats;
    for (IClipboardFormat* format : m_handler.GetFormats())
        formats.insert(static_cast<CLIPFORMAT>(format->GetFormatId()));
#ifdef _UNICODE
    formats.insert(CF_UNICODETEXT);   // the text as it is, besides its 8-bit form
#endif
    EXPECT_EQ(formats, std::set<CLIPFORMAT>(m_handler.offered.begin(), m_handler.offered.end()));
    EXPECT_EQ(formats.size(), m_handler.offered.size()) << "each format once";
    EXPECT_EQ(expected, m_handler.blocks);

    ASSERT_NE(HIMAGELIST(NULL), m_handler.image) << "the rows' image went with the drag";
    ASSERT_NE(nullptr, m_handler.imageBitmaps[0]);
    EXPECT_GT(m_handler.imageMoves, 0) << "the image followed the cursor over the grid";
    EXPECT_EQ(0, m_handler.imageMisses);
    EXPECT_EQ(HIMAGELIST(NULL), ::ImageList_GetDragImage(NULL, NULL)) << "the image's drag ended";
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(m_handler.image)) << "the image list was deleted";
    EXPECT_EQ(0u, ::GetObjectType(m_handler.imageBitmaps[0])) << "the image's bitmap was deleted with its list";
    EXPECT_EQ(0u, ::GetObjectType(m_handler.imageBitmaps[1])) << "and its mask";
}

// Each selected row takes along the children the settings allow, up to the next selected row; a drag
// that dropped nothing is a click.
TEST_F(GridDragDrop, ADragTakesTheChildrenTheSettingsAllow)
{
    const SelectedWithChildren rows = AddRowsWithChildren();
    HiddenRowsFilter filter;
    m_grid.SetFilter(&filter);
    m_handler.runDrag = false;
    for (const TakenChildrenCase& c : kTakenChildren) {
        m_grid.GetDragDropSettings().EnableDragNonSelectedChildren(c.nonSelected);
        m_grid.GetDragDropSettings().EnableDragFilteredChildren(c.filtered);
        m_grid.ClearSelection();
        for (CGridItem* selected : {rows.parent, rows.grandchild, rows.next})
            ASSERT_TRUE(m_grid.Select(selected, true));
        ASSERT_EQ("parent grandchild next", Names(m_grid.GetSelection(AllContexts)));
        m_log.clear();
        const CPoint press = RowPoint(rows.grandchild);
        m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        EXPECT_EQ(Log({"notice 11 none", std::string("drag ") + c.taken, "notice 12 none"}), m_log)
            << c.nonSelected << c.filtered;
        EXPECT_EQ("grandchild", Names(m_grid.GetSelection(AllContexts))) << "the press was a click";
    }
}

}  // namespace

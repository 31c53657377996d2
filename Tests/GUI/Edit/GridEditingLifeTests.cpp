// What an edit holds while the host changes the grid under it: a column that leaves (removed, deleted,
// its header replaced or reloaded) ends the edit of its cell first; a stop goes on without the row or
// column that a handler of its notice took away; an edit begun while its row is being detached ends
// once the row has left; no edit begins while rows are being deleted; another editing protocol plugged
// in ends the edit it did not begin. The columns and objects are poisoned once deleted, so that one read
// after it went fails at once.
#include "EditTestSupport.h"

#include "ByteStream.h"
#include "Poisoned.h"

#include <Ostrel/GUI/ColorPicker.h>
#include <Ostrel/GUI/LongColorReflector.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace EditTest;
using PoisonedColumn = OstrelTest::CPoisoned<CColumn>;

// The library's protocol, logging how each edit ended: the reason, and whether the row and the column
// were still handed over.
class CEndLoggingEditInPlace : public CEditInPlace
{
public:
    void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control,
                   const Ostrel::Common::CFormat* format) override
    {
        ends.push_back("end " + std::to_string(reason) + (context.GetItem() != nullptr ? " with row" : " without row") +
                       (context.GetColumn() != nullptr ? " with column" : " without column"));
        CEditInPlace::OnEndEdit(context, reason, control, format);
    }

    std::vector<std::string> ends;
};

class GridEditingLife : public EditGridTest
{
protected:
    void TearDown() override
    {
        SetHostHandler(nullptr);
        EditGridTest::TearDown();
        PoisonedColumn::FreePoisoned();
    }

    // A grid whose header holds the poisoned columns kFid and 2, with one row whose cells hold 3.
    CGrid& GridWithRow()
    {
        CGrid& grid = MakeGrid({});
        for (long fid : {kFid, 2L})
            grid.GetHeader()->Add(NewEditableColumn(fid, true));
        m_object = &Object();
        m_object->SetLong(kFid, 3);
        m_object->SetLong(2, 3);
        m_row = AddRow(grid, *m_object);
        return grid;
    }

    // Starts an edit of the row's first cell and types 9 into its box; answers the box's window.
    HWND EditAndType(CGrid& grid)
    {
        EXPECT_TRUE(grid.StartEditInPlace(m_row, kFid, IEditInPlace::StartOnDoubleClick));
        CWnd* box = grid.GetEditInPlaceControl();
        if (box == nullptr)
            return NULL;
        box->SetWindowText(_T("9"));
        m_notices.clear();
        return box->GetSafeHwnd();
    }

    // The stop notices the parent had, as their stop reasons.
    std::vector<int> StopReasons() const
    {
        std::vector<int> reasons;
        for (const EditNotice& notice : m_notices)
            if (notice.code == NotifyEditStopped)
                reasons.push_back(notice.stopReason);
        return reasons;
    }

    CEditSample* m_object = nullptr;
    CGridItem* m_row = nullptr;
};

TEST_F(GridEditingLife, AColumnThatLeavesEndsTheEditOfItsCellFirstWithNothingWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(CGrid&)> leave;
    };
    OstrelTest::Bytes archive;
    const Case cases[] = {
        {"the column removed", [](CGrid& grid) { grid.GetHeader()->Remove(kFid); }},
        {"the column removed on another thread",
         [](CGrid& grid) { ASSERT_TRUE(GridTest::RunOnWorker([&] { grid.GetHeader()->Remove(kFid); })); }},
        {"every column removed", [](CGrid& grid) { grid.GetHeader()->RemoveAll(); }},
        {"the column deleted by its owner", [](CGrid& grid) { delete grid.GetHeader()->GetColumnByFid(kFid); }},
        {"another header plugged in",
         [](CGrid& grid) { delete grid.SetHeader(NewHeader({kFid, 2}, false)); }},
        {"the header taken out", [](CGrid& grid) { delete grid.SetHeader(nullptr); }},
        {"an archive loaded", [&archive](CGrid& grid) {
             OstrelTest::Load(archive, [&grid](CArchive& ar) { grid.Serialize(ar); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = GridWithRow();
        archive = OstrelTest::Store([&grid](CArchive& ar) { grid.Serialize(ar); });
        const HWND box = EditAndType(grid);
        ASSERT_TRUE(::IsWindow(box));

        c.leave(grid);
        EXPECT_FALSE(::IsWindow(box)) << "the edit's box went with it";
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
        ASSERT_EQ(1u, m_notices.size());
        EXPECT_EQ((EditNotice{NotifyEditStopped, m_row, kFid, IEditInPlace::StartOnDoubleClick, 0, true}), m_notices[0])
            << "told while the column and the box still existed";
        EXPECT_EQ(3L, m_object->GetLong(kFid));
        // The painted cells and the keys of a grid without that column find no edit of it.
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        grid.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        OstrelTest::PumpPending();
        EXPECT_EQ(1u, m_notices.size());
    }
}

TEST_F(GridEditingLife, AStopGoesOnWithoutWhatAHandlerOfItsNoticeTookAway)
{
    struct Case
    {
        const char* name;
        std::function<void(CGrid&, CGridItem*)> takeAway;
        std::string end;
        bool detaches;
    };
    const Case cases[] = {
        {"the column removed", [](CGrid& grid, CGridItem*) { grid.GetHeader()->Remove(kFid); },
         "end 0 with row without column", false},
        {"the header replaced", [](CGrid& grid, CGridItem*) { delete grid.SetHeader(NewHeader({kFid}, false)); },
         "end 0 with row without column", false},
        {"the row deleted", [](CGrid& grid, CGridItem* row) { grid.Delete(row); }, "end 0 without row with column",
         false},
        {"the row detached", [](CGrid& grid, CGridItem* row) { grid.Detach(row); }, "end 0 without row with column",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = GridWithRow();
        CEndLoggingEditInPlace protocol;
        grid.SetEditInPlace(&protocol);
        const HWND box = EditAndType(grid);
        CGridItem* row = m_row;
        bool once = true;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyEditStopped && once) {
                once = false;
                c.takeAway(grid, row);
            }
            return false;
        });

        // Return would write the value back and stay in the cell.
        grid.StopEditInPlace(IEditInPlace::StopOnReturn, false);
        SetHostHandler(nullptr);
        EXPECT_EQ(std::vector<std::string>{c.end}, protocol.ends);
        EXPECT_FALSE(::IsWindow(box));
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl()) << "no edit begun anew";
        EXPECT_EQ(3L, m_object->GetLong(kFid));
        if (c.detaches) {
            // The row left with no control of the edit in it: attached again, it has none.
            ASSERT_TRUE(grid.Attach(row, ScrollableRootHandle, LastPositionHandle));
            EXPECT_FALSE(grid.HasControl(row, kFid));
            grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        grid.SetEditInPlace(nullptr);
    }
}

TEST_F(GridEditingLife, AnEditBegunWhileItsRowIsDetachedEndsOnceTheRowHasLeft)
{
    CGrid& grid = GridWithRow();
    CEndLoggingEditInPlace protocol;
    grid.SetEditInPlace(&protocol);
    bool started = false;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemDetached && !started) {
            started = grid.StartEditInPlace(m_row, kFid, IEditInPlace::StartOnDoubleClick);
            if (CWnd* box = grid.GetEditInPlaceControl())
                box->SetWindowText(_T("9"));
        }
        return false;
    });
    ASSERT_TRUE(grid.Detach(m_row));
    SetHostHandler(nullptr);
    ASSERT_TRUE(started) << "the row is still shown while its parent hears of the detach";
    EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
    EXPECT_EQ(std::vector<std::string>{"end 0 with row with column"}, protocol.ends);
    EXPECT_EQ(3L, m_object->GetLong(kFid));
    ASSERT_TRUE(grid.Attach(m_row, ScrollableRootHandle, LastPositionHandle));
    EXPECT_FALSE(grid.HasControl(m_row, kFid)) << "the edit's control was taken out of the row that left";
    grid.SetEditInPlace(nullptr);
}

// Every row a deletion takes hears of it before any of them goes (a subtree's children first, all the
// rows the last first), and an edit begun on one whose notice has passed would outlive it: while a
// deleting notice runs no edit begins anywhere in the grid.
TEST_F(GridEditingLife, NoEditBeginsWhileRowsAreBeingDeleted)
{
    struct Case
    {
        const char* name;
        const char* trigger;   // the row whose notice starts the edit
        const char* target;    // the row of the edit
        std::function<void(CGrid&, const std::map<std::string, CGridItem*>&)> deletion;
    };
    const Case cases[] = {
        {"the row deleted, its own edit", "other", "other",
         [](CGrid& grid, const std::map<std::string, CGridItem*>& rows) { grid.Delete(rows.at("other")); }},
        {"a parent deleted, its child's edit after the child heard", "parent", "child",
         [](CGrid& grid, const std::map<std::string, CGridItem*>& rows) { grid.Delete(rows.at("parent")); }},
        {"every row deleted, the last row's edit at the first row's notice", "parent", "other",
         [](CGrid& grid, const std::map<std::string, CGridItem*>&) { grid.DeleteAll(AllContexts); }},
        {"its object deleted, its own edit", "other", "other",
         [this](CGrid&, const std::map<std::string, CGridItem*>&) { m_owned.back().reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({kFid, 2});
        std::map<std::string, CGridItem*> rows;
        for (const char* name : {"parent", "child", "other"}) {
            CEditSample& object = PoisonedObject();
            object.SetLong(kFid, 3);
            rows[name] = AddRow(grid, object, std::string(name) == "child" ? rows["parent"] : ScrollableRootHandle);
        }
        grid.Expand(rows["parent"], false);
        ASSERT_TRUE(grid.CanStartEditInPlace(rows["child"], kFid, IEditInPlace::StartOnNavigation));
        bool started = false;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            const NM_GRIDITEM* notice = reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (message == WM_NOTIFY && notice->hdr.code == NotifyItemDeleting && notice->item == rows.at(c.trigger))
                started = grid.StartEditInPlace(rows.at(c.target), kFid, IEditInPlace::StartOnNavigation) || started;
            return false;
        });
        c.deletion(grid, rows);
        SetHostHandler(nullptr);
        EXPECT_FALSE(started);
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
        EXPECT_EQ(0, ChildCount(grid.GetSafeHwnd()));
        // Once the rows are gone, editing begins again.
        CEditSample& object = PoisonedObject();
        object.SetLong(kFid, 4);
        ASSERT_TRUE(grid.StartEditInPlace(AddRow(grid, object), kFid, IEditInPlace::StartOnNavigation));
        EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnEscape, false));
        DropGrids();
    }
}

// The colour editor's control is a picker without caption: a protocol other than the one that began
// the edit would read the picker's empty caption as the value.
TEST_F(GridEditingLife, AnotherProtocolPluggedInEndsTheEditFirstWithNothingWritten)
{
    CLongColorReflector color;
    CProtocolWith protocol(color);
    CEditInPlace other;
    struct Case
    {
        const char* name;
        IEditInPlace* next;
        bool ends;
    };
    const Case cases[] = {
        {"another protocol", &other, true},
        {"the preferences' default", nullptr, true},
        {"the same protocol again", &protocol, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({kFid});
        grid.SetEditInPlace(&protocol);
        CEditSample& object = Object();
        object.SetLong(kFid, 0x123456);
        CGridItem* row = AddRow(grid, object);
        ASSERT_TRUE(grid.StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        CWnd* picker = grid.GetEditInPlaceControl();
        ASSERT_NE(nullptr, dynamic_cast<CColorPicker*>(picker));
        const HWND window = picker->GetSafeHwnd();
        m_notices.clear();

        EXPECT_EQ(&protocol, grid.SetEditInPlace(c.next));
        EXPECT_EQ(c.ends, !::IsWindow(window));
        EXPECT_EQ(c.ends ? std::vector<int>{0} : std::vector<int>{}, StopReasons());
        EXPECT_EQ(c.ends, !grid.StopEditInPlace(IEditInPlace::StopOnEscape, false)) << "nothing left to stop";
        EXPECT_EQ(0x123456L, object.GetLong(kFid));
        grid.SetEditInPlace(nullptr);
    }
}

}  // namespace

// A parent window that deletes rows while a paste, a drop or a drag tells it what happens: the
// notices are sent synchronously, and the grid goes on only with the rows still there. The objects
// are poisoned once deleted, so that a step going on with a deleted row reads the pattern and fails.
#include "ExchangeTestSupport.h"
#include "FakeDataObject.h"
#include "Poisoned.h"

#include <afxole.h>

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/PasteTarget.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ExchangeTest;
using PoisonedObject = OstrelTest::CPoisoned<CDynamicObject>;

// Records the names of the dragged rows and drops nothing.
class NamingDrag : public CDragDrop
{
public:
    DWORD DoDrag(CDragSource& source) override
    {
        dragged.push_back(Names(source.GetItems()));
        return DROPEFFECT_NONE;
    }

    std::vector<std::string> dragged;
};

class NoticeDeletion : public ExchangeGridTest
{
protected:
    // When the grid tells its parent the notice about the row named trigger (or, for a drag notice,
    // about the drag), the parent deletes the object of the row named victim.
    struct Deletion
    {
        int code;
        CGrid* grid;
        std::string trigger;
        std::string victim;
    };

    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        CreateGrid(m_other, 8);
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY)
                OnNotice(*reinterpret_cast<const NMHDR*>(lParam));
            return false;
        });
    }

    void TearDown() override
    {
        SetHostHandler(nullptr);
        Clear();
        m_other.DestroyWindow();
        ExchangeGridTest::TearDown();
        PoisonedObject::FreePoisoned();
    }

    CGridItem* AddRow(const std::string& name, CGrid& grid)
    {
        CDynamicObject* object = new PoisonedObject(false);
        object->SetStlString(kName, Stl(name));
        m_live.push_back(object);
        return grid.Add(object, ScrollableRootHandle, LastPositionHandle);
    }

    void Clear()
    {
        m_deletion.code = -1;
        m_grid.DeleteAll(AllContexts);
        m_other.DeleteAll(AllContexts);
        for (CDataObject* object : m_live)
            delete object;
        m_live.clear();
    }

    void OnNotice(const NMHDR& header)
    {
        if (m_deletion.code < 0 || m_deletion.grid == nullptr || header.hwndFrom != m_deletion.grid->GetSafeHwnd() ||
            static_cast<int>(header.code) != m_deletion.code)
            return;
        if (header.code <= NotifyItemUpdated &&
            NameOf(reinterpret_cast<const NM_GRIDITEM&>(header).object) != m_deletion.trigger)
            return;
        m_deletion.code = -1;   // once
        const auto victim = std::find_if(m_live.begin(), m_live.end(),
                                         [this](CDataObject* object) { return NameOf(object) == m_deletion.victim; });
        ASSERT_NE(m_live.end(), victim) << m_deletion.victim;
        CDataObject* object = *victim;
        m_live.erase(victim);
        delete object;
        ++m_deleted;
    }

    std::string Focused(CGrid& grid)
    {
        const int row = grid.GetFocusedRow();
        return row >= 0 && grid.GetFocusedContext() == ScrollableContext ? NameOf(grid.GetItem(row, ScrollableContext)->GetDataObject()) : "-";
    }

    CGrid m_other;
    std::vector<CDataObject*> m_live;
    Deletion m_deletion{-1, nullptr, "", ""};
    int m_deleted = 0;
};

// Rows a, b and c of one grid are moved (a cut pasted, or a move dropped) after the row x of another;
// the parent deletes an object when told of one step.
TEST_F(NoticeDeletion, APasteAndADropGoOnOnlyWithTheRowsStillThere)
{
    struct Case
    {
        const char* name;
        int code;
        bool inTarget;           // the notice comes from the grid the rows go to
        const char* trigger;
        const char* victim;
        bool answer;
        const char* target;      // the rows of the target grid afterwards
        const char* source;
        const char* focused;     // the target's focused row after a drop (the first placed one)
    };
    const Case cases[] = {
        {"a row deleted on its detach notice", NotifyItemDetached, false, "a", "a", true, "x b c", "", "b"},
        {"a later row deleted on an earlier detach notice", NotifyItemDetached, false, "a", "b", true, "x a c", "", "a"},
        {"a row deleted on its attach notice", NotifyItemAttached, true, "a", "a", true, "x b c", "", "b"},
        {"a placed row deleted on a later attach notice", NotifyItemAttached, true, "b", "a", true, "x b c", "", "b"},
        {"the target position deleted on a detach notice", NotifyItemDetached, false, "a", "x", false, "", "a b c", "-"},
        {"the target position deleted on an attach notice", NotifyItemAttached, true, "b", "x", true, "a b c", "", "a"},
    };
    for (const bool drop : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(drop ? "drop: " : "paste: ") + c.name;
            std::vector<CGridItem*> rows;
            for (const char* name : {"a", "b", "c"})
                rows.push_back(AddRow(name, m_grid));
            CGridItem* x = AddRow("x", m_other);
            IClipboardFormat::RestoredInfo info;
            info.m_pSourceGrid = &m_grid;
            info.m_contextType = ScrollableContext;
            info.m_handles = rows;
            m_deleted = 0;
            m_deletion = Deletion{c.code, c.inTarget ? &m_other : &m_grid, c.trigger, c.victim};
            bool answer = false;
            if (drop) {
                FakeDataObject* fake = FakeDataObject::Create();
                COleDataObject data;
                data.Attach(fake, FALSE);
                COleDropTarget oleTarget;
                CDropTarget target(m_other, CDropPosition(ScrollableContext, 0, true, -1), oleTarget, &data, MK_LBUTTON,
                                   CPoint(10, 10));
                CDragDrop handler(false);
                answer = handler.DoCustomDrop(target, info, DROPEFFECT_MOVE) != FALSE;
                data.Release();
                fake->Release();
            } else {
                CPasteTarget target(m_other, ScrollableRootHandle, x);
                CCopyPaste handler(false);
                answer = handler.DoCustomPaste(target, info, ICopyPaste::OperationCut);
            }
            EXPECT_EQ(1, m_deleted) << what;
            EXPECT_EQ(c.answer, answer) << what;
            EXPECT_EQ(c.target, Rows(ScrollableContext, &m_other)) << what;
            EXPECT_EQ(c.source, Rows(ScrollableContext)) << what;
            EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount()) << what;
            EXPECT_EQ(std::string(c.victim) == "x" ? 3u : 2u, info.m_handles.size()) << what << ": the record keeps the rows still there";
            if (drop) {
                EXPECT_EQ(c.focused, Focused(m_other)) << what;
            }
            Clear();
        }
    }
}

// A parent that deletes a dragged row when told the drag started: the drag goes on with the others,
// and with none when it deleted them all.
TEST_F(NoticeDeletion, ADragGoesOnWithTheRowsTheDragStartLeft)
{
    NamingDrag handler;
    m_grid.SetDragDrop(&handler);
    m_grid.AllowDragAndDrop(true);
    struct Case
    {
        const char* victim;
        std::vector<std::string> dragged;
    };
    const Case cases[] = {
        {"a", {"b"}},
        {"b", {"a"}},
    };
    for (const Case& c : cases) {
        CGridItem* a = AddRow("a", m_grid);
        CGridItem* b = AddRow("b", m_grid);
        AddRow("c", m_grid);
        m_grid.UpdateWindow();
        ASSERT_TRUE(m_grid.Select(a, true));
        ASSERT_TRUE(m_grid.Select(b, true));
        handler.dragged.clear();
        m_deleted = 0;
        m_deletion = Deletion{NotifyDragStarted, &m_grid, "", c.victim};
        // A press on a selected row drags the selection.
        const CPoint press = m_grid.GetLineVisibleRect(a).CenterPoint();
        m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, press.y));
        m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, press.y));
        EXPECT_EQ(1, m_deleted) << c.victim;
        EXPECT_EQ(c.dragged, handler.dragged) << c.victim;
        Clear();
    }

    // Every dragged row deleted: no drag runs.
    CGridItem* a = AddRow("a", m_grid);
    AddRow("c", m_grid);
    m_grid.UpdateWindow();
    ASSERT_TRUE(m_grid.Select(a, true));
    handler.dragged.clear();
    m_deleted = 0;
    m_deletion = Deletion{NotifyDragStarted, &m_grid, "", "a"};
    const CPoint press = m_grid.GetLineVisibleRect(a).CenterPoint();
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, press.y));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, press.y));
    EXPECT_EQ(1, m_deleted);
    EXPECT_EQ(std::vector<std::string>(), handler.dragged);
    m_grid.SetDragDrop(nullptr);
}

}  // namespace

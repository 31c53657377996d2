// A parent window that deletes rows while a paste, a drop or a drag tells it what happens: the
// notices are sent synchronously, and the grid goes on only with the rows still there; and one that
// deletes an object a paste or a drop of rows from another process made, which the handler then
// forgets. The objects are poisoned once deleted, so that a step going on with a deleted row or
// object, or deleting an object again, reads the pattern and fails. The pastes use the clipboard:
// these tests run alone.
#include "ExchangeTestSupport.h"
#include "FakeDataObject.h"
#include "FreedRows.h"
#include "Poisoned.h"

#include <afxole.h>

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/RemoteDataFormat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ExchangeTest;
using OstrelTest::FakeDataObject;
using PoisonedObject = OstrelTest::CPoisoned<CDynamicObject>;

// A record whose class the type factory makes as a poisoned object: what a paste or a drop of rows
// from another process imports of it fails at once when it is used, or deleted, after its deletion.
class PoisonedRecord : public CRecord
{
public:
    static const StlString& ClassName()
    {
        static const StlString name = _T("ExchangeTest.PoisonedRecord");
        return name;
    }
    static void Register()
    {
        static const bool registered = Ostrel::Common::CTypeFactory::RegisterClass(ClassName(), [] () -> CDataObject* {
            return new OstrelTest::CPoisoned<PoisonedRecord>;
        });
        (void)registered;
    }
    const StlString& GetSerializationName() const override { return ClassName(); }
};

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
    // about the drag), the parent deletes the object of the row named victim: a row of that grid,
    // else one of the test's objects.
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

    // A row whose object travels to another process as a poisoned record.
    CGridItem* AddRecordRow(const std::string& name, CGrid& grid)
    {
        PoisonedRecord* record = new OstrelTest::CPoisoned<PoisonedRecord>;
        record->SetName(Stl(name));
        m_live.push_back(record);
        return grid.Add(record, ScrollableRootHandle, LastPositionHandle);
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
        const auto named = [this](const CDataObject* object) { return NameOf(object) == m_deletion.victim; };
        CDataObject* object = nullptr;
        for (CGridItem* row : m_deletion.grid->GetHandles(ScrollableContext))
            if (named(row->GetDataObject()))
                object = row->GetDataObject();
        if (object == nullptr) {
            const auto live = std::find_if(m_live.begin(), m_live.end(), named);
            ASSERT_NE(m_live.end(), live) << m_deletion.victim;
            object = *live;
        }
        m_live.erase(std::remove(m_live.begin(), m_live.end(), object), m_live.end());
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

// Rows p and q of another process are pasted or dropped into a grid, which tells its parent of each
// attach, each row entering the rows, each selection and the focus; the parent deletes an object the
// transfer made (found through its row), or one an earlier transfer made. The placing goes on without
// it, and the handler keeps for the host, and deletes at the end, only the objects and rows still
// there.
TEST_F(NoticeDeletion, AnImportedObjectTheParentDeletesIsForgottenByTheHandler)
{
    PoisonedRecord::Register();
    m_other.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    m_other.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    struct Case
    {
        const char* name;
        std::vector<const char*> earlier;   // rows of a transfer before, with no deletion
        std::vector<const char*> rows;      // the rows of the transfer whose notice deletes
        int code;                           // the notice
        const char* trigger;
        const char* victim;
        const char* target;                 // the target's rows afterwards
        // The deleted rows freed at once: the last rows placed are told apart from the rows to give
        // up by what a row holds, which the pattern of a kept row hides.
        bool freedAtOnce;
    };
    const Case cases[] = {
        {"a row's own object deleted on its attach notice", {}, {"p", "q"}, NotifyItemAttached, "p", "p", "q", false},
        {"a row's own object deleted on a later attach notice", {}, {"p", "q"}, NotifyItemAttached, "q", "p", "q", false},
        {"an object of an earlier transfer deleted", {"p"}, {"q"}, NotifyItemAttached, "q", "p", "q", false},
        {"a row's own object deleted as it enters the rows", {}, {"p", "q"}, NotifyVisibilityChanged, "q", "q", "p", false},
        {"a row's own object deleted on its selection notice", {}, {"p", "q"}, NotifySelectionChanged, "q", "q", "p", false},
        {"the focused row's object deleted on its focus notice", {}, {"p"}, NotifyFocusChanged, "p", "p", "", true},
    };
    for (const bool drop : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(drop ? "drop: " : "paste: ") + c.name;
            CCopyPaste pasting(false);
            pasting.RegisterFormat(new CRemoteDataFormat);
            CDragDrop dropping(false);
            dropping.RegisterFormat(new CRemoteDataFormat);
            const int records = CRecord::s_live;
            // The rows of another process, rebuilt and placed last in the target.
            const auto transfer = [&](const std::vector<const char*>& names) {
                std::vector<CGridItem*> rows;
                for (const char* name : names)
                    rows.push_back(AddRecordRow(name, m_grid));
                const std::string block = ForeignBlock(rows, m_grid);
                const UINT format = static_cast<UINT>(CRemoteDataFormat::RemoteClipboardFormatId());
                if (!drop) {
                    PutOnClipboard(format, block);
                    CPasteTarget target(m_other, ScrollableRootHandle, LastPositionHandle);
                    return pasting.Paste(target);
                }
                FakeDataObject* fake = FakeDataObject::Create();
                fake->Offer(static_cast<CLIPFORMAT>(format), block);
                COleDataObject data;
                data.Attach(fake, FALSE);
                COleDropTarget oleTarget;
                CDropTarget target(m_other, CDropPosition(ScrollableContext, -1, true, -1), oleTarget, &data,
                                   MK_LBUTTON, CPoint(10, 10));
                const bool dropped = dropping.OnDragEnter(target) == DROPEFFECT_COPY &&
                                     dropping.OnDrop(target, DROPEFFECT_COPY) != FALSE;
                data.Release();
                fake->Release();
                return dropped;
            };
            m_deleted = 0;
            if (!c.earlier.empty()) {
                EXPECT_TRUE(transfer(c.earlier)) << what;
            }
            m_deletion = Deletion{c.code, &m_other, c.trigger, c.victim};
            {
                std::optional<OstrelTest::CRowsFreedAtOnce> freed;
                if (c.freedAtOnce)
                    freed.emplace();
                EXPECT_TRUE(transfer(c.rows)) << what;
            }
            EXPECT_EQ(1, m_deleted) << what;
            EXPECT_EQ(c.target, Rows(ScrollableContext, &m_other)) << what;
            EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount()) << what;
            std::vector<CDataObject*> kept;
            if (drop)
                dropping.GetImportedObjects(kept);
            else
                pasting.GetImportedObjects(kept);
            std::string names;
            for (const CDataObject* object : kept)
                names += (names.empty() ? "" : " ") + NameOf(object);
            EXPECT_EQ(c.target, names) << what << ": kept for the host";
            m_other.DeleteAll(AllContexts);
            pasting.RemoveImportedObjects(true);
            dropping.RemoveImportedObjects(true);
            Clear();
            EXPECT_EQ(records, CRecord::s_live) << what << ": each object deleted once";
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

// A parent window that deletes rows while a paste, a drop or a drag tells it what happens: the
// notices are sent synchronously, and the grid goes on only with the rows still there; and one that
// deletes an object a paste or a drop of rows from another process made, which the handler then
// forgets; one that detaches a pasted or dropped row, which is the host's from then on. The host's own
// code called inside a copy or an import does the same: a format of the host's that deletes copied rows
// while it prepares its block, and the type factory that makes the objects of an import deleting other
// objects. The objects are poisoned once deleted, so that a step going on with a deleted row or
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
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// A record whose class the type factory makes as a poisoned object, and which runs the host's code
// armed for one of the objects it makes (by their count), before it makes that one. Every object it
// made is noted, in order.
class ActingRecord : public CRecord
{
public:
    static const StlString& ClassName()
    {
        static const StlString name = _T("ExchangeTest.ActingRecord");
        return name;
    }
    static void Register()
    {
        static const bool registered = Ostrel::Common::CTypeFactory::RegisterClass(ClassName(), [] () -> CDataObject* {
            if (++s_makes == s_actAt && s_act) {
                const std::function<void()> act = std::move(s_act);
                s_act = nullptr;
                act();
            }
            s_made.push_back(new OstrelTest::CPoisoned<ActingRecord>);
            return s_made.back();
        });
        (void)registered;
    }
    static void Arm(int at, std::function<void()> act)
    {
        s_makes = 0;
        s_actAt = at;
        s_act = std::move(act);
        s_made.clear();
    }
    const StlString& GetSerializationName() const override { return ClassName(); }

    static inline int s_makes = 0;
    static inline int s_actAt = 0;
    static inline std::function<void()> s_act;
    static inline std::vector<CDataObject*> s_made;
};

// A format of the host's, registered beside the library's: it notes the rows each preparation is
// given, runs the host's code armed for its next one, and writes nothing.
class ActingFormat : public IClipboardFormat
{
public:
    void Prepare(const std::vector<CGridItem*>& handles, const CHeader&) override
    {
        prepared.push_back(Names(handles));
        if (act) {
            const std::function<void()> once = std::move(act);
            act = nullptr;
            once();
        }
    }
    long GetSerializationSize() const override { return 0; }
    void Serialize(void*, const CGrid&, ContextType, long) const override {}
    void Clear() override {}
    int GetFormatId() const override { return 0; }
    bool Deserialize(const void*, long, const IObjectImporter*, RestoredInfo&) override { return false; }

    std::vector<std::string> prepared;
    std::function<void()> act;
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
        bool detach = false;   // the victim's row is detached from that grid instead, and kept by the test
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
        if (m_deletion.detach) {
            for (CGridItem* row : m_deletion.grid->GetHandles(ScrollableContext)) {
                if (named(row->GetDataObject()) && m_deletion.grid->Detach(row)) {
                    m_detached.push_back(row);
                    ++m_deleted;
                    return;
                }
            }
            ADD_FAILURE() << "no row " << m_deletion.victim << " to detach";
            return;
        }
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

    // Copies the rows of this grid through the clipboard, pasted, or drags them, dropped, into the other
    // grid, after its last row; the rows come from another process when foreign is set.
    bool Transfer(bool drop, bool foreign, const std::vector<CGridItem*>& rows, CCopyPaste& pasting,
                  CDragDrop& dropping)
    {
        const UINT format = static_cast<UINT>(foreign ? CRemoteDataFormat::RemoteClipboardFormatId()
                                                      : CLocalDataFormat::LocalDataFormatFormatId());
        std::string block;
        if (foreign) {
            block = ForeignBlock(rows, m_grid);
        } else {
            CLocalDataFormat local;
            local.Prepare(rows, *m_grid.GetHeader());
            block.assign(static_cast<size_t>(local.GetSerializationSize()), '\0');
            local.Serialize(&block[0], m_grid, ScrollableContext, ICopyPaste::OperationCopy);
        }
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
                           MK_LBUTTON | MK_CONTROL, CPoint(10, 10));
        const bool dropped = dropping.OnDragEnter(target) == DROPEFFECT_COPY &&
                             dropping.OnDrop(target, DROPEFFECT_COPY) != FALSE;
        data.Release();
        fake->Release();
        return dropped;
    }

    static std::string Kept(const CCopyPaste& pasting, const CDragDrop& dropping, bool drop)
    {
        std::vector<CDataObject*> kept;
        if (drop)
            dropping.GetImportedObjects(kept);
        else
            pasting.GetImportedObjects(kept);
        std::string names;
        for (const CDataObject* object : kept)
            names += (names.empty() ? "" : " ") + NameOf(object);
        return names;
    }

    CGrid m_other;
    std::vector<CDataObject*> m_live;
    std::vector<CGridItem*> m_detached;   // rows a handler detached, the test's from then on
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

// A pasted or dropped row that a handler detaches, while the paste or the drop tells of its steps, is
// the host's from then on: the placing goes on without it and neither deletes it nor its object, and
// the host attaches it again later. Rows of this process are copied (the paste and the drop make
// duplicates of them) or come from another process (the handler makes them, and their objects).
TEST_F(NoticeDeletion, ARowAHandlerDetachesFromThePlacedRowsIsTheHosts)
{
    PoisonedRecord::Register();
    m_other.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    m_other.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    m_other.GetDragDropSettings().EnableRemoteGridCopy(true);
    struct Case
    {
        const char* name;
        bool foreign;
        int code;
        const char* trigger;
        const char* victim;
        const char* target;   // the target's rows afterwards
    };
    const Case cases[] = {
        {"a placed row detached on a later attach notice", false, NotifyItemAttached, "b", "a", "x b"},
        {"a placed row detached on its selection notice", false, NotifySelectionChanged, "a", "a", "x b"},
        {"a row of another process detached on a later attach notice", true, NotifyItemAttached, "q", "p", "x q"},
        {"a row of another process detached on its selection notice", true, NotifySelectionChanged, "p", "p", "x q"},
    };
    for (const bool drop : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(drop ? "drop: " : "paste: ") + c.name;
            CCopyPaste pasting(false);
            pasting.RegisterFormat(new CLocalDataFormat);
            pasting.RegisterFormat(new CRemoteDataFormat);
            CDragDrop dropping(false);
            dropping.RegisterFormat(new CLocalDataFormat);
            dropping.RegisterFormat(new CRemoteDataFormat);
            const int records = CRecord::s_live;
            std::vector<CGridItem*> rows;
            for (const char* name : c.foreign ? std::vector<const char*>{"p", "q"} : std::vector<const char*>{"a", "b"})
                rows.push_back(c.foreign ? AddRecordRow(name, m_grid) : AddRow(name, m_grid));
            AddRow("x", m_other);
            m_deleted = 0;
            m_deletion = Deletion{c.code, &m_other, c.trigger, c.victim, true};

            EXPECT_TRUE(Transfer(drop, c.foreign, rows, pasting, dropping)) << what;
            EXPECT_EQ(1, m_deleted) << what;
            EXPECT_EQ(c.target, Rows(ScrollableContext, &m_other)) << what;
            EXPECT_EQ(c.foreign ? "p q" : "a b", Rows(ScrollableContext)) << what << ": the source keeps its rows";
            if (c.foreign) {
                EXPECT_EQ("p q", Kept(pasting, dropping, drop)) << what << ": the detached row's object too";
            }
            // The host's row: attached again, it shows its object.
            ASSERT_EQ(1u, m_detached.size()) << what;
            EXPECT_TRUE(m_other.Attach(m_detached[0], ScrollableRootHandle, LastPositionHandle)) << what;
            EXPECT_EQ(std::string(c.target) + " " + c.victim, Rows(ScrollableContext, &m_other)) << what;
            m_detached.clear();
            m_other.DeleteAll(AllContexts);
            pasting.RemoveImportedObjects(true);
            dropping.RemoveImportedObjects(true);
            Clear();
            EXPECT_EQ(records, CRecord::s_live) << what << ": each object deleted once";
        }
    }
}

// The type factory that makes the objects of rows of another process is the host's code: making one it
// deletes an object the same import made before, or one of the target grid's rows. The import goes on
// without them, and the handler keeps for the host only the objects still there.
TEST_F(NoticeDeletion, AnImportGoesOnOnlyWithWhatTheTypeFactoryLeft)
{
    ActingRecord::Register();
    m_other.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    m_other.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    struct Case
    {
        const char* name;
        bool earlierObject;   // else the target's row x
        const char* target;   // the target's rows afterwards
        const char* kept;     // the objects kept for the host
    };
    const Case cases[] = {
        {"an object the import made before deleted", true, "x q", "q"},
        {"a row of the target deleted", false, "p q", "p q"},
    };
    for (const bool drop : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(drop ? "drop: " : "paste: ") + c.name;
            CCopyPaste pasting(false);
            pasting.RegisterFormat(new CRemoteDataFormat);
            CDragDrop dropping(false);
            dropping.RegisterFormat(new CRemoteDataFormat);
            const int records = CRecord::s_live;
            std::vector<CGridItem*> rows;
            for (const char* name : {"p", "q"}) {
                ActingRecord* record = new OstrelTest::CPoisoned<ActingRecord>;
                record->SetName(Stl(name));
                m_live.push_back(record);
                rows.push_back(m_grid.Add(record, ScrollableRootHandle, LastPositionHandle));
            }
            CGridItem* x = AddRow("x", m_other);
            m_deleted = 0;
            ActingRecord::Arm(2, [&] {
                ++m_deleted;
                if (c.earlierObject) {
                    ASSERT_EQ(1u, ActingRecord::s_made.size());
                    delete ActingRecord::s_made[0];
                } else {
                    m_other.Delete(x);
                }
            });

            EXPECT_TRUE(Transfer(drop, true, rows, pasting, dropping)) << what;
            EXPECT_EQ(1, m_deleted) << what;
            EXPECT_EQ(c.target, Rows(ScrollableContext, &m_other)) << what;
            EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount()) << what;
            EXPECT_EQ(c.kept, Kept(pasting, dropping, drop)) << what;
            m_other.DeleteAll(AllContexts);
            pasting.RemoveImportedObjects(true);
            dropping.RemoveImportedObjects(true);
            Clear();
            EXPECT_EQ(records, CRecord::s_live) << what << ": each object deleted once";
            OstrelTest::CPoisoned<ActingRecord>::FreePoisoned();
        }
    }
}

// A format of the host's, registered before or after the library's text and in-process formats,
// deletes a copied row (or its object) while it prepares its block, or replaces the grid's header: a
// copy writes only the rows still there, every format prepared with the same rows, and ends without
// writing when the header it writes with went. A drag whose rows all went drags nothing.
TEST_F(NoticeDeletion, ACopyGoesOnOnlyWithTheRowsAndTheHeaderAHostsFormatLeft)
{
    CHeader* poisoned = new OstrelTest::CPoisoned<CHeader>(true);
    for (long fid = kName; fid <= kThird; ++fid)
        poisoned->Add(NewColumn(fid));
    delete m_grid.SetHeader(poisoned);
    struct Case
    {
        const char* name;
        std::function<void()> act;
        bool copied;
        const char* text;     // the copied text, and the rows a paste of the copy places
        const char* pasted;
    };
    const Case cases[] = {
        {"a copied row deleted", [this] { m_grid.Delete(m_grid.GetItem(1, ScrollableContext)); },
         true, "a\t\t\r\nc\t\t", "a c"},
        {"a copied row's object deleted", [this] {
             CDataObject* b = m_grid.GetItem(1, ScrollableContext)->GetDataObject();
             m_live.erase(std::remove(m_live.begin(), m_live.end(), b), m_live.end());
             delete b;
         }, true, "a\t\t\r\nc\t\t", "a c"},
        {"the header replaced", [this] {
             CHeader* header = new CHeader(true);
             header->Add(NewColumn(kName));
             delete m_grid.SetHeader(header);
         }, false, "", ""},
    };
    for (const bool first : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(first ? "the host's format first: " : "the host's format last: ") + c.name;
            if (m_grid.GetHeader() != poisoned) {
                poisoned = new OstrelTest::CPoisoned<CHeader>(true);
                for (long fid = kName; fid <= kThird; ++fid)
                    poisoned->Add(NewColumn(fid));
                delete m_grid.SetHeader(poisoned);
            }
            for (const char* name : {"a", "b", "c"})
                ASSERT_TRUE(m_grid.Select(AddRow(name, m_grid), true));
            ActingFormat* own = new ActingFormat;
            own->act = c.act;
            CCopyPaste handler(false);
            if (first)
                handler.RegisterFormat(own);
            handler.RegisterFormat(new CTextClipboardFormat);
            handler.RegisterFormat(new CLocalDataFormat);
            if (!first)
                handler.RegisterFormat(own);
            ASSERT_TRUE(::OpenClipboard(NULL));
            ::EmptyClipboard();
            ::CloseClipboard();

            EXPECT_EQ(c.copied, handler.Copy(m_grid)) << what;
            EXPECT_FALSE(own->act) << what << ": the format's code ran";
            if (c.copied) {
                EXPECT_EQ(c.pasted, own->prepared.back()) << what << ": the last preparation had the rows left";
            }
            std::string text;
            if (::OpenClipboard(NULL)) {
                if (HGLOBAL block = ::GetClipboardData(CF_TEXT)) {
                    text = static_cast<const char*>(::GlobalLock(block));
                    ::GlobalUnlock(block);
                }
                ::CloseClipboard();
            }
            EXPECT_EQ(c.text, text) << what;
            if (c.copied) {
                CPasteTarget target(m_other, ScrollableRootHandle, LastPositionHandle);
                EXPECT_TRUE(handler.Paste(target)) << what;
            }
            EXPECT_EQ(c.pasted, Rows(ScrollableContext, &m_other)) << what;
            Clear();
        }
    }

    // A drag whose rows the host's format deletes, all of them.
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(m_grid.Select(AddRow(name, m_grid), true));
    ActingFormat* own = new ActingFormat;
    own->act = [this] { m_grid.DeleteAll(AllContexts); };
    CDragDrop dragging(false);
    dragging.RegisterFormat(own);
    dragging.RegisterFormat(new CTextClipboardFormat);
    dragging.RegisterFormat(new CLocalDataFormat);
    std::vector<CGridItem*> dragged = m_grid.GetSelection(ScrollableContext);
    CDragSource source(m_grid, ScrollableContext, dragged, m_grid.GetHeader());
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dragging.DoDrag(source));
    EXPECT_FALSE(own->act);
    Clear();
    OstrelTest::CPoisoned<CHeader>::FreePoisoned();
}

}  // namespace

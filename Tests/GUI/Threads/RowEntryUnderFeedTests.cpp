// Rows that enter a grid in the memorized-values mode while workers report changes of every object:
// however a row comes in (added, attached, moved, pasted, dropped, or shown by a window made for its
// grid), once the reports stop and are applied it shows every field as its object holds it, values
// and texts alike.
#include "FakeDataObject.h"
#include "GUI/Exchange/ExchangeTestSupport.h"
#include "GUI/Grid/GridTestSupport.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/Preferences.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ExchangeTest;
using OstrelTest::FakeDataObject;

constexpr long kPrice = kSecond;
constexpr long kQuantity = kThird;

// Workers that change the price and the quantity of every object (each worker its share) and report
// each field on its own, as a market feed does, until stopped.
class Feed
{
public:
    Feed(const std::vector<CDynamicObject*>& objects, size_t workers)
    {
        for (size_t worker = 0; worker < workers; ++worker) {
            m_threads.emplace_back([this, &objects, worker, workers] {
                for (long tick = 1; !m_stop; ++tick) {
                    for (size_t i = worker; i < objects.size(); i += workers) {
                        objects[i]->SetLong(kPrice, 1000 + tick);
                        objects[i]->SetLong(kQuantity, tick % 97);
                        objects[i]->NotifyUpdate(kPrice);
                        objects[i]->NotifyUpdate(kQuantity);
                    }
                    if (worker == 0)
                        ++m_rounds;
                    ::Sleep(0);
                }
            });
        }
    }
    ~Feed() { Stop(); }

    // Pumps the calling thread (the grids') until the first worker has reported all its objects a few
    // times more.
    bool PumpAFewRounds()
    {
        const long until = m_rounds + 3;
        return OstrelTest::PumpUntil([this, until] { return m_rounds >= until; });
    }

    void Stop()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            if (thread.joinable())
                thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_rounds{0};
    std::vector<std::thread> m_threads;
};

bool Drained()
{
    return OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; });
}

class RowEntryUnderFeed : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
        CreateGrid(m_other, 8, CRect(300, 0, 600, 200));
        for (int i = 0; i < 12; ++i) {
            const std::string name = (i < 10 ? "q0" : "q1") + std::to_string(i % 10);
            CDynamicObject* object = Object(name);
            object->SetLong(kPrice, 1000);
            object->SetLong(kQuantity, 0);
            m_fed.push_back(object);
        }
        m_dragDrop.RegisterFormat(new CLocalDataFormat);
        m_fake = FakeDataObject::Create();
        m_data.Attach(m_fake, FALSE);
    }

    void TearDown() override
    {
        m_data.Release();
        m_fake->Release();
        if (m_late)
            m_late->DestroyWindow();
        m_grid.DeleteAll(AllContexts);
        m_other.DestroyWindow();
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        ExchangeGridTest::TearDown();
    }

    CGridItem* RowOf(CGrid& grid, const std::string& name)
    {
        for (CGridItem* row : grid.GetHandles(AllContexts))
            if (NameOf(row->GetDataObject()) == name)
                return row;
        return nullptr;
    }

    // Every case starts from the same rows: q00 and q01 fixed; q02 to q09 scrollable, q09 with its
    // child q10 (expanded); q11 in the other grid.
    void AddRows()
    {
        for (CGrid* grid : {&m_grid, &m_other}) {
            grid->DeleteAll(AllContexts);
            grid->ClearSelection();
        }
        m_late.reset();
        for (int i = 0; i < 11; ++i) {
            CGridItem* parent = i < 2 ? FixedRootHandle : i == 10 ? RowOf(m_grid, "q09") : ScrollableRootHandle;
            m_grid.Add(m_fed[static_cast<size_t>(i)], parent, LastPositionHandle);
        }
        m_grid.Expand(RowOf(m_grid, "q09"), false);
        m_other.Add(m_fed[11], ScrollableRootHandle, LastPositionHandle);
    }

    bool Paste(CGrid& grid, const std::vector<CGridItem*>& copied, bool cut)
    {
        grid.ClearSelection();
        for (CGridItem* row : copied)
            if (!grid.Select(row, true))
                return false;
        return (cut ? grid.Cut() : grid.Copy()) && grid.Paste(ScrollableRootHandle, FirstPositionHandle);
    }

    // Drops rows of a grid as a drag of this process would, after the first scrollable row.
    bool Drop(const std::vector<CGridItem*>& rows, const CGrid& source, DWORD effect)
    {
        CLocalDataFormat local;
        m_fake->Offer(static_cast<CLIPFORMAT>(local.GetFormatId()), BlockOf(local, rows, source));
        CDropTarget target(m_grid, CDropPosition(ScrollableContext, 0, true, -1), m_dropTarget, &m_data,
                           effect == DROPEFFECT_COPY ? MK_CONTROL : 0, CPoint(10, 10));
        return m_dragDrop.OnDragEnter(target) == effect && m_dragDrop.OnDrop(target, effect);
    }

    // Every row of every grid shows each field as its object holds it.
    void ExpectEveryRowShowsItsObject()
    {
        for (CGrid* grid : {&m_grid, &m_other, m_late.get()}) {
            if (grid == nullptr)
                continue;
            for (CGridItem* row : grid->GetHandles(AllContexts)) {
                const CDataObject* object = row->GetDataObject();
                for (long fid : {kName, kPrice, kQuantity}) {
                    SCOPED_TRACE("a row of " + NameOf(object) + " in grid " + std::to_string(grid->GetDlgCtrlID()) +
                                 ", field " + std::to_string(fid));
                    EXPECT_EQ(object->GetValue(fid), grid->GetValue(row, fid));
                    EXPECT_EQ(object->GetFormattedMfcString(fid, nullptr), grid->GetFormattedMfcString(row, fid, nullptr));
                }
            }
        }
    }

    std::vector<CDynamicObject*> m_fed;
    CGrid m_other;
    std::unique_ptr<CGrid> m_late;
    CDragDrop m_dragDrop{false};
    COleDropTarget m_dropTarget;
    FakeDataObject* m_fake = nullptr;
    COleDataObject m_data;
};

// Each way runs on the grids' thread while the feed runs; it may pump meanwhile, as the grids' thread
// of a host does between a user's actions.
TEST_F(RowEntryUnderFeed, EveryRowShowsItsObjectHoweverItEnteredTheGrid)
{
    Feed* feed = nullptr;
    const auto whileFed = [&] { ASSERT_TRUE(feed->PumpAFewRounds()); };
    const auto attachWhenFed = [&](CGridItem* detached) {
        whileFed();
        return m_grid.Attach(detached, ScrollableRootHandle, FirstPositionHandle);
    };
    struct Case
    {
        const char* way;
        std::function<bool()> enter;
    };
    const Case cases[] = {
        {"added", [&] { return m_grid.Add(m_fed[3], ScrollableRootHandle, FirstPositionHandle) != nullptr; }},
        {"added from a worker",
         [&] {
             CGridItem* added = nullptr;
             return GridTest::RunOnWorker([&] { added = m_grid.Add(m_fed[3], FixedRootHandle, LastPositionHandle); }) &&
                    added != nullptr;
         }},
        {"attached again after a detach",
         [&] {
             CGridItem* row = RowOf(m_grid, "q04");
             return m_grid.Detach(row) && attachWhenFed(row);
         }},
        {"made detached for a format, then attached",
         [&] { return attachWhenFed(IClipboardFormat::CreateHandle(m_fed[5], nullptr)); }},
        {"made detached by the host, then attached",
         [&] { return attachWhenFed(new CGridItem(CGridContext::GetDetachedContext(), m_fed[6])); }},
        {"moved into the fixed rows",
         [&] { return m_grid.MoveAfter(RowOf(m_grid, "q07"), FixedRootHandle, LastPositionHandle); }},
        {"moved into another grid", [&] { return Drop({RowOf(m_other, "q11")}, m_other, DROPEFFECT_MOVE); }},
        {"copied and pasted, a scrollable row", [&] { return Paste(m_grid, {RowOf(m_grid, "q08")}, false); }},
        {"copied and pasted, a fixed row", [&] { return Paste(m_grid, {RowOf(m_grid, "q01")}, false); }},
        {"copied and pasted with its child", [&] { return Paste(m_grid, {RowOf(m_grid, "q09")}, false); }},
        {"cut and pasted", [&] { return Paste(m_grid, {RowOf(m_grid, "q02")}, true); }},
        {"dropped as a copy", [&] { return Drop({RowOf(m_grid, "q08"), RowOf(m_grid, "q00")}, m_grid, DROPEFFECT_COPY); }},
        {"shown by a window made for its grid",
         [&] {
             m_late = std::make_unique<CGrid>();
             CHeader* header = new CHeader(true);
             for (long fid = kName; fid <= kThird; ++fid)
                 header->Add(NewColumn(fid));
             m_late->SetHeader(header);
             for (size_t i = 0; i < 4; ++i)
                 m_late->Add(m_fed[i], ScrollableRootHandle, LastPositionHandle);
             whileFed();
             return m_late->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 200, 300, 400), Host(), 9) != FALSE;
         }},
    };
    m_grid.GetDragDropSettings().EnableLocalGridCopy(true);
    m_grid.GetDragDropSettings().EnableRemoteGridMove(true);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.way);
        AddRows();
        ASSERT_TRUE(Drained());
        {
            Feed fed(m_fed, 2);
            feed = &fed;
            whileFed();
            EXPECT_TRUE(test.enter());
            whileFed();
        }
        feed = nullptr;
        ASSERT_TRUE(Drained());
        ExpectEveryRowShowsItsObject();
    }
}

}  // namespace

// The live demo's grid shape under a feed, without the demo's window loop: 10,000 objects in 20
// parent rows under three fixed rows, sorted on five levels that all change, filtered on a flag that
// changes now and then, changed cells highlighted and fading. Four writer threads report changes as
// the demo's workers do (four prices a change, a volume one change in ten, the flag one in a hundred)
// while the grids' thread waits; then that thread applies what they reported. Printed per field
// reported (1,000 ns is a million a second), in the direct mode (rows read their objects) and in the
// memorized-values mode (the writers take each field's value and text with the report), with the
// time one paint of the grid's window takes after the changes are applied. The grid is the child of a
// window that counts the grid's notices of applied updates, as the demo's does.
#include "BenchObject.h"
#include "Benchmark.h"
#include "Clock.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

using Ostrel::GUI::CColumn;
using Ostrel::GUI::CDispatcher;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CHeader;
using Ostrel::GUI::CHighlightSettings;
using Ostrel::GUI::CPreferences;
using Ostrel::GUI::CSortInfo;
using OstrelBench::CBenchObject;

namespace FeedGridBench {

constexpr int kParents = 20;
constexpr int kPerParent = 500;
constexpr int kObjects = kParents * kPerParent;
constexpr int kWriters = 4;
constexpr int kChanges = 100000;   // per measured run, all writers together; four prices each
int Changes() { return OstrelBench::IsSmokeRun() ? kChanges / 10 : kChanges; }

// The fields, as the demo's: prices (doubles), the volume (a long) and the trading flag (a bool).
constexpr long kChange = 12;
constexpr long kLast = 13;
constexpr long kBid = 14;
constexpr long kAsk = 15;
constexpr long kVolume = 3;
constexpr long kHalted = 16;

using OstrelBench::Milliseconds;
using OstrelBench::Now;

// The grid's parent: counts the updates the grid reports applied.
class CParentWindow : public CWnd
{
public:
    long updates = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == Ostrel::GUI::NotifyItemUpdated)
            ++updates;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CHaltedFilter : public Ostrel::GUI::IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return object != nullptr && static_cast<CBenchObject*>(object)->GetF16();
    }
    bool AutoDelete() const override { return true; }
};

struct Fixture
{
    Fixture()
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), NULL, 0);
        grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 900, 600), &parent, 1);
        CHeader* header = new CHeader;
        for (long fid : {kLast, kChange, kVolume, kBid, kAsk})
            header->Add(new CColumn(fid, Ostrel::Common::StlString(1, static_cast<TCHAR>('A' + fid)), 90,
                                    CColumn::AlignAuto, false, -1, -1, NULL, NULL, NULL, Ostrel::Common::StlString()));
        grid.SetHeader(header);
        grid.SetFilter(new CHaltedFilter);
        grid.SetHighlightSettings(CHighlightSettings(1500, RGB(0, 0, 0), RGB(255, 200, 0), 0, 255, 30,
                                                     CHighlightSettings::HighlightBackFading));
        grid.AllowHighlight(true);
        for (int i = 0; i < 3; ++i) {
            objects.emplace_back();
            grid.Add(&objects.back(), Ostrel::GUI::FixedRootHandle, Ostrel::GUI::LastPositionHandle);
        }
        for (int parent = 0; parent < kParents; ++parent) {
            objects.emplace_back();
            CGridItem* row = grid.Add(&objects.back(), Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle);
            for (int i = 0; i < kPerParent; ++i) {
                objects.emplace_back();
                CBenchObject& object = objects.back();
                const double price = 5.0 + (i * 7919 + parent * 104729) % 24500 / 100.0;
                object.SetF13(price);
                object.SetF12(0);
                object.SetF14(price - 0.01);
                object.SetF15(price + 0.01);
                object.SetF3(1000L * (1 + i % 50));
                instruments.push_back(&object);
                grid.Add(&object, row, Ostrel::GUI::LastPositionHandle);
            }
            grid.Expand(row, false);
        }
        // Five levels, every one on a field the writers change.
        const CSortInfo levels[] = {CSortInfo(kChange, true), CSortInfo(kLast, false), CSortInfo(kVolume, true),
                                    CSortInfo(kBid, false), CSortInfo(kAsk, true)};
        for (int level = 0; level < 5; ++level)
            header->SetSort(level, levels[level]);
    }

    CParentWindow parent;
    CGrid grid;
    std::deque<CBenchObject> objects;
    std::vector<CBenchObject*> instruments;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void Settle()
{
    Get();
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// One writer's share: the demo's mix of changes over its quarter of the objects. Answers the fields
// it reported.
int Write(int writer, int changes)
{
    int reports = 0;
    std::vector<CBenchObject*>& instruments = Get().instruments;
    const int quarter = kObjects / kWriters;
    unsigned state = 17u + static_cast<unsigned>(writer) * 7919u;
    for (int n = 0; n < changes; ++n) {
        state = state * 1664525u + 1013904223u;
        CBenchObject& object = *instruments[static_cast<size_t>(quarter * writer + static_cast<int>(state >> 8) % quarter)];
        const unsigned roll = (state >> 4) % 100;
        if (roll == 0) {
            object.SetF16(!object.GetF16());
            object.NotifyUpdate(kHalted);
            ++reports;
        } else if (roll < 10) {
            object.SetF3(object.GetF3() + 100);
            object.NotifyUpdate(kVolume);
            ++reports;
        }
        const double last = object.GetF13() * (1.0 + (static_cast<int>(state % 801) - 400) / 100000.0);
        object.SetF13(last);
        object.SetF12(last / 100.0);
        object.SetF14(last - 0.01);
        object.SetF15(last + 0.01);
        for (long fid : {kLast, kChange, kBid, kAsk})
            object.NotifyUpdate(fid);
        reports += 4;
    }
    return reports;
}

// The writers report while the grids' thread serves nothing; then it applies everything, and paints.
double ApplyPerField(CPreferences::ThreadingMode mode, const char* name)
{
    Fixture& fixture = Get();
    const CPreferences::ThreadingMode previous = CPreferences::GetThreadingMode();
    CPreferences::SetThreadingMode(mode);
    Settle();
    const int changes = Changes();
    const long noticed = fixture.parent.updates;
    const LONGLONG start = Now();
    std::atomic<int> fields{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([w, changes, &fields] { fields += Write(w, changes / kWriters); });
    for (std::thread& writer : writers)
        writer.join();
    const LONGLONG reported = Now();
    CDispatcher& dispatcher = CDispatcher::Instance();
    MSG msg;
    while (dispatcher.GetQueuedCount() != 0 && ::GetMessage(&msg, NULL, 0, 0) > 0)
        ::DispatchMessage(&msg);
    const LONGLONG applied = Now();
    fixture.grid.UpdateWindow();
    const LONGLONG painted = Now();
    CPreferences::SetThreadingMode(previous);
    const double perField = Milliseconds(applied - reported) * 1e6 / fields.load();
    std::printf("  %s: %d changes (%d fields) reported in %.1f ms by %d writers, applied in %.1f ms (%.0f ns per field; "
                "%ld updates of rows noticed), painted in %.1f ms\n",
                name, changes, fields.load(), Milliseconds(reported - start), kWriters, Milliseconds(applied - reported), perField,
                fixture.parent.updates - noticed, Milliseconds(painted - applied));
    return perField;
}

double Direct() { return ApplyPerField(CPreferences::DirectAccess, "direct"); }
double Memorized() { return ApplyPerField(CPreferences::MemorizedValues, "memorized values"); }

OstrelBench::FigureRegistration direct({"feed grid: applying per field, direct", &Direct, 1000, "ns"});
OstrelBench::FigureRegistration memorized({"feed grid: applying per field, memorized", &Memorized, 1000, "ns"});

}  // namespace FeedGridBench

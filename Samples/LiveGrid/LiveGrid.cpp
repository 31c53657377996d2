// A live grid, as a host application would show market data: 10,000 instruments in 20 sectors, three
// index rows fixed on top, sorted by their change (a column that keeps changing) and filtered by their
// trading status, while four worker threads change the instruments' data objects. Changed cells fade
// from the highlight colour back to the row's.
//
//   LiveGridU.exe [--seconds N] [--frames FOLDER] [--rate CHANGES-PER-SECOND-AND-WORKER | --rate full]
//
// With --seconds the program ends by itself after N seconds (what a machine without a display needs)
// and saves three PNG frames of the grid into FOLDER (default: the current folder); without it the
// window stays until it is closed. With --rate full the workers change their instruments as fast as
// they can, without pausing. At the end it prints what it did and how well the grid kept up
// (FeedMeter.h): how old the changes were when their rows were painted, the frames a second, the
// growth of its memory and how long a posted message waited; each against its goal.
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/SortInfo.h>

#include "FeedMeter.h"
#include "PixelImage.h"

#include <afxwin.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace {

enum Field : long
{
    FieldName = 1,
    FieldLast = 2,
    FieldChange = 3,
    FieldVolume = 4,
    FieldBid = 5,
    FieldAsk = 6,
    FieldStatus = 7
};

constexpr int kSectors = 20;
constexpr int kPerSector = 500;
constexpr int kWorkers = 4;
constexpr int kFrames = 3;
constexpr UINT kProbeMessage = WM_APP + 1;
const TCHAR* const kIndexes[] = {_T("World index"), _T("Europe index"), _T("America index")};

// One instrument as the host keeps it: its data object and its row in the grid.
struct Instrument
{
    std::unique_ptr<CDynamicObject> object;
    CGridItem* row = nullptr;
    double open = 0;
};

// Halted instruments leave the view until they trade again; the grid asks again after every change.
class CTradingFilter : public IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return object != nullptr && object->GetLong(FieldStatus) != 0;
    }
    // The grid deletes it with itself.
    bool AutoDelete() const override { return true; }
};

// The default cell painter, telling the meter which rows it paints.
class CMeteredCellPaintFormat : public CCellPaintFormat
{
public:
    explicit CMeteredCellPaintFormat(CFeedMeter& meter) : m_meter(meter) {}

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override
    {
        CCellPaintFormat::DrawCell(cell, context, flags);
        m_meter.OnPainted(cell.GetGridLine().GetItem());
    }
    ICellPaintFormat* Clone() const override { return new CMeteredCellPaintFormat(m_meter); }

private:
    CFeedMeter& m_meter;
};

// The grid's parent: keeps the grid filling its client area, counts the row updates the grid has
// applied (each one reported to the parent) and tells the meter of them and of its probes.
class CMainWindow : public CWnd
{
public:
    CGrid* grid = nullptr;
    CFeedMeter* meter = nullptr;
    long appliedUpdates = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NOTIFY:
            if (reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemUpdated) {
                ++appliedUpdates;
                const NM_GRIDITEM* notice = reinterpret_cast<const NM_GRIDITEM*>(lParam);
                if (meter != nullptr)
                    meter->OnApplied(notice->object, notice->item);
            }
            break;
        case kProbeMessage:
            if (meter != nullptr)
                meter->OnProbe(lParam);
            return 0;
        case WM_SIZE:
            if (grid && grid->GetSafeHwnd())
                grid->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CColumn* MakeColumn(long fid, const TCHAR* caption, int width, CColumn::Alignment alignment, CFeedMeter& meter)
{
    return new CColumn(fid, StlString(caption), width, alignment, false, -1, -1, NULL, new CMeteredCellPaintFormat(meter),
                       NULL, StlString());
}

void SetPrices(CDynamicObject& object, double open, double last)
{
    object.SetDouble(FieldLast, last);
    object.SetDouble(FieldChange, (last - open) / open * 100.0);
    object.SetDouble(FieldBid, last - 0.01);
    object.SetDouble(FieldAsk, last + 0.01);
}

// One worker: picks instruments of its quarter at random and changes their prices, now and then a
// volume or a trading status, about `rate` changes a second (0: as fast as it can), until told to stop.
void Trade(std::vector<Instrument>& instruments, CFeedMeter& meter, int worker, int rate, std::atomic<bool>& stop,
           std::atomic<long>& changes)
{
    std::mt19937 random(static_cast<unsigned>(worker * 7919 + 17));
    const size_t quarter = instruments.size() / kWorkers;
    std::uniform_int_distribution<size_t> pick(quarter * static_cast<size_t>(worker), quarter * (worker + 1) - 1);
    std::normal_distribution<double> move(0.0, 0.004);
    std::uniform_int_distribution<int> dice(0, 99);
    const int burst = rate > 0 ? std::max(rate / 100, 1) : 100;
    while (!stop.load()) {
        for (int i = 0; i < burst; ++i) {
            const size_t index = pick(random);
            Instrument& instrument = instruments[index];
            CDynamicObject& object = *instrument.object;
            meter.StampReport(index);
            const int roll = dice(random);
            // Each setter reports its field; the grid's thread re-filters, re-sorts and repaints the
            // row, and each changed cell starts its highlight. The worker does not wait for that.
            if (roll == 0)
                object.SetLong(FieldStatus, object.GetLong(FieldStatus) == 0 ? 1 : 0);
            else if (roll < 10)
                object.SetLong(FieldVolume, object.GetLong(FieldVolume) + 100 * (1 + dice(random)));
            else
                SetPrices(object, instrument.open, object.GetDouble(FieldLast) * (1.0 + move(random)));
            ++changes;
        }
        if (rate > 0)
            ::Sleep(10);
    }
}

// Saves what the grid window shows now.
bool SaveFrame(CGrid& grid, const CString& folder, int number, CString& path)
{
    path.Format(_T("%s\\live-grid-%d.png"), folder.GetString(), number);
    return OstrelTest::PixelImage::FromWindow(grid.GetSafeHwnd()).SavePng(path);
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 0;   // 0: until the window is closed
    CString folder(_T("."));
    int rate = 250;       // changes per second and worker; 0: unthrottled
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--frames") == 0)
            folder = CString(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rate") == 0)
            rate = std::strcmp(argv[i + 1], "full") == 0 ? 0 : std::max(std::atoi(argv[i + 1]), 1);
    }

    // The instruments live longer than the grid that shows them.
    std::vector<Instrument> instruments(kSectors * kPerSector);
    std::vector<std::unique_ptr<CDynamicObject>> groups;
    CFeedMeter meter(instruments.size());

    CMainWindow window;
    if (!window.CreateEx(0, AfxRegisterWndClass(0), _T("Ostrel Grid: live instruments"), WS_OVERLAPPEDWINDOW,
                         CRect(0, 0, 900, 600), NULL, 0)) {
        std::printf("live-grid: the main window could not be created\n");
        return 1;
    }
    CRect client;
    window.GetClientRect(&client);
    std::unique_ptr<CGrid> grid(new CGrid);
    grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, client, &window, 1);
    window.grid = grid.get();
    window.meter = &meter;

    CHeader* header = new CHeader(true);   // the grid's from now on, deleted with it
    header->Add(MakeColumn(FieldName, _T("Instrument"), 200, CColumn::AlignLeft, meter));
    header->Add(MakeColumn(FieldLast, _T("Last"), 90, CColumn::AlignRight, meter));
    header->Add(MakeColumn(FieldChange, _T("Change %"), 90, CColumn::AlignAuto, meter));
    header->Add(MakeColumn(FieldVolume, _T("Volume"), 100, CColumn::AlignRight, meter));
    header->Add(MakeColumn(FieldBid, _T("Bid"), 90, CColumn::AlignRight, meter));
    header->Add(MakeColumn(FieldAsk, _T("Ask"), 90, CColumn::AlignRight, meter));
    header->SetFixedColumnsCount(1);
    grid->SetHeader(header);
    grid->SetFilter(new CTradingFilter);
    // Changed cells start in the highlight colour and fade back over the highlight period.
    grid->SetHighlightSettings(CHighlightSettings(1500, RGB(0, 0, 0), RGB(255, 200, 0), 0, 255, 30,
                                                  CHighlightSettings::HighlightBackFading));
    grid->AllowHighlight(true);

    // The index rows stay on top; the sectors hold their instruments as children.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> price(5.0, 250.0);
    for (const TCHAR* name : kIndexes) {
        groups.emplace_back(new CDynamicObject(true));
        groups.back()->SetStlString(FieldName, StlString(name));
        SetPrices(*groups.back(), 1000.0, 1000.0 + price(random) / 10.0);
        grid->Add(groups.back().get(), FixedRootHandle, LastPositionHandle);
    }
    for (int sector = 0; sector < kSectors; ++sector) {
        groups.emplace_back(new CDynamicObject(true));
        CString name;
        name.Format(_T("Sector %02d"), sector + 1);
        groups.back()->SetStlString(FieldName, StlString(name.GetString()));
        CGridItem* parent = grid->Add(groups.back().get(), ScrollableRootHandle, LastPositionHandle);
        for (int i = 0; i < kPerSector; ++i) {
            Instrument& instrument = instruments[static_cast<size_t>(sector * kPerSector + i)];
            instrument.object.reset(new CDynamicObject(true));
            CString symbol;
            symbol.Format(_T("S%02d-%03d"), sector + 1, i);
            instrument.object->SetStlString(FieldName, StlString(symbol.GetString()));
            instrument.object->SetLong(FieldVolume, 1000 * (1 + i % 50));
            instrument.object->SetLong(FieldStatus, 0);
            instrument.open = price(random);
            SetPrices(*instrument.object, instrument.open, instrument.open);
            instrument.row = grid->Add(instrument.object.get(), parent, LastPositionHandle);
            meter.SetObject(static_cast<size_t>(sector * kPerSector + i), instrument.object.get());
        }
        grid->Expand(parent, false);
    }
    // Sorted by the change, largest first; every price change may move its row.
    header->SetSort(0, CSortInfo(FieldChange, true));
    window.ShowWindow(SW_SHOW);
    window.UpdateWindow();

    meter.Start(*grid, window.GetSafeHwnd(), kProbeMessage);
    std::atomic<bool> stop(false);
    std::atomic<long> changes(0);
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.emplace_back([&, worker] { Trade(instruments, meter, worker, rate, stop, changes); });

    // The main thread runs the message loop: it applies the workers' changes, paints and fires the
    // highlight timer. Headless, it stops after the given time and takes frames on the way.
    const DWORD start = ::GetTickCount();
    long frames = 0;
    DWORD lastFrame = start;
    DWORD lastSample = start;
    int saved = 0;
    std::vector<CString> paths;
    bool running = true;
    while (running) {
        // The workers' changes come as posted messages, which go before painting: the loop looks at
        // the clock between turns of a few hundred messages.
        MSG msg;
        for (int turn = 0; turn < 500 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); ++turn) {
            if (msg.message == WM_QUIT) {
                running = false;
                break;
            }
            const bool frame = msg.message == WM_PAINT && msg.hwnd == grid->GetSafeHwnd();
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            if (frame) {
                ++frames;
                meter.OnFrame();
            }
        }
        if (!running)
            break;
        // A frame at most every 15 ms, whatever the flow of changes: what changed since the last one is
        // painted in one pass.
        if (::GetTickCount() - lastFrame >= 15 && ::GetUpdateRect(grid->GetSafeHwnd(), NULL, FALSE)) {
            grid->UpdateWindow();
            lastFrame = ::GetTickCount();
            ++frames;
            meter.OnFrame();
        }
        if (::GetTickCount() - lastSample >= 100) {
            meter.Sample();
            lastSample = ::GetTickCount();
        }
        const double elapsed = (::GetTickCount() - start) / 1000.0;
        if (seconds > 0 && saved < kFrames && elapsed >= seconds * (saved + 1) / (kFrames + 1)) {
            meter.BeginPause();
            grid->UpdateWindow();
            CString path;
            if (SaveFrame(*grid, folder, ++saved, path))
                paths.push_back(path);
            meter.EndPause();
        }
        // On a busy machine one turn can pass several frame times: the run goes on until every frame
        // is saved, one a turn.
        if (seconds > 0 && elapsed >= seconds && saved == kFrames)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    }
    const double elapsed = (::GetTickCount() - start) / 1000.0;
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    meter.Stop();

    std::printf("live-grid: %u fixed rows, %u rows shown of %d instruments in %d sectors\n",
                grid->GetRowCount(FixedContext), grid->GetRowCount(ScrollableContext), kSectors * kPerSector,
                kSectors);
    std::printf("live-grid: %d workers made %ld changes in %.1f s (%.0f a second); the grid applied %ld field updates (%.0f a "
                "second) and painted %ld frames\n",
                kWorkers, changes.load(), elapsed, changes.load() / elapsed, window.appliedUpdates,
                window.appliedUpdates / elapsed, frames);
    meter.Print(elapsed, frames);
    for (const CString& path : paths)
        std::printf("live-grid: frame saved as %s\n", CStringA(path).GetString());
    const bool ok = window.appliedUpdates > 0 && frames > 0 && paths.size() == static_cast<size_t>(seconds > 0 ? kFrames : 0);

    window.meter = nullptr;
    grid->DestroyWindow();
    grid.reset();
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return ok ? 0 : 1;
}

#include "LiveFeed.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/SortInfo.h>

#include <algorithm>
#include <random>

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

constexpr UINT kProbeMessage = WM_APP + 1;
constexpr UINT kHostTimerMs = 50;
const TCHAR* const kIndexes[] = {_T("World index"), _T("Europe index"), _T("America index")};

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

}  // namespace

// One instrument as the host keeps it: its data object and its row in the grid.
struct CLiveFeed::Instrument
{
    std::unique_ptr<CDynamicObject> object;
    CGridItem* row = nullptr;
    double open = 0;
};

// The grid's parent: keeps the grid filling its client area, counts the row updates the grid has
// applied (each one reported to the parent) and tells the meter of them and of its probes.
class CLiveFeed::CMainWindow : public CWnd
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

CLiveFeed::CLiveFeed(const Shape& shape)
    : m_meter(static_cast<size_t>(shape.instruments))
    , m_window(new CMainWindow)
    , m_instruments(static_cast<size_t>(shape.instruments))
{
    if (!m_window->CreateEx(0, AfxRegisterWndClass(0), _T("Ostrel Grid: live instruments"), WS_OVERLAPPEDWINDOW,
                            CRect(0, 0, 900, 600), NULL, 0))
        return;
    CRect client;
    m_window->GetClientRect(&client);
    m_grid.reset(new CGrid);
    m_grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, client, m_window.get(), 1);
    m_window->grid = m_grid.get();
    m_window->meter = &m_meter;

    CHeader* header = new CHeader(true);   // the grid's from now on, deleted with it
    header->Add(MakeColumn(FieldName, _T("Instrument"), 200, CColumn::AlignLeft, m_meter));
    header->Add(MakeColumn(FieldLast, _T("Last"), 90, CColumn::AlignRight, m_meter));
    header->Add(MakeColumn(FieldChange, _T("Change %"), 90, CColumn::AlignAuto, m_meter));
    header->Add(MakeColumn(FieldVolume, _T("Volume"), 100, CColumn::AlignRight, m_meter));
    header->Add(MakeColumn(FieldBid, _T("Bid"), 90, CColumn::AlignRight, m_meter));
    header->Add(MakeColumn(FieldAsk, _T("Ask"), 90, CColumn::AlignRight, m_meter));
    header->SetFixedColumnsCount(1);
    m_grid->SetHeader(header);
    m_grid->SetFilter(new CTradingFilter);
    // Changed cells start in the highlight colour and fade back over the highlight period.
    m_grid->SetHighlightSettings(CHighlightSettings(1500, RGB(0, 0, 0), RGB(255, 200, 0), 0, 255, 30,
                                                    CHighlightSettings::HighlightBackFading));
    m_grid->AllowHighlight(true);

    // The index rows stay on top; the sectors hold their instruments as children.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> price(5.0, 250.0);
    if (shape.indexRows)
        for (const TCHAR* name : kIndexes) {
            m_groups.emplace_back(new CDynamicObject(true));
            m_groups.back()->SetStlString(FieldName, StlString(name));
            SetPrices(*m_groups.back(), 1000.0, 1000.0 + price(random) / 10.0);
            m_grid->Add(m_groups.back().get(), FixedRootHandle, LastPositionHandle);
        }
    // The first sectors take one instrument more where the count does not divide.
    const int sectors = std::max(shape.sectors, 1);
    size_t index = 0;
    for (int sector = 0; sector < sectors; ++sector) {
        const int perSector = shape.instruments / sectors + (sector < shape.instruments % sectors ? 1 : 0);
        CGridItem* parent = ScrollableRootHandle;
        if (shape.sectors > 0) {
            m_groups.emplace_back(new CDynamicObject(true));
            CString name;
            name.Format(_T("Sector %02d"), sector + 1);
            m_groups.back()->SetStlString(FieldName, StlString(name.GetString()));
            parent = m_grid->Add(m_groups.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        for (int i = 0; i < perSector; ++i, ++index) {
            Instrument& instrument = m_instruments[index];
            instrument.object.reset(new CDynamicObject(true));
            CString symbol;
            symbol.Format(_T("S%02d-%03d"), sector + 1, i);
            instrument.object->SetStlString(FieldName, StlString(symbol.GetString()));
            instrument.object->SetLong(FieldVolume, 1000 * (1 + i % 50));
            instrument.object->SetLong(FieldStatus, 0);
            instrument.open = price(random);
            SetPrices(*instrument.object, instrument.open, instrument.open);
            instrument.row = m_grid->Add(instrument.object.get(), parent, LastPositionHandle);
            m_meter.SetObject(index, instrument.object.get());
        }
        if (shape.sectors > 0)
            m_grid->Expand(parent, false);
    }
    // Sorted by the change, largest first; every price change may move its row.
    header->SetSort(0, CSortInfo(FieldChange, true));
    m_window->ShowWindow(SW_SHOW);
    m_window->UpdateWindow();
}

CLiveFeed::~CLiveFeed()
{
    Stop();
    m_window->meter = nullptr;
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->DestroyWindow();
    m_grid.reset();
    if (m_window->GetSafeHwnd()) {
        m_window->DestroyWindow();
        // The window's end asks the thread's loop to quit; a feed that ends here (a benchmark's) leaves
        // the thread's loop to its host.
        MSG quit;
        ::PeekMessage(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
}

bool CLiveFeed::IsReady() const
{
    return m_grid != nullptr;
}

long CLiveFeed::GetAppliedUpdates() const
{
    return m_window->appliedUpdates;
}

namespace {

// One worker: picks instruments of its quarter at random and changes their prices, now and then a
// volume or a trading status, about `rate` changes a second (0: as fast as it can), until told to stop.
void Trade(std::vector<CDynamicObject*> objects, std::vector<double> opens, CFeedMeter& meter, size_t first, int worker,
           int rate, std::atomic<bool>& stop, std::atomic<long>& changes)
{
    std::mt19937 random(static_cast<unsigned>(worker * 7919 + 17));
    std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
    std::normal_distribution<double> move(0.0, 0.004);
    std::uniform_int_distribution<int> dice(0, 99);
    const int burst = rate > 0 ? std::max(rate / 100, 1) : 100;
    while (!stop.load()) {
        for (int i = 0; i < burst; ++i) {
            const size_t index = pick(random);
            CDynamicObject& object = *objects[index];
            meter.StampReport(first + index);
            const int roll = dice(random);
            // Each setter reports its field; the grid's thread re-filters, re-sorts and repaints the
            // row, and each changed cell starts its highlight. The worker does not wait for that.
            if (roll == 0)
                object.SetLong(FieldStatus, object.GetLong(FieldStatus) == 0 ? 1 : 0);
            else if (roll < 10)
                object.SetLong(FieldVolume, object.GetLong(FieldVolume) + 100 * (1 + dice(random)));
            else
                SetPrices(object, opens[index], object.GetDouble(FieldLast) * (1.0 + move(random)));
            ++changes;
        }
        if (rate > 0)
            ::Sleep(10);
    }
}

}  // namespace

// Each worker changes a quarter of the instruments.
void CLiveFeed::Start(int rate)
{
    m_meter.Start(*m_grid, m_window->GetSafeHwnd(), kProbeMessage);
    m_stop = false;
    const size_t quarter = m_instruments.size() / kWorkers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        const size_t first = quarter * static_cast<size_t>(worker);
        std::vector<CDynamicObject*> objects;
        std::vector<double> opens;
        for (size_t index = first; index < first + quarter; ++index) {
            objects.push_back(m_instruments[index].object.get());
            opens.push_back(m_instruments[index].open);
        }
        m_workers.emplace_back(Trade, std::move(objects), std::move(opens), std::ref(m_meter), first, worker, rate,
                               std::ref(m_stop), std::ref(m_changes));
    }
    m_lastFrame = m_lastSample = ::GetTickCount();
}

// The workers' changes come as posted messages, which go before painting: the loop looks at the clock
// between turns of a few hundred messages.
bool CLiveFeed::RunFor(DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds)
        if (!Turn())
            return false;
    return true;
}

bool CLiveFeed::Turn()
{
    MSG msg;
    for (int turn = 0; turn < 500 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); ++turn) {
        if (msg.message == WM_QUIT)
            return false;
        const bool frame = msg.message == WM_PAINT && msg.hwnd == m_grid->GetSafeHwnd();
        const long long begun = CFeedMeter::Now();
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        m_meter.OnStep(begun);
        if (frame)
            OnFramePainted();
    }
    // What changed since the last frame is painted in one pass.
    if (::GetTickCount() - m_lastFrame >= 15 && ::GetUpdateRect(m_grid->GetSafeHwnd(), NULL, FALSE)) {
        const long long begun = CFeedMeter::Now();
        m_grid->UpdateWindow();
        m_meter.OnStep(begun);
        m_lastFrame = ::GetTickCount();
        OnFramePainted();
    }
    if (::GetTickCount() - m_lastSample >= 100) {
        m_meter.Sample();
        m_lastSample = ::GetTickCount();
    }
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    return true;
}

// The host's timer, on a hidden window of its own: each tick tells the meter how late it came, samples
// the memory, does the host's work and sets the timer again.
class CLiveFeed::CHostTimerWindow : public CWnd
{
public:
    CHostTimerWindow(CFeedMeter& meter, const std::function<bool()>& hostWork) : m_meter(meter), m_hostWork(hostWork) {}

    bool Start()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return false;
        Arm();
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TIMER)
            return CWnd::WindowProc(message, wParam, lParam);
        KillTimer(1);
        m_meter.OnHostTimer(m_dueAt);
        m_meter.Sample();
        if (m_hostWork())
            Arm();
        else
            ::PostQuitMessage(0);
        return 0;
    }

private:
    void Arm()
    {
        m_dueAt = CFeedMeter::Now() + kHostTimerMs * 1000;
        SetTimer(1, kHostTimerMs, NULL);
    }

    CFeedMeter& m_meter;
    const std::function<bool()>& m_hostWork;
    long long m_dueAt = 0;
};

// The framework's message loop, telling the feed of the grid's frames and the meter of the idle times.
class CLiveFeed::CFrameworkLoop : public CWinThread
{
public:
    explicit CFrameworkLoop(CLiveFeed& feed) : m_feed(feed) {}

    // A message's step begins once the loop has it (the wait for it is no step).
    BOOL PreTranslateMessage(MSG* msg) override
    {
        m_begun = CFeedMeter::Now();
        m_frame = msg->message == WM_PAINT && msg->hwnd == m_feed.GetGrid().GetSafeHwnd();
        return CWinThread::PreTranslateMessage(msg);
    }
    BOOL PumpMessage() override
    {
        m_frame = false;
        m_begun = 0;
        const BOOL more = CWinThread::PumpMessage();
        if (m_begun != 0)
            m_feed.GetMeter().OnStep(m_begun);
        if (m_frame)
            m_feed.OnFramePainted();
        return more;
    }
    BOOL OnIdle(LONG count) override
    {
        if (count == 0)
            m_feed.GetMeter().OnHostIdle();
        return CWinThread::OnIdle(count);
    }

private:
    CLiveFeed& m_feed;
    bool m_frame = false;
    long long m_begun = 0;
};

void CLiveFeed::RunFrameworkLoop(const std::function<bool()>& hostWork)
{
    CHostTimerWindow timer(m_meter, hostWork);
    CFrameworkLoop loop(*this);
    if (timer.Start())
        loop.Run();
    timer.DestroyWindow();
}

void CLiveFeed::OnFramePainted()
{
    ++m_frames;
    m_meter.OnFrame();
}

void CLiveFeed::Stop()
{
    m_stop = true;
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    m_meter.Stop();
}

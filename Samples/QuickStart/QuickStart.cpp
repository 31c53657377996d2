// The shortest host of the grid: a window with a grid of a few quotes (the host's own data objects,
// Quote.h) and a header of four columns; a worker thread trades the quotes while the grid hides the
// halted ones (a filter) and keeps the others sorted by their change, largest first. It is built from
// the installed package alone: CMakeLists.txt beside it is the whole build.
//
//   QuickStart.exe [--seconds N]
//
// The window stays until it is closed; with --seconds it closes itself after N seconds (what a
// machine without a display needs). On closing, the worker stops, the program prints the rows the
// grid shows, and it ends with status 0 when those are the quotes that trade, in the order of their
// change.
#include "Quote.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::StlString;

namespace {

constexpr UINT kTradingStopped = WM_APP + 1;   // posted by the worker when it has stopped
constexpr UINT_PTR kCloseTimer = 1;
constexpr long kColumns[] = {CQuote::FidSymbol, CQuote::FidLast, CQuote::FidChange, CQuote::FidVolume};

// Hides the quotes whose trading is halted. The grid asks again whenever a quote reports a change.
class CHaltedFilter : public IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return object != nullptr && object->GetBool(CQuote::FidHalted);
    }
    // The grid deletes it with itself.
    bool AutoDelete() const override { return true; }
};

CColumn* MakeColumn(long fid, const TCHAR* caption, int width, CColumn::Alignment alignment)
{
    return new CColumn(fid, StlString(caption), width, alignment, false, -1, -1, nullptr, nullptr, nullptr, StlString());
}

// The worker: trades quotes picked at random a few hundred times a second, and halts or resumes one
// now and then, until told to stop. Each change reaches the grid by the quote's own report; the
// worker never waits for the grid.
void Trade(std::vector<std::unique_ptr<CQuote>>& quotes, const std::atomic<bool>& stop, long& trades)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, quotes.size() - 1);
    std::normal_distribution<double> move(0.0, 0.002);
    std::uniform_int_distribution<int> dice(0, 49);
    while (!stop.load()) {
        CQuote& quote = *quotes[pick(random)];
        if (dice(random) == 0)
            quote.SetHalted(!quote.GetHalted());
        else
            quote.Trade(quote.GetLast() * (1.0 + move(random)), 100 * (1 + dice(random)));
        ++trades;
        ::Sleep(2);
    }
}

// The main window, holding the grid. Closing it stops the worker first; the window goes once the
// worker has stopped and the grid shows every change the worker made.
class CMainWindow : public CWnd
{
public:
    explicit CMainWindow(std::vector<std::unique_ptr<CQuote>>& quotes) : m_quotes(quotes) {}

    bool Open(double seconds)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), _T("Quick start"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 320), NULL, 0))
            return false;
        CRect client;
        GetClientRect(&client);
        if (!m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this, 1))
            return false;

        CHeader* header = new CHeader(true);   // the grid's from now on, deleted with it
        header->Add(MakeColumn(CQuote::FidSymbol, _T("Symbol"), 100, CColumn::AlignLeft));
        header->Add(MakeColumn(CQuote::FidLast, _T("Last"), 90, CColumn::AlignRight));
        header->Add(MakeColumn(CQuote::FidChange, _T("Change %"), 90, CColumn::AlignRight));
        header->Add(MakeColumn(CQuote::FidVolume, _T("Volume"), 100, CColumn::AlignRight));
        m_grid.SetHeader(header);
        m_grid.SetFilter(new CHaltedFilter);
        m_grid.SetSort(0, CSortInfo(CQuote::FidChange, true), true);
        for (const std::unique_ptr<CQuote>& quote : m_quotes)
            m_grid.Add(quote.get(), ScrollableRootHandle, LastPositionHandle);

        ShowWindow(SW_SHOW);
        UpdateWindow();
        if (seconds > 0)
            SetTimer(kCloseTimer, static_cast<UINT>(seconds * 1000), NULL);
        m_worker = std::thread([this] {
            Trade(m_quotes, m_stop, m_trades);
            // A call of the grid from another thread, also one that answers at once such as this, runs
            // on the grid's thread after every change reported before it has been applied, the rows
            // re-sorted and filtered: once it returns, the grid shows them all.
            m_grid.GetRowCount(ScrollableContext);
            PostMessage(kTradingStopped);
        });
        return true;
    }

    bool ShowedTheTrades() const { return m_ok; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SIZE:
            if (m_grid.GetSafeHwnd())
                m_grid.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_TIMER:
            if (wParam == kCloseTimer) {
                KillTimer(kCloseTimer);
                PostMessage(WM_CLOSE);
                return 0;
            }
            break;
        case WM_CLOSE:
            m_stop = true;   // the window goes when the worker has stopped
            return 0;
        case kTradingStopped:
            m_worker.join();
            m_ok = Report();
            DestroyWindow();
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    // Prints the rows the grid shows, as it formats them, and answers whether they are the quotes
    // that trade, in the order of their change.
    bool Report()
    {
        size_t trading = 0;
        for (const std::unique_ptr<CQuote>& quote : m_quotes)
            trading += quote->GetHalted() ? 0 : 1;
        const unsigned int rows = m_grid.GetRowCount(ScrollableContext);
        bool ok = rows == trading;
        double previous = std::numeric_limits<double>::infinity();
        for (unsigned int row = 0; row < rows; ++row) {
            CGridItem* item = m_grid.GetItem(static_cast<int>(row), ScrollableContext);
            const CQuote* quote = static_cast<const CQuote*>(m_grid.GetDataObject(item));
            ok = ok && !quote->GetHalted() && quote->GetChange() <= previous;
            previous = quote->GetChange();
            for (long fid : kColumns)
                std::printf("%12s", CStringA(m_grid.GetFormattedMfcString(item, fid, nullptr)).GetString());
            std::printf("\n");
        }
        std::printf("quick-start: %ld trades; the grid shows %u of %zu quotes (%zu trade), %s\n", m_trades, rows,
                    m_quotes.size(), trading, ok ? "sorted by their change" : "NOT the trading ones in order");
        return ok;
    }

    std::vector<std::unique_ptr<CQuote>>& m_quotes;
    CGrid m_grid;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    long m_trades = 0;   // the worker's until it has stopped
    bool m_ok = false;
};

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0)
        seconds = std::atof(argv[2]);

    // The quotes outlive the grid that shows them.
    std::vector<std::unique_ptr<CQuote>> quotes;
    const TCHAR* const symbols[] = {_T("ALPHA"), _T("BETA"), _T("GAMMA"), _T("DELTA"),
                                    _T("EPSILON"), _T("ZETA"), _T("ETA"), _T("THETA")};
    for (const TCHAR* symbol : symbols)
        quotes.emplace_back(new CQuote(symbol, 20.0 + 5.0 * static_cast<double>(quotes.size())));

    CMainWindow window(quotes);
    if (!window.Open(seconds)) {
        std::printf("quick-start: the window could not be created\n");
        return 1;
    }
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return window.ShowedTheTrades() ? 0 : 1;
}

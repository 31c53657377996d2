// A host that edits cells of a grid in place. Its frame holds a grid of quotes (a symbol, a price, a
// quantity and a holding period) and hears of every edit that starts and stops. The program starts an
// edit in the price of the first quote, types a new price into the edit box that opens there, and
// stops with Tab, which writes the price and moves on to the quantity; it types a quantity and stops
// with Return. Then it prints the values and the notices it saw.
//   EditCellsU.exe
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using namespace Ostrel::Common;

namespace {

enum Fields
{
    FidSymbol = 1,
    FidPrice,
    FidQuantity,
    FidHolding
};

// The grid's parent: counts the edits that started and stopped.
class CFrame : public CWnd
{
public:
    int m_started = 0;
    int m_stopped = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
            m_started += code == NotifyEditStarted ? 1 : 0;
            m_stopped += code == NotifyEditStopped ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A quote: its fields are declared, so that edited texts can be written into them.
std::unique_ptr<CDynamicObject> MakeQuote(const TCHAR* symbol, double price, long quantity, long holdingMs)
{
    std::unique_ptr<CDynamicObject> quote(new CDynamicObject(false));
    quote->DeclareField(new CField(FidSymbol, _T("Symbol"), TypeStlString, nullptr));
    quote->DeclareField(new CField(FidPrice, _T("Price"), TypeDouble, nullptr));
    quote->DeclareField(new CField(FidQuantity, _T("Quantity"), TypeLong, nullptr));
    quote->DeclareField(new CField(FidHolding, _T("Holding"), TypeLong, nullptr));
    quote->SetStlString(FidSymbol, symbol);
    quote->SetDouble(FidPrice, price);
    quote->SetLong(FidQuantity, quantity);
    quote->SetLong(FidHolding, holdingMs);
    return quote;
}

CColumn* MakeColumn(long fid, const TCHAR* name, const CFormat* format)
{
    return new CColumn(fid, name, 80, CColumn::AlignAuto, true, -1, -1, format, nullptr, nullptr, StlString());
}

// Types the text into the box as the keyboard would.
void Type(CWnd* box, const char* text)
{
    for (const char* ch = text; *ch != 0; ++ch) {
        box->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(::VkKeyScan(*ch) & 0xFF), 1);
        box->SendMessage(WM_CHAR, static_cast<WPARAM>(*ch), 1);
    }
}

}  // namespace

int main()
{
    CFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), _T("Quotes"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 300), NULL, 0);
    CGrid grid;
    grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 300), &frame, 1);
    CHeader* header = new CHeader(true);
    header->Add(MakeColumn(FidSymbol, _T("Symbol"), nullptr));
    header->Add(MakeColumn(FidPrice, _T("Price"), nullptr));
    header->Add(MakeColumn(FidQuantity, _T("Quantity"), nullptr));
    header->Add(MakeColumn(FidHolding, _T("Holding"), new CLongMsecTimeFormat(31, true, StlString(), StlString())));
    grid.SetHeader(header);

    std::vector<std::unique_ptr<CDynamicObject>> quotes;
    quotes.push_back(MakeQuote(_T("ALFA"), 12.5, 100, 26 * 3600 * 1000));
    quotes.push_back(MakeQuote(_T("BETA"), 7.25, 40, 3600 * 1000));
    CGridItem* first = nullptr;
    for (auto& quote : quotes) {
        CGridItem* row = grid.Add(quote.get(), ScrollableRootHandle, LastPositionHandle);
        first = first != nullptr ? first : row;
    }

    bool ok = grid.StartEditInPlace(first, FidPrice, IEditInPlace::StartOnDoubleClick);
    CWnd* box = grid.GetEditInPlaceControl();
    ok = ok && box != nullptr;
    if (ok) {
        box->SetWindowText(_T(""));
        Type(box, "13x,75");   // the price box refuses the letter
        grid.StopEditInPlace(IEditInPlace::StopOnTab, false);
        box = grid.GetEditInPlaceControl();   // the quantity's box
        ok = box != nullptr;
    }
    if (ok) {
        box->SetWindowText(_T(""));
        Type(box, "250");
        grid.StopEditInPlace(IEditInPlace::StopOnReturn, false);
    }

    const double price = quotes[0]->GetDouble(FidPrice);
    const long quantity = quotes[0]->GetLong(FidQuantity);
    std::printf("price %.2f, quantity %ld, holding %ld ms, edits started %d, stopped %d\n", price, quantity,
                quotes[0]->GetLong(FidHolding), frame.m_started, frame.m_stopped);
    grid.DestroyWindow();
    frame.DestroyWindow();
    return ok && price == 13.75 && quantity == 250 && frame.m_started == 2 && frame.m_stopped == 2 ? 0 : 1;
}

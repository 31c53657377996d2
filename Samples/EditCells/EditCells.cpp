// A host that edits cells of a grid in place. Its frame holds a grid of quotes (a symbol, a price, a
// quantity, a holding period, whether the quote is open, its side and its marker colour) and hears of
// every edit that starts and stops. The program starts an edit in the price of the first quote, types
// a new price into the edit box that opens there, and stops with Tab, which writes the price and moves
// on to the quantity; it types a quantity and stops with Return. It clicks the open flag, which
// toggles at once; picks the other side from the side's drop-down list; and sets the marker colour in
// the colour picker that the host's own editing protocol puts into its colour column. Then it prints
// the values and the notices it saw.
//   EditCellsU.exe
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/GUI/ColorPicker.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/LongColorReflector.h>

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
    FidHolding,
    FidOpen,
    FidSide,
    FidMarker
};

enum Sides
{
    SideBuy = 1,
    SideSell = 2
};

// The host's editing protocol: its marker column is edited with a colour picker, every other column
// as the library's list of editors says.
class CQuoteEditing : public CEditInPlace
{
public:
    IControlReflector* GetReflector(const CGrid& grid, CGridItem* item, const CDataObject* object,
                                    const CColumn* column, const CFormat* format) override
    {
        if (column != nullptr && column->GetFid() == FidMarker && m_marker.Match(format))
            return &m_marker;
        return CEditInPlace::GetReflector(grid, item, object, column, format);
    }

private:
    CLongColorReflector m_marker;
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
    quote->DeclareField(new CField(FidOpen, _T("Open"), TypeBool, nullptr));
    quote->DeclareField(new CField(FidSide, _T("Side"), TypeLong, nullptr));
    quote->DeclareField(new CField(FidMarker, _T("Marker"), TypeLong, nullptr));
    quote->SetStlString(FidSymbol, symbol);
    quote->SetDouble(FidPrice, price);
    quote->SetLong(FidQuantity, quantity);
    quote->SetLong(FidHolding, holdingMs);
    quote->SetBool(FidOpen, true);
    quote->SetLong(FidSide, SideBuy);
    quote->SetLong(FidMarker, static_cast<long>(RGB(255, 255, 0)));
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

// Handles the messages queued for this thread, as the host's message loop would: the grid stops an edit
// that a control asked for from its own queue.
void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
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
    header->Add(MakeColumn(FidOpen, _T("Open"), nullptr));
    const CLongEnumFormat::Item sides[] = {{SideBuy, _T("Buy")}, {SideSell, _T("Sell")}};
    header->Add(MakeColumn(FidSide, _T("Side"), new CLongEnumFormat(sides, 2)));
    header->Add(MakeColumn(FidMarker, _T("Marker"), nullptr));
    grid.SetHeader(header);
    CQuoteEditing editing;
    grid.SetEditInPlace(&editing);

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

    // A click on a check box toggles it: the edit asks at once for its own stop, which writes back.
    ok = ok && grid.StartEditInPlace(first, FidOpen, IEditInPlace::StartOnClick);
    Pump();
    // The side: the other entry of its drop-down list, chosen as the list reports a choice.
    ok = ok && grid.StartEditInPlace(first, FidSide, IEditInPlace::StartOnDoubleClick);
    CComboBox* sideList = dynamic_cast<CComboBox*>(grid.GetEditInPlaceControl());
    ok = ok && sideList != nullptr;
    if (ok) {
        sideList->SetCurSel(1);
        grid.SendMessage(WM_COMMAND, MAKEWPARAM(sideList->GetDlgCtrlID(), CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(sideList->GetSafeHwnd()));
        Pump();
    }
    // The marker: a colour set in the picker and the edit stopped with Return.
    ok = ok && grid.StartEditInPlace(first, FidMarker, IEditInPlace::StartOnDoubleClick);
    CColorPicker* picker = dynamic_cast<CColorPicker*>(grid.GetEditInPlaceControl());
    ok = ok && picker != nullptr;
    if (ok) {
        picker->ClosePalette();
        picker->SetCurrentColor(RGB(0, 0, 255));
        grid.StopEditInPlace(IEditInPlace::StopOnReturn, false);
    }
    Pump();

    const double price = quotes[0]->GetDouble(FidPrice);
    const long quantity = quotes[0]->GetLong(FidQuantity);
    const bool open = quotes[0]->GetBool(FidOpen);
    const long side = quotes[0]->GetLong(FidSide);
    const unsigned long marker = static_cast<unsigned long>(quotes[0]->GetLong(FidMarker));
    std::printf("price %.2f, quantity %ld, holding %ld ms, open %d, side %ld, marker %06lx, edits started %d, "
                "stopped %d\n",
                price, quantity, quotes[0]->GetLong(FidHolding), open ? 1 : 0, side, marker, frame.m_started,
                frame.m_stopped);
    grid.SetEditInPlace(nullptr);
    grid.DestroyWindow();
    frame.DestroyWindow();
    return ok && price == 13.75 && quantity == 250 && !open && side == SideSell && marker == RGB(0, 0, 255) &&
                   frame.m_started == 5 && frame.m_stopped == 5
               ? 0
               : 1;
}

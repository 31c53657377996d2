/*
 * Builds the print preview's control bar from an in-memory dialog template and passes each button
 * click and combo box choice on to its CGridPrintPreview. The combo lists are index-aligned with
 * the preview's view modes and with kPrinterZooms, and the selected index is what gets passed on.
 * Every message runs between the preview's EnterHandler and LeaveHandler.
 */
#include "Print/TitlePrintBar.h"

#include "Print/GridPrintPreview.h"
#include "Print/PreviewLayout.h"

#include <Ostrel/GUI/DlgTemplate.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Entry i stands for view mode i: OnInitDialog selects GetViewMode() and OnPageZoom passes the
// selected index on as the mode, so this order must match the preview layout's modes; without
// CBS_SORT the list keeps the order of insertion.
const TCHAR* const kPageZoomTexts[CPreviewLayout::ViewModeCount] = {
    _T("One Page"), _T("Two pages"), _T("Three Pages"), _T("33%"), _T("50%"),
    _T("75%"),      _T("100%"),      _T("200%"),        _T("400%")};

// Item i shows the factor kPrinterZooms[i], with "Auto" at index 0.
const TCHAR* const kPrinterZoomTexts[CTitlePrintBar::kPrinterZoomCount] = {
    _T("Auto"), _T("10%"), _T("25%"), _T("50%"), _T("75%"), _T("100%"), _T("150%"), _T("200%"), _T("500%")};

}  // namespace

// OnInitDialog matches these with exact double equality, so a factor is selected only when it
// equals one of these values exactly.
const double CTitlePrintBar::kPrinterZooms[CTitlePrintBar::kPrinterZoomCount] = {0.0, 0.1,  0.25, 0.5, 0.75,
                                                                                1.0, 1.5, 2.0,  5.0};

BEGIN_MESSAGE_MAP(CTitlePrintBar, CDialog)
    ON_BN_CLICKED(IdPrint, &ThisClass::OnPrint)
    ON_BN_CLICKED(IdSetup, &ThisClass::OnSetup)
    ON_BN_CLICKED(IdClose, &ThisClass::OnCloseButton)
    ON_CBN_SELENDOK(IdPageZoom, &ThisClass::OnPageZoom)
    ON_CBN_SELENDOK(IdPrinterZoom, &ThisClass::OnPrinterZoom)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CTitlePrintBar::CTitlePrintBar(CGridPrintPreview* preview) : m_preview(preview) {}

CTitlePrintBar::~CTitlePrintBar() = default;

BOOL CTitlePrintBar::Create(CWnd* parent)
{
    // Positions and sizes in dialog units.
    static const CDlgItem items[] = {
        CDlgItem(IdPrint, _T("Button"), CRect(1, 1, 45, 13), _T("Print..."), 0x50000000, 0),
        CDlgItem(IdSetup, _T("Button"), CRect(53, 1, 97, 13), _T("Setup..."), 0x50000000, 0),
        CDlgItem(IdPageZoomLabel, _T("Static"), CRect(105, 3, 145, 15), _T("Page zoom"), 0x50000000, 0),
        CDlgItem(IdPageZoom, _T("ComboBox"), CRect(147, 1, 207, 183), _T("ScreenZoom"),
                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0),
        CDlgItem(IdPrinterZoomLabel, _T("Static"), CRect(217, 3, 257, 15), _T("Printer zoom"), 0x50000000, 0),
        CDlgItem(IdPrinterZoom, _T("ComboBox"), CRect(262, 1, 322, 183), _T("PrinterZoom"),
                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0),
        CDlgItem(IdClose, _T("Button"), CRect(331, 1, 375, 13), _T("Close"), 0x50000000, 0),
    };
    // The bar is 448 by 14 dialog units; the combo boxes' height of 183 is the size of their
    // dropped-down list.
    const CDlgTemplate bar(_T("Print bar"), CRect(0, 0, 448, 14), WS_CHILD | WS_VISIBLE | DS_MODALFRAME, 0, items,
                           _countof(items));
    // Without a template, CreateIndirect is never called and creation fails.
    return bar.GetTemplate() != nullptr && CreateIndirect(bar.GetTemplate(), parent);
}

LRESULT CTitlePrintBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing of the bar is touched after LeaveHandler, which may delete it.
    CGridPrintPreview* preview = m_preview;
    preview->EnterHandler();
    LRESULT result = 0;
    try {
        result = CDialog::WindowProc(message, wParam, lParam);
    } catch (...) {
        preview->LeaveHandler();
        throw;
    }
    preview->LeaveHandler();
    return result;
}

void CTitlePrintBar::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Subclasses the combo boxes so that m_pageZoom and m_printerZoom wrap the controls of the
    // template.
    DDX_Control(pDX, IdPageZoom, m_pageZoom);
    DDX_Control(pDX, IdPrinterZoom, m_printerZoom);
}

BOOL CTitlePrintBar::OnInitDialog()
{
    // Runs DoDataExchange through UpdateData, which attaches the combo members; it must come
    // before they are filled.
    CDialog::OnInitDialog();
    for (const TCHAR* text : kPageZoomTexts)
        m_pageZoom.AddString(text);
    m_pageZoom.SetCurSel(m_preview->GetViewMode());
    for (const TCHAR* text : kPrinterZoomTexts)
        m_printerZoom.AddString(text);
    // Only a factor of the list is selected; "Auto" is a way to choose one, not a factor itself.
    int selected = -1;
    // Starts at 1 so that the 0.0 of "Auto" never matches; with no match, -1 leaves the list
    // without a selection.
    for (int item = 1; item < kPrinterZoomCount; ++item) {
        if (kPrinterZooms[item] == m_preview->GetZoomFactor())
            selected = item;
    }
    m_printerZoom.SetCurSel(selected);
    return TRUE;
}

void CTitlePrintBar::OnPrint() { m_preview->PrintFromDialog(); }

void CTitlePrintBar::OnSetup() { m_preview->SetUpPrinter(); }

// Posted rather than sent, so the preview closes only after this click has been handled and
// WindowProc has left the handler.
void CTitlePrintBar::OnCloseButton() { m_preview->PostMessage(WM_CLOSE); }

void CTitlePrintBar::OnPageZoom()
{
    const int mode = m_pageZoom.GetCurSel();
    // GetCurSel answers CB_ERR (-1) when nothing is selected, which is filtered out here.
    if (mode >= 0 && mode < CPreviewLayout::ViewModeCount)
        m_preview->SetViewMode(mode);
}

void CTitlePrintBar::OnPrinterZoom()
{
    const int item = m_printerZoom.GetCurSel();
    // The preview gets the item index, not the factor.
    if (item >= 0 && item < kPrinterZoomCount)
        m_preview->SetPrinterZoom(item);
}

// Left empty, so a close request sent to the bar itself does not destroy it apart from its
// preview.
void CTitlePrintBar::OnClose() {}

}  // namespace Ostrel::GUI

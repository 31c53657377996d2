/*
 * Takes the measures that page layout needs from the printer and from the grid's screen. The
 * printer DC comes from the print dialog of a CPrintInfo; EnsurePrinterDC builds one without
 * showing a dialog when the record has none, and DropPrinterDC deletes it so the next request sees
 * changed device settings. PageSize and InsideMargins then give the printable area in screen
 * pixels.
 */
#include "Print/PrinterDevice.h"

#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/PrintSettings.h>

#include <afxdlgs.h>
#include <afxres.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::PrinterDevice {

Caps Caps::Read(HDC printer)
{
    Caps caps;
    // A null DC leaves every field 0, which PageSize answers with an empty page.
    if (printer == NULL)
        return caps;
    caps.logPixelsX = ::GetDeviceCaps(printer, LOGPIXELSX);
    caps.logPixelsY = ::GetDeviceCaps(printer, LOGPIXELSY);
    caps.horzRes = ::GetDeviceCaps(printer, HORZRES);
    caps.vertRes = ::GetDeviceCaps(printer, VERTRES);
    caps.physicalWidth = ::GetDeviceCaps(printer, PHYSICALWIDTH);
    caps.physicalHeight = ::GetDeviceCaps(printer, PHYSICALHEIGHT);
    caps.physicalOffsetX = ::GetDeviceCaps(printer, PHYSICALOFFSETX);
    caps.physicalOffsetY = ::GetDeviceCaps(printer, PHYSICALOFFSETY);
    return caps;
}

HDC EnsurePrinterDC(CPrintInfo* info)
{
    if (info == nullptr || info->m_pPD == nullptr)
        return NULL;
    CPrintDialog& dialog = *info->m_pPD;
    // CreatePrinterDC stores its DC in m_pd.hDC, so later calls reuse it until DropPrinterDC
    // deletes it.
    if (dialog.m_pd.hDC != NULL)
        return dialog.m_pd.hDC;
    CWinApp* app = AfxGetApp();
    // Without a device named by the dialog, only the application can supply the default printer.
    if (dialog.m_pd.hDevNames == NULL && app == nullptr)
        return NULL;
    // The record is set up as the set-up dialog would leave it: no DC asked of a dialog run.
    dialog.m_nIDHelp = AFX_IDD_PRINTSETUP;
    dialog.m_pd.Flags |= PD_PRINTSETUP;
    dialog.m_pd.Flags &= ~PD_RETURNDC;
    info->m_bPreview = TRUE;
    // Reached with a null hDevNames only when app is not null; the device names come from the
    // application's default printer.
    if (dialog.m_pd.hDevNames == NULL && !app->GetPrinterDeviceDefaults(&dialog.m_pd))
        return NULL;
    return dialog.CreatePrinterDC();
}

void DropPrinterDC(CPrintInfo* info)
{
    if (info == nullptr || info->m_pPD == nullptr || info->m_pPD->m_pd.hDC == NULL)
        return;
    ::DeleteDC(info->m_pPD->m_pd.hDC);
    // Cleared so that EnsurePrinterDC makes a new DC instead of handing back the deleted handle.
    info->m_pPD->m_pd.hDC = NULL;
}

CSize ScreenResolution(CGrid* grid)
{
    if (grid == nullptr || !::IsWindow(grid->GetSafeHwnd()))
        return CSize(0, 0);
    // A DC on the grid window gives the screen's logical resolution, for example 96 dots per inch.
    CClientDC dc(grid);
    return CSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

CSize PageSize(const Caps& printer, CSize screen, double zoom)
{
    if (!(zoom > 0) || screen.cx <= 0 || printer.logPixelsX <= 0)
        return CSize(0, 0);
    // For example: screen 96, printer 600 dpi and horzRes 4800 give scale 0.16 and a page width of
    // 768; the height uses the same horizontal scale.
    const double scale = static_cast<double>(screen.cx) / printer.logPixelsX;
    return CSize(static_cast<int>(printer.horzRes * scale), static_cast<int>(printer.vertRes * scale));
}

CRect InsideMargins(CSize page, const CPrintSettings& settings, CSize screen)
{
    // Truncates: 10 mm at 96 dpi is 37.8, giving 37 pixels; the left and right margins use cx, the
    // top and bottom use cy.
    const auto pixels = [](int millimetres, int dpi) { return static_cast<int>(millimetres / 25.4 * dpi); };
    return CRect(pixels(settings.GetLeftMargin(), screen.cx), pixels(settings.GetTopMargin(), screen.cy),
                 page.cx - pixels(settings.GetRightMargin(), screen.cx),
                 page.cy - pixels(settings.GetBottomMargin(), screen.cy));
}

}  // namespace Ostrel::GUI::PrinterDevice

#pragma once

// The printer behind a print information record, and the measures that printing and the preview take
// of it: the printer's device capabilities, the grid window's screen resolution, the printable page in
// screen pixels, and the part of it inside the margins.
#include <afxext.h>
#include <afxwin.h>

namespace Ostrel::GUI {

class CGrid;
class CPrintSettings;

namespace PrinterDevice {

// The printer's device capabilities that the page layout needs; 0 when unknown.
struct Caps
{
    int logPixelsX = 0;
    int logPixelsY = 0;
    int horzRes = 0;
    int vertRes = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;

    static Caps Read(HDC printer);
};

// Makes sure the print dialog of the record holds a printer DC, without showing anything: from the
// device the dialog names (the one the user chose), else from the application's default printer.
// Answers the DC, NULL when there is no record, no dialog, no application default or no printer.
HDC EnsurePrinterDC(CPrintInfo* info);

// Deletes the dialog's printer DC, so that the next EnsurePrinterDC makes one from the dialog's device
// settings as they are now.
void DropPrinterDC(CPrintInfo* info);

// The grid window's screen LOGPIXELSX and LOGPIXELSY; (0, 0) without a window.
CSize ScreenResolution(CGrid* grid);

// The printable page in screen pixels: the printer's resolution in dots times screen / printer
// LOGPIXELSX, horizontally and vertically alike, as the page is mapped isotropically. (0, 0) without a
// zoom factor above 0, a screen or a printer resolution.
CSize PageSize(const Caps& printer, CSize screen, double zoom);

// The page less the margins (millimetres at the screen's resolution), with its top left at the
// margins' corner.
CRect InsideMargins(CSize page, const CPrintSettings& settings, CSize screen);

}  // namespace PrinterDevice

}  // namespace Ostrel::GUI

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

struct Registrar
{
    Registrar() { CPaintFormatFactory::RegisterCellFormat(CCellPaintFormat::GetFormatClassName(), &CCellPaintFormat::CreateFormat); }
} registrar;

}  // namespace

CCellPaintFormat::CCellPaintFormat() {}
CCellPaintFormat::~CCellPaintFormat() {}

// The drawing steps come with the paint records; until then a cell paints nothing.
void CCellPaintFormat::DrawCell(CGridCell&, const CPaintContext&, unsigned int) const {}
COLORREF CCellPaintFormat::GetBackColor(CGridCell&, const CPaintContext&, unsigned int) const { return 0; }
COLORREF CCellPaintFormat::GetForeColor(CGridCell&, const CPaintContext&, unsigned int) const { return 0; }
int CCellPaintFormat::GetOptimalCellWidth(CGridCell&, const CPaintContext&, unsigned int) const { return 0; }
CRect CCellPaintFormat::GetImageRect(CGridCell&, const CPaintContext&, unsigned int) { return CRect(0, 0, 0, 0); }
CRect CCellPaintFormat::GetTextRect(CGridCell&, const CPaintContext&, unsigned int) { return CRect(0, 0, 0, 0); }

ICellPaintFormat* CCellPaintFormat::Clone() const { return new CCellPaintFormat; }
int CCellPaintFormat::IsSerializableType() const { return 1; }
CString CCellPaintFormat::GetFormatName() { return GetFormatClassName(); }
CString CCellPaintFormat::GetFormatClassName() { return CString(_T("GUI::CCellPaintFormat")); }
ICellPaintFormat* CCellPaintFormat::CreateFormat() { return new CCellPaintFormat; }

}  // namespace Ostrel::GUI

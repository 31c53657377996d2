#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

struct Registrar
{
    Registrar() { CPaintFormatFactory::RegisterColumnFormat(CColumnPaintFormat::GetFormatClassName(), &CColumnPaintFormat::CreateFormat); }
} registrar;

}  // namespace

CColumnPaintFormat::CColumnPaintFormat() {}
CColumnPaintFormat::~CColumnPaintFormat() {}

// The drawing steps come with the paint records; until then a column box paints nothing.
void CColumnPaintFormat::DrawColumn(CColumnPaintInfo&, const CPaintContext&, unsigned int) const {}

IColumnPaintFormat* CColumnPaintFormat::Clone() const { return new CColumnPaintFormat; }
int CColumnPaintFormat::IsSerializableType() const { return 1; }
CString CColumnPaintFormat::GetFormatName() { return GetFormatClassName(); }
CString CColumnPaintFormat::GetFormatClassName() { return CString(_T("GUI::CColumnPaintFormat")); }
IColumnPaintFormat* CColumnPaintFormat::CreateFormat() { return new CColumnPaintFormat; }

}  // namespace Ostrel::GUI

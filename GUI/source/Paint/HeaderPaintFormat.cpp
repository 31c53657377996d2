#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

struct Registrar
{
    Registrar() { CPaintFormatFactory::RegisterHeaderFormat(CHeaderPaintFormat::GetFormatClassName(), &CHeaderPaintFormat::CreateFormat); }
} registrar;

}  // namespace

CHeaderPaintFormat::CHeaderPaintFormat() {}
CHeaderPaintFormat::~CHeaderPaintFormat() {}

// The drawing steps come with the paint records; until then the strip paints nothing.
void CHeaderPaintFormat::DrawHeader(CHeaderPaintInfo&, const CPaintContext&, unsigned int, ICustomDraw*) const {}

int CHeaderPaintFormat::IsSerializableType() const { return 1; }
CString CHeaderPaintFormat::GetFormatName() { return GetFormatClassName(); }
CString CHeaderPaintFormat::GetFormatClassName() { return CString(_T("GUI::CHeaderPaintFormat")); }
IHeaderPaintFormat* CHeaderPaintFormat::CreateFormat() { return new CHeaderPaintFormat; }

}  // namespace Ostrel::GUI

#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

struct Registrar
{
    Registrar() { CPaintFormatFactory::RegisterLineFormat(CLinePaintFormat::GetFormatClassName(), &CLinePaintFormat::CreateFormat); }
} registrar;

}  // namespace

CLinePaintFormat::CLinePaintFormat() {}
CLinePaintFormat::~CLinePaintFormat() {}

// The drawing steps come with the paint records; until then a line paints nothing.
void CLinePaintFormat::DrawLine(CGridLine&, const CPaintContext&, unsigned int, ICustomDraw*) const {}

int CLinePaintFormat::IsSerializableType() const { return 1; }
CString CLinePaintFormat::GetFormatName() { return GetFormatClassName(); }
CString CLinePaintFormat::GetFormatClassName() { return CString(_T("GUI::CLinePaintFormat")); }
ILinePaintFormat* CLinePaintFormat::CreateFormat() { return new CLinePaintFormat; }

}  // namespace Ostrel::GUI

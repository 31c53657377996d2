#include <Ostrel/GUI/HeaderPaintFormat.h>

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#include "ColumnWalk.h"
#include "DrawingTools.h"
#include "PaintDefaults.h"
#include "PaintSubject.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Enters the class into the paint format factory while the library loads.
const bool g_headerFormatRegistered =
    CPaintFormatFactory::RegisterHeaderFormat(CHeaderPaintFormat::GetFormatClassName(),
                                              &CHeaderPaintFormat::CreateFormat);

// The mark where a dragged column would land: 3 pixels wide, centred on the edge of the drop column.
const COLORREF kDropMarkColor = 0x00FF8080;

// The field id of the strip's hot or drop column, FidNone for none: read before the first column is
// drawn, since a host's painter may remove that column.
long FidOf(const CColumn* column)
{
    return column != NULL ? column->GetFid() : Common::FidNone;
}

// 0 normal, 1 under the mouse, 2 under the mouse and pressed.
int StateOf(const CColumn& column, long hotFid, const CHeaderPaintInfo& header)
{
    if (hotFid == Common::FidNone || hotFid != column.GetFid())
        return 0;
    return header.IsMouseCaptured() ? 2 : 1;
}

}  // namespace

CHeaderPaintFormat::CHeaderPaintFormat() {}
CHeaderPaintFormat::~CHeaderPaintFormat() {}

void CHeaderPaintFormat::DrawHeader(CHeaderPaintInfo& info, const CPaintContext& context, unsigned int flags,
                                    ICustomDraw* customDraw) const
{
    const CHeader* header = context.GetHeader();
    if (header == NULL)
        return;
    ICustomDraw& draw = customDraw != NULL ? *customDraw : PaintDefaults::GetCustomDraw();
    const CRect& clip = context.GetClipRect();
    const long hotFid = FidOf(info.GetHotColumn());
    const long dropFid = FidOf(info.GetDropColumn());
    // Each box is drawn through the custom draw, which may change the header.
    const CPaintSubject subject(context, NULL);

    int x = 0;
    const Drawing::WalkEnd end = Drawing::WalkColumns(
        context, *header, x, [](Drawing::ColumnBox&) { return true; },
        [&](const Drawing::ColumnBox& box) {
            CColumnPaintInfo column(info, box.column, box.visibleRect, box.virtualRect,
                                    StateOf(*box.column, hotFid, info), info.GetFont(),
                                    box.column->GetColumnImageId(), info.GetTextColor());
            draw.DrawColumn(column, context, flags);
            return subject.Stays();
        });
    if (end == Drawing::WalkEnd::Gone)
        return;

    // The area after the last column, however the walk ended.
    const int headerHeight = header->GetHeaderHeight();
    const CRect rest(x, 0, std::max(x, static_cast<int>(clip.right)), headerHeight);
    CColumnPaintInfo empty(info, NULL, rest, rest, 0, info.GetFont(), 0, info.GetTextColor());
    draw.DrawColumn(empty, context, flags);
    if (!subject.Stays())
        return;
    CRect fill;
    if (fill.IntersectRect(&rest, &clip))
        Drawing::FillSolid(context.GetDC(), fill, ::GetSysColor(COLOR_BTNFACE));

    if (dropFid == Common::FidNone || info.GetDropPosition() == CHeaderPaintInfo::DropNone)
        return;
    const CRect target = const_cast<CHeader*>(header)->GetVisibleRect(context.GetGrid(), dropFid);
    const int edge = info.GetDropPosition() == CHeaderPaintInfo::DropAfter ? target.right : target.left;
    Drawing::FillSolid(context.GetDC(), CRect(edge - 1, target.top, edge + 2, target.bottom), kDropMarkColor);
}

int CHeaderPaintFormat::IsSerializableType() const
{
    return 1;
}

CString CHeaderPaintFormat::GetFormatName()
{
    return GetFormatClassName();
}

CString CHeaderPaintFormat::GetFormatClassName()
{
    return CString(_T("GUI::CHeaderPaintFormat"));
}

IHeaderPaintFormat* CHeaderPaintFormat::CreateFormat()
{
    return new CHeaderPaintFormat;
}

}  // namespace Ostrel::GUI

// The header: the public methods, which name the header binding's members (Header/HeaderBinding.h)
// where they only reach it, the grid as the header's listener, the sizes the custom draw measures
// as the grid paints (the header's height, the rows' height, the cells' widths) and the grid font.
// What the header binding asks of the grid is its host's (GridHeaderHost.cpp).
//
// A header notice arrives on the thread that changed the header, is carried to the grid's thread and
// waited for there, and the binding handles it (CHeaderBinding::HandleHeaderNotice).
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/Preferences.h>

#include <algorithm>
#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;
using Binding = CHeaderBinding;

// --- the public methods -------------------------------------------------------------------------------

CHeader* CGrid::SetHeader(CHeader* header) { return m_pImpl->Ask(Impl::TSSetHeader, nullptr, &Binding::SetHeader, header); }
CHeader* CGrid::GetHeader() { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Binding::GetHeader); }
const CHeader* CGrid::GetHeader() const { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Binding::GetHeader); }
void CGrid::ShowHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Binding::ShowHeader, true); }
void CGrid::HideHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Binding::ShowHeader, false); }
bool CGrid::IsHeaderVisible() const { return m_pImpl->Ask(Impl::TSIsHeaderVisible, false, &Binding::IsHeaderVisible); }
void CGrid::ShowHeaderDialog() { m_pImpl->Tell(Impl::TSShowHeaderDialog, &Binding::ShowHeaderDialog); }
const CColumn* CGrid::GetColumn(CPoint point) const { return m_pImpl->Ask(Impl::TSGetColumn, nullptr, &Binding::GetColumn, point); }
const CColumn* CGrid::GetNavigationColumn() const { return m_pImpl->Ask(Impl::TSGetNavigationColumn, nullptr, &Binding::GetNavigationColumn); }
const CColumn* CGrid::GetHierarchicalColumn() const { return m_pImpl->Ask(Impl::TSGetHierarchicalColumn, nullptr, &Binding::GetHierarchicalColumn); }
void CGrid::AdjustColumnByFid(long fid) { m_pImpl->Tell(Impl::TSAdjustColumnByFid, &Binding::AdjustColumnByFid, fid); }
void CGrid::AdjustColumnByIndex(int visibleIndex) { m_pImpl->Tell(Impl::TSAdjustColumnByIndex, &Binding::AdjustColumnByIndex, visibleIndex); }
void CGrid::AdjustAllColumns() { m_pImpl->Tell(Impl::TSAdjustAllColumns, &Binding::AdjustAllColumns); }
int CGrid::GetOptimalHeaderHeight() const { return m_pImpl->Ask(Impl::TSGetOptimalHeaderHeight, 0, &Impl::GetOptimalHeaderHeight); }
ICustomDraw* CGrid::SetCustomDraw(ICustomDraw* customDraw) { return m_pImpl->Ask(Impl::TSSetCustomDraw, nullptr, &Binding::SetCustomDraw, customDraw); }
ICustomDraw* CGrid::GetCustomDraw() const { return m_pImpl->Ask(Impl::TSGetCustomDraw, nullptr, &Binding::GetCustomDraw); }
int CGrid::GetOptimalRowHeight(ContextType context) const { return m_pImpl->Ask(Impl::TSGetOptimalRowHeight, 0, &Impl::GetOptimalRowHeight, context); }
void CGrid::SetOptimalRowHeight(ContextType contexts, int height) { m_pImpl->SetOptimalRowHeight(contexts, height); }
int CGrid::GetOptimalCellWidth(int row, ContextType contexts, long fid) const { return m_pImpl->Ask(Impl::TSGetOptimalCellWidth, 0, &Impl::GetOptimalCellWidth, row, contexts, fid); }
int CGrid::GetOptimalColumnWidth(ContextType contexts, long fid) const { return GetOptimalCellWidth(-1, contexts, fid); }

// --- the steps ----------------------------------------------------------------------------------------

// Arrives on the thread that changed the header, with no header lock held, and is handled on the
// grid's thread while that thread waits; without a window it is lost (the grid catches up when the
// header is set again or the window is laid out).
void Impl::OnHeaderNotify(CHeader*, CColumn* column, int type)
{
    Tell(TSHeaderNotice, &CHeaderBinding::HandleHeaderNotice, column, type);
}

// The custom draw's row height for the grid font becomes every row's height, when it is a height.
void Impl::UpdateDefaultRowHeight(ContextType context, CDC& dc)
{
    CGridContext* rows = m_rows.model->GetContext(context);
    CFont* font = m_look.GetGridFont();
    if (rows == nullptr || font == nullptr)
        return;
    const int height = m_header.GetActiveCustomDraw().GetOptimalRowHeight(font, dc);
    if (height > 0 && height != rows->GetRowHeight())
        rows->SetRowHeight(height, true);
}

void Impl::ApplyDefaultRowHeights()
{
    if (GetWindow()) {
        CClientDC dc(m_life.grid);
        UpdateDefaultRowHeight(FixedContext, dc);
        UpdateDefaultRowHeight(ScrollableContext, dc);
    }
    m_layout.RecalcLayout();
    m_paint.Repaint();
}

// --- optimal sizes ------------------------------------------------------------------------------------

int Impl::GetOptimalHeaderHeight()
{
    CHeader* header = m_header.GetHeader();
    if (header == nullptr || !GetWindow())
        return 0;
    CClientDC dc(m_life.grid);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    const CPaintContext context = m_paint.MakePaintContext(dc, GetClientArea(), CRect(0, 0, 0, 0));
    CHeaderPaintInfo info(nullptr, nullptr, CHeaderPaintInfo::DropNone, false,
                          header->GetFont() ? header->GetFont() : m_look.GetGridFont(), header->GetImageList(),
                          ::GetSysColor(COLOR_WINDOWTEXT));
    return m_header.GetActiveCustomDraw().GetOptimalHeaderHeight(info, context, m_look.GetPaintFilter());
}

int Impl::GetOptimalRowHeight(ContextType context)
{
    if ((context != FixedContext && context != ScrollableContext) || !GetWindow())
        return 0;
    CFont* font = m_look.GetGridFont();
    CClientDC dc(m_life.grid);
    if (font == nullptr || dc.GetSafeHdc() == NULL)
        return 0;
    return m_header.GetActiveCustomDraw().GetOptimalRowHeight(font, dc);
}

// Only rows added later take the height; nothing is laid out again.
void Impl::SetOptimalRowHeight(ContextType contexts, int height)
{
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (contexts & context)
            m_rows.model->GetContext(context)->SetRowHeight(height, false);
    }
}

int Impl::GetOptimalCellWidth(int row, ContextType contexts, long fid)
{
    if (!GetWindow())
        return 0;
    CClientDC dc(m_life.grid);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    CFont* font = m_look.GetGridFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    int width = 0;
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (!(contexts & context))
            continue;
        if (row >= 0) {
            width = std::max(width, GetOptimalCellWidthIn(context, row, fid, dc));
            continue;
        }
        const int count = static_cast<int>(m_rows.model->GetRowCount(context));
        for (int each = 0; each < count; ++each)
            width = std::max(width, GetOptimalCellWidthIn(context, each, fid, dc));
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    return width;
}

// One row's cell of the field, measured by the custom draw as it would be painted.
int Impl::GetOptimalCellWidthIn(ContextType context, int row, long fid, CDC& dc)
{
    CGridItem* item = m_rows.model->GetItem(row, context);
    if (item == nullptr)
        return 0;
    const CRect band = Geometry().GetRowRect(context, row);
    const CRect none(0, 0, 0, 0);
    const CPaintInfo paintInfo = m_paint.MakeRowPaintInfo(row, band, band, none);
    const CGridLine line(paintInfo, context, row, item, false, false);
    const CPaintContext paintContext = m_paint.MakePaintContext(dc, none, none);
    CHeader* header = m_header.GetHeader();
    const CColumn* column = header ? header->GetColumnByFid(fid) : nullptr;
    const Common::CFormat* format = column ? column->GetTextFormat() : nullptr;
    if (format == nullptr && item->GetDataObject())
        format = item->GetDataObject()->GetFormat(fid);
    CGridCell cell(paintInfo, line, column, m_look.GetImageList(), column ? column->GetCellImageId() : -1,
                   m_look.CanStretchImageInCell(), format);
    return m_header.GetActiveCustomDraw().GetOptimalCellWidth(cell, paintContext, m_look.GetPaintFilter());
}

// --- the grid font ------------------------------------------------------------------------------------

bool Impl::OnSetFont(HFONT font)
{
    LOGFONT description;
    if (font == NULL || ::GetObject(font, sizeof description, &description) != sizeof description)
        return false;
    std::unique_ptr<CFont> replacement(new CFont);
    if (!replacement->CreateFontIndirect(&description))
        return false;
    m_look.SetGridFont(std::move(replacement));
    m_header.FitHeaderHeight();
    ApplyDefaultRowHeights();
    return true;
}

}  // namespace Ostrel::GUI

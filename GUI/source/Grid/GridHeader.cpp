// The header, its notices, custom draw, optimal sizes, the grid font and the header dialog: the public
// methods and the steps.
//
// The grid listens to its header. A notice arrives on the thread that changed the header, is carried
// to the grid's thread and waited for there, and becomes a notification to the parent window, a
// relayout, a repaint or a re-sort, as the table in HandleHeaderNotice says. Column widths change in
// bursts while the mouse drags a divider: their relayout waits until the changes pause.
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HeaderConfigurationDlg.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/Preferences.h>

#include <algorithm>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

CHeader* CGrid::SetHeader(CHeader* header) { return m_pImpl->Ask(Impl::TSSetHeader, nullptr, &Impl::SetHeader, header); }
CHeader* CGrid::GetHeader() { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Impl::GetHeader); }
const CHeader* CGrid::GetHeader() const { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Impl::GetHeader); }
void CGrid::ShowHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Impl::ShowHeader, true); }
void CGrid::HideHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Impl::ShowHeader, false); }
bool CGrid::IsHeaderVisible() const { return m_pImpl->Ask(Impl::TSIsHeaderVisible, false, &Impl::IsHeaderVisible); }
void CGrid::ShowHeaderDialog() { m_pImpl->Tell(Impl::TSShowHeaderDialog, &Impl::ShowHeaderDialog); }
const CColumn* CGrid::GetColumn(CPoint point) const { return m_pImpl->Ask(Impl::TSGetColumn, nullptr, &Impl::GetColumn, point); }
const CColumn* CGrid::GetNavigationColumn() const { return m_pImpl->Ask(Impl::TSGetNavigationColumn, nullptr, &Impl::GetNavigationColumn); }
const CColumn* CGrid::GetHierarchicalColumn() const { return m_pImpl->Ask(Impl::TSGetHierarchicalColumn, nullptr, &Impl::GetHierarchicalColumn); }
void CGrid::AdjustColumnByFid(long fid) { m_pImpl->Tell(Impl::TSAdjustColumnByFid, &Impl::AdjustColumnByFid, fid); }
void CGrid::AdjustColumnByIndex(int visibleIndex) { m_pImpl->Tell(Impl::TSAdjustColumnByIndex, &Impl::AdjustColumnByIndex, visibleIndex); }
void CGrid::AdjustAllColumns() { m_pImpl->Tell(Impl::TSAdjustAllColumns, &Impl::AdjustAllColumns); }
int CGrid::GetOptimalHeaderHeight() const { return m_pImpl->Ask(Impl::TSGetOptimalHeaderHeight, 0, &Impl::GetOptimalHeaderHeight); }
ICustomDraw* CGrid::SetCustomDraw(ICustomDraw* customDraw) { return m_pImpl->Ask(Impl::TSSetCustomDraw, nullptr, &Impl::SetCustomDraw, customDraw); }
ICustomDraw* CGrid::GetCustomDraw() const { return m_pImpl->Ask(Impl::TSGetCustomDraw, nullptr, &Impl::GetCustomDraw); }
int CGrid::GetOptimalRowHeight(ContextType context) const { return m_pImpl->Ask(Impl::TSGetOptimalRowHeight, 0, &Impl::GetOptimalRowHeight, context); }
void CGrid::SetOptimalRowHeight(ContextType contexts, int height) { m_pImpl->SetOptimalRowHeight(contexts, height); }
int CGrid::GetOptimalCellWidth(int row, ContextType contexts, long fid) const { return m_pImpl->Ask(Impl::TSGetOptimalCellWidth, 0, &Impl::GetOptimalCellWidth, row, contexts, fid); }
int CGrid::GetOptimalColumnWidth(ContextType contexts, long fid) const { return GetOptimalCellWidth(-1, contexts, fid); }

// --- the steps ----------------------------------------------------------------------------------------

CHeader* Impl::SetHeader(CHeader* header)
{
    CHeader* previous = m_header.header;
    if (previous)
        previous->Unsubscribe(this);
    m_header.header = header;
    // Once, with or without a header: without one the contexts lose their levels.
    UpdateSort();
    if (header) {
        header->Subscribe(this);
        if (GetWindow())
            header->SetHeaderHeight(GetOptimalHeaderHeight());
    }
    if (GetWindow()) {
        RecalcLayout();
        Repaint();
    }
    return previous;
}

CHeader* Impl::GetHeader() { return m_header.header; }

// Arrives on the thread that changed the header, with no header lock held, and is handled on the
// grid's thread while that thread waits; without a window it is lost (the grid catches up when the
// header is set again or the window is laid out).
void Impl::OnHeaderNotify(CHeader*, CColumn* column, int type)
{
    Tell(TSHeaderNotice, &Impl::HandleHeaderNotice, column, type);
}

namespace {

// What the grid does after a header notice, in this order.
enum NoticeReaction : unsigned
{
    ReactFitHeight = 0x1,   // the header height becomes the optimal one
    ReactResort = 0x2,            // the contexts take the header's sort levels and re-sort
    ReactRelayout = 0x4,
    ReactRelayoutLater = 0x8,     // once the notices of this kind pause
    ReactRepaint = 0x10
};

struct NoticeRule
{
    int notification;   // to the parent window; -1 for none
    unsigned reaction;
};

// By notice type. The header-wide notices (8, 10 and 11) would carry no column, which a column
// notification needs, so they reach nobody.
const NoticeRule kNoticeRules[] = {
    {NotifyColumnAdded, ReactRelayout | ReactRepaint},                  // ColumnAdded
    {NotifyColumnRemoved, ReactRelayout | ReactRepaint},                // ColumnRemoved
    {NotifyColumnResized, ReactRelayoutLater},                        // ColumnWidthChanged
    {NotifyColumnChanged, ReactRepaint},                           // ColumnPropertyChanged
    {NotifyColumnChanged, ReactRelayout | ReactRepaint},                // ColumnVisibilityChanged
    {NotifyColumnMoved, ReactRelayout | ReactRepaint},                  // ColumnMoved
    {-1, ReactRepaint},                                            // FixedColumnsChanged
    {NotifySortChanged, ReactResort},                                 // SortChanged
    {-1, ReactRepaint},                                            // 8, not sent by the header
    {-1, ReactRelayout | ReactRepaint},                                 // HeaderHeightChanged
    {-1, ReactFitHeight | ReactRelayout | ReactRepaint},               // FontChanged
    {-1, ReactRepaint},                                            // ImageListChanged
};

static_assert(sizeof kNoticeRules / sizeof kNoticeRules[0] == CHeader::ImageListChanged + 1,
              "one rule per notice type");

}  // namespace

void Impl::HandleHeaderNotice(CColumn* column, int type)
{
    if (type < CHeader::ColumnAdded || type > CHeader::ImageListChanged)
        return;
    const NoticeRule& rule = kNoticeRules[type];
    CHeader* header = m_header.header;
    if (rule.reaction & ReactFitHeight && header && GetWindow())
        header->SetHeaderHeight(GetOptimalHeaderHeight());
    if (rule.reaction & ReactResort) {
        UpdateSort();
        m_notifier->NotifySort(NotifySortChanged, header);
    } else if (rule.notification >= 0) {
        m_notifier->NotifyColumn(static_cast<GridNotification>(rule.notification), header, column);
    }
    if (rule.reaction & ReactRelayout)
        RecalcLayout();
    if (rule.reaction & ReactRelayoutLater)
        m_layout.StartDeferred(ILayoutHost::RelayoutStep);
    if (rule.reaction & ReactRepaint)
        Repaint();
}

// The scrollable area grows or shrinks by the header's height: the scroll bars follow.
void Impl::ShowHeader(bool show)
{
    if (m_header.headerVisible == show)
        return;
    m_header.headerVisible = show;
    RecalcLayout();
    Repaint(true);
}

bool Impl::IsHeaderVisible() { return m_header.headerVisible; }

const CColumn* Impl::GetColumn(CPoint point)
{
    return m_header.header ? m_header.header->HitTest(*m_life.grid, point) : nullptr;
}

const CColumn* Impl::GetNavigationColumn()
{
    CHeader* header = m_header.header;
    return header ? header->GetVisibleColumnByIndex(header->GetNavigationColumn()) : nullptr;
}

const CColumn* Impl::GetHierarchicalColumn()
{
    CHeader* header = m_header.header;
    return header && header->GetVisibleColumnCount() > 0 ? header->GetHierarchicalColumn() : nullptr;
}

void Impl::AdjustColumnByFid(long fid)
{
    CHeader* header = m_header.header;
    if (header == nullptr)
        return;
    if (CColumn* column = header->GetColumnByFid(fid))
        column->SetWidth(GetOptimalCellWidth(-1, AllContexts, fid));
    Repaint(true);
}

void Impl::AdjustColumnByIndex(int visibleIndex)
{
    CHeader* header = m_header.header;
    if (header == nullptr)
        return;
    if (CColumn* column = header->GetVisibleColumnByIndex(visibleIndex))
        column->SetWidth(GetOptimalCellWidth(-1, AllContexts, column->GetFid()));
    Repaint(true);
}

void Impl::AdjustAllColumns()
{
    CHeader* header = m_header.header;
    if (header == nullptr)
        return;
    for (int index = 0; index < header->GetVisibleColumnCount(); ++index) {
        CColumn* column = header->GetVisibleColumnByIndex(index);
        column->SetWidth(GetOptimalCellWidth(-1, AllContexts, column->GetFid()));
    }
    Repaint(true);
}

ICustomDraw* Impl::SetCustomDraw(ICustomDraw* customDraw)
{
    ICustomDraw* previous = std::exchange(m_header.customDraw, customDraw);
    ApplyDefaultRowHeights();
    return previous;
}

ICustomDraw* Impl::GetCustomDraw() { return m_header.customDraw; }

// The custom draw's row height for the grid font becomes every row's height, when it is a height.
void Impl::UpdateDefaultRowHeight(ContextType context, CDC& dc)
{
    CGridContext* rows = GetContext(context);
    CFont* font = GetGridFont();
    if (rows == nullptr || font == nullptr)
        return;
    const int height = GetActiveCustomDraw().GetOptimalRowHeight(font, dc);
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
    RecalcLayout();
    Repaint();
}

// --- optimal sizes ------------------------------------------------------------------------------------

int Impl::GetOptimalHeaderHeight()
{
    CHeader* header = m_header.header;
    if (header == nullptr || !GetWindow())
        return 0;
    CClientDC dc(m_life.grid);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    const CPaintContext context(*m_life.grid, header, GetClientArea(), dc, m_exchange.GetDropPosition(), CRect(0, 0, 0, 0),
                                NoContext, -1, m_paint.imageList, m_paint.stretchImageInCell,
                                m_paint.preparedBackground.get(), m_paint.backgroundRect);
    CHeaderPaintInfo info(nullptr, nullptr, CHeaderPaintInfo::DropNone, false,
                          header->GetFont() ? header->GetFont() : GetGridFont(), header->GetImageList(),
                          ::GetSysColor(COLOR_WINDOWTEXT));
    return GetActiveCustomDraw().GetOptimalHeaderHeight(info, context, m_paint.paintFilter);
}

int Impl::GetOptimalRowHeight(ContextType context)
{
    if ((context != FixedContext && context != ScrollableContext) || !GetWindow())
        return 0;
    CFont* font = GetGridFont();
    CClientDC dc(m_life.grid);
    if (font == nullptr || dc.GetSafeHdc() == NULL)
        return 0;
    return GetActiveCustomDraw().GetOptimalRowHeight(font, dc);
}

// Only rows added later take the height; nothing is laid out again.
void Impl::SetOptimalRowHeight(ContextType contexts, int height)
{
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (contexts & context)
            GetContext(context)->SetRowHeight(height, false);
    }
}

int Impl::GetOptimalCellWidth(int row, ContextType contexts, long fid)
{
    if (!GetWindow())
        return 0;
    CClientDC dc(m_life.grid);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    CFont* font = GetGridFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    int width = 0;
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (!(contexts & context))
            continue;
        if (row >= 0) {
            width = std::max(width, GetOptimalCellWidthIn(context, row, fid, dc));
            continue;
        }
        const int count = static_cast<int>(GetRowCount(context));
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
    CGridItem* item = GetItem(row, context);
    if (item == nullptr)
        return 0;
    const CRect band = Geometry().GetRowRect(context, row);
    const CRect none(0, 0, 0, 0);
    const CPaintInfo paintInfo = MakeRowPaintInfo(row, band, band, none);
    const CGridLine line(paintInfo, context, row, item, false, false);
    const CPaintContext paintContext = MakePaintContext(dc, none, none);
    const CColumn* column = m_header.header ? m_header.header->GetColumnByFid(fid) : nullptr;
    const Common::CFormat* format = column ? column->GetTextFormat() : nullptr;
    if (format == nullptr && item->GetDataObject())
        format = item->GetDataObject()->GetFormat(fid);
    CGridCell cell(paintInfo, line, column, m_paint.imageList, column ? column->GetCellImageId() : -1,
                   m_paint.stretchImageInCell, format);
    return GetActiveCustomDraw().GetOptimalCellWidth(cell, paintContext, m_paint.paintFilter);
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
    m_paint.gridFont = std::move(replacement);
    if (m_header.header && GetWindow())
        m_header.header->SetHeaderHeight(GetOptimalHeaderHeight());
    ApplyDefaultRowHeights();
    return true;
}

HFONT Impl::GetFontHandle() const { return m_paint.gridFont ? static_cast<HFONT>(*m_paint.gridFont) : NULL; }

// The dialog has no parent; an OK repaints the whole grid, whatever the dialog changed.
void Impl::ShowHeaderDialog()
{
    if (!m_header.header)
        return;
    CHeaderConfigurationDlg dialog(*m_header.header, nullptr);
    if (dialog.DoModal() == IDOK)
        Repaint(true);
}

}  // namespace Ostrel::GUI

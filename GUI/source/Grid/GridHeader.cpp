// The header, its notices, custom draw, optimal sizes and the grid font: the public methods and the
// steps. The plugged-in objects, the header's visibility, the column lookups and the grid font are kept
// here; the header dialog, the optimal sizes, column adjusting and the relayouts that follow a header
// or font change come with the grid's layout and header events, and until then those steps answer
// their empty results.
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>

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
    ApplySortLevels();
    if (header)
        header->Subscribe(this);
    Repaint();
    return previous;
}

CHeader* Impl::GetHeader() { return m_header.header; }

void Impl::ApplySortLevels() { UpdateSort(); }

// Arrives on the thread that changed the header, with no header lock held, and is handled on the
// grid's thread while that thread waits.
void Impl::OnHeaderNotify(CHeader*, CColumn* column, int type)
{
    Tell(TSHeaderNotice, &Impl::HandleHeaderNotice, column, type);
}

// The parent window hears of the column and sort changes; the relayouts that some of the notices ask
// for come with the grid's layout, and until then the whole window is repainted.
void Impl::HandleHeaderNotice(CColumn* column, int type)
{
    // By notice type: the column notification to send, -1 for none. The header-wide notices (8, 10
    // and 11) would carry no column, so they reach nobody.
    static const int kColumnNotices[] = {NotifyColumnAdded,   NotifyColumnRemoved, NotifyColumnResized,
                                         NotifyColumnChanged, NotifyColumnChanged, NotifyColumnMoved,
                                         -1,                  -1,                  -1,
                                         -1,                  -1,                  -1};
    if (type < CHeader::ColumnAdded || type > CHeader::ImageListChanged)
        return;
    if (kColumnNotices[type] >= 0)
        NotifyColumn(static_cast<GridNotification>(kColumnNotices[type]), m_header.header, column);
    if (type == CHeader::SortChanged) {
        ApplySortLevels();
        NotifySort(NotifySortChanged, m_header.header);
    }
    Repaint();
}

void Impl::ShowHeader(bool show) { RepaintOnChange(m_header.headerVisible, show, true); }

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
    return m_header.header ? m_header.header->GetHierarchicalColumn() : nullptr;
}

ICustomDraw* Impl::SetCustomDraw(ICustomDraw* customDraw)
{
    ICustomDraw* previous = std::exchange(m_header.customDraw, customDraw);
    Repaint();
    return previous;
}

ICustomDraw* Impl::GetCustomDraw() { return m_header.customDraw; }

bool Impl::OnSetFont(HFONT font)
{
    LOGFONT description;
    if (font == NULL || ::GetObject(font, sizeof description, &description) != sizeof description)
        return false;
    std::unique_ptr<CFont> replacement(new CFont);
    if (!replacement->CreateFontIndirect(&description))
        return false;
    m_paint.gridFont = std::move(replacement);
    Repaint();
    return true;
}

HFONT Impl::GetFontHandle() const { return m_paint.gridFont ? static_cast<HFONT>(*m_paint.gridFont) : NULL; }

void Impl::ShowHeaderDialog() {}
void Impl::AdjustColumnByFid(long) {}
void Impl::AdjustColumnByIndex(int) {}
void Impl::AdjustAllColumns() {}
int Impl::GetOptimalHeaderHeight() { return 0; }
int Impl::GetOptimalRowHeight(ContextType) { return 0; }
void Impl::SetOptimalRowHeight(ContextType, int) {}
int Impl::GetOptimalCellWidth(int, ContextType, long) { return 0; }

}  // namespace Ostrel::GUI

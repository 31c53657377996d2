#include "HeaderBinding.h"

#include "HeaderBindingHost.h"
#include "Paint/PaintDefaults.h"
#include "Support/PluginRelease.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/HeaderConfigurationDlg.h>

#include <algorithm>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

using Rule = CHeaderBinding::CNoticeRule;

// By notice type. The header-wide notices (8, 10 and 11) would carry no column, which a column
// notification needs, so they reach nobody.
// The reactions by their bits, for the table.
constexpr unsigned kRelayout = CHeaderBinding::ReactRelayout;
constexpr unsigned kRepaint = CHeaderBinding::ReactRepaint;
constexpr unsigned kPlace = CHeaderBinding::ReactPlaceControls;

const Rule kNoticeRules[] = {
    {NotifyColumnAdded, kRelayout | kPlace | kRepaint},                                      // ColumnAdded
    {NotifyColumnRemoved, CHeaderBinding::ReactReleaseColumn | kRelayout | kPlace | kRepaint},   // ColumnRemoved
    {NotifyColumnResized, CHeaderBinding::ReactRelayoutLater | kPlace},                      // ColumnWidthChanged
    {NotifyColumnChanged, kRepaint},                                                         // ColumnPropertyChanged
    {NotifyColumnChanged, kRelayout | kPlace | kRepaint},                                    // ColumnVisibilityChanged
    {NotifyColumnMoved, kRelayout | kPlace | kRepaint},                                      // ColumnMoved
    {-1, kPlace | kRepaint},                                                                 // FixedColumnsChanged
    {NotifySortChanged, CHeaderBinding::ReactResort},                                        // SortChanged
    {-1, kRepaint},                                                                          // 8, not sent by the header
    {-1, kRelayout | kPlace | kRepaint},                                                     // HeaderHeightChanged
    {-1, CHeaderBinding::ReactFitHeight | kRelayout | kPlace | kRepaint},                    // FontChanged
    {-1, kRepaint},                                                                          // ImageListChanged
};

static_assert(sizeof kNoticeRules / sizeof kNoticeRules[0] == CHeader::ImageListChanged + 1,
              "one rule per notice type");

}  // namespace

const CHeaderBinding::CNoticeRule* CHeaderBinding::RuleOf(int type)
{
    return type >= CHeader::ColumnAdded && type <= CHeader::ImageListChanged ? &kNoticeRules[type] : nullptr;
}

CHeaderBinding::CHeaderBinding(IHeaderBindingHost& host, IGridView& view, CHeader::INotify& listener)
    : m_host(host)
    , m_view(view)
    , m_listener(listener)
{
}

// The release and the custom draw measuring the height reach the host's code, which may plug in yet
// another header, and delete this one: the steps after them are then that call's, and this one ends.
// The re-sort keeps the focus on its row and tells the parent nothing.
CHeader* CHeaderBinding::SetHeader(CHeader* header)
{
    if (header != m_header)
        m_host.ReleaseColumn(nullptr);
    CHeader* previous = m_header;
    if (previous)
        previous->Unsubscribe(&m_listener);
    m_header = header;
    if (header)
        header->Subscribe(&m_listener);
    // A dialog running on the header it lets go of ends as cancelled: it edits a header the grid no
    // longer has, which its owner may delete now.
    if (header != previous)
        for (CHeaderConfigurationDlg* dialog : m_dialogs)
            if (dialog->GetSafeHwnd() != NULL)
                dialog->EndDialog(IDCANCEL);
    // Once, with or without a header: without one the contexts lose their levels.
    m_host.UpdateSort();
    if (m_header != header)
        return previous;
    FitHeaderHeight();
    if (m_header == header && m_view.HasWindow()) {
        m_host.RecalcLayout();
        m_host.PlaceControls();
        m_host.Repaint(false);
    }
    return previous;
}

// Arrives with no header lock held, on the grid's thread while the thread that changed the header
// waits. The release (an edit's stop notice), the custom draw, the re-sort and the notice to the parent
// reach the host's code: once that plugged in another header, the reactions that are left were that
// call's.
void CHeaderBinding::HandleHeaderNotice(CColumn* column, int type)
{
    const CNoticeRule* rule = RuleOf(type);
    if (rule == nullptr)
        return;
    CHeader* header = m_header;
    if (rule->reaction & ReactReleaseColumn)
        m_host.ReleaseColumn(column);
    if (rule->reaction & ReactFitHeight && m_header == header)
        FitHeaderHeight();
    if (m_header != header)
        return;
    if (rule->reaction & ReactResort) {
        m_host.UpdateSort();
        if (m_header != header)
            return;
        m_host.NotifySort(header);
    } else if (rule->notification >= 0) {
        m_host.NotifyColumn(static_cast<GridNotification>(rule->notification), header, column);
    }
    if (m_header != header)
        return;
    if (rule->reaction & ReactRelayout)
        m_host.RecalcLayout();
    if (rule->reaction & ReactRelayoutLater)
        m_host.RelayoutLater();
    if (rule->reaction & ReactPlaceControls)
        m_host.PlaceControls();
    if (rule->reaction & ReactRepaint)
        m_host.Repaint(false);
}

// The custom draw measures the height for the header's font: the height goes to the header measured,
// while the grid still has it.
void CHeaderBinding::FitHeaderHeight()
{
    CHeader* header = m_header;
    if (header == nullptr || !m_view.HasWindow())
        return;
    const int height = m_host.GetOptimalHeaderHeight();
    if (m_header == header)
        header->SetHeaderHeight(height);
}

// The scrollable area grows or shrinks by the header's height: the scroll bars follow.
void CHeaderBinding::ShowHeader(bool show)
{
    if (m_visible == show)
        return;
    m_visible = show;
    m_host.RecalcLayout();
    m_host.Repaint(true);
}

int CHeaderBinding::GetHeaderStripHeight() { return m_header && m_visible ? m_header->GetHeaderHeight() : 0; }

// The dialog has no parent; an OK repaints the whole grid, whatever the dialog changed. Its modal loop
// runs the host's code, which may take the header away: SetHeader then ends the dialog.
void CHeaderBinding::ShowHeaderDialog()
{
    if (!m_header)
        return;
    CHeaderConfigurationDlg dialog(*m_header, nullptr);
    m_dialogs.push_back(&dialog);
    const INT_PTR result = dialog.DoModal();
    m_dialogs.erase(std::find(m_dialogs.begin(), m_dialogs.end(), &dialog));
    if (result == IDOK)
        m_host.Repaint(true);
}

const CColumn* CHeaderBinding::GetColumn(CPoint point) { return m_header ? m_header->HitTest(m_view.GetGrid(), point) : nullptr; }

const CColumn* CHeaderBinding::GetNavigationColumn()
{
    return m_header ? m_header->GetVisibleColumnByIndex(m_header->GetNavigationColumn()) : nullptr;
}

const CColumn* CHeaderBinding::GetHierarchicalColumn()
{
    return m_header && m_header->GetVisibleColumnCount() > 0 ? m_header->GetHierarchicalColumn() : nullptr;
}

// The custom draw measures the cells and the new width is told to the parent: both reach the host's
// code, which may take the column or the header away. The column is found again by field id in the
// header the adjusting began with; false once the grid no longer has that header.
bool CHeaderBinding::AdjustColumn(CHeader* header, long fid)
{
    const int width = m_host.GetOptimalColumnWidth(fid);
    if (m_header != header)
        return false;
    if (CColumn* column = header->GetColumnByFid(fid))
        column->SetWidth(width);
    return m_header == header;
}

void CHeaderBinding::AdjustColumnByFid(long fid)
{
    CHeader* header = m_header;
    if (header == nullptr)
        return;
    if (header->GetColumnByFid(fid) != nullptr)
        AdjustColumn(header, fid);
    m_host.Repaint(true);
}

void CHeaderBinding::AdjustColumnByIndex(int visibleIndex)
{
    CHeader* header = m_header;
    if (header == nullptr)
        return;
    if (const CColumn* column = header->GetVisibleColumnByIndex(visibleIndex))
        AdjustColumn(header, column->GetFid());
    m_host.Repaint(true);
}

// The columns visible when it begins, each while it is still visible: the notices may hide, remove,
// add or move columns.
void CHeaderBinding::AdjustAllColumns()
{
    CHeader* header = m_header;
    if (header == nullptr)
        return;
    std::vector<long> fids;
    for (int index = 0; index < header->GetVisibleColumnCount(); ++index)
        fids.push_back(header->GetVisibleColumnByIndex(index)->GetFid());
    for (long fid : fids)
        if (header->GetVisibleColumnByFid(fid) != nullptr && !AdjustColumn(header, fid))
            break;
    m_host.Repaint(true);
}

ICustomDraw* CHeaderBinding::SetCustomDraw(ICustomDraw* customDraw)
{
    ICustomDraw* previous = m_customDraw;
    m_customDraw = customDraw;
    m_host.ApplyDefaultRowHeights();
    return previous;
}

ICustomDraw& CHeaderBinding::GetActiveCustomDraw()
{
    return m_customDraw ? *m_customDraw : PaintDefaults::GetCustomDraw();
}

void CHeaderBinding::StopListening()
{
    if (m_header)
        m_header->Unsubscribe(&m_listener);
}

void CHeaderBinding::ReleasePlugins()
{
    StopListening();
    ReleasePlugin(m_header);
    ReleasePlugin(m_customDraw);
}

}  // namespace Ostrel::GUI

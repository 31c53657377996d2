#include "HeaderBinding.h"

#include "HeaderBindingHost.h"
#include "Support/PluginRelease.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/HeaderConfigurationDlg.h>
#include <Ostrel/GUI/Preferences.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

using Rule = CHeaderBinding::CNoticeRule;

// By notice type. The header-wide notices (8, 10 and 11) would carry no column, which a column
// notification needs, so they reach nobody.
const Rule kNoticeRules[] = {
    {NotifyColumnAdded, CHeaderBinding::ReactRelayout | CHeaderBinding::ReactRepaint},     // ColumnAdded
    {NotifyColumnRemoved, CHeaderBinding::ReactReleaseColumn | CHeaderBinding::ReactRelayout |
                              CHeaderBinding::ReactRepaint},                                 // ColumnRemoved
    {NotifyColumnResized, CHeaderBinding::ReactRelayoutLater},                             // ColumnWidthChanged
    {NotifyColumnChanged, CHeaderBinding::ReactRepaint},                                   // ColumnPropertyChanged
    {NotifyColumnChanged, CHeaderBinding::ReactRelayout | CHeaderBinding::ReactRepaint},   // ColumnVisibilityChanged
    {NotifyColumnMoved, CHeaderBinding::ReactRelayout | CHeaderBinding::ReactRepaint},     // ColumnMoved
    {-1, CHeaderBinding::ReactRepaint},                                                    // FixedColumnsChanged
    {NotifySortChanged, CHeaderBinding::ReactResort},                                      // SortChanged
    {-1, CHeaderBinding::ReactRepaint},                                                    // 8, not sent by the header
    {-1, CHeaderBinding::ReactRelayout | CHeaderBinding::ReactRepaint},                    // HeaderHeightChanged
    {-1, CHeaderBinding::ReactFitHeight | CHeaderBinding::ReactRelayout | CHeaderBinding::ReactRepaint},   // FontChanged
    {-1, CHeaderBinding::ReactRepaint},                                                    // ImageListChanged
};

static_assert(sizeof kNoticeRules / sizeof kNoticeRules[0] == CHeader::ImageListChanged + 1,
              "one rule per notice type");

}  // namespace

const CHeaderBinding::CNoticeRule* CHeaderBinding::RuleOf(int type)
{
    return type >= CHeader::ColumnAdded && type <= CHeader::ImageListChanged ? &kNoticeRules[type] : nullptr;
}

CHeaderBinding::CHeaderBinding(IHeaderBindingHost& host, CHeader::INotify& listener)
    : m_host(host)
    , m_listener(listener)
{
}

CHeader* CHeaderBinding::SetHeader(CHeader* header)
{
    CHeader* previous = m_header;
    if (header != previous)
        m_host.ReleaseColumn(nullptr);
    if (previous)
        previous->Unsubscribe(&m_listener);
    m_header = header;
    // Once, with or without a header: without one the contexts lose their levels.
    m_host.UpdateSort();
    if (header) {
        header->Subscribe(&m_listener);
        if (m_host.HasWindow())
            header->SetHeaderHeight(m_host.GetOptimalHeaderHeight());
    }
    if (m_host.HasWindow()) {
        m_host.RecalcLayout();
        m_host.Repaint(false);
    }
    return previous;
}

// Arrives with no header lock held, on the grid's thread while the thread that changed the header
// waits.
void CHeaderBinding::HandleHeaderNotice(CColumn* column, int type)
{
    const CNoticeRule* rule = RuleOf(type);
    if (rule == nullptr)
        return;
    if (rule->reaction & ReactReleaseColumn)
        m_host.ReleaseColumn(column);
    if (rule->reaction & ReactFitHeight && m_header && m_host.HasWindow())
        m_header->SetHeaderHeight(m_host.GetOptimalHeaderHeight());
    if (rule->reaction & ReactResort) {
        m_host.UpdateSort();
        m_host.NotifySort(m_header);
    } else if (rule->notification >= 0) {
        m_host.NotifyColumn(static_cast<GridNotification>(rule->notification), m_header, column);
    }
    if (rule->reaction & ReactRelayout)
        m_host.RecalcLayout();
    if (rule->reaction & ReactRelayoutLater)
        m_host.RelayoutLater();
    if (rule->reaction & ReactRepaint)
        m_host.Repaint(false);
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

// The dialog has no parent; an OK repaints the whole grid, whatever the dialog changed.
void CHeaderBinding::ShowHeaderDialog()
{
    if (!m_header)
        return;
    CHeaderConfigurationDlg dialog(*m_header, nullptr);
    if (dialog.DoModal() == IDOK)
        m_host.Repaint(true);
}

const CColumn* CHeaderBinding::GetColumn(CPoint point) { return m_header ? m_header->HitTest(m_host.GetGrid(), point) : nullptr; }

const CColumn* CHeaderBinding::GetNavigationColumn()
{
    return m_header ? m_header->GetVisibleColumnByIndex(m_header->GetNavigationColumn()) : nullptr;
}

const CColumn* CHeaderBinding::GetHierarchicalColumn()
{
    return m_header && m_header->GetVisibleColumnCount() > 0 ? m_header->GetHierarchicalColumn() : nullptr;
}

void CHeaderBinding::AdjustColumn(CColumn* column)
{
    if (column)
        column->SetWidth(m_host.GetOptimalColumnWidth(column->GetFid()));
}

void CHeaderBinding::AdjustColumnByFid(long fid)
{
    if (m_header == nullptr)
        return;
    AdjustColumn(m_header->GetColumnByFid(fid));
    m_host.Repaint(true);
}

void CHeaderBinding::AdjustColumnByIndex(int visibleIndex)
{
    if (m_header == nullptr)
        return;
    AdjustColumn(m_header->GetVisibleColumnByIndex(visibleIndex));
    m_host.Repaint(true);
}

void CHeaderBinding::AdjustAllColumns()
{
    if (m_header == nullptr)
        return;
    for (int index = 0; index < m_header->GetVisibleColumnCount(); ++index)
        AdjustColumn(m_header->GetVisibleColumnByIndex(index));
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
    return m_customDraw ? *m_customDraw : CPreferences::GetDefaultCustomDraw();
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

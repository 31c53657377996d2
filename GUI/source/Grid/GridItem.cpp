#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CGridRowBridge::CGridRowBridge(int row, CGridItem* item)
    : m_row(row)
    , m_pItem(item)
{
}

int CGridRowBridge::GetRow() const { return m_row; }
void CGridRowBridge::SetRow(int row) { m_row = row; }
CGridItem* CGridRowBridge::GetItem() const { return m_pItem; }
void CGridRowBridge::SetItem(CGridItem* item) { m_pItem = item; }

CGridItem::CGridItem(CGridContext* context, Common::CDataObject* dataObject)
    : m_pDataObject(dataObject)
    , m_pRowBridge(nullptr)
    , m_pParent(nullptr)
    , m_pContext(context)
    , m_shownDescendants(0)
    , m_state(0)
    , m_rowUpdateTick(-1)
    , m_pControls(nullptr)
{
    m_timeMetrics.reserve(8);
}

CGridItem::~CGridItem()
{
    for (CGridItem* child : m_children)
        delete child;
    delete m_pControls;
}

Common::CDataObject* CGridItem::GetDataObject() { return m_pDataObject; }
CGridItem* CGridItem::GetParent() { return m_pParent; }
CGridContext* CGridItem::GetContext() { return m_pContext; }
CGridItem::Children& CGridItem::GetChildren() { return m_children; }
bool CGridItem::IsExpanded() { return (m_state & StateExpanded) != 0; }
bool CGridItem::IsSelected() { return (m_state & StateSelected) != 0; }
bool CGridItem::IsVisible() { return m_pRowBridge != nullptr; }
CGridRowBridge* CGridItem::GetRowBridge() { return m_pRowBridge; }
int CGridItem::GetShownDescendantCount() { return m_shownDescendants; }

// In the memorized-values threading mode a row reads the snapshot taken when its object reported a
// change; the snapshots join the row with the data-object registry, and until then both modes read the
// object directly.
Common::CValue CGridItem::GetValue(long fid)
{
    return m_pDataObject ? m_pDataObject->GetValue(fid) : Common::CValue();
}

Common::StlString CGridItem::GetFormattedStlString(long fid, const Common::CFormat* format)
{
    return m_pDataObject ? m_pDataObject->GetFormattedStlString(fid, format) : Common::StlString();
}

CString CGridItem::GetFormattedMfcString(long fid, const Common::CFormat* format)
{
    return m_pDataObject ? m_pDataObject->GetFormattedMfcString(fid, format) : CString();
}

int CGridItem::GetHierarchicalLevel()
{
    int level = -1;
    for (CGridItem* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent)
        ++level;
    return level;
}

CGridItem* CGridItem::GetLastVisibleDescendant()
{
    if (!m_pRowBridge || m_children.empty())
        return nullptr;
    CGridItem* last = m_children.back();
    if (last->IsVisible())
        return last;
    // The last row of this row's block, climbed up to the child of this row that holds it.
    CGridItem* item = m_pContext->GetItem(m_pRowBridge->GetRow() + m_shownDescendants);
    while (item && item->m_pParent != this)
        item = item->m_pParent;
    return item;
}

}  // namespace Ostrel::GUI

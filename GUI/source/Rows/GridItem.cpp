// The row handle: construction and destruction, its data object, its place in the tree, sort keys and
// the values and texts it shows.
#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"
#include "Rows/RowHost.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/Format.h>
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

CGridItem::CGridItem(CGridContext* context, Common::CDataObject* dataObject)
    : m_pParent(nullptr)
    , m_pDataObject(nullptr)
    , m_pRowBridge(nullptr)
    , m_pContext(nullptr)
    , m_index(-1)
    , m_shownDescendants(0)
    , m_state(0)
    , m_height(0)
    , m_rowUpdateTick(-1)
    , m_rowHighlightDeadline(-1)
    , m_pTimeMetrics(nullptr)
    , m_pControls(nullptr)
    , m_pMemorized(nullptr)
{
    SetContext(context);
    SetDataObject(dataObject);
}

// The order matters: the registry forgets the handle first; the row list and the parent's child list
// are left while the handle still names its context, so that both see it as it was.
CGridItem::~CGridItem()
{
    SetDataObject(nullptr);
    SetSelected(false);
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    if (m_pContext != nullptr && m_pContext->GetContextType() != NoContext)
        SetContext(CGridContext::GetDetachedContext());
    for (int position = m_children.size() - 1; position >= 0; --position) {
        CGridItem* child = m_children[position];
        child->m_pParent = nullptr;
        delete child;
    }
    m_children.Clear(false);
    DestroyControls();
    ClearMemorizedValues();
    delete m_pTimeMetrics;
    // Leaves the set of the context it dies in (the detached one's, for a handle the host passes back).
    if (m_pContext != nullptr)
        m_pContext->RemoveItem(this, false);
}

void CGridItem::SetDataObject(Common::CDataObject* dataObject)
{
    if (dataObject == m_pDataObject)
        return;
    CObjectReferences& registry = CObjectReferences::Instance();
    if (m_pDataObject != nullptr)
        registry.Remove(m_pDataObject, this);
    m_pDataObject = dataObject;
    if (dataObject != nullptr)
        registry.Add(dataObject, this);
}

void CGridItem::ReleaseDataObjects()
{
    SetDataObject(nullptr);
    for (CGridItem* child : m_children)
        child->ReleaseDataObjects();
}

void CGridItem::SetHeight(int height)
{
    if (height == m_height)
        return;
    const int old = m_height;
    m_height = height;
    if (m_pRowBridge != nullptr && InRealContext())
        m_pContext->OnShownHeightChanged(this, old);
}

bool CGridItem::InRealContext() const
{
    return m_pContext != nullptr && m_pContext->GetContextType() != NoContext;
}

int CGridItem::GetHierarchicalLevel() const
{
    int level = -1;
    for (const CGridItem* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent)
        ++level;
    return level;
}

bool CGridItem::IsDescendantOf(const CGridItem* other) const
{
    for (const CGridItem* item = this; item != nullptr; item = item->m_pParent)
        if (item == other)
            return true;
    return false;
}

bool CGridItem::IsFiltered()
{
    return InRealContext() && m_pContext->GetHost().IsFiltered(this);
}

void CGridItem::RefreshSortKeys()
{
    if (m_pContext == nullptr || m_pDataObject == nullptr)
        return;
    const std::vector<CSortInfo>& levels = m_pContext->GetSortLevels();
    for (int level = 0; level < kSortKeys; ++level)
        m_sortKeys[level] = level < static_cast<int>(levels.size()) ? GetValue(levels[static_cast<size_t>(level)].GetFid())
                                                                    : Common::CValue();
}

void CGridItem::RefreshAllSortKeys()
{
    RefreshSortKeys();
    for (CGridItem* child : m_children)
        child->RefreshAllSortKeys();
}

Common::CValue CGridItem::GetSortKey(int level) const
{
    return level >= 0 && level < kSortKeys ? m_sortKeys[level] : Common::CValue();
}

void CGridItem::CollectDescendants(std::vector<CGridItem*>& out)
{
    for (CGridItem* child : m_children) {
        out.push_back(child);
        child->CollectDescendants(out);
    }
}

void CGridItem::MemorizeValue(long fid, const CMemValue& value)
{
    if (fid == Common::FidAll || fid == Common::FidNone)
        return;
    if (m_pMemorized == nullptr)
        m_pMemorized = new Snapshots;
    (*m_pMemorized)[fid] = value;
}

void CGridItem::RefreshMemorizedTexts(long fid, const Common::CFormat* format)
{
    if (format == nullptr || fid == Common::FidAll || fid == Common::FidNone || m_pMemorized == nullptr)
        return;
    auto found = m_pMemorized->find(fid);
    if (found == m_pMemorized->end())
        return;
    found->second.stlText = format->FormatStl(found->second.value, m_pDataObject);
    found->second.mfcText = format->FormatMfc(found->second.value, m_pDataObject);
}

void CGridItem::ClearMemorizedValues()
{
    delete m_pMemorized;
    m_pMemorized = nullptr;
}

bool CGridItem::UsesSnapshots() const
{
    if (m_pMemorized == nullptr)
        return false;
    IRowHost& host = m_pContext != nullptr ? m_pContext->GetHost() : CNoRowHost::Instance();
    return host.GetThreadingMode() == CPreferences::MemorizedValues;
}

Common::CValue CGridItem::GetValue(long fid) const
{
    if (UsesSnapshots()) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.value : Common::CValue();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetValue(fid) : Common::CValue();
}

Common::StlString CGridItem::GetFormattedStlString(long fid, const Common::CFormat* format) const
{
    if (UsesSnapshots()) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.stlText : Common::StlString();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetFormattedStlString(fid, format) : Common::StlString();
}

CString CGridItem::GetFormattedMfcString(long fid, const Common::CFormat* format) const
{
    if (UsesSnapshots()) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.mfcText : CString();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetFormattedMfcString(fid, format) : CString();
}

void CGridItem::OnUpdate(const UpdatePacket& packet)
{
    IRowHost& host = m_pContext != nullptr ? m_pContext->GetHost() : CNoRowHost::Instance();
    if (host.GetThreadingMode() == CPreferences::MemorizedValues) {
        if (packet.snapshot != nullptr) {
            if (m_pMemorized == nullptr)
                m_pMemorized = new Snapshots;
            *m_pMemorized = *packet.snapshot;
        } else if (packet.memValue.value.GetType() != Common::TypeEmpty) {
            MemorizeValue(packet.fid, packet.memValue);
        }
    }
    if (packet.fid == Common::FidAll)
        SetRowUpdateTime();
    else if (packet.fid != Common::FidNone)
        SetFieldUpdateTime(packet.fid);
    if (InRealContext())
        m_pContext->OnItemUpdated(this, packet);
}

}  // namespace Ostrel::GUI

// The row handle: construction and destruction, its data object, its place in the tree, sort keys and
// the values and texts it shows.
#include "Registry/ObjectReading.h"
#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowMemory.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"
#include "Rows/SortKeyOrder.h"
#include "Rows/SubtreeWalk.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// Every row has a handle: its size is the memory a row costs before it holds anything of its own.
static_assert(sizeof(void*) != 8 || sizeof(CGridItem) == 152, "a row handle is 152 bytes on 64-bit builds");

namespace {

IRowHost& HostOf(const CGridContext* context)
{
    return context != nullptr ? CGridContext::Impl::Of(*context).GetHost() : CNoRowHost::Instance();
}

// The row answers its values and texts from its snapshots once it has any, in the memorized-values
// mode.
bool AnswersFromSnapshots(const CGridItem& item)
{
    return item.GetMemorizedValues() != nullptr &&
           HostOf(item.GetContext()).GetThreadingMode() == Threading::MemorizedValues;
}

}  // namespace

CGridItem::CGridItem(CGridContext* context, Common::CDataObject* dataObject)
    : m_pParent(nullptr)
    , m_sortKeys()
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
    // A handle made with its object (for a paste or a drop, or by the host) is made from a reading of
    // the object here, as a row of CGrid::Add is from the caller's: in the memorized-values mode it
    // shows every field from the start, and every change reported after. Read before the handle enters
    // its context, so that a getter's exception leaves no trace of it.
    const CObjectReading reading(dataObject);
    CRowNode node(*this);
    node.SetContext(context);
    auto make = [this, &node, &reading]() -> CGridItem* {
        if (const Snapshots* snapshot = reading.GetSnapshot())
            node.MemorizeValues(*snapshot);
        node.SetDataObject(reading.GetObject());
        return this;
    };
    reading.MakeRow(make);
}

CGridItem* CRowNode::Make(CGridContext* context, Common::CDataObject* dataObject)
{
    return new CMadeRow(context, dataObject);
}

// The order matters: the registry forgets the handle first; the row list and the parent's child list
// are left while the handle still names its context, so that both see it as it was.
CGridItem::~CGridItem()
{
    // Gone for every step that watches it (Rows/RowWatch.h), also while its children go.
    CRowWatch::OnDestroyed(this);
    CRowNode node(*this);
    node.SetDataObject(nullptr);
    node.SetSelected(false);
    if (m_pParent != nullptr)
        CRowNode(*m_pParent).RemoveChild(this);
    if (node.InRealContext())
        node.SetContext(CGridContext::GetDetachedContext());
    // Each descendant is deleted without children by then, so that no deletion walks a subtree (a
    // tree may be deeper than the thread's stack): the subtree in display order taken in reverse, the
    // last child's subtree first and every handle before its parent.
    std::vector<CGridItem*> descendants;
    node.CollectDescendants(descendants);
    for (auto descendant = descendants.rbegin(); descendant != descendants.rend(); ++descendant) {
        CGridItem* item = *descendant;
        item->m_pParent = nullptr;
        item->m_children.Clear(false);
        delete item;
    }
    m_children.Clear(false);
    node.DestroyControls();
    node.ClearMemorizedValues();
    CSortKeyOrder::Clear(m_sortKeys);
    delete m_pTimeMetrics;
    // Leaves the set of the context it dies in (the detached one's, for a handle the host passes back).
    if (m_pContext != nullptr)
        CGridContext::Impl::Of(*m_pContext).RemoveItem(this, false);
}

void CRowNode::SetDataObject(Common::CDataObject* dataObject)
{
    if (dataObject == m_item.m_pDataObject)
        return;
    CObjectReferences& registry = CObjectReferences::Instance();
    if (m_item.m_pDataObject != nullptr)
        registry.Remove(m_item.m_pDataObject, &m_item);
    m_item.m_pDataObject = dataObject;
    if (dataObject != nullptr)
        registry.Add(dataObject, &m_item);
}

void CRowNode::ReleaseDataObjects()
{
    SetDataObject(nullptr);
    std::vector<CGridItem*> descendants;
    CollectDescendants(descendants);
    for (CGridItem* descendant : descendants)
        CRowNode(*descendant).SetDataObject(nullptr);
}

void CGridItem::SetHeight(int height)
{
    if (height == m_height)
        return;
    const int old = m_height;
    m_height = height;
    CRowNode node(*this);
    if (m_pRowBridge != nullptr && node.InRealContext())
        CGridContext::Impl::Of(*m_pContext).OnShownHeightChanged(this, old);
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
    return CRowNode(*this).InRealContext() && CGridContext::Impl::Of(*m_pContext).IsFiltered(this);
}

void CRowNode::RefreshSortKeys()
{
    ReadSortKeys(m_item.m_sortKeys);
}

bool CRowNode::ReadSortKeys(SortKeys& keys) const
{
    if (m_item.m_pContext == nullptr || m_item.m_pDataObject == nullptr)
        return false;
    const std::vector<CSortInfo>& levels = Context().GetSortLevels();
    for (int level = 0; level < kSortKeys; ++level)
        CSortKeyOrder::Assign(keys, level,
                              level < static_cast<int>(levels.size()) ? m_item.GetValue(levels[static_cast<size_t>(level)].GetFid())
                                                                      : Common::CValue());
    return true;
}

// Read in the order of the handles' addresses: handles made one after another mostly lie one after
// another, and so do their data objects, while a sorted tree's order sends every read elsewhere in
// memory (at a hundred thousand rows that halves the time the reads take; ordering the addresses
// costs a tenth of it).
void CRowNode::RefreshDescendantSortKeys()
{
    std::vector<CGridItem*> descendants;
    CollectDescendants(descendants);
    std::sort(descendants.begin(), descendants.end(), std::less<CGridItem*>());
    for (CGridItem* descendant : descendants)
        CRowNode(*descendant).RefreshSortKeys();
}

Common::CValue CGridItem::GetSortKey(int level) const
{
    return level >= 0 && level < kSortKeys ? CSortKeyOrder::ValueOf(m_sortKeys, level) : Common::CValue();
}

void CRowNode::CollectDescendants(std::vector<CGridItem*>& out) const
{
    WalkSubtree(m_item.m_children, [&out](CGridItem* child) {
        out.push_back(child);
        return SubtreeStep::Descend;
    });
}

void CRowNode::MemorizeValue(long fid, const CMemValue& value)
{
    if (fid == Common::FidAll || fid == Common::FidNone)
        return;
    if (m_item.m_pMemorized == nullptr)
        m_item.m_pMemorized = new Snapshots;
    (*m_item.m_pMemorized)[fid] = value;
}

void CRowNode::MemorizeValues(const Snapshots& snapshot)
{
    for (const auto& field : snapshot)
        MemorizeValue(field.first, field.second);
}

void CRowNode::RefreshMemorizedTexts(long fid, const Common::CFormat* format)
{
    Snapshots* memorized = m_item.m_pMemorized;
    if (format == nullptr || fid == Common::FidAll || fid == Common::FidNone || memorized == nullptr)
        return;
    auto found = memorized->find(fid);
    if (found == memorized->end())
        return;
    found->second.stlText = format->FormatStl(found->second.value, m_item.m_pDataObject);
    found->second.mfcText = format->FormatMfc(found->second.value, m_item.m_pDataObject);
}

void CRowNode::ClearMemorizedValues()
{
    delete m_item.m_pMemorized;
    m_item.m_pMemorized = nullptr;
}

Common::CValue CGridItem::GetValue(long fid) const
{
    if (AnswersFromSnapshots(*this)) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.value : Common::CValue();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetValue(fid) : Common::CValue();
}

Common::StlString CGridItem::GetFormattedStlString(long fid, const Common::CFormat* format) const
{
    if (AnswersFromSnapshots(*this)) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.stlText : Common::StlString();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetFormattedStlString(fid, format) : Common::StlString();
}

CString CGridItem::GetFormattedMfcString(long fid, const Common::CFormat* format) const
{
    if (AnswersFromSnapshots(*this)) {
        auto found = m_pMemorized->find(fid);
        return found != m_pMemorized->end() ? found->second.mfcText : CString();
    }
    return m_pDataObject != nullptr ? m_pDataObject->GetFormattedMfcString(fid, format) : CString();
}

void CRowNode::OnUpdate(const UpdatePacket& packet)
{
    if (HostOf(m_item.m_pContext).GetThreadingMode() == Threading::MemorizedValues) {
        if (packet.snapshot != nullptr) {
            if (m_item.m_pMemorized == nullptr)
                m_item.m_pMemorized = new Snapshots;
            *m_item.m_pMemorized = *packet.snapshot;
        } else if (packet.hasMemValue) {
            // An empty value is a cleared field, and shows as one.
            MemorizeValue(packet.fid, packet.memValue);
        }
    }
    if (packet.fid == Common::FidAll)
        SetRowUpdateTime();
    else if (packet.fid != Common::FidNone)
        SetFieldUpdateTime(packet.fid);
    if (InRealContext())
        Context().OnItemUpdated(&m_item, packet);
}

}  // namespace Ostrel::GUI

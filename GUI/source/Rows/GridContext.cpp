// The row context: its tree, row list, handle sets, selection, sort levels and archive; the public
// questions answered from the implementation object.
#include "Support/ArchiveSupport.h"
#include "Support/SortLevelLimit.h"
#include "Rows/DeletionNotices.h"
#include "Rows/GridContextImpl.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"
#include "Rows/RowSelection.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <functional>

#ifdef _DEBUG
// In debug builds every plain new in this file goes through DEBUG_NEW, so MFC can report each
// leaked allocation with the place that made it.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// One host shared by every context without a row model; GetHost hands it out so that callers never
// have to test for a missing grid.
CNoRowHost& CNoRowHost::Instance()
{
    static CNoRowHost host;
    return host;
}

// With no grid to ask, the threading mode is whatever Threading::GetMode() answers.
Threading::Mode CNoRowHost::GetThreadingMode() { return Threading::GetMode(); }

// --- the public context ------------------------------------------------------------------------------

CGridContext::CGridContext(CGrid::CGridImpl* owner, ContextType type)
    : m_pImpl(new Impl(*this, owner))
{
    // Open runs only after Impl is fully built; until then the type is NoContext, so the root it
    // makes enters no set and tells no one.
    m_pImpl->Open(type);
}

CGridContext::~CGridContext()
{
    delete m_pImpl;
}

CGridContext* CGridContext::GetDetachedContext()
{
    // A function-local static, built on the first call and shared by every caller; it has no owner
    // and stays NoContext, so its handle set is the one guarded by its own lock.
    static CGridContext detached(nullptr, NoContext);
    return &detached;
}

CGrid::CGridImpl* CGridContext::GetOwner() const { return m_pImpl->GetOwner(); }

// Reached through the row model's host; NULL for any context the row model has not entered, or has
// left.
CGrid* CGridContext::GetGrid()
{
    CRowModel* model = m_pImpl->GetModel();
    return model != nullptr ? model->GetHost().GetGrid() : nullptr;
}

const CGrid* CGridContext::GetGrid() const
{
    // The non-const overload changes nothing, so the const one reuses it by casting const away.
    return const_cast<CGridContext*>(this)->GetGrid();
}

ContextType CGridContext::GetContextType() const { return m_pImpl->GetContextType(); }
CGridItem* CGridContext::GetRoot() const { return m_pImpl->GetRoot(); }
int CGridContext::GetRowCount() const { return m_pImpl->GetRowCount(); }
CGridItem* CGridContext::GetItem(int row) const { return m_pImpl->GetItem(row); }

int CGridContext::GetRow(CGridItem* item)
{
    // FindRowPosition reports a handle that is not shown as GetRowCount(); that is turned into -1.
    // For example, with 10 rows a hidden handle gives 10, so the answer is -1.
    const int position = m_pImpl->FindRowPosition(item);
    return position < m_pImpl->GetRowCount() ? position : -1;
}

bool CGridContext::Contains(const CGridItem* item) const { return m_pImpl->Contains(item); }
size_t CGridContext::GetItemCount() const { return m_pImpl->GetItemCount(); }
const std::set<CGridItem*>& CGridContext::GetSelectedItems() const { return m_pImpl->GetSelectedItems(); }
int CGridContext::GetRowHeight() const { return m_pImpl->GetRowHeight(); }
void CGridContext::SetRowHeight(int height, bool applyToAll) { m_pImpl->SetRowHeight(height, applyToAll); }
bool CGridContext::IsSorted() const { return m_pImpl->IsSorted(); }
const std::vector<CSortInfo>& CGridContext::GetSortLevels() const { return m_pImpl->GetSortLevels(); }

void CGridContext::ClearSelection()
{
    CRowModel* model = m_pImpl->GetModel();
    // Without a row model there is no selection object, and the call does nothing.
    if (CRowSelection* selection = model != nullptr ? model->GetRowSelection() : nullptr)
        selection->ClearSelection(m_pImpl->GetContextType());
}

void CGridContext::SelectAll()
{
    CRowModel* model = m_pImpl->GetModel();
    if (CRowSelection* selection = model != nullptr ? model->GetRowSelection() : nullptr)
        selection->SelectAll(m_pImpl->GetContextType());
}

int CGridContext::GetSerializeVersion()
{
    // Written first in every stored archive; Serialize reads the height only when the loaded
    // version is at least 1.
    return 1;
}

void CGridContext::Serialize(CArchive& ar)
{
    m_pImpl->Serialize(ar);
}

// --- the implementation ------------------------------------------------------------------------------

namespace {

// How far around a stale cached row a sorted row is looked for among the bridges of the row list
// before the list is searched by display order (whose every step climbs two handles' ancestors).
constexpr int kNearRows = 256;

}  // namespace

// m_heights is bound to m_rows, which the header declares first, so the row list already exists
// when the index is made. New contexts start with 14 as the default height and with the selected
// set kept.
CGridContext::Impl::Impl(CGridContext& context, CGrid::CGridImpl* owner)
    : m_context(context)
    , m_pModel(nullptr)
    , m_pRoot(nullptr)
    , m_heights(m_rows)
    , m_rowHeight(14)
    , m_selectedCount(0)
    , m_selectedSetKept(true)
    , m_type(NoContext)
    , m_pOwner(owner)
{
}

void CGridContext::Impl::Open(ContextType type)
{
    ASSERT(m_pRoot == nullptr && m_type == NoContext);
    CGridItem* root = CRowNode::Make(&m_context, nullptr);
    // The root is never a row itself; it is expanded so that its children are not held back by a
    // collapsed parent.
    CRowNode(*root).Expand(false);
    m_pRoot = root;
    m_type = type;
}

CGridContext::Impl::~Impl()
{
    if (m_type != NoContext)
        CRowNode(*m_pRoot).RemoveFromRows();
    delete m_pRoot;
    m_pRoot = nullptr;
}

void CGridContext::Impl::SetModel(CRowModel* model, const std::shared_ptr<CRowsLock>& rowsLock)
{
    // Entered once per model: a second model without SetModel(nullptr) in between breaks the
    // assertion.
    ASSERT(model != nullptr && m_pModel == nullptr && rowsLock != nullptr);
    m_pModel = model;
    m_rowsLock = rowsLock;
}

void CGridContext::Impl::SetModel(std::nullptr_t)
{
    m_pModel = nullptr;
}

IRowHost& CGridContext::Impl::GetHost() const
{
    return m_pModel != nullptr ? m_pModel->GetHost() : CNoRowHost::Instance();
}

CGridItem* CGridContext::Impl::GetItem(int row) const
{
    // Any row outside [0, count) gives NULL, negative rows included.
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_rows[row]->GetItem();
}

int CGridContext::Impl::FindRowPosition(CGridItem* item)
{
    const int count = GetRowCount();
    // The root (it has no parent), a null handle and an empty list all answer count, meaning "not
    // shown".
    if (count == 0 || item == nullptr || item->GetParent() == nullptr)
        return count;
    CGridRowBridge* bridge = CRowNode(*item).GetRowBridge();
    if (bridge == nullptr)
        return count;
    if (!IsSorted())
        return m_rows.Find(bridge);
    const int cached = bridge->GetRow();
    if (cached >= 0 && cached < count && m_rows[cached] == bridge)
        return cached;
    // Rows moved past this one (sorted updates move one block at a time) leave its cached row a few
    // places off: the bridges around it are read before the rows are searched by display order.
    const int nearby = m_rows.FindNear(bridge, cached, kNearRows);
    // FindNear answers count or more when the bridge is not within kNearRows of the cached row.
    // The row it finds is written back, so the next lookup succeeds with one read.
    if (nearby < count) {
        bridge->SetRow(nearby);
        return nearby;
    }
    return FindSortedRowPosition(bridge);
}

int CGridContext::Impl::ConfirmedRowPosition(CGridItem* item, int guess) const
{
    CGridRowBridge* bridge = item != nullptr ? CRowNode(*item).GetRowBridge() : nullptr;
    if (bridge == nullptr)
        return -1;
    const int count = GetRowCount();
    // Although the method is const, a confirmed guess is still cached in the bridge. For example,
    // with guess 5 and m_rows[5] equal to the bridge, the bridge now caches 5.
    if (guess >= 0 && guess < count && m_rows[guess] == bridge) {
        bridge->SetRow(guess);
        return guess;
    }
    const int cached = bridge->GetRow();
    return cached >= 0 && cached < count && m_rows[cached] == bridge ? cached : -1;
}

int CGridContext::Impl::NearRowPosition(CGridItem* item, int guess)
{
    const int confirmed = ConfirmedRowPosition(item, guess);
    if (confirmed >= 0)
        return confirmed;
    CGridRowBridge* bridge = item != nullptr ? CRowNode(*item).GetRowBridge() : nullptr;
    if (bridge == nullptr)
        return -1;
    // The search starts from the row the bridge caches, which ConfirmedRowPosition has just found
    // stale.
    const int nearby = m_rows.FindNear(bridge, bridge->GetRow(), kNearRows);
    if (nearby >= GetRowCount())
        return -1;
    bridge->SetRow(nearby);
    return nearby;
}

int CGridContext::Impl::FindRowPosition(CGridItem* item, int guess)
{
    const int row = ConfirmedRowPosition(item, guess);
    return row >= 0 ? row : FindRowPosition(item);
}

// A halving search by display order, one row back, then forward through the rows whose keys are
// equal; the found row is cached in the bridge (a true position never breaks the renumbering mark).
int CGridContext::Impl::FindSortedRowPosition(CGridRowBridge* bridge)
{
    const int count = GetRowCount();
    // The callers reach this only with a non-empty list, so reading m_rows[0] is in range.
    if (m_rows[0] == bridge)
        return 0;
    const CRowDisplayOrder order(m_sortLevels);
    int row = static_cast<int>(std::lower_bound(m_rows.begin(), m_rows.end(), bridge, order) - m_rows.begin());
    if (row > 0)
        --row;
    for (; row < count; ++row) {
        CGridRowBridge* entry = m_rows[row];
        if (entry == bridge) {
            bridge->SetRow(row);
            return row;
        }
        // Once the bridge's item orders strictly before the entry, the run of rows with equal keys
        // is over and the bridge cannot lie further on.
        if (order.Before(bridge->GetItem(), entry->GetItem()))
            break;
    }
    // The bridge was not found: count means "not shown", as in FindRowPosition.
    return count;
}

CGridItem* CGridContext::Impl::GetFocusedItem() const
{
    IRowHost& host = GetHost();
    const ContextType focused = host.GetFocusedContext();
    if (focused == m_type && m_type != NoContext)
        return GetItem(host.GetFocusedRow());
    // The focus may lie in the grid's other context; that context is found through the row model
    // and asked for its own row.
    CGridContext* other = m_pModel != nullptr ? m_pModel->GetContext(focused) : nullptr;
    return other != nullptr ? other->GetItem(host.GetFocusedRow()) : nullptr;
}

int CGridContext::Impl::FocusedRowHere() const
{
    IRowHost& host = GetHost();
    return m_type != NoContext && host.GetFocusedContext() == m_type ? host.GetFocusedRow() : -1;
}

void CGridContext::Impl::FocusAfterRowsEntered(int row, int count)
{
    const int focused = FocusedRowHere();
    // A focus before row stays where it is. For example, with the focus at 7 and 3 rows entered at
    // 5, the focus follows to 10. A focus outside this context is -1, which fails the test.
    if (focused >= row && count > 0)
        GetHost().FollowFocusedRow(focused + count);
}

void CGridContext::Impl::FocusAfterRowsLeft(int row, int count)
{
    const int focused = FocusedRowHere();
    // For example, with rows [5, 8) gone, a focus at 7 is lost (-1) and a focus at 9 becomes 6.
    if (focused >= row && count > 0)
        GetHost().FollowFocusedRow(focused >= row + count ? focused - count : -1);
}

// The rows after the block close up over it, and those from the destination on make room for it again.
void CGridContext::Impl::FocusAfterBlockMoved(int first, int count, int destination)
{
    const int focused = FocusedRowHere();
    if (focused < 0 || first == destination)
        return;
    int row = focused;
    if (row >= first && row < first + count) {
        // Example: the block [2, 5) moves to 6. A focus at 3 goes to 3 + 4 = 7. A focus at 9 first
        // closes up to 6, then makes room again and returns to 9.
        row += destination - first;
    } else {
        if (row >= first + count)
            row -= count;
        if (row >= destination)
            row += count;
    }
    if (row != focused)
        GetHost().FollowFocusedRow(row);
}

namespace {

// Holds the lock of the detached context's set; nothing for a grid's context, whose set only the
// grid's own steps use.
class CSetHold
{
public:
    // Only a shared set (the detached context's) is locked; for a grid's context the hold takes
    // nothing.
    CSetHold(Common::CSyncObject& lock, bool shared) : m_pLock(shared ? &lock : nullptr)
    {
        if (m_pLock != nullptr)
            m_pLock->Lock();
    }
    ~CSetHold()
    {
        if (m_pLock != nullptr)
            m_pLock->UnLock();
    }
    CSetHold(const CSetHold&) = delete;
    CSetHold& operator=(const CSetHold&) = delete;

private:
    Common::CSyncObject* m_pLock;
};

}  // namespace

void CGridContext::Impl::AddItem(CGridItem* item)
{
    // The root is made before m_pRoot is set, so it never enters.
    if (item == nullptr || m_pRoot == nullptr || item == m_pRoot || IsPseudoHandle(item))
        return;
    // Every deletion under way is told of the handle inside the lock, so it sees each entry the
    // set took.
    CSetHold hold(m_allLock, m_type == NoContext);
    m_all.Insert(item);
    for (CDeletionNotices* deletion = m_pDeletions; deletion != nullptr; deletion = deletion->Outer())
        deletion->OnEntered(item);
}

bool CGridContext::Impl::RemoveItem(CGridItem* item, bool withSubtree)
{
    if (item == nullptr)
        return false;
    std::vector<CGridItem*> descendants;
    // The subtree is walked before the lock is taken, since the lock is a leaf and no tree walk
    // may run while it is held.
    if (withSubtree)
        CRowNode(*item).CollectDescendants(descendants);
    CSetHold hold(m_allLock, m_type == NoContext);
    const bool entered = m_all.Erase(item);
    for (CGridItem* descendant : descendants)
        m_all.Erase(descendant);
    // Only the handle's own entry decides the answer; descendants that were never entered are
    // ignored.
    return entered;
}

bool CGridContext::Impl::Contains(const CGridItem* item) const
{
    CSetHold hold(m_allLock, m_type == NoContext);
    return m_all.Contains(item);
}

size_t CGridContext::Impl::GetItemCount() const
{
    CSetHold hold(m_allLock, m_type == NoContext);
    return m_all.size();
}

// The detached context keeps no selection: its handles keep their flags only.
void CGridContext::Impl::AddSelected(CGridItem* item)
{
    if (m_type == NoContext)
        return;
    // The count is kept even while the set is put aside, so GetSelectedCount stays right in both
    // states.
    ++m_selectedCount;
    if (m_selectedSetKept)
        m_selected.insert(item);
}

void CGridContext::Impl::RemoveSelected(CGridItem* item)
{
    if (m_type == NoContext)
        return;
    // RemoveSelected must match an earlier AddSelected; the count must never fall below zero.
    ASSERT(m_selectedCount > 0);
    --m_selectedCount;
    if (m_selectedSetKept)
        m_selected.erase(item);
}

void CGridContext::Impl::ForgetSelectedSet()
{
    m_selected.clear();
    m_selectedSetKept = false;
}

std::vector<CGridItem*> CGridContext::Impl::CollectSelected() const
{
    if (m_selectedSetKept)
        return std::vector<CGridItem*>(m_selected.begin(), m_selected.end());
    std::vector<CGridItem*> selected;
    selected.reserve(m_selectedCount);
    m_all.ForEach([&selected](CGridItem* item) {
        if (item->IsSelected())
            selected.push_back(item);
    });
    // Ordering by std::less on the pointers gives the same order the std::set keeps, so both paths
    // return the selection in one order.
    std::sort(selected.begin(), selected.end(), std::less<CGridItem*>());
    return selected;
}

const std::set<CGridItem*>& CGridContext::Impl::GetSelectedItems() const
{
    // The members are mutable, so this const call can rebuild the set. From then on, AddSelected
    // and RemoveSelected keep it in step again.
    if (!m_selectedSetKept) {
        const std::vector<CGridItem*> selected = CollectSelected();
        m_selected.insert(selected.begin(), selected.end());
        m_selectedSetKept = true;
    }
    return m_selected;
}

// A height below 1 is refused: no row could be seen, and the empty rows below the last one could never
// fill the grid.
void CGridContext::Impl::SetRowHeight(int height, bool applyToAll)
{
    if (height < 1)
        return;
    // When height already equals the default, applyToAll leaves rows with heights of their own
    // untouched.
    if (applyToAll && height != m_rowHeight) {
        // Every row at once: the index counts the shown rows again rather than row by row.
        std::vector<CGridItem*> all;
        CRowNode(*m_pRoot).CollectDescendants(all);
        for (CGridItem* item : all)
            CRowNode(*item).AssignHeight(height);
        m_heights.Recount();
    }
    m_rowHeight = height;
}

void CGridContext::Impl::OnShownHeightChanged(CGridItem* item, int old)
{
    // The index shifts its total by the difference; rows from the item's row on have their
    // positions worked out again. The item must be shown, or FindRowPosition gives count.
    m_heights.ChangeHeight(old, item->GetHeight());
    m_heights.Invalidate(FindRowPosition(item));
}

void CGridContext::Impl::InvalidateVisibleRows(int from, int to)
{
    if (m_type == NoContext)
        return;
    IRowHost& host = GetHost();
    // Only the scrollable context starts at the first visible row, raised to 0 when it is
    // negative; the other contexts show from row 0.
    const int first = m_type == ScrollableContext ? std::max(host.GetFirstVisibleRow(), 0) : 0;
    const int last = std::min(host.GetLastVisibleRow(m_type), GetRowCount() - 1);
    // Only the overlap is repainted. For example, from 3 to 20 against visible rows 10 to 15
    // repaints 10 to 15; when to lies before first, nothing is repainted.
    if (std::max(from, first) <= std::min(to, last))
        host.InvalidateRows(&m_context, std::max(from, first), std::min(to, last), true);
}

void CGridContext::Impl::KeepFirstVisibleRowInList()
{
    if (m_type != ScrollableContext)
        return;
    IRowHost& host = GetHost();
    const int count = GetRowCount();
    // On an empty list count - 1 is -1, which is the "no row" first visible row.
    if (host.GetFirstVisibleRow() >= count)
        host.SetFirstVisibleRow(count - 1, false);
}

void CGridContext::Impl::SetSortLevel(int level, CSortInfo info)
{
    const int count = static_cast<int>(m_sortLevels.size());
    // With 2 levels set, level 2 appends, level 1 replaces, and level 3 is ignored; so is any
    // level at kMaxSortLevels or above.
    if (level < 0 || level >= kMaxSortLevels || level > count)
        return;
    if (level == count)
        m_sortLevels.push_back(info);
    else
        m_sortLevels[static_cast<size_t>(level)] = info;
}

// Loading takes the default height for new rows; the heights of existing rows stay. A stored height
// below 1 is a damaged record and refused.
void CGridContext::Impl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << CGridContext::GetSerializeVersion() << m_rowHeight;
        return;
    }
    // An archive older than version 1 holds no height, so loading stops there.
    if (ArchiveSupport::ReadVersion(ar, CGridContext::GetSerializeVersion()) < 1)
        return;
    int height;
    ar >> height;
    if (height < 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    // With applyToAll false, only the default for rows made later changes.
    SetRowHeight(height, false);
}

}  // namespace Ostrel::GUI

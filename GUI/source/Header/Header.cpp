// The header's columns: adding, removing, showing and hiding them, their lookup by index and by
// field id, the navigation and hierarchical columns, font and images, and the listeners; the record's
// derived tables are rebuilt here. The folder's map opens HeaderImpl.h.
#include "HeaderImpl.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>

#ifdef _DEBUG
// In debug builds every new in this file goes through MFC's DEBUG_NEW, which records the
// allocating source file and line for leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

// Registers CHeader with MFC's runtime class system under schema 1, so an archive can name the
// class and create the header through its default constructor.
IMPLEMENT_SERIAL(CHeader, CObject, 1)

namespace {

// Add and Remove refuse these two field ids, so neither can enter the header through Add or be
// removed.
bool IsReservedFid(long fid) { return fid == Common::FidAll || fid == Common::FidNone; }

}  // namespace

// A new header has no columns, height 20, every sort, move and resize permission on, no fixed
// columns, navigation index 0 and no font, image list or hierarchical column; the widths stay 0
// until a rebuild.
CHeader::Impl::Impl(CHeader* header, bool autoDeleteFlag)
    : fixedWidth(0)
    , scrollableWidth(0)
    , fixedCount(0)
    , height(20)
    , owner(header)
    , canSort(true)
    , canMultiSort(true)
    , canMoveFixed(true)
    , canMoveScrollable(true)
    , canResize(true)
    , navigationColumn(0)
    , font(nullptr)
    , imageList(nullptr)
    , autoDelete(autoDeleteFlag)
    , hierarchical(nullptr)
{
}

// Every call in these files holds the data lock. Example: columns A (fid 7, visible), B (fid 3,
// hidden) and C (fid 5, visible) give visible [A, C] and byFid [3: B index 1 visible -1, 5: C
// index 2 visible 1, 7: A index 0 visible 0].
void CHeader::Impl::RebuildLists()
{
    visible.clear();
    byFid.clear();
    byFid.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        CColumn* column = columns[i];
        int visibleIndex = -1;
        if (column->IsVisible()) {
            visibleIndex = static_cast<int>(visible.size());
            visible.push_back(column);
        }
        byFid.push_back(Entry{column->GetFid(), column, static_cast<int>(i), visibleIndex, CRect(0, 0, 0, 0)});
    }
    // Find's binary search depends on this ascending order by field id.
    std::sort(byFid.begin(), byFid.end(), [](const Entry& a, const Entry& b) { return a.fid < b.fid; });
    RebuildGeometry();
}

// Columns of width 0 (or, as constructed, below 0) take no room and are never hit.
void CHeader::Impl::RebuildGeometry()
{
    // Example: visible widths 50, 0, 30 with fixedCount 1 and height 20 give boxes 0–50, 50–50 and
    // 50–80, edges {50: A, 80: C}, fixedWidth 50 and scrollableWidth 30.
    edges.clear();
    fixedWidth = 0;
    scrollableWidth = 0;
    int x = 0;
    std::vector<CRect> boxes(visible.size());
    for (size_t v = 0; v < visible.size(); ++v) {
        const int width = std::max(0, visible[v]->GetWidth());
        boxes[v] = CRect(x, 0, x + width, height);
        if (width > 0) {
            x += width;
            edges.emplace_back(x, visible[v]);
        }
        // The first fixedCount visible columns count as fixed, whatever their width.
        if (static_cast<int>(v) < fixedCount)
            fixedWidth += width;
        else
            scrollableWidth += width;
    }
    // Hidden columns get an empty box, since they have no visible index.
    for (Entry& entry : byFid)
        entry.box = entry.visibleIndex >= 0 ? boxes[static_cast<size_t>(entry.visibleIndex)] : CRect(0, 0, 0, 0);
}

const CHeader::Impl::Entry* CHeader::Impl::Find(long fid) const
{
    // Binary search for the first entry whose field id is not below the one asked for; null when
    // no entry matches exactly.
    auto found = std::lower_bound(byFid.begin(), byFid.end(), fid,
                                  [](const Entry& entry, long id) { return entry.fid < id; });
    return found != byFid.end() && found->fid == fid ? &*found : nullptr;
}

void CHeader::Impl::Notify(CColumn* column, int code)
{
    // Each caller here invokes this only after releasing the data lock, so a listener may call
    // back into the header.
    listeners.Notify(&CHeader::INotify::OnHeaderNotify, owner, column, code);
}

// A width change only moves the boxes, while a visibility change alters the visible list and
// indexes, so it needs the full rebuild.
void CHeader::Impl::OnColumnNotify(CColumn* column, CColumn::NotificationType type)
{
    int code;
    {
        CLock lock(dataLock);
        switch (type) {
        case CColumn::WidthChanged:
            RebuildGeometry();
            code = ColumnWidthChanged;
            break;
        case CColumn::VisibilityChanged:
            RebuildLists();
            code = ColumnVisibilityChanged;
            break;
        case CColumn::ColumnDestroyed: {
            // Deleted by someone else while held here: forget it, so that nothing dangles.
            auto found = std::find(columns.begin(), columns.end(), column);
            // A column not held by this header changes nothing, and no notice is sent.
            if (found == columns.end())
                return;
            columns.erase(found);
            if (hierarchical == column)
                hierarchical = nullptr;
            RebuildLists();
            code = ColumnRemoved;
            break;
        }
        default:
            // Column notices outside the property range are dropped without telling the listeners.
            if (type < CColumn::NameChanged || type > CColumn::EditableChanged)
                return;
            code = ColumnPropertyChanged;
            break;
        }
    }
    Notify(column, code);
}

CHeader::CHeader(bool autoDelete)
    : m_pImpl(new Impl(this, autoDelete))
{
}

// Each column is cloned and the clone is subscribed to the new header. The font and image list
// pointers are shared with the source rather than copied; the sort levels, hierarchical column and
// listeners are not taken over.
CHeader::CHeader(const CHeader& other, bool autoDelete)
    : IAutoDelete()
    , CObject()
    , m_pImpl(new Impl(this, autoDelete))
{
    {
        const Impl& source = *other.m_pImpl;
        CLock otherLock(source.dataLock);
        for (CColumn* column : source.columns) {
            m_pImpl->columns.push_back(new CColumn(*column));
            m_pImpl->columns.back()->Subscribe(m_pImpl);
        }
        m_pImpl->fixedCount = source.fixedCount;
        m_pImpl->height = source.height;
        m_pImpl->canSort = source.canSort;
        m_pImpl->canMultiSort = source.canMultiSort;
        m_pImpl->canMoveFixed = source.canMoveFixed;
        m_pImpl->canMoveScrollable = source.canMoveScrollable;
        m_pImpl->canResize = source.canResize;
        m_pImpl->navigationColumn = source.navigationColumn;
        m_pImpl->font = source.font;
        m_pImpl->imageList = source.imageList;
    }
    // The source's lock is released first; the lists are rebuilt under this header's own lock.
    CLock lock(m_pImpl->dataLock);
    m_pImpl->RebuildLists();
}

CHeader::~CHeader()
{
    // Every column is notified as removed and deleted before the record is freed.
    RemoveAll();
    delete m_pImpl;
}

bool CHeader::AutoDelete() const { return m_pImpl->autoDelete; }

int CHeader::GetSerializeVersion() { return 1; }

// Ownership passes to the header only when this returns true; on false the caller still owns the
// column, which LoadColumns relies on. A null column, a reserved field id or a field id already
// present is refused.
bool CHeader::Add(CColumn* column)
{
    {
        CLock lock(m_pImpl->dataLock);
        if (!column || IsReservedFid(column->GetFid()) || GetColumnByFid(column->GetFid()))
            return false;
        m_pImpl->columns.push_back(column);
        m_pImpl->RebuildLists();
    }
    // The subscription and the notice come after the lock is released, so a listener may query the
    // header.
    column->Subscribe(m_pImpl);
    m_pImpl->Notify(column, ColumnAdded);
    return true;
}

bool CHeader::Remove(long fid)
{
    if (IsReservedFid(fid))
        return false;
    CColumn* removed = nullptr;
    {
        CLock lock(m_pImpl->dataLock);
        std::vector<CColumn*>& columns = m_pImpl->columns;
        auto found = std::find_if(columns.begin(), columns.end(), [fid](CColumn* c) { return c->GetFid() == fid; });
        if (found == columns.end())
            return false;
        removed = *found;
        columns.erase(found);
        if (m_pImpl->hierarchical == removed)
            m_pImpl->hierarchical = nullptr;
        m_pImpl->RebuildLists();
    }
    // Unsubscribing first keeps the column's later notices, such as its destruction, from reaching
    // this header; the delete comes after the notice, so listeners still see a live column.
    removed->Unsubscribe(m_pImpl);
    m_pImpl->Notify(removed, ColumnRemoved);
    delete removed;
    return true;
}

void CHeader::RemoveAll()
{
    std::vector<CColumn*> removed;
    {
        CLock lock(m_pImpl->dataLock);
        // The swap empties the header in one step under the lock; the old columns are then
        // released outside it, in header order.
        removed.swap(m_pImpl->columns);
        m_pImpl->hierarchical = nullptr;
        m_pImpl->RebuildLists();
    }
    for (CColumn* column : removed) {
        column->Unsubscribe(m_pImpl);
        m_pImpl->Notify(column, ColumnRemoved);
        delete column;
    }
}

long CHeader::GetColumnCount() const
{
    CLock lock(m_pImpl->dataLock);
    return static_cast<long>(m_pImpl->columns.size());
}

long CHeader::GetVisibleColumnCount() const
{
    CLock lock(m_pImpl->dataLock);
    return static_cast<long>(m_pImpl->visible.size());
}

// True even when the column was already visible; false only for an unknown field id.
bool CHeader::ShowColumn(long fid)
{
    CColumn* column = GetColumnByFid(fid);
    if (!column)
        return false;
    // The column's own notice rebuilds the lists and tells the listeners, once.
    if (!column->IsVisible())
        column->SetVisible(true);
    return true;
}

bool CHeader::HideColumn(long fid)
{
    CColumn* column = GetColumnByFid(fid);
    if (!column)
        return false;
    if (column->IsVisible())
        column->SetVisible(false);
    return true;
}

CColumn* CHeader::GetColumnByIndex(int index) const
{
    CLock lock(m_pImpl->dataLock);
    const std::vector<CColumn*>& columns = m_pImpl->columns;
    // Indexes run over all columns in header order, hidden ones included; out of range gives null.
    return index >= 0 && static_cast<size_t>(index) < columns.size() ? columns[static_cast<size_t>(index)] : nullptr;
}

CColumn* CHeader::GetVisibleColumnByIndex(int index) const
{
    CLock lock(m_pImpl->dataLock);
    const std::vector<CColumn*>& visible = m_pImpl->visible;
    return index >= 0 && static_cast<size_t>(index) < visible.size() ? visible[static_cast<size_t>(index)] : nullptr;
}

CColumn* CHeader::GetColumnByFid(long fid) const
{
    CLock lock(m_pImpl->dataLock);
    const Impl::Entry* entry = m_pImpl->Find(fid);
    return entry ? entry->column : nullptr;
}

CColumn* CHeader::GetVisibleColumnByFid(long fid) const
{
    CLock lock(m_pImpl->dataLock);
    const Impl::Entry* entry = m_pImpl->Find(fid);
    // A column that exists but is hidden gives null.
    return entry && entry->visibleIndex >= 0 ? entry->column : nullptr;
}

int CHeader::GetColumnIndex(long fid) const
{
    CLock lock(m_pImpl->dataLock);
    const Impl::Entry* entry = m_pImpl->Find(fid);
    // -1 when the field id is unknown.
    return entry ? entry->index : -1;
}

int CHeader::GetVisibleColumnIndex(long fid) const
{
    CLock lock(m_pImpl->dataLock);
    const Impl::Entry* entry = m_pImpl->Find(fid);
    // -1 both for an unknown field id and for a hidden column.
    return entry ? entry->visibleIndex : -1;
}

CColumn* CHeader::GetFirstColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->columns.empty() ? nullptr : m_pImpl->columns.front();
}

CColumn* CHeader::GetFirstVisibleColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->visible.empty() ? nullptr : m_pImpl->visible.front();
}

CColumn* CHeader::GetLastColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->columns.empty() ? nullptr : m_pImpl->columns.back();
}

CColumn* CHeader::GetLastVisibleColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->visible.empty() ? nullptr : m_pImpl->visible.back();
}

void CHeader::SetNavigationColumn(int visibleIndex)
{
    CLock lock(m_pImpl->dataLock);
    // The index is stored unchecked and is not adjusted when columns are added, removed or hidden.
    m_pImpl->navigationColumn = visibleIndex;
}

int CHeader::GetNavigationColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->navigationColumn;
}

// Both take the data lock, so that the stored pointer is never read while a removal clears it.
const CColumn* CHeader::GetHierarchicalColumn() const
{
    CLock lock(m_pImpl->dataLock);
    CColumn* column = m_pImpl->hierarchical;
    // When none is set, or it is hidden, the first visible column stands in; null when nothing is
    // visible.
    return column && column->IsVisible() ? column : GetVisibleColumnByIndex(0);
}

bool CHeader::SetHierarchicalColumn(long fid)
{
    CLock lock(m_pImpl->dataLock);
    // An unknown or hidden field id clears the hierarchical column and returns false.
    m_pImpl->hierarchical = GetVisibleColumnByFid(fid);
    return m_pImpl->hierarchical != nullptr;
}

CFont* CHeader::SetFont(CFont* font) { return m_pImpl->Replace(&Impl::font, font, FontChanged); }

CFont* CHeader::GetFont() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->font;
}

CImageList* CHeader::SetImageList(CImageList* imageList)
{
    return m_pImpl->Replace(&Impl::imageList, imageList, ImageListChanged);
}

CImageList* CHeader::GetImageList() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->imageList;
}

// These go straight to the listener list and take no data lock.
void CHeader::Subscribe(INotify* listener) { m_pImpl->listeners.Add(listener); }
void CHeader::Unsubscribe(INotify* listener) { m_pImpl->listeners.Remove(listener); }

}  // namespace Ostrel::GUI

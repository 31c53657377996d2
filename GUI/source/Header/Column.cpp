/*
 * Holds a header column's field id, caption, width, alignment, image ids, formats, visibility,
 * editability and description in a separately allocated Impl. Getters read and setters write under
 * the Impl's property lock, and setters notify subscribed listeners only after the lock is
 * released and only when the value changed. Captions are pooled in the Impl, so the reference
 * GetName returns stays valid after later renames. The Impl owns and deletes the three format
 * objects it holds; copies clone them, and format setters hand back the pointer they replace.
 */
#include "ColumnImpl.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/PaintFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;
using Common::StlString;

// Registers CColumn for MFC serialization with schema 1, the same number GetSerializeVersion
// returns.
IMPLEMENT_SERIAL(CColumn, CObject, 1)

CColumn::Impl::Impl()
    : fid(Common::FidNone)
    , name(nullptr)
    , width(0)
    , cellPaintFormat(nullptr)
    , columnPaintFormat(nullptr)
    , alignment(AlignLeft)
    , cellImageId(-1)
    , columnImageId(-1)
    , textFormat(nullptr)
    , visible(true)
    , editable(false)
    , imageAlignment(ImageAlignLeft)
{
    // name starts at a pooled empty string, so it is never null and GetName can dereference it at
    // once.
    name = &Caption(StlString());
}

// listeners, captions and the lock are not copied, so the copy starts with no subscribers and a
// pool holding only the current caption.
CColumn::Impl::Impl(const Impl& other)
    : fid(other.fid)
    , name(nullptr)
    , width(other.width)
    , cellPaintFormat(nullptr)
    , columnPaintFormat(nullptr)
    , alignment(other.alignment)
    , cellImageId(other.cellImageId)
    , columnImageId(other.columnImageId)
    , textFormat(nullptr)
    , visible(other.visible)
    , editable(other.editable)
    , description(other.description)
    , imageAlignment(other.imageAlignment)
{
    name = &Caption(*other.name);
    // Clone order: cell painter, column painter, text format. A failed clone frees what came before.
    std::unique_ptr<const ICellPaintFormat> cell(other.cellPaintFormat ? other.cellPaintFormat->Clone() : nullptr);
    std::unique_ptr<const IColumnPaintFormat> column(other.columnPaintFormat ? other.columnPaintFormat->Clone() : nullptr);
    textFormat = other.textFormat ? other.textFormat->Clone() : nullptr;
    // Ownership passes to the raw fields only after all three clones exist; if a clone throws,
    // ~Impl never runs for a half-built object, and the unique_ptrs free the painters.
    cellPaintFormat = cell.release();
    columnPaintFormat = column.release();
}

// Deletes whatever formats the Impl holds at this point; a format swapped out by a setter is no
// longer among them.
CColumn::Impl::~Impl()
{
    delete textFormat;
    delete cellPaintFormat;
    delete columnPaintFormat;
}

// Searches linearly by value. Each string lives in its own unique_ptr, so growing the vector moves
// pointers, not strings, and earlier references stay valid. For example, the names "A", "B", then
// "A" again leave two entries, with name pointing back at the first.
const StlString& CColumn::Impl::Caption(const StlString& text)
{
    for (const auto& caption : captions)
        if (*caption == text)
            return *caption;
    captions.push_back(std::make_unique<const StlString>(text));
    return *captions.back();
}

CColumn::CColumn()
    : m_pImpl(new Impl)
{
}

// The three format pointers become the Impl's and are deleted with it; visible keeps its default
// of true.
CColumn::CColumn(long fid, const StlString& name, int width, Alignment alignment, bool editable, int cellImageId,
                 int columnImageId, const Common::CFormat* textFormat, const ICellPaintFormat* cellPaintFormat,
                 const IColumnPaintFormat* columnPaintFormat, const StlString& description)
    : m_pImpl(new Impl)
{
    m_pImpl->fid = fid;
    m_pImpl->name = &m_pImpl->Caption(name);
    m_pImpl->width = width;
    m_pImpl->alignment = alignment;
    m_pImpl->editable = editable;
    m_pImpl->cellImageId = cellImageId;
    m_pImpl->columnImageId = columnImageId;
    m_pImpl->textFormat = textFormat;
    m_pImpl->cellPaintFormat = cellPaintFormat;
    m_pImpl->columnPaintFormat = columnPaintFormat;
    m_pImpl->description = description;
}

CColumn::CColumn(const CColumn& other)
    : CObject()
    , m_pImpl(nullptr)
{
    // Holds the source's lock while its Impl is copied, so a concurrent setter cannot change it
    // halfway.
    CLock lock(other.m_pImpl->propertyLock);
    m_pImpl = new Impl(*other.m_pImpl);
}

CColumn& CColumn::operator=(const CColumn& other)
{
    if (this != &other) {
        Impl* copy;
        {
            CLock lock(other.m_pImpl->propertyLock);
            // The copy is built under the source's lock and before the old Impl is freed, so a
            // throwing copy leaves this column unchanged; this column's subscribers go with the
            // old Impl.
            copy = new Impl(*other.m_pImpl);
        }
        delete m_pImpl;
        m_pImpl = copy;
    }
    return *this;
}

CColumn::~CColumn()
{
    // Listeners hear of the destruction while the Impl, and with it the listener set, still
    // exists.
    Notify(ColumnDestroyed);
    delete m_pImpl;
}

int CColumn::GetSerializeVersion() { return 1; }

// Read without the lock; in this code fid is set only by the constructors.
long CColumn::GetFid() const { return m_pImpl->fid; }

const StlString& CColumn::GetName() const
{
    CLock lock(m_pImpl->propertyLock);
    // The lock covers only reading the pointer; the string it refers to stays in the pool until
    // the Impl is destroyed.
    return *m_pImpl->name;
}

StlString CColumn::GetDescription() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->description;
}

CColumn::ImageAlignment CColumn::GetImageAlignement() const { return m_pImpl->imageAlignment; }

int CColumn::GetWidth() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->width;
}

CColumn::Alignment CColumn::GetAlignment() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->alignment;
}

const Common::CFormat* CColumn::GetTextFormat() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->textFormat;
}

int CColumn::GetCellImageId() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->cellImageId;
}

const ICellPaintFormat* CColumn::GetCellPaintFormat() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->cellPaintFormat;
}

const IColumnPaintFormat* CColumn::GetColumnPaintFormat() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->columnPaintFormat;
}

int CColumn::GetColumnImageId() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->columnImageId;
}

bool CColumn::IsVisible() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->visible;
}

bool CColumn::IsEditable() const
{
    CLock lock(m_pImpl->propertyLock);
    return m_pImpl->editable;
}

// Compares and stores under the property lock, then notifies outside it when the value changed.
template <typename T>
void CColumn::SetProperty(T Impl::*member, const T& value, NotificationType type)
{
    {
        CLock lock(m_pImpl->propertyLock);
        if (m_pImpl->*member == value)
            return;
        m_pImpl->*member = value;
    }
    Notify(type);
}

// Swaps the pointer under the property lock, so that two setters never hand out the same previous
// format; notifies outside the lock when the pointer changed.
template <typename T>
const T* CColumn::SwapFormat(const T* Impl::*member, const T* format, NotificationType type)
{
    const T* previous;
    {
        CLock lock(m_pImpl->propertyLock);
        previous = m_pImpl->*member;
        // Passing the current pointer returns that same pointer and notifies no one.
        if (previous == format)
            return previous;
        m_pImpl->*member = format;
    }
    Notify(type);
    return previous;
}

void CColumn::SetName(const StlString& name)
{
    {
        CLock lock(m_pImpl->propertyLock);
        if (*m_pImpl->name == name)
            return;
        // Compares text rather than pointers, then points at a pooled copy, reusing an existing
        // entry with the same text.
        m_pImpl->name = &m_pImpl->Caption(name);
    }
    Notify(NameChanged);
}

void CColumn::SetDescription(const StlString& description) { SetProperty(&Impl::description, description, DescriptionChanged); }

bool CColumn::SetWidth(int width)
{
    // Zero and negative widths are refused with false; an unchanged width still returns true, but
    // without a notification.
    if (width < 1)
        return false;
    SetProperty(&Impl::width, width, WidthChanged);
    return true;
}

void CColumn::SetAlignment(Alignment alignment) { SetProperty(&Impl::alignment, alignment, AlignmentChanged); }
void CColumn::SetCellImageId(int id) { SetProperty(&Impl::cellImageId, id, CellImageChanged); }
void CColumn::SetColumnImageId(int id) { SetProperty(&Impl::columnImageId, id, ColumnImageChanged); }
void CColumn::SetVisible(bool visible) { SetProperty(&Impl::visible, visible, VisibilityChanged); }
void CColumn::SetEditable(bool editable) { SetProperty(&Impl::editable, editable, EditableChanged); }

const ICellPaintFormat* CColumn::SetCellPaintFormat(const ICellPaintFormat* format)
{
    return SwapFormat(&Impl::cellPaintFormat, format, CellPaintFormatChanged);
}

const IColumnPaintFormat* CColumn::SetColumnPaintFormat(const IColumnPaintFormat* format)
{
    return SwapFormat(&Impl::columnPaintFormat, format, ColumnPaintFormatChanged);
}

const Common::CFormat* CColumn::SetTextFormat(const Common::CFormat* format)
{
    return SwapFormat(&Impl::textFormat, format, TextFormatChanged);
}

void CColumn::SetImageAlignement(ImageAlignment alignment) { m_pImpl->imageAlignment = alignment; }

void CColumn::Subscribe(INotify* listener) { m_pImpl->listeners.Add(listener); }
void CColumn::Unsubscribe(INotify* listener) { m_pImpl->listeners.Remove(listener); }

// Each subscriber's OnColumnNotify receives this column and the notification type.
void CColumn::Notify(NotificationType type) { m_pImpl->listeners.Notify(&INotify::OnColumnNotify, this, type); }

}  // namespace Ostrel::GUI

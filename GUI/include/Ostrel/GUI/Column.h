#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {
class CFormat;
}

namespace Ostrel::GUI {

class ICellPaintFormat;
class IColumnPaintFormat;

// One column of a grid: binds the field of the row objects named by its field id to a column of the
// table, with its caption, width, alignment, images, value format, painters and description.
//
// Ownership: the column owns its text format and its two painters; the format setters hand the
// previous object back to the caller. A column held by a CHeader belongs to the header.
//
// Threads: getters and setters may run on any thread. Each property read or change holds the
// column's property lock; listeners are called after it is released, on the thread of the change, so
// a listener may call back into the column. GetFid and the image alignment take no lock. Loading and
// assignment take no lock and notify nobody: they are for columns that no other thread sees yet.
//
// Persistence: a framework serial class named "CColumn", schema 1.
class OSTREL_API CColumn : public CObject
{
    DECLARE_SERIAL(CColumn)

public:
    enum Alignment
    {
        AlignAuto = 0,   // cells align by value type; the header box draws it left
        AlignLeft = 1,
        AlignRight = 2,
        AlignCenter = 3
    };

    enum ImageAlignment
    {
        ImageAlignLeft = 0,
        ImageAlignRight = 1,
        ImageAlignCenter = 2
    };

    enum NotificationType
    {
        NameChanged = 0,
        WidthChanged = 1,
        AlignmentChanged = 2,
        DescriptionChanged = 3,
        CellPaintFormatChanged = 4,
        ColumnPaintFormatChanged = 5,
        TextFormatChanged = 6,
        CellImageChanged = 7,
        ColumnImageChanged = 8,
        VisibilityChanged = 9,
        EditableChanged = 10,
        ColumnDestroyed = 11   // from the destructor, while the column is still intact
    };

    // A listener of one column. Called on the thread that changed the column, with no column lock held.
    struct INotify
    {
        virtual void OnColumnNotify(CColumn* column, NotificationType type) = 0;
    };

    // Stores every argument unchanged and takes ownership of the three formats (each may be NULL).
    // The column is visible, its images aligned left.
    CColumn(long fid, const Common::StlString& name, int width, Alignment alignment, bool editable, int cellImageId,
            int columnImageId, const Common::CFormat* textFormat, const ICellPaintFormat* cellPaintFormat,
            const IColumnPaintFormat* columnPaintFormat, const Common::StlString& description);
    // A deep copy: the formats are cloned; the copy has no listeners.
    CColumn(const CColumn& other);
    // Replaces everything by a deep copy of the other column. The listeners are dropped and nobody is
    // notified.
    CColumn& operator=(const CColumn& other);
    // Tells the listeners ColumnDestroyed, then frees the formats.
    virtual ~CColumn();

    void Serialize(CArchive& ar) override;
    static int GetSerializeVersion();

    long GetFid() const;
    // The caption. The reference stays valid for the life of the column, also across SetName on another
    // thread: a replaced caption is kept, not freed, until the column is destroyed or assigned.
    const Common::StlString& GetName() const;
    Common::StlString GetDescription() const;
    ImageAlignment GetImageAlignement() const;
    int GetWidth() const;
    Alignment GetAlignment() const;
    const Common::CFormat* GetTextFormat() const;
    int GetCellImageId() const;
    const ICellPaintFormat* GetCellPaintFormat() const;
    const IColumnPaintFormat* GetColumnPaintFormat() const;
    int GetColumnImageId() const;
    bool IsVisible() const;
    bool IsEditable() const;

    // Each notifies its code only when the value changes.
    void SetName(const Common::StlString& name);
    void SetDescription(const Common::StlString& description);
    // A width below 1 is refused: false, nothing changes. Otherwise true, also when unchanged.
    bool SetWidth(int width);
    void SetAlignment(Alignment alignment);
    void SetCellImageId(int id);
    void SetColumnImageId(int id);
    void SetVisible(bool visible);
    void SetEditable(bool editable);
    // The format setters take ownership of the new object and answer the previous one, which belongs
    // to the caller from then on; setting the pointer already held answers it and keeps it owned.
    const ICellPaintFormat* SetCellPaintFormat(const ICellPaintFormat* format);
    const IColumnPaintFormat* SetColumnPaintFormat(const IColumnPaintFormat* format);
    const Common::CFormat* SetTextFormat(const Common::CFormat* format);
    // Not notified and not stored.
    void SetImageAlignement(ImageAlignment alignment);

    // A NULL listener or one already subscribed is ignored.
    void Subscribe(INotify* listener);
    void Unsubscribe(INotify* listener);

protected:
    CColumn();

    // Calls every listener subscribed at the time of the call, in subscription order, on the calling
    // thread, with no column lock held.
    void Notify(NotificationType type);

private:
    struct Impl;

    template <typename T> void SetProperty(T Impl::*member, const T& value, NotificationType type);
    template <typename T> const T* SwapFormat(const T* Impl::*member, const T* format, NotificationType type);
    void LoadTextFormat(CArchive& ar);
    void LoadPaintFormats(CArchive& ar);

    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI

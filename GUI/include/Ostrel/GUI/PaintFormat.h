#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

class CColumnPaintInfo;
class CGridCell;
class CGridLine;
class CHeaderPaintInfo;
class CPaintContext;
class ICustomDraw;

// The four painters through which a grid draws: the header strip, one column box of it, one grid
// line (row) and one cell. The flags are the grid's paint-filter bits. Painters run on the grid's
// thread.
//
// A painter that answers IsSerializableType with non-zero can be stored with a column: the column
// writes GetFormatName and then whatever the painter's Serialize writes, and a load makes the painter
// again through CPaintFormatFactory by that name before letting it read its settings. The bases store
// nothing and have no name.
//
// The order of the virtual operations is part of the interface.

class OSTREL_API ICellPaintFormat
{
public:
    virtual ~ICellPaintFormat();

    virtual void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const = 0;
    virtual COLORREF GetBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const = 0;
    virtual COLORREF GetForeColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const = 0;
    // Pixels.
    virtual int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const = 0;
    virtual CRect GetImageRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) = 0;
    virtual CRect GetTextRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) = 0;
    // A new copy, owned by the caller.
    virtual ICellPaintFormat* Clone() const = 0;
    virtual int IsSerializableType() const;
    virtual CString GetFormatName();
    virtual void Serialize(CArchive& ar);
};

class OSTREL_API IColumnPaintFormat
{
public:
    virtual ~IColumnPaintFormat();

    virtual void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const = 0;
    // A new copy, owned by the caller.
    virtual IColumnPaintFormat* Clone() const = 0;
    virtual int IsSerializableType() const;
    virtual CString GetFormatName();
    virtual void Serialize(CArchive& ar);
};

// Header and line painters are never owned by a column, so they have no Clone.
class OSTREL_API IHeaderPaintFormat
{
public:
    virtual ~IHeaderPaintFormat();

    virtual void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags,
                            ICustomDraw* customDraw) const = 0;
    virtual int IsSerializableType() const;
    virtual CString GetFormatName();
    virtual void Serialize(CArchive& ar);
};

class OSTREL_API ILinePaintFormat
{
public:
    virtual ~ILinePaintFormat();

    virtual void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags,
                          ICustomDraw* customDraw) const = 0;
    virtual int IsSerializableType() const;
    virtual CString GetFormatName();
    virtual void Serialize(CArchive& ar);
};

}  // namespace Ostrel::GUI

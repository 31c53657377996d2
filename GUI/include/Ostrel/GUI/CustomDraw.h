#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CColumn;
class CColumnPaintInfo;
class CGridCell;
class CGridItem;
class CGridLine;
class CHeaderPaintInfo;
class CPaintContext;
class ICellPaintFormat;
class ILinePaintFormat;

// The drawing strategy of a grid. The grid calls DrawHeader once per paint of the header strip and
// DrawLine for each row; the default header and line painters call DrawColumn for each column box and
// DrawCell for each cell back on the strategy they were given. It also answers the optimal sizes the
// host asks the grid for. The flags are the paint-filter bits.
//
// The order of the virtual operations is part of the interface. IAutoDelete is a virtual base: a
// class that implements several plug-in interfaces holds one ownership flag.
class OSTREL_API ICustomDraw : public virtual IAutoDelete
{
public:
    virtual void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags) = 0;
    virtual void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) = 0;
    virtual void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) = 0;
    virtual void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) = 0;
    virtual const ILinePaintFormat& GetLinePaintFormat(const Common::CDataObject* dataObject, CGridItem* item,
                                                       ContextType context, int row) const = 0;
    virtual const ICellPaintFormat& GetCellPaintFormat(const CColumn* column, const Common::CDataObject* dataObject,
                                                       CGridItem* item, ContextType context, int row) const = 0;
    // Pixels.
    virtual int GetOptimalHeaderHeight(CHeaderPaintInfo& header, const CPaintContext& context,
                                       unsigned int flags) const = 0;
    virtual int GetOptimalRowHeight(CFont* font, CDC& dc) const = 0;
    virtual int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const = 0;
};

// The default strategy: each element is drawn by its column's own painter where the column holds one,
// else by the shared default painter of the GUI preferences. Rows always take the default line
// painter.
//
// DrawCell picks the painter with CCustomDraw's own GetCellPaintFormat, not the overridable one: a
// derived class that overrides GetCellPaintFormat changes the painter that measures optimal widths,
// and overrides DrawCell to change the one that draws.
class OSTREL_API CCustomDraw : public ICustomDraw
{
public:
    explicit CCustomDraw(bool autoDelete = false);
    CCustomDraw(const CCustomDraw& other);
    CCustomDraw& operator=(const CCustomDraw& other);
    ~CCustomDraw() override;

    bool AutoDelete() const override;

    void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags) override;
    void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) override;
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override;
    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    const ILinePaintFormat& GetLinePaintFormat(const Common::CDataObject* dataObject, CGridItem* item,
                                               ContextType context, int row) const override;
    const ICellPaintFormat& GetCellPaintFormat(const CColumn* column, const Common::CDataObject* dataObject,
                                               CGridItem* item, ContextType context, int row) const override;
    // The caption font's tmHeight + tmInternalLeading + 4; 20 without a font, without a header, or
    // when the metrics cannot be read.
    int GetOptimalHeaderHeight(CHeaderPaintInfo& header, const CPaintContext& context,
                               unsigned int flags) const override;
    // The font's tmHeight + tmInternalLeading / 2; 0 without a font or when the metrics cannot be read.
    int GetOptimalRowHeight(CFont* font, CDC& dc) const override;
    int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;

private:
    bool m_autoDelete;
};

}  // namespace Ostrel::GUI

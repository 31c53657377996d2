#pragma once

#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

// The default cell painter, registered as "GUI::CCellPaintFormat". It stores no settings: stored with
// a column it is its name alone.
//
// DrawCell runs a fixed sequence of steps, each overridable: after the editing hook has adjusted the
// flags and a running highlight has asked for its next repaint, background, rubber band, text, image,
// focus frame, selection frame, hierarchy, drop marks, grid lines, the embedded control, and the
// editing hints. Each step checks its own paint-filter bit.
class OSTREL_API CCellPaintFormat : public ICellPaintFormat
{
public:
    CCellPaintFormat();
    ~CCellPaintFormat() override;

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    // The back and text colours with the grid's tints mixed in (CPaintHelper).
    COLORREF GetBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    COLORREF GetForeColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    // The text with its offsets, plus the hierarchy indent and the image where the cell shows them.
    int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    // Where the cell image goes: after the hierarchy indent, placed by the column's image alignment.
    // Zero width when the cell shows no image.
    CRect GetImageRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    // The virtual rect less the image (by its alignment) and the text offsets.
    CRect GetTextRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    // Always a plain CCellPaintFormat, also for a derived painter.
    ICellPaintFormat* Clone() const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    static CString GetFormatClassName();
    static ICellPaintFormat* CreateFormat();

protected:
    virtual void OnDrawBackGround(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawMouseSelection(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawText(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawImage(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawFocusedLineFrame(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawSelectedLineFrame(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawHierarchy(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawDropPosition(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawDropParentPosition(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawVerticalLines(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawHorizontalLines(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    virtual void OnDrawEditInPlace(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    // While the cell is highlighted, asks the grid to repaint it when the highlight ends, or after the
    // fading span in the fading modes.
    virtual void OnNextPaintRequest(CGridCell& cell, const CPaintContext& context, unsigned int flags);
};

}  // namespace Ostrel::GUI

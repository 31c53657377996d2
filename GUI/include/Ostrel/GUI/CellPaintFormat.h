#pragma once

#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

// The default cell painter, registered as "GUI::CCellPaintFormat". It stores no settings: stored with
// a column it is its name alone.
class OSTREL_API CCellPaintFormat : public ICellPaintFormat
{
public:
    CCellPaintFormat();
    ~CCellPaintFormat() override;

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    COLORREF GetBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    COLORREF GetForeColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;
    CRect GetImageRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    CRect GetTextRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    // Always a plain CCellPaintFormat, also for a derived painter.
    ICellPaintFormat* Clone() const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    static CString GetFormatClassName();
    static ICellPaintFormat* CreateFormat();
};

}  // namespace Ostrel::GUI

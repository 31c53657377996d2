#pragma once

#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

// The default painter of one column box of the header strip, registered as "GUI::CColumnPaintFormat".
// It stores no settings: stored with a column it is its name alone.
class OSTREL_API CColumnPaintFormat : public IColumnPaintFormat
{
public:
    CColumnPaintFormat();
    ~CColumnPaintFormat() override;

    void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const override;
    // Always a plain CColumnPaintFormat, also for a derived painter.
    IColumnPaintFormat* Clone() const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    static CString GetFormatClassName();
    static IColumnPaintFormat* CreateFormat();
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

// The default painter of the header strip, registered as "GUI::CHeaderPaintFormat".
class OSTREL_API CHeaderPaintFormat : public IHeaderPaintFormat
{
public:
    CHeaderPaintFormat();
    ~CHeaderPaintFormat() override;

    void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags,
                    ICustomDraw* customDraw) const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    static CString GetFormatClassName();
    static IHeaderPaintFormat* CreateFormat();
};

}  // namespace Ostrel::GUI

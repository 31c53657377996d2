#pragma once

#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

// The default painter of one grid line (row), registered as "GUI::CLinePaintFormat".
class OSTREL_API CLinePaintFormat : public ILinePaintFormat
{
public:
    CLinePaintFormat();
    ~CLinePaintFormat() override;

    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags,
                  ICustomDraw* customDraw) const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    static CString GetFormatClassName();
    static ILinePaintFormat* CreateFormat();
};

}  // namespace Ostrel::GUI

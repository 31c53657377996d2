#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CColumn;
class CHeaderPaintInfo;

// One column box of the header strip being painted. The visible rect is the box cut at the fixed
// columns, the virtual rect the whole box. State: 0 normal, 1 hot (under the mouse), 2 hot and
// pressed. The box refers to its strip, which must outlive it; hence no assignment.
class OSTREL_API CColumnPaintInfo
{
public:
    CColumnPaintInfo(CHeaderPaintInfo& headerPaintInfo, const CColumn* column, CRect visibleRect, CRect virtualRect,
                     int state, CFont* font, int columnImageId, COLORREF textColor);
    CColumnPaintInfo(const CColumnPaintInfo& other) = default;

    const CColumn* GetColumn() const { return m_column; }
    const CRect& GetVisibleRect() const { return m_visibleRect; }
    const CRect& GetVirtualRect() const { return m_virtualRect; }
    int GetState() const { return m_state; }
    CFont* GetFont() const { return m_font; }
    COLORREF GetTextColor() const { return m_textColor; }

private:
    CColumnPaintInfo& operator=(const CColumnPaintInfo&) = delete;

    CHeaderPaintInfo& m_headerPaintInfo;
    const CColumn* m_column;
    CRect m_visibleRect;
    CRect m_virtualRect;
    int m_state;
    CFont* m_font;
    int m_columnImageId;
    COLORREF m_textColor;
};

}  // namespace Ostrel::GUI

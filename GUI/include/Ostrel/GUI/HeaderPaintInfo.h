#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

class CImageList;

namespace Ostrel::GUI {

class CColumn;

// The header strip being painted: the column under the mouse, the column at which a dragged column
// would land and on which side, whether a mouse button is held on the header, and the caption font,
// images and colour. Nothing is owned.
class OSTREL_API CHeaderPaintInfo
{
public:
    enum DropPosition
    {
        DropNone = 0,
        DropBefore = 1,
        DropAfter = 2
    };

    CHeaderPaintInfo(const CColumn* hotColumn, const CColumn* dropColumn, DropPosition dropPosition,
                     bool mouseCaptured, CFont* font, CImageList* imageList, COLORREF textColor);
    CHeaderPaintInfo(const CHeaderPaintInfo& other) = default;
    CHeaderPaintInfo& operator=(const CHeaderPaintInfo& other);

    const CColumn* GetHotColumn() const { return m_hotColumn; }
    const CColumn* GetDropColumn() const { return m_dropColumn; }
    DropPosition GetDropPosition() const { return m_dropPosition; }
    bool IsMouseCaptured() const { return m_mouseCaptured; }
    CFont* GetFont() const { return m_font; }
    CImageList* GetImageList() const { return m_imageList; }
    COLORREF GetTextColor() const { return m_textColor; }

private:
    const CColumn* m_hotColumn;
    const CColumn* m_dropColumn;
    DropPosition m_dropPosition;
    bool m_mouseCaptured;
    CFont* m_font;
    CImageList* m_imageList;
    COLORREF m_textColor;
};

}  // namespace Ostrel::GUI

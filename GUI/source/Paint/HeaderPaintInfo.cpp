/*
 * Holds what one header paint pass reads: the hot and drop columns, the drop position, the mouse
 * capture, the font, the image list and the text colour, stored as given and copied member-wise.
 */
#include <Ostrel/GUI/HeaderPaintInfo.h>

namespace Ostrel::GUI {

CHeaderPaintInfo::CHeaderPaintInfo(const CColumn* hotColumn, const CColumn* dropColumn, DropPosition dropPosition,
                                   bool mouseCaptured, CFont* font, CImageList* imageList, COLORREF textColor)
    : m_hotColumn(hotColumn),
      m_dropColumn(dropColumn),
      m_dropPosition(dropPosition),
      m_mouseCaptured(mouseCaptured),
      m_font(font),
      m_imageList(imageList),
      m_textColor(textColor)
{
}

CHeaderPaintInfo& CHeaderPaintInfo::operator=(const CHeaderPaintInfo& other) = default;

}  // namespace Ostrel::GUI

/*
 * Holds what the column painters read for one column box: the header's paint info, the column, its
 * visible and whole rectangles, state, font, image id and text colour.
 */
#include <Ostrel/GUI/ColumnPaintInfo.h>

namespace Ostrel::GUI {

CColumnPaintInfo::CColumnPaintInfo(CHeaderPaintInfo& headerPaintInfo, const CColumn* column, CRect visibleRect,
                                   CRect virtualRect, int state, CFont* font, int columnImageId, COLORREF textColor)
    : m_headerPaintInfo(headerPaintInfo),
      m_column(column),
      m_visibleRect(visibleRect),
      m_virtualRect(virtualRect),
      m_state(state),
      m_font(font),
      m_columnImageId(columnImageId),
      m_textColor(textColor)
{
}

}  // namespace Ostrel::GUI

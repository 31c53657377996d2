/*
 * Holds the colours, rectangles, font and text insets a painter draws with; the default
 * constructor gives black text on white, empty rectangles, no font and a 2-pixel inset on each
 * side, and copies are memberwise.
 */
#include <Ostrel/GUI/PaintInfo.h>

namespace Ostrel::GUI {

// The highlight settings are left to their own default constructor.
CPaintInfo::CPaintInfo()
    : m_foreColor(0x000000),
      m_backColor(0xFFFFFF),
      m_visibleRect(0, 0, 0, 0),
      m_virtualRect(0, 0, 0, 0),
      m_clipRect(0, 0, 0, 0),
      m_font(NULL),
      m_leftTextOffset(2),
      m_rightTextOffset(2)
{
}

CPaintInfo::CPaintInfo(COLORREF fore, COLORREF back, CRect visible, CRect virtualRect, CRect clip, CFont* font,
                       int leftOffset, int rightOffset, const CHighlightSettings& highlight)
    : m_foreColor(fore),
      m_backColor(back),
      m_visibleRect(visible),
      m_virtualRect(virtualRect),
      m_clipRect(clip),
      m_font(font),
      m_leftTextOffset(leftOffset),
      m_rightTextOffset(rightOffset),
      m_highlight(highlight)
{
}

CPaintInfo::CPaintInfo(const CPaintInfo& other) = default;

CPaintInfo& CPaintInfo::operator=(const CPaintInfo& other) = default;

}  // namespace Ostrel::GUI

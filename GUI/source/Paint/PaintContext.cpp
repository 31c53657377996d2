/*
 * Builds the context every painter reads during one pass, storing each argument in its own member.
 * It also records the pass state found from the grid's paint record (PaintRecordOf).
 */
#include <Ostrel/GUI/PaintContext.h>

#include "PaintPassState.h"
#include "Support/GridPaintRecord.h"

namespace Ostrel::GUI {

CPaintContext::CPaintContext(const CGrid& grid, const CHeader* header, const CRect& clipRect, CDC& dc,
                             const CDropPosition& dropPosition, const CRect& mouseSelection,
                             ContextType focusedContext, int focusedRow, CImageList* imageList, bool stretchImage,
                             CBitmap* backgroundImage, const CRect& backgroundImageRect)
    : m_grid(grid),
      m_header(header),
      m_clipRect(clipRect),
      m_dc(dc),
      m_dropPosition(dropPosition),
      m_mouseSelection(mouseSelection),
      m_focusedContext(focusedContext),
      m_focusedRow(focusedRow),
      m_imageList(imageList),
      m_stretchImage(stretchImage),
      m_backgroundImage(backgroundImage),
      m_backgroundImageRect(backgroundImageRect),
      m_passState(PaintRecordOf(grid))
{
}

CPaintContext::CPaintContext(const CPaintContext& other) = default;

CPaintContext::~CPaintContext() {}

}  // namespace Ostrel::GUI

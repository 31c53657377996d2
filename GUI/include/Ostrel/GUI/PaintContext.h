#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

class CImageList;

namespace Ostrel::GUI {

class CGrid;
class CHeader;
class IPaintPassState;

// What one paint pass shares: the grid and its header (null without one), the area being painted,
// the device context to draw into (a back buffer, the screen, a printer or a drag image), the drag and
// rubber-band state, the focused row, the cell images and the prepared background picture. The grid,
// header, device context, image list and bitmap are not owned and outlive the pass. Besides, each
// context refers to what the library's own painters read of its grid (asked of the grid when the
// context is made); hosts see nothing of it.
class OSTREL_API CPaintContext
{
public:
    CPaintContext(const CGrid& grid, const CHeader* header, const CRect& clipRect, CDC& dc,
                  const CDropPosition& dropPosition, const CRect& mouseSelection, ContextType focusedContext,
                  int focusedRow, CImageList* imageList, bool stretchImage, CBitmap* backgroundImage,
                  const CRect& backgroundImageRect);
    CPaintContext(const CPaintContext& other);
    ~CPaintContext();

    const CGrid& GetGrid() const { return m_grid; }
    const CHeader* GetHeader() const { return m_header; }
    const CRect& GetClipRect() const { return m_clipRect; }
    CDC& GetDC() const { return m_dc; }
    const CDropPosition& GetDropPosition() const { return m_dropPosition; }
    const CRect& GetMouseSelection() const { return m_mouseSelection; }
    ContextType GetFocusedContext() const { return m_focusedContext; }
    int GetFocusedRow() const { return m_focusedRow; }
    CImageList* GetImageList() const { return m_imageList; }
    bool GetStretchImage() const { return m_stretchImage; }
    CBitmap* GetBackgroundImage() const { return m_backgroundImage; }
    const CRect& GetBackgroundImageRc() const { return m_backgroundImageRect; }

private:
    friend class IPaintPassState;

    CPaintContext& operator=(const CPaintContext&) = delete;

    const CGrid& m_grid;
    const CHeader* m_header;
    CRect m_clipRect;
    CDC& m_dc;
    CDropPosition m_dropPosition;
    CRect m_mouseSelection;
    ContextType m_focusedContext;
    int m_focusedRow;
    CImageList* m_imageList;
    bool m_stretchImage;
    CBitmap* m_backgroundImage;
    CRect m_backgroundImageRect;
    const IPaintPassState* m_passState;   // null for a grid that has none
};

}  // namespace Ostrel::GUI

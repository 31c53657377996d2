// The grid font: a new font from the window's WM_SETFONT (the look keeps it, Paint/GridLook.h), and
// the rows' height that follows it and the custom draw. The window's messages themselves are the
// shell's (Grid.cpp); WM_GETFONT answers the look's font.
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

bool Impl::OnSetFont(HFONT font)
{
    LOGFONT description;
    if (font == NULL || ::GetObject(font, sizeof description, &description) != sizeof description)
        return false;
    std::unique_ptr<CFont> replacement(new CFont);
    if (!replacement->CreateFontIndirect(&description))
        return false;
    m_look.SetGridFont(std::move(replacement));
    m_header.FitHeaderHeight();
    ApplyDefaultRowHeights();
    return true;
}

// The custom draw's row height for the grid font becomes every row's height, when it is a height.
void Impl::UpdateDefaultRowHeight(ContextType context, CDC& dc)
{
    CGridContext* rows = m_rows.model->GetContext(context);
    if (rows == nullptr)
        return;
    const int height = m_sizes.GetRowHeightOn(dc);
    if (height > 0 && height != rows->GetRowHeight())
        rows->SetRowHeight(height, true);
}

void Impl::ApplyDefaultRowHeights()
{
    if (GetWindow()) {
        CClientDC dc(m_life.grid);
        UpdateDefaultRowHeight(FixedContext, dc);
        UpdateDefaultRowHeight(ScrollableContext, dc);
    }
    m_layout.RecalcLayout();
    m_paint.Repaint();
}

}  // namespace Ostrel::GUI

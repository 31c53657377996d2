#include "GridImpl.h"

#include <Ostrel/GUI/GridContext.h>

namespace Ostrel::GUI {

CHeader* CGrid::CGridImpl::SetHeader(CHeader* header)
{
    CHeader* previous = m_pHeader;
    if (previous)
        previous->Unsubscribe(this);
    m_pHeader = header;
    ApplySortLevels();
    if (header)
        header->Subscribe(this);
    // The header height from the custom draw and the relayout follow here as they come to the grid.
    Repaint();
    return previous;
}

void CGrid::CGridImpl::ApplySortLevels()
{
    for (CGridContext* context : {m_pFixedContext, m_pScrollableContext}) {
        context->ClearSortLevels();
        const int levels = m_pHeader ? m_pHeader->GetSortLevels() : 0;
        for (int level = 0; level < levels; ++level)
            context->SetSortLevel(level, m_pHeader->GetSort(level));
    }
}

// Arrives on the thread that changed the header, with no header lock held; handled on the grid's
// thread while that thread waits.
void CGrid::CGridImpl::OnHeaderNotify(CHeader*, CColumn* column, int code)
{
    Call(TSHeaderNotice, [this, column, code] { HandleHeaderNotice(column, code); });
}

// The parent window's notifications and the relayouts of each code follow here as they come to the
// grid; what the grid holds so far is brought up to date now.
void CGrid::CGridImpl::HandleHeaderNotice(CColumn*, int code)
{
    if (code < CHeader::ColumnAdded || code > CHeader::ImageListChanged)
        return;
    if (code == CHeader::SortChanged)
        ApplySortLevels();
    Repaint();
}

}  // namespace Ostrel::GUI

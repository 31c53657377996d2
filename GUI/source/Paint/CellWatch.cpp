// A cell that a step goes on with across the host's code (CellWatch.h).
#include "Paint/CellWatch.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CCellWatch::CCellWatch(CGridItem* row, const CColumn* column)
    : m_row(row), m_column(column), m_fid(column != nullptr ? column->GetFid() : Common::FidNone), m_watch{row}
{
}

const CColumn* CCellWatch::LiveColumn(const CHeader* header) const
{
    return m_column != nullptr && header != nullptr && header->GetColumnByFid(m_fid) == m_column ? m_column : nullptr;
}

bool CCellWatch::Stands(const CHeader* header) const
{
    return m_watch.IsAlive() && (m_column == nullptr || LiveColumn(header) != nullptr);
}

}  // namespace Ostrel::GUI

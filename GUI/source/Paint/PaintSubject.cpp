#include "Paint/PaintSubject.h"

#include "Paint/PaintPassState.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The column's field id when the header holds that very column, else FidNone.
long FidInHeader(const CHeader* header, const CColumn* column)
{
    if (header == nullptr || column == nullptr)
        return Common::FidNone;
    const long fid = column->GetFid();
    return header->GetColumnByFid(fid) == column ? fid : Common::FidNone;
}

}  // namespace

CPaintSubject::CPaintSubject(const CPaintContext& context, CGridItem* row, const CColumn* column)
    : m_context(context)
    , m_record(IPaintPassState::Of(context))
    , m_row{row}
    , m_column(nullptr)
    , m_fid(FidInHeader(context.GetHeader(), column))
{
    if (m_fid != Common::FidNone)
        m_column = column;
}

bool CPaintSubject::Stays() const
{
    if (!m_row.IsAlive() || m_record.IsMomentOver())
        return false;
    return m_column == nullptr || m_context.GetHeader()->GetColumnByFid(m_fid) == m_column;
}

}  // namespace Ostrel::GUI

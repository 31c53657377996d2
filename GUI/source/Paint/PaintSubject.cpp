/*
 * Records a painter's row watch, context record and column generation up front, so Stays can
 * compare them after host code has run.
 */
#include "Paint/PaintSubject.h"

#include "Paint/PaintPassState.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CPaintSubject::CPaintSubject(const CPaintContext& context, CGridItem* row, const CColumn* column)
    : m_record(IPaintPassState::Of(context))
    , m_row{row}
    , m_holdsColumn(column != nullptr)
    , m_columnGeneration(m_record.GetColumnGeneration())
{
}

bool CPaintSubject::Stays() const
{
    // A painter without a column ignores changes to the column generation.
    return m_row.IsAlive() && !m_record.IsMomentOver() &&
           (!m_holdsColumn || m_record.GetColumnGeneration() == m_columnGeneration);
}

}  // namespace Ostrel::GUI

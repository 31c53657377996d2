#include <Ostrel/GUI/ProgressCellPaintFormat.h>

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <cstdint>

#include "DerivedAnswers.h"
#include "DrawingTools.h"

namespace Ostrel::GUI {

namespace {

// The integer value as a 32-bit signed number (a 64-bit one by its low 32 bits); false for any other
// value type.
bool ReadInteger(const Common::CValue& value, long& number)
{
    switch (value.GetType()) {
    case Common::TypeChar:
        number = static_cast<char>(value);
        return true;
    case Common::TypeUChar:
        number = static_cast<unsigned char>(value);
        return true;
    case Common::TypeShort:
        number = static_cast<short>(value);
        return true;
    case Common::TypeUShort:
        number = static_cast<unsigned short>(value);
        return true;
    case Common::TypeLong:
        number = static_cast<long>(value);
        return true;
    case Common::TypeULong:
        number = static_cast<std::int32_t>(static_cast<unsigned long>(value));
        return true;
    case Common::TypeInt64:
        number = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<__int64>(value)));
        return true;
    default:
        return false;
    }
}

}  // namespace

CProgressCellPaintFormat::CProgressCellPaintFormat(COLORREF color, long minimum, long maximum)
    : m_color(color), m_minimum(minimum), m_maximum(maximum)
{
}

CProgressCellPaintFormat::CProgressCellPaintFormat(const CProgressCellPaintFormat& other) = default;

CProgressCellPaintFormat& CProgressCellPaintFormat::operator=(const CProgressCellPaintFormat& other) = default;

void CProgressCellPaintFormat::DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    CCellPaintFormat::DrawCell(cell, context, flags & ~static_cast<unsigned int>(PaintHighlight));
}

// The bar's rectangle is answered by an overridable member, whose code in a painter derived from this
// one may delete the row or its object, whose value the bar then reads.
void CProgressCellPaintFormat::OnDrawText(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CDerivedAnswers answers(*this, cell, context);
    CRect bar = GetTextRect(cell, context, flags);
    bar.DeflateRect(1, 1);
    long value = 0;
    if (!answers.CellStands() || m_maximum <= m_minimum || !ReadInteger(cell.GetValue(), value))
        return;
    if (value < m_minimum)
        return;  // an empty bar
    if (value <= m_maximum) {
        // In floating point: the differences may not fit into a long.
        const double share = (double(value) - double(m_minimum)) / (double(m_maximum) - double(m_minimum));
        bar.right = bar.left + static_cast<int>(bar.Width() * share);
    }
    if (!bar.IsRectEmpty())
        Drawing::FillSolid(context.GetDC(), bar, m_color);
}

}  // namespace Ostrel::GUI

#pragma once

// What a painter goes on with after it handed its records to code of the host's in the middle of its
// work (the custom draw, a column's painter, the editing protocol, an embedded control's adapter, a
// step of its own that a host's painter overrides): the row of its line, the grid's header, and the
// column it paints. That code may delete the row or its object, remove the column, put another header
// in and delete the old one, or end the paint pass by taking its window or its surface away; a painter
// that finds any of them gone ends quietly and reads none of them again. The change has asked for its
// own repaint (or the pass has, when it ended).
//
//   const CPaintSubject subject(context, line.GetItem(), column);
//   customDraw.DrawCell(cell, context, flags);
//   if (!subject.Stays())
//       return;
//
// The row is watched (Rows/RowWatch.h), so a row made meanwhile at the address of one deleted is not
// taken for it. The header is the one the running paint pass or line moment began with, and the record
// of the grid tells whether it still is (IPaintPassState::IsMomentOver). The column counts as gone
// once any column left the grid's header, or the header was replaced (IPaintPassState::
// GetColumnGeneration): a cell ends early then, which the change repaints, and no column is looked up
// for every cell painted. A subject lives on the stack, as the watches do.
#include "Rows/RowWatch.h"

namespace Ostrel::GUI {

class CColumn;
class CGridItem;
class CPaintContext;
class IPaintPassState;

class CPaintSubject
{
public:
    // row, column: null when the painter has none (an empty line, the header strip, a line's walk).
    CPaintSubject(const CPaintContext& context, CGridItem* row, const CColumn* column = nullptr);

    // The row, the header and the column are still those the painter began with.
    bool Stays() const;

private:
    CPaintSubject(const CPaintSubject&) = delete;
    CPaintSubject& operator=(const CPaintSubject&) = delete;

    const IPaintPassState& m_record;
    CRowWatch m_row;
    bool m_holdsColumn;
    unsigned m_columnGeneration;
};

}  // namespace Ostrel::GUI

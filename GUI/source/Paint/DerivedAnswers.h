#pragma once

// The colours and rectangles that a cell painter's steps ask are overridable: a painter a host derives
// from one of the library's answers them with code of its own, which may delete the row or its object,
// remove the column or end the paint. A step reads the cell after such an answer only while the cell
// stands. The library's own answers run no such code, and a painter of exactly the library's class
// watches nothing here (its cell as a whole is watched around the steps).
#include "PaintSubject.h"

#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>

#include <optional>
#include <typeinfo>

namespace Ostrel::GUI {

class CDerivedAnswers
{
public:
    // Painter: the library's class whose step asks; painter is the object the step runs on.
    template <typename Painter>
    CDerivedAnswers(const Painter& painter, CGridCell& cell, const CPaintContext& context)
    {
        if (typeid(painter) != typeid(Painter))
            m_subject.emplace(context, cell.GetGridLine().GetItem(), cell.GetColumn());
    }

    // The row, the header and the column are still those the step began with.
    bool CellStands() const { return !m_subject || m_subject->Stays(); }

private:
    std::optional<CPaintSubject> m_subject;
};

}  // namespace Ostrel::GUI

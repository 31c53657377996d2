#pragma once

// What the library's own painters and value editors read of the grid they paint, as one constant
// record (private to the library): the settings the grid paints with, which columns are sorted, the
// time since a cell's last update, the cursor as the paint sees it, the state of editing, and where a
// cell lies. The painters only read it; the one thing they leave in it is their report that a cell
// wants to be painted again after a delay, which the grid turns into a highlight deadline and its
// timer (at the end of its paint pass, or at once for a paint outside one).
//
// The grid's paint pass (CGridPaint) is the record of its grid. Every CPaintContext carries a pointer
// to the record its painters read (IPaintPassState::Of): a context the library makes for a grid whose
// record it holds (the paint pass, and printing and measuring through it; the overlays of an embedded
// control from the context of the paint they repeat) is handed the record (Hand); one that a host, or
// the library's own code that holds only the grid, makes with the public constructor finds it through
// the grid itself (Support/GridPaintRecord.h). While the grid's own paint pass runs, the record
// answers the moment of that pass: the cursor is read once, the sorted columns and the tree's column
// once. A line painted outside a pass is a moment of its own (CLineMoment).
//
// The painters hand their records to code of the host's in the middle of their work (the custom draw,
// the columns' painters, the editing protocol, an embedded control's adapter), which may change the
// grid: what the moment keeps of the grid is therefore what may be kept across such a change (field
// ids, not columns), and the record tells a painter whether the moment can go on at all
// (Paint/PaintSubject.h).
//
// Everything here is used on the grid's thread, as painting is.
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CAppearance;
class CEditInPlaceSettings;
class CGrid;
class CGridItem;
class CGridLine;
class CPaintContext;
class IEditInPlace;

class OSTREL_API IPaintPassState
{
public:
    // --- the settings the grid paints with ---
    virtual const CAppearance& GetAppearance() const = 0;
    // The opacity of the picture behind the rows (255: the cells hide it).
    virtual BYTE GetBackgroundOpacity() const = 0;
    virtual bool CanHighlight() const = 0;
    // Whether the column of that field id is one of the header's sort levels.
    virtual bool IsSortedColumn(long fid) const = 0;

    // --- the moment of the paint ---
    // Milliseconds since the last update of the line's field (FidNone: of the whole row), -1 for a
    // line without row handle or a row never updated; as CGrid::GetTimeElapsedSinceLastUpdate.
    virtual int GetTimeSinceUpdate(const CGridLine& line, long fid) const = 0;
    // The mouse cursor in the grid's client coordinates: read once for a whole paint pass, and read
    // anew for each question outside one.
    virtual CPoint GetCursor() const = 0;
    // The visible rectangle of a row's cell, empty when it is not in view.
    virtual CRect GetCellVisibleRect(CGridItem* item, long fid) const = 0;
    // The field id of the grid's column that shows the tree (CGrid::GetHierarchicalColumn of the
    // context's grid), FidNone for none; read once for a paint pass or a line moment, anew for each
    // question outside them.
    virtual long GetHierarchicalFid(const CGrid& grid) const = 0;
    // Counts the columns that left the grid's header and the headers it was given: a painter that
    // holds a column across code of the host's finds it gone when the count moved (and the header the
    // column belonged to may have gone with it). 0 for ever without a grid.
    virtual unsigned GetColumnGeneration() const = 0;
    // Whether the running paint pass or line moment cannot go on: the grid's header is another one
    // than when it began (a host's painter put another in, and may have deleted the old one) or lost
    // a column, or, for the grid's own pass, its window or the back buffer it paints into went. False
    // outside them.
    virtual bool IsMomentOver() const = 0;

    // --- editing ---
    virtual const CEditInPlaceSettings& GetEditSettings() const = 0;
    // The grid's own editing protocol; null: the preferences' default.
    virtual IEditInPlace* GetEditInPlace() const = 0;
    // Whether an edit runs in a control of the grid.
    virtual bool IsEditRunning() const = 0;

    // --- the report ---
    // The row's cell of that field (FidAll or FidNone: the whole row) wants to be painted again ms
    // milliseconds from now.
    virtual void RequestRepaint(CGridItem* item, long fid, int ms) const = 0;

    // --- one line as one moment ---
    // A line painted outside the grid's own pass (a host's call of DrawLine, printing, the drag image)
    // is one moment as well while a CLineMoment of its record lives: what the pass reads once is read
    // once for the line, and the line's repaint requests reach the grid when the moment ends. Inside a
    // pass, and nested in another line moment, it changes nothing.
    class CLineMoment
    {
    public:
        explicit CLineMoment(const IPaintPassState& state) : m_state(state) { m_state.BeginLineMoment(); }
        ~CLineMoment() { m_state.EndLineMoment(); }
        CLineMoment(const CLineMoment&) = delete;
        CLineMoment& operator=(const CLineMoment&) = delete;

    private:
        const IPaintPassState& m_state;
    };
    virtual void BeginLineMoment() const = 0;
    virtual void EndLineMoment() const = 0;

    // The field id of the grid's column that shows the tree, as the records answer it.
    static long HierarchicalFidOf(const CGrid& grid);

    // The record the painters of that context read: the one it was handed or found through its grid,
    // or, where the grid had none (a grid being destroyed), one that answers the preferences'
    // defaults and asks nothing.
    static const IPaintPassState& Of(const CPaintContext& context);
    // The context carries that record from now on, whatever its constructor found; so do its copies.
    static void Hand(CPaintContext& context, const IPaintPassState& record);

protected:
    ~IPaintPassState() = default;
};

}  // namespace Ostrel::GUI

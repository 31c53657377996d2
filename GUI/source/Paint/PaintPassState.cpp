/*
 * Supplies the fallback record for paint contexts that carry none, and the static helpers through
 * which painters read and attach a context's record. Of returns the record a context was handed
 * when it has one, else one shared gridless record that paints with the default appearance and
 * reports nothing.
 */
#include "PaintPassState.h"

#include "Appearance/DefaultAppearance.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>

#include <climits>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The record of a context whose grid has none: the preferences' look, no highlight, no sorted column,
// no editing, a cursor over no cell; it reports to nobody. The times come from the line's row handle,
// which needs no grid.
class CGridlessPaintState final : public IPaintPassState
{
public:
    // Built on first use and returned to every context without a record; its only state is the
    // constant edit settings.
    static const CGridlessPaintState& Instance()
    {
        static const CGridlessPaintState state;
        return state;
    }

    const CAppearance& GetAppearance() const override { return DefaultAppearance::Get(); }
    BYTE GetBackgroundOpacity() const override { return 0; }
    bool CanHighlight() const override { return false; }
    bool IsSortedColumn(long) const override { return false; }
    // Answers from the line's row item alone: -1 without one; FidAll and FidNone ask for the row's
    // time, any other fid for that field's.
    int GetTimeSinceUpdate(const CGridLine& line, long fid) const override
    {
        CGridItem* item = line.GetItem();
        if (item == nullptr)
            return -1;
        return fid == Common::FidAll || fid == Common::FidNone ? item->GetTimeSinceRowUpdate()
                                                               : item->GetTimeSinceFieldUpdate(fid);
    }
    // A point far outside any client rectangle, so hit tests against it find no cell.
    CPoint GetCursor() const override { return CPoint(INT_MIN / 2, INT_MIN / 2); }
    CRect GetCellVisibleRect(CGridItem*, long) const override { return CRect(0, 0, 0, 0); }
    // Reads the grid it is given, anew for each question.
    long GetHierarchicalFid(const CGrid& grid) const override { return HierarchicalFidOf(grid); }
    unsigned GetColumnGeneration() const override { return 0; }
    bool IsMomentOver() const override { return false; }
    const CEditInPlaceSettings& GetEditSettings() const override { return m_editSettings; }
    IEditInPlace* GetEditInPlace() const override { return nullptr; }
    bool IsEditRunning() const override { return false; }
    void RequestRepaint(CGridItem*, long, int) const override {}
    void BeginLineMoment() const override {}
    void EndLineMoment() const override {}

private:
    CGridlessPaintState() = default;

    const CEditInPlaceSettings m_editSettings;
};

}  // namespace

// FidNone when the grid has no column showing the tree.
long IPaintPassState::HierarchicalFidOf(const CGrid& grid)
{
    const CColumn* column = grid.GetHierarchicalColumn();
    return column != nullptr ? column->GetFid() : Common::FidNone;
}

const IPaintPassState& IPaintPassState::Of(const CPaintContext& context)
{
    return context.m_passState != nullptr ? *context.m_passState : CGridlessPaintState::Instance();
}

void IPaintPassState::Hand(CPaintContext& context, const IPaintPassState& record) { context.m_passState = &record; }

}  // namespace Ostrel::GUI

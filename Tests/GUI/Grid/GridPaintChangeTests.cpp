// A host's painters that change the grid in the middle of its paint pass, at each call the pass and the
// library's painters make to the host: the pass goes on only with the rows, the objects, the columns
// and the header still there, and once the window has painted what the change asked for, it shows the
// grid as it is now.
#include "PainterChangeSupport.h"
#include "PixelImage.h"

#include <gtest/gtest.h>

namespace {

using namespace GridLayoutTest;
using OstrelTest::PixelImage;

class GridPaintChanges : public PainterChangeGrid, public testing::WithParamInterface<PainterCase>
{
};

TEST_P(GridPaintChanges, ThePassGoesOnOnlyWithWhatIsStillThere)
{
    const PainterCall call = std::get<0>(GetParam());
    const HostAction action = std::get<1>(GetParam());
    MakePaintedGrid(CSize(200, 20 + 8 * kRowHeight), 12);
    Validate();
    CFaultCount faults;
    Arm(call, action, m_grid.GetItem(1, ScrollableContext), kSubjectFid);
    m_grid.Invalidate(FALSE);
    m_grid.UpdateWindow();
    ASSERT_TRUE(m_host.Acted());
    OstrelTest::PumpPending();
    const bool shown = ::IsWindow(m_grid.GetSafeHwnd()) != FALSE;
    if (shown)
        m_grid.UpdateWindow();
    EXPECT_EQ(0, faults.Get()) << "a read of what went";
    if (!shown)
        return;   // nothing left to show

    const PixelImage painted = PixelImage::FromWindow(m_grid.GetSafeHwnd());
    m_grid.Invalidate(FALSE);
    m_grid.UpdateWindow();
    POINT first = {};
    EXPECT_EQ(0, painted.CountDifferences(PixelImage::FromWindow(m_grid.GetSafeHwnd()), 0, &first))
        << "the window shows the grid as it is now; first difference at " << first.x << ", " << first.y;
    EXPECT_EQ(0, faults.Get());
}

INSTANTIATE_TEST_SUITE_P(AtEachCall, GridPaintChanges,
                         testing::Combine(testing::Values(PainterCall::Header, PainterCall::Column, PainterCall::Line,
                                                          PainterCall::Cell, PainterCall::LineFormat,
                                                          PainterCall::CellStep, PainterCall::ImageRect, PainterCall::ForeColor,
                                                          PainterCall::ColumnStep,
                                                          PainterCall::PrePaintCell, PainterCall::PostPaintCell,
                                                          PainterCall::PlaceControl, PainterCall::PaintControl,
                                                          PainterCall::MoveAwayControl),
                                          testing::ValuesIn(EveryHostAction())),
                         CaseName);

// No hot frame is drawn while an edit runs: there is no edit to stop at that question.
INSTANTIATE_TEST_SUITE_P(AtTheHotFramesQuestion, GridPaintChanges,
                         testing::Combine(testing::Values(PainterCall::HotCheck),
                                          testing::ValuesIn(EveryHostActionBut(HostAction::StopEdit))),
                         CaseName);

// The controls of a row no longer shown (its parent collapsed) are hidden at the next scroll, and each
// control's window tells the host, whose handler may delete the row with its other control.
class GridControlChanges : public PainterChangeGrid, public testing::WithParamInterface<PainterCase>
{
};

TEST_P(GridControlChanges, HidingControlsGoesOnOnlyWithWhatIsStillThere)
{
    MakePaintedGrid(CSize(200, 20 + 8 * kRowHeight), 12);
    CGridItem* parent = m_grid.GetItem(1, ScrollableContext);
    CGridItem* child = AddObjectRow(LastPositionHandle, parent);
    m_grid.Expand(parent, false);
    CFaultCount faults;
    Arm(std::get<0>(GetParam()), std::get<1>(GetParam()), child, kSubjectFid);
    EXPECT_TRUE(m_host.Acted());
    OstrelTest::PumpPending();
    EXPECT_EQ(0, faults.Get()) << "a read of what went";
}

INSTANTIATE_TEST_SUITE_P(AtEachCall, GridControlChanges,
                         testing::Combine(testing::Values(PainterCall::HideControl), testing::ValuesIn(EveryHostAction())),
                         CaseName);

// The optimal width of a column is measured cell by cell through the custom draw's choice of painter.
class GridMeasureChanges : public PainterChangeGrid, public testing::WithParamInterface<PainterCase>
{
};

TEST_P(GridMeasureChanges, AMeasureGoesOnOnlyWithWhatIsStillThere)
{
    MakePaintedGrid(CSize(200, 20 + 8 * kRowHeight), 12);
    Validate();
    CFaultCount faults;
    Arm(std::get<0>(GetParam()), std::get<1>(GetParam()), m_grid.GetItem(1, ScrollableContext), kSubjectFid);
    m_grid.GetOptimalColumnWidth(AllContexts, kSubjectFid);
    EXPECT_TRUE(m_host.Acted());
    EXPECT_EQ(0, faults.Get()) << "a read of what went";
}

INSTANTIATE_TEST_SUITE_P(AtEachCall, GridMeasureChanges,
                         testing::Combine(testing::Values(PainterCall::CellFormat), testing::ValuesIn(EveryHostAction())),
                         CaseName);

}  // namespace

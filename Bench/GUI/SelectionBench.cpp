// Selecting all of 100,000 rows and reading the selection back, against filling a vector with the
// same handles and copying it. The selection is cleared, untimed, before every run.
#include "BenchObject.h"
#include "Benchmark.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Rows/SelectionView.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <deque>
#include <vector>

using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CNoRowHost;
using Ostrel::GUI::CNoSelectionView;
using Ostrel::GUI::CRowModel;
using Ostrel::GUI::CRowSelection;
using OstrelBench::CBenchObject;

namespace SelectionBench {

constexpr int kRows = 100000;

// Built once: 100,000 bench objects added as top-level scrollable rows through a row model with no
// host and no selection view. Their handles are kept in the order they were added.
struct SelectedRows
{
    SelectedRows()
    {
        for (int row = 0; row < kRows; ++row) {
            objects.emplace_back();
            items.push_back(model.Add(&objects.back(), Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle,
                                      nullptr, false));
        }
    }

    // Growing a deque at its end keeps the addresses of earlier objects, which the model's rows
    // point to.
    std::deque<CBenchObject> objects;
    // Members are constructed in declaration order, so both contexts exist before the model that
    // takes them, and the model before the selection.
    CGridContext fixed{nullptr, Ostrel::GUI::FixedContext};
    CGridContext scrollable{nullptr, Ostrel::GUI::ScrollableContext};
    CRowModel model{CNoRowHost::Instance(), fixed, scrollable};
    CRowSelection selection{model, CNoSelectionView::Instance()};
    std::vector<CGridItem*> items;
};

SelectedRows& Rows()
{
    static SelectedRows rows;
    return rows;
}

// Each side stores its count here, and the optimiser must keep a store to a volatile.
volatile size_t g_count;

// Runs untimed before every timed run, so each SelectAll starts with nothing selected.
void Reset() { Rows().selection.ClearSelection(); }

// Fetches each row's handle by position from the scrollable context, passed through Opaque, then
// copies the vector. This matches the subject's select-then-read.
void Baseline()
{
    SelectedRows& rows = Rows();
    std::vector<CGridItem*> filled;
    for (int row = 0; row < kRows; ++row)
        filled.push_back(OstrelBench::Opaque(rows.scrollable.GetItem(row)));
    const std::vector<CGridItem*> copy = filled;
    g_count = copy.size();
}

void Subject()
{
    SelectedRows& rows = Rows();
    rows.selection.SelectAll();
    g_count = rows.selection.GetSelection(Ostrel::GUI::AllContexts).size();
}

OstrelBench::Registration select({"selection: select all 100k rows and read them", &Baseline, &Subject, 2.0, &Reset});

}  // namespace SelectionBench

// Rows among long runs of equal sort keys, without a window: a context of 100,000 top-level rows sorted
// on one floating field, as a live grid sorted on a change that has not moved yet starts out.
// - the subject: every row starts at 0.0, and each update sets a random row either back to 0.0 or to
//   another value, so that about half the rows stay tied in one run (each update finds its row among
//   them, and a row that moves is found in the row list among its tied neighbours);
// - the baseline: the same updates of rows whose keys are all distinct.
// Goal: an update among the ties costs at most 1.5 times one among distinct keys.
#include "BenchObject.h"
#include "Benchmark.h"
#include "RepeatableSequence.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <deque>
#include <vector>

using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CNoRowHost;
using Ostrel::GUI::CRowModel;
using Ostrel::GUI::CSortInfo;
using OstrelBench::CBenchObject;

namespace TiedRowsBench {

constexpr int kRows = 100000;
constexpr int kUpdates = 10000;
constexpr long kField = 12;   // F12, a double

struct Rows
{
    explicit Rows(bool tied) : m_tied(tied)
    {
        for (CGridContext* context : {&fixed, &scrollable})
            CGridContext::Impl::Of(*context).SetSortLevel(0, CSortInfo(kField, false));
        for (int i = 0; i < kRows; ++i) {
            objects.emplace_back();
            objects.back().SetF12(tied ? 0.0 : Distinct());
            items.push_back(
                model.Add(&objects.back(), Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle, nullptr, false));
        }
    }

    // Every second update of the tied rows sends its row back into the run of 0.0.
    void Update()
    {
        for (int update = 0; update < kUpdates; ++update) {
            const size_t row = static_cast<size_t>(random.Next() % items.size());
            const bool toTie = m_tied && random.Next() % 2 == 0;
            objects[row].SetF12(toTie ? 0.0 : Distinct());
            model.UpdateItem(items[row], kField);
        }
    }

    // A value no other row is likely to hold.
    double Distinct() { return static_cast<double>(random.Next() % 1000000000) / 1000.0 - 500000.0; }

    bool m_tied;
    OstrelBench::CRepeatableSequence random;
    std::deque<CBenchObject> objects;
    CGridContext fixed{nullptr, Ostrel::GUI::FixedContext};
    CGridContext scrollable{nullptr, Ostrel::GUI::ScrollableContext};
    CRowModel model{CNoRowHost::Instance(), fixed, scrollable};
    std::vector<CGridItem*> items;
};

Rows& DistinctRows()
{
    static Rows rows(false);
    return rows;
}

Rows& TiedRows()
{
    static Rows rows(true);
    return rows;
}

void UpdateDistinct() { DistinctRows().Update(); }
void UpdateTied() { TiedRows().Update(); }

OstrelBench::Registration update({"rows: update among 100k tied", &UpdateDistinct, &UpdateTied, 1.5});

}  // namespace TiedRowsBench

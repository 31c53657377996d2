// The type-ahead search over 100,000 rows, for a text that no row starts with, so that every row is
// visited: against a plain loop over the same objects that formats the same field with the same
// format, takes the blanks out of the number's text and compares the start without regard to case.
#include "BenchObject.h"
#include "Benchmark.h"
#include "RepeatableSequence.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"
#include "Rows/TypeAhead.h"

#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <tchar.h>

#include <algorithm>
#include <deque>

using Ostrel::Common::StlString;
using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CNoRowHost;
using Ostrel::GUI::CRowModel;
using OstrelBench::CBenchObject;

namespace TypeAheadBench {

constexpr int kRows = 100000;
constexpr long kField = 3;   // F3, a long shown with blanks between digit groups
const StlString kText = _T("9x");

struct SearchedRows
{
    SearchedRows()
    {
        OstrelBench::CRepeatableSequence random;
        for (int row = 0; row < kRows; ++row) {
            objects.emplace_back();
            objects.back().SetF3(static_cast<long>(random.Next() % 10000000));
            model.Add(&objects.back(), Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle, nullptr, false);
        }
    }

    std::deque<CBenchObject> objects;
    Ostrel::Common::CLongFormat format;
    CGridContext fixed{nullptr, Ostrel::GUI::FixedContext};
    CGridContext scrollable{nullptr, Ostrel::GUI::ScrollableContext};
    CRowModel model{CNoRowHost::Instance(), fixed, scrollable};
};

SearchedRows& Rows()
{
    static SearchedRows rows;
    return rows;
}

volatile const void* g_found;

void Baseline()
{
    SearchedRows& rows = Rows();
    const CBenchObject* found = nullptr;
    for (const CBenchObject& object : rows.objects) {
        StlString text = object.GetFormattedStlString(kField, &rows.format);
        text.erase(std::remove_if(text.begin(), text.end(), [](TCHAR c) { return c == _T(' ') || c == _T('\t'); }),
                   text.end());
        bool same = text.size() >= kText.size();
        for (size_t i = 0; same && i < kText.size(); ++i)
            same = _totupper(static_cast<_TUCHAR>(text[i])) == _totupper(static_cast<_TUCHAR>(kText[i]));
        if (same) {
            found = &object;
            break;
        }
    }
    g_found = found;
}

void Subject()
{
    SearchedRows& rows = Rows();
    g_found = Ostrel::GUI::CTypeAhead::Find(rows.model, kText, kField, &rows.format);
}

OstrelBench::Registration search({"type-ahead: search 100k rows", &Baseline, &Subject, 2.0});

}  // namespace TypeAheadBench

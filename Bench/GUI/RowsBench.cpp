// Rows in sorted contexts, without a window:
// - adding 100,000 rows to a context sorted on five levels, against std::sort of the same five keys
//   per row held in a plain vector;
// - an update that moves a row of a sorted context: 10,000 rows as the baseline, 100,000 as the
//   subject, so that the ratio shows how the cost of one update grows with the row count;
// - the heap bytes each row costs (handle, bridge, cached keys, list entries, registry entry).
#include "BenchObject.h"
#include "Benchmark.h"
#include "RepeatableSequence.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

using Ostrel::Common::CValue;
using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CNoRowHost;
using Ostrel::GUI::CRowModel;
using Ostrel::GUI::CSortInfo;
using OstrelBench::CBenchObject;

namespace RowsBench {

constexpr int kRows = 100000;
constexpr int kSmallRows = 10000;
constexpr int kUpdates = 20000;
constexpr int kLevels = 5;

// Level 0 has few values, so that the later levels decide often; directions alternate.
const CSortInfo kSortLevels[kLevels] = {CSortInfo(0, false), CSortInfo(1, true), CSortInfo(2, false),
                                        CSortInfo(3, true), CSortInfo(4, false)};

void SetRandomKeys(CBenchObject& object, OstrelBench::CRepeatableSequence& random)
{
    object.SetF0(static_cast<long>(random.Next() % 10));
    object.SetF1(static_cast<long>(random.Next() % 100));
    object.SetF2(static_cast<long>(random.Next() % 1000));
    object.SetF3(static_cast<long>(random.Next() % 100000));
    object.SetF4(static_cast<long>(random.Next() % 1000000));
}

// The two contexts of a grid and its row model, sorted on the five levels.
struct SortedRows
{
    SortedRows()
    {
        for (CGridContext* context : {&fixed, &scrollable})
            for (int level = 0; level < kLevels; ++level)
                CGridContext::Impl::Of(*context).SetSortLevel(level, kSortLevels[level]);
    }

    CGridContext fixed{nullptr, Ostrel::GUI::FixedContext};
    CGridContext scrollable{nullptr, Ostrel::GUI::ScrollableContext};
    CRowModel model{CNoRowHost::Instance(), fixed, scrollable};
};

struct Objects
{
    explicit Objects(int count)
    {
        OstrelBench::CRepeatableSequence random;
        for (int i = 0; i < count; ++i) {
            all.emplace_back();
            SetRandomKeys(all.back(), random);
        }
    }
    std::deque<CBenchObject> all;
};

Objects& AddObjects()
{
    static Objects objects(kRows);
    return objects;
}

// Adding: the rows of the last run are deleted untimed before the next, and before their objects.
struct AddedRows
{
    Objects& objects = AddObjects();
    std::unique_ptr<SortedRows> rows;
};

AddedRows& Added()
{
    static AddedRows added;
    return added;
}

void ResetAdded()
{
    Added().rows.reset();
    Added().rows = std::make_unique<SortedRows>();
}

void AddSubject()
{
    for (CBenchObject& object : Added().objects.all)
        Added().rows->model.Add(&object, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle, nullptr, false);
}

typedef std::array<CValue, kLevels> Keys;

const std::vector<Keys>& UnsortedKeys()
{
    static const std::vector<Keys> keys = [] {
        std::vector<Keys> all;
        for (CBenchObject& object : AddObjects().all) {
            Keys row;
            for (int level = 0; level < kLevels; ++level)
                row[static_cast<size_t>(level)] = object.GetValue(kSortLevels[level].GetFid());
            all.push_back(row);
        }
        return all;
    }();
    return keys;
}

volatile size_t g_sink;

void SortBaseline()
{
    std::vector<Keys> keys = UnsortedKeys();
    std::sort(keys.begin(), keys.end(), [](const Keys& a, const Keys& b) {
        for (int level = 0; level < kLevels; ++level) {
            const CValue& x = a[static_cast<size_t>(level)];
            const CValue& y = b[static_cast<size_t>(level)];
            if (x != y)
                return kSortLevels[level].GetReverseSort() ? x > y : y > x;
        }
        return false;
    });
    g_sink = keys.size();
}

// Updating: two filled contexts, each row's object changing its keys and reporting one field.
struct UpdatedRows
{
    explicit UpdatedRows(int count) : objects(count)
    {
        for (CBenchObject& object : objects.all)
            items.push_back(rows.model.Add(&object, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle,
                                           nullptr, false));
    }

    void Update()
    {
        for (int update = 0; update < kUpdates; ++update) {
            const size_t row = static_cast<size_t>(random.Next() % items.size());
            CBenchObject& object = objects.all[row];
            const long fid = static_cast<long>(random.Next() % kLevels);
            SetRandomKeys(object, random);
            rows.model.UpdateItem(items[row], fid);
        }
    }

    Objects objects;
    SortedRows rows;
    std::vector<CGridItem*> items;
    OstrelBench::CRepeatableSequence random;
};

UpdatedRows& SmallRows()
{
    static UpdatedRows rows(kSmallRows);
    return rows;
}

UpdatedRows& LargeRows()
{
    static UpdatedRows rows(kRows);
    return rows;
}

void UpdateSmall() { SmallRows().Update(); }
void UpdateLarge() { LargeRows().Update(); }

// The bytes in use on every heap of the process (blocks with their overhead).
double HeapBytesInUse()
{
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    double bytes = 0;
    for (HANDLE heap : heaps) {
        if (!::HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += static_cast<double>(entry.cbData) + entry.cbOverhead;
        ::HeapUnlock(heap);
    }
    return bytes;
}

double BytesPerRow()
{
    Objects objects(kRows);
    SortedRows rows;
    const double before = HeapBytesInUse();
    for (CBenchObject& object : objects.all)
        rows.model.Add(&object, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle, nullptr, false);
    return (HeapBytesInUse() - before) / kRows;
}

OstrelBench::Registration add({"rows: add 100k, 5 sort levels", &SortBaseline, &AddSubject, 1.5, &ResetAdded});
OstrelBench::Registration update({"rows: sorted update, 100k vs 10k", &UpdateSmall, &UpdateLarge, 1.5});
OstrelBench::FigureRegistration memory({"rows: heap bytes per row", &BytesPerRow, 384, "bytes"});

}  // namespace RowsBench

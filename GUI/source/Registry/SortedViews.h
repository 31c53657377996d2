#pragma once

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/GridItem.h>

#include <afx.h>

#include <atomic>
#include <optional>
#include <vector>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// A run of siblings in a sorted context that lies near a grid's view. A sibling whose own change gives
// its first sort level a value between those at the run's ends comes into the run (the keys of the
// further levels may still put it just beside it), and so near the view, however far from it the row
// was. Told by the grid with its shown objects at the end of each paint pass.
struct CSortedSpan
{
    std::vector<long> fids;         // the fields of the context's sort levels, the first first
    // The first level's values at the run's ends in the values' own order (the smaller one least,
    // whatever the level's direction); none where the run reaches that end of the list.
    std::optional<Common::CValue> least;
    std::optional<Common::CValue> greatest;
    // The objects of the siblings (keys only); or any object, where every row of their context is one
    // of them (a flat list).
    bool anyObject = false;
    std::vector<const Common::CDataObject*> members;
};

// The runs of every grid with a window, as each last told them: written on the grids' thread, read by
// the reporting threads, each report asking whether its object's new key falls into a run. Values
// compare as the rows' sort keys do (Rows/SortKeyOrder.h).
class CSortedViews
{
public:
    CSortedViews();
    ~CSortedViews();
    CSortedViews(const CSortedViews&) = delete;
    CSortedViews& operator=(const CSortedViews&) = delete;

    // The grid's runs in place of those it told before.
    void Set(const void* grid, const std::vector<CSortedSpan>& spans);
    void Forget(const void* grid);

    // Any thread, for a report of the field of the object (FidAll: of every field; FidNone: of none):
    // whether the object is one of a run's siblings, the field one of the run's sort fields (FidAll and
    // FidNone count for every one), and its new first key falls into the run. The key is taken from
    // what the report read (the field's value, or the snapshot of every field) where that holds the
    // first level's field, else read from the object here. False at once while no grid told a run.
    bool Match(const Common::CDataObject& object, long fid, const Common::CValue* value,
               const CGridItem::Snapshots* snapshot) const;
    // Any thread, without reading the object: whether a run concerns the report (as Match asks
    // before it takes the key).
    bool Concerns(const Common::CDataObject& object, long fid) const;

private:
    class CBound;
    struct Run;
    // Whether the run concerns a report of the field (FidAll and FidNone: of any) of the object.
    static bool Concerns(const Run& run, const Common::CDataObject& object, long fid);
    // The distinct first fields one report is matched by; further ones are passed by.
    static constexpr size_t kMostKeys = 4;

    mutable SRWLOCK m_lock;
    std::vector<Run> m_runs;
    std::atomic<bool> m_any{false};
};

}  // namespace Ostrel::GUI

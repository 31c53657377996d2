// What a click on a column's header box does to the sort levels: one table of levels before, the
// clicked column and Ctrl, and the levels after.
#include "Header/SortToggle.h"
#include "HeaderTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Ostrel::GUI::CHeader;
using Ostrel::GUI::CSortInfo;

// One sort level read back from the header. Its operator== and PrintTo let gtest compare whole
// level vectors and print them when they differ.
struct SortLevel
{
    long fid;
    bool descending;
    bool operator==(const SortLevel& other) const { return fid == other.fid && descending == other.descending; }
};

void PrintTo(const SortLevel& level, std::ostream* os) { *os << level.fid << (level.descending ? " desc" : " asc"); }

// Holds the levels set before the click, the clicked field id, whether Ctrl is held, the expected
// return value, and the levels expected after.
struct ToggleCase
{
    const char* name;
    std::vector<SortLevel> before;
    long fid;
    bool multi;
    bool result;
    std::vector<SortLevel> after;
};

// Reads levels 0 up to GetSortLevels() - 1 in order, so a gap would show as a shorter list.
std::vector<SortLevel> Levels(CHeader& header)
{
    std::vector<SortLevel> levels;
    for (int level = 0; level < header.GetSortLevels(); ++level)
        levels.push_back(SortLevel{header.GetSort(level).GetFid(), header.GetSort(level).GetReverseSort()});
    return levels;
}

TEST(SortToggle, AClickChangesTheLevelsAsTheTableSays)
{
    // A plain click on level 0 of several keeps only that level, without reversing it. Ctrl
    // reverses the clicked level when it is sorted and otherwise appends with the last level's
    // direction. A sixth level is refused, and the levels stay as they were.
    const std::vector<ToggleCase> cases = {
        {"first click sorts ascending", {}, 1, false, true, {{1, false}}},
        {"the only sorted column reverses", {{1, false}}, 1, false, true, {{1, true}}},
        {"another column takes over the direction", {{1, true}}, 2, false, true, {{2, true}}},
        {"level 0 of several keeps its direction alone", {{1, true}, {2, false}, {3, false}}, 1, false, true, {{1, true}}},
        {"ctrl on a sorted column reverses that level", {{1, false}, {2, false}}, 2, true, true, {{1, false}, {2, true}}},
        {"ctrl appends with the last direction", {{1, false}, {2, true}}, 3, true, true, {{1, false}, {2, true}, {3, true}}},
        {"ctrl on an unsorted header appends ascending", {}, 4, true, true, {{4, false}}},
        {"a sixth level is refused",
         {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}}, 6, true, false,
         {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}}},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own header with no columns; false turns off AutoDelete.
        CHeader header(false);
        header.AllowSort(true);
        header.AllowMultiSort(true);
        // Levels are set from 0 upwards, because setting a level past the last one is refused.
        for (size_t level = 0; level < c.before.size(); ++level)
            header.SetSort(static_cast<int>(level), CSortInfo(c.before[level].fid, c.before[level].descending));
        EXPECT_EQ(c.result, Ostrel::GUI::ToggleSort(header, c.fid, c.multi));
        EXPECT_EQ(c.after, Levels(header));
    }
}

TEST(SortToggle, NothingHappensWhileTheHeaderCannotSort)
{
    CHeader header(false);
    header.AllowSort(false);
    // With sorting off, the click returns false and adds no level.
    EXPECT_FALSE(Ostrel::GUI::ToggleSort(header, 1, false));
    EXPECT_EQ(0, header.GetSortLevels());
}

}  // namespace

// A parent window whose handler adds a row whenever it hears of one going (a placeholder kept in the
// grid), through each call that deletes rows: the call returns whatever the handler does. The rows
// added in the notices of the rows there were go along where the call deletes, told of it like every
// other row; in the notices of the rows so added, nothing more can be added there (Add answers null);
// what the handler adds elsewhere stays. Each row that goes is told of it once, and none that stays.
#include "GridTestSupport.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

// The calls that delete rows.
enum class Deleting { EveryRow, TheScrollableRows, TheGridsWindow, TheParentWindow, ARowWithChildren, ItsObject };
// Where the handler adds its row: at the top level of the heard row's context or of the other one,
// beside the heard row (under its parent), or under the heard row itself.
enum class AddsTo { SameContext, OtherContext, BesideTheRow, UnderTheRow };
// The notice it adds in: the row's deleting notice, the row leaving the rows, or either (a row added
// in a deleting notice may leave the rows with the row it was added under).
enum class HearsOf { Deleting, Leaving, Either };

// Where a call keeps going while rows come back, this handler ends it by adding no more.
constexpr int kMostAdditions = 200;

// The fixed row f with its child, the scrollable row p with two children, and the scrollable row s;
// all expanded, so that every row is shown.
class RowsAddedForRowsThatGo : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_TRUE(m_parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), Host(), 3));
        ASSERT_TRUE(m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_parent, 7));
        CGridItem* f = Add(FixedRootHandle);
        Add(f);
        m_p = Add(ScrollableRootHandle);
        m_pObject = m_objects.back().get();
        m_p1 = Add(m_p);
        m_p2 = Add(m_p);
        Add(ScrollableRootHandle);
        m_grid.Expand(f, false);
        m_grid.Expand(m_p, false);
        for (const auto& [row, parent] : m_parentOf)
            m_original.insert(row);
        ASSERT_EQ(6u, m_original.size());
    }

    // A row of a new object, last under the parent; null when refused.
    CGridItem* Add(CGridItem* parent)
    {
        m_objects.push_back(std::make_unique<CDynamicObject>(false));
        CGridItem* row = m_grid.Add(m_objects.back().get(), parent, LastPositionHandle);
        if (row != nullptr)
            m_parentOf[row] = parent;
        return row;
    }

    // The call deletes rows at the place: the row itself, or the rows under a parent.
    bool DeletesAt(Deleting deleting, CGridItem* place)
    {
        switch (deleting) {
        case Deleting::EveryRow:
        case Deleting::TheGridsWindow:
        case Deleting::TheParentWindow:
            return true;
        case Deleting::TheScrollableRows:
            return place == ScrollableRootHandle ||
                   (place != FixedRootHandle && m_grid.GetContextType(place) == ScrollableContext);
        case Deleting::ARowWithChildren:
        case Deleting::ItsObject:
            // A row under p is found below p also once p is unlinked (it is going).
            for (CGridItem* row = place; row != nullptr && row != ScrollableRootHandle && row != FixedRootHandle;
                 row = m_grid.GetParent(row))
                if (row == m_p)
                    return true;
            return false;
        }
        return false;
    }

    void Delete(Deleting deleting)
    {
        switch (deleting) {
        case Deleting::EveryRow: m_grid.DeleteAll(AllContexts); break;
        case Deleting::TheScrollableRows: m_grid.DeleteAll(ScrollableContext); break;
        case Deleting::TheGridsWindow: m_grid.DestroyWindow(); break;
        case Deleting::TheParentWindow: m_parent.DestroyWindow(); break;
        case Deleting::ARowWithChildren: EXPECT_TRUE(m_grid.Delete(m_p)); break;
        case Deleting::ItsObject:
            for (auto& object : m_objects)
                if (object.get() == m_pObject)
                    object.reset();
            break;
        }
    }

    GridTest::NoticeParent m_parent;
    CGrid m_grid;
    std::vector<std::unique_ptr<CDynamicObject>> m_objects;   // outlive the rows
    std::map<const CGridItem*, CGridItem*> m_parentOf;        // every row added, with the parent asked
    std::set<const CGridItem*> m_original;                     // the rows there were before the call
    CGridItem* m_p = nullptr;
    CGridItem* m_p1 = nullptr;
    CGridItem* m_p2 = nullptr;
    CDynamicObject* m_pObject = nullptr;
};

class RowsAddedForRowsThatGoInEachCall
    : public RowsAddedForRowsThatGo,
      public testing::WithParamInterface<std::tuple<Deleting, AddsTo, HearsOf>>
{
};

std::string TitleOfCall(const testing::TestParamInfo<RowsAddedForRowsThatGoInEachCall::ParamType>& info)
{
    static const char* const kDeleting[] = {"DeleteAll", "DeleteAllScrollable", "DestroyWindow",
                                            "ParentsEnd", "DeleteARowWithChildren", "DeleteItsObject"};
    static const char* const kAddsTo[] = {"IntoTheSameContext", "IntoTheOtherContext", "BesideTheRow", "UnderTheRow"};
    static const char* const kHearsOf[] = {"InItsDeletingNotice", "AsItLeavesTheRows", "InEither"};
    return std::string(kDeleting[static_cast<int>(std::get<0>(info.param))]) + "_" +
           kAddsTo[static_cast<int>(std::get<1>(info.param))] + "_" + kHearsOf[static_cast<int>(std::get<2>(info.param))];
}

}  // namespace

TEST_P(RowsAddedForRowsThatGoInEachCall, TheCallEndsAndTakesWhatTheRuleSaysEachRowTold)
{
    // Plain variables, as the handler captures them.
    const Deleting deleting = std::get<0>(GetParam());
    const AddsTo addsTo = std::get<1>(GetParam());
    const HearsOf hearsOf = std::get<2>(GetParam());
    // Every row, with whether the call takes it: the rows there were where it deletes, and the rows
    // the handler adds there.
    std::map<const CGridItem*, bool> goes;
    for (const CGridItem* row : m_original)
        goes[row] = DeletesAt(deleting, const_cast<CGridItem*>(row));
    std::map<const CGridItem*, int> told;
    int additions = 0;
    int wrongAnswers = 0;
    std::string firstWrongAnswer;
    m_parent.onNotice = [&](const NMHDR& notice) {
        const NM_GRIDITEM& record = reinterpret_cast<const NM_GRIDITEM&>(notice);
        if (record.code == NotifyItemDeleting)
            ++told[record.item];
        const bool deletingNotice = record.code == NotifyItemDeleting && hearsOf != HearsOf::Leaving;
        const bool leaving = record.code == NotifyVisibilityChanged && record.row < 0 && hearsOf != HearsOf::Deleting;
        if ((!deletingNotice && !leaving) || additions == kMostAdditions)
            return;
        ++additions;
        CGridItem* place = nullptr;
        switch (addsTo) {
        case AddsTo::SameContext: place = record.context == FixedContext ? FixedRootHandle : ScrollableRootHandle; break;
        case AddsTo::OtherContext: place = record.context == FixedContext ? ScrollableRootHandle : FixedRootHandle; break;
        case AddsTo::BesideTheRow: place = m_parentOf.at(record.item); break;
        case AddsTo::UnderTheRow: place = record.item; break;
        }
        const bool there = DeletesAt(deleting, place);
        const bool refused = there && m_original.count(record.item) == 0;
        CGridItem* row = Add(place);
        if (refused != (row == nullptr) && wrongAnswers++ == 0)
            firstWrongAnswer = std::string("addition ") + std::to_string(additions) + (refused ? " answered a row" : " was refused");
        if (row != nullptr)
            goes[row] = there;
    };
    Delete(deleting);
    m_parent.onNotice = nullptr;

    // Each of the six rows heard of twice at the most, each row so added as well.
    EXPECT_LE(additions, 36) << "the call ended only when the handler stopped adding";
    EXPECT_EQ(0, wrongAnswers) << firstWrongAnswer << " (an addition is refused where the call deletes, in the "
                                  "notices of a row added during it)";
    for (const auto& [row, taken] : goes) {
        const bool exists = m_grid.Exists(const_cast<CGridItem*>(row));
        EXPECT_EQ(taken, !exists) << (m_original.count(row) != 0 ? "a row there was" : "an added row")
                                  << (taken ? " stayed" : " went");
        const auto notices = told.find(row);
        EXPECT_EQ(exists ? 0 : 1, notices != told.end() ? notices->second : 0)
            << "deleting notices of " << (exists ? "a row that stays" : "a row gone");
    }
    for (const auto& [row, notices] : told)
        EXPECT_EQ(1u, goes.count(row)) << "a deleting notice for a row never added here";
}

INSTANTIATE_TEST_SUITE_P(EachCall, RowsAddedForRowsThatGoInEachCall,
                         testing::Combine(testing::Values(Deleting::EveryRow, Deleting::TheScrollableRows,
                                                          Deleting::TheGridsWindow, Deleting::TheParentWindow,
                                                          Deleting::ARowWithChildren, Deleting::ItsObject),
                                          testing::Values(AddsTo::SameContext, AddsTo::OtherContext,
                                                          AddsTo::BesideTheRow, AddsTo::UnderTheRow),
                                          testing::Values(HearsOf::Deleting, HearsOf::Leaving, HearsOf::Either)),
                         TitleOfCall);

namespace {

class RowsAddedForRowsThatGoRefused;

// What a call that adds or takes out rows answers, and what it leaves, where the deletion of p refuses
// it: in the deleting notice of a row added under p while p goes. A row that no call took out goes
// with the others.
struct RefusedCase
{
    const char* title;
    // Run before the deletion.
    std::function<void(RowsAddedForRowsThatGoRefused&)> setUp;
    // The handler's call; answers what the call answered.
    std::function<bool(RowsAddedForRowsThatGoRefused&, CGridItem* heard)> adds;
    // After the deletion: what the refused call was given is as it was.
    std::function<void(RowsAddedForRowsThatGoRefused&)> check;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.title;
}

class RowsAddedForRowsThatGoRefused : public RowsAddedForRowsThatGo, public testing::WithParamInterface<RefusedCase>
{
public:
    using RowsAddedForRowsThatGo::Add;
    using RowsAddedForRowsThatGo::m_grid;
    using RowsAddedForRowsThatGo::m_p;
    using RowsAddedForRowsThatGo::m_p1;
    CGridItem* m_detached = nullptr;
};

const RefusedCase kRefusedCases[] = {
    {"AddAnswersNull", [](RowsAddedForRowsThatGoRefused&) {},
     [](RowsAddedForRowsThatGoRefused& t, CGridItem* heard) { return t.Add(heard) != nullptr; },
     [](RowsAddedForRowsThatGoRefused&) {}},
    {"AttachAnswersFalseAndTheRowStaysTheCallers",
     [](RowsAddedForRowsThatGoRefused& t) {
         t.m_detached = t.Add(ScrollableRootHandle);
         ASSERT_TRUE(t.m_grid.Detach(t.m_detached));
     },
     [](RowsAddedForRowsThatGoRefused& t, CGridItem*) {
         return t.m_grid.Attach(t.m_detached, t.m_p, LastPositionHandle);
     },
     [](RowsAddedForRowsThatGoRefused& t) {
         EXPECT_TRUE(t.m_grid.Attach(t.m_detached, ScrollableRootHandle, LastPositionHandle))
             << "the refused row is still the caller's to attach";
     }},
    {"DetachAnswersFalseAndTheRowGoesWithTheOthers", [](RowsAddedForRowsThatGoRefused&) {},
     [](RowsAddedForRowsThatGoRefused& t, CGridItem*) { return t.m_grid.Detach(t.m_p1); },
     [](RowsAddedForRowsThatGoRefused&) {}},
    {"AMoveThereAnswersFalseAndTheRowGoesWhereItWas",
     [](RowsAddedForRowsThatGoRefused&) {},
     [](RowsAddedForRowsThatGoRefused& t, CGridItem*) {
         const bool moved = t.m_grid.MoveAfter(t.m_p1, nullptr, LastPositionHandle);
         EXPECT_EQ(t.m_p, t.m_grid.GetParent(t.m_p1));
         return moved;
     },
     [](RowsAddedForRowsThatGoRefused&) {}},
};

}  // namespace

TEST_P(RowsAddedForRowsThatGoRefused, AnswersTheEmptyResultAndLeavesNothingOfItBehind)
{
    const RefusedCase& c = GetParam();
    c.setUp(*this);
    std::map<const CGridItem*, int> told;
    CGridItem* added = nullptr;
    bool answered = false;
    bool answer = true;
    m_parent.onNotice = [&](const NMHDR& notice) {
        const NM_GRIDITEM& record = reinterpret_cast<const NM_GRIDITEM&>(notice);
        if (record.code != NotifyItemDeleting)
            return;
        ++told[record.item];
        if (record.item == m_p2)
            added = Add(m_p);   // a row for a row there was: it goes along
        else if (record.item == added && !answered) {
            answered = true;
            answer = c.adds(*this, record.item);
        }
    };
    EXPECT_TRUE(m_grid.Delete(m_p));
    m_parent.onNotice = nullptr;
    ASSERT_NE(nullptr, added);
    ASSERT_TRUE(answered) << "the added row was told of its deletion";
    EXPECT_FALSE(answer);
    for (CGridItem* row : std::vector<CGridItem*>{m_p, m_p1, m_p2, added}) {
        EXPECT_FALSE(m_grid.Exists(row));
        EXPECT_EQ(1, told[row]) << "each row that went was told once";
    }
    EXPECT_EQ(4u, told.size());
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(EachCall, RowsAddedForRowsThatGoRefused, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.title); });

namespace {

// How a handler tries to show the object being deleted again, in every deleting notice of its rows.
enum class ShowsAgain { AddsARowOfIt, AttachesADetachedRowOfIt };

class RowsOfAnObjectBeingDeleted : public RowsAddedForRowsThatGo, public testing::WithParamInterface<ShowsAgain>
{
};

}  // namespace

// A row of an object whose deletion is under way would name a freed object once the deletion ends;
// the deletion would go on for as long as they come. None can enter: Add answers null, Attach false.
TEST_P(RowsOfAnObjectBeingDeleted, AreRefusedSoThatTheDeletionEnds)
{
    const ShowsAgain how = GetParam();
    // A detached row of the object for each attempt the bound allows.
    std::vector<CGridItem*> detached;
    if (how == ShowsAgain::AttachesADetachedRowOfIt) {
        for (int i = 0; i < kMostAdditions; ++i) {
            detached.push_back(m_grid.Add(m_pObject, ScrollableRootHandle, LastPositionHandle));
            ASSERT_TRUE(m_grid.Detach(detached.back()));
        }
    }
    int attempts = 0;
    int entered = 0;
    m_parent.onNotice = [&](const NMHDR& notice) {
        const NM_GRIDITEM& record = reinterpret_cast<const NM_GRIDITEM&>(notice);
        if (record.code != NotifyItemDeleting || attempts == kMostAdditions ||
            m_grid.GetDataObject(record.item) != m_pObject)
            return;
        const bool in = how == ShowsAgain::AddsARowOfIt
                            ? m_grid.Add(m_pObject, FixedRootHandle, LastPositionHandle) != nullptr
                            : m_grid.Attach(detached[attempts], FixedRootHandle, LastPositionHandle);
        ++attempts;
        entered += in ? 1 : 0;
    };
    Delete(Deleting::ItsObject);
    m_parent.onNotice = nullptr;
    EXPECT_EQ(1, attempts) << "the object's one row was told of its deletion, and no row of it came back";
    EXPECT_EQ(0, entered);
    EXPECT_EQ(0u, m_grid.GetHandles(m_pObject, false, AllContexts).size());
    for (CGridItem* row : detached)
        delete row;   // the host's, without their object now
}

INSTANTIATE_TEST_SUITE_P(EachWay, RowsOfAnObjectBeingDeleted,
                         testing::Values(ShowsAgain::AddsARowOfIt, ShowsAgain::AttachesADetachedRowOfIt),
                         [](const testing::TestParamInfo<ShowsAgain>& info) {
                             return std::string(info.param == ShowsAgain::AddsARowOfIt ? "Add" : "Attach");
                         });

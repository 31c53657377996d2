// The watch on the objects an exchange handler made: an object deleted while it is watched, on the
// watching thread or on another one, is left out by every watch that holds it, also by the one it was
// handed over to; an object a watch does not hold counts as alive there.
#include "Exchange/ObjectWatch.h"

#include <Ostrel/Common/DynamicObject.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::GUI::CObjectWatch;
using Objects = std::vector<CDataObject*>;

TEST(ObjectWatch, AnObjectDeletedWhileWatchedIsLeftOutByTheWatchesHoldingIt)
{
    struct Case
    {
        const char* what;
        // Watches the objects a, b and c with the two watches, then deletes b.
        std::function<void(const Objects& abc, CObjectWatch& first, CObjectWatch& second)> run;
        std::vector<size_t> firstAlive;    // which of a, b, c each watch answers alive afterwards
        std::vector<size_t> secondAlive;
    };
    const auto deleteB = [](const Objects& abc) { delete abc[1]; };
    const Case cases[] = {
        {"deleted on the watching thread",
         [&](const Objects& abc, CObjectWatch& first, CObjectWatch&) {
             first.Watch(abc);
             deleteB(abc);
         },
         {0, 2}, {0, 1, 2}},
        {"deleted on another thread",
         [&](const Objects& abc, CObjectWatch& first, CObjectWatch&) {
             first.Watch(abc);
             std::thread deleting([&] { deleteB(abc); });
             deleting.join();
         },
         {0, 2}, {0, 1, 2}},
        {"held by two watches",
         [&](const Objects& abc, CObjectWatch& first, CObjectWatch& second) {
             first.Watch(abc);
             second.Watch(abc);
             deleteB(abc);
         },
         {0, 2}, {0, 2}},
        {"handed over, then deleted",
         [&](const Objects& abc, CObjectWatch& first, CObjectWatch& second) {
             first.Watch(abc);
             first.HandOver({abc[0], abc[1]}, second);
             deleteB(abc);
         },
         {0, 1, 2}, {0, 2}},
        {"let go of before its deletion",
         [&](const Objects& abc, CObjectWatch& first, CObjectWatch&) {
             first.Watch(abc);
             first.Clear();
             deleteB(abc);
         },
         {0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Objects abc = {new CDynamicObject(false), new CDynamicObject(false), new CDynamicObject(false)};
        const auto pick = [&abc](const std::vector<size_t>& indexes) {
            Objects objects;
            for (size_t index : indexes)
                objects.push_back(abc[index]);
            return objects;
        };
        {
            CObjectWatch first;
            CObjectWatch second;
            c.run(abc, first, second);
            EXPECT_EQ(pick(c.firstAlive), first.Alive(abc));
            EXPECT_EQ(pick(c.secondAlive), second.Alive(abc));
        }
        delete abc[0];
        delete abc[2];
    }
}

}  // namespace

#pragma once

#include "Registry/UpdatePacket.h"

#include <optional>
#include <utility>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;

// The changes under way on one thread, as steps: each a packet on its way to one row (the fan-out of
// one report to the rows of its object, a new row's catch-up). A step's row update sends notices, and a
// handler that handles messages there can make the thread apply more (a call from another thread, a
// slice of the dispatcher, an add that catches up): whatever applies anything first takes the steps
// still planned, in their order, before it plans its own behind them. So a change is never seen half
// applied, and a reading older than a row's value never follows the newer one to the row.
//
// A step leaves the list before it is applied: a nested run never sees the step whose handler it runs
// in, and the list may grow (or be emptied) while a step runs. Memory: the steps planned and not yet
// taken, one slot each; the slots are reused until the outermost run ends.
//
// The nesting is bounded in steps, the unit that nests: one change of an object shown in many rows is
// one step per row, each inside the notices of the one before when every handler handles messages. A
// run inside the notices of kMostNested steps takes nothing; the steps wait for the run around it,
// which goes on with them once the handlers return. So the stack stays a few steps deep whatever the
// rows of one object, the steps planned and the changes waiting.
class CRowSteps
{
public:
    static constexpr unsigned kMostNested = 4;

    struct Step
    {
        Step(UpdatePacket&& packet, std::vector<long>&& keep, CGridItem* item)
            : packet(std::move(packet))
            , keep(std::move(keep))
            , item(item)
        {
        }

        UpdatePacket packet;
        std::vector<long> keep;   // fields whose newer values the row shows (a snapshot's)
        CGridItem* item;
    };

    void Append(UpdatePacket&& packet, std::vector<long>&& keep, CGridItem* item)
    {
        m_steps.emplace_back(std::move(packet), std::move(keep), item);   // the packet moves into its slot at once
    }
    // The first step planned and not yet taken; none when the list is empty.
    std::optional<Step> Take();
    // The object's steps go (the object is being deleted).
    void Drop(const void* object);
    bool IsEmpty() const { return m_next == m_steps.size(); }
    // Whether a run here may take a step: fewer than kMostNested steps are being applied around it,
    // each inside the notices of the one before.
    bool MayNest() const { return m_depth < kMostNested; }
    void Enter() { ++m_depth; }
    void Leave() { --m_depth; }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    unsigned m_depth = 0;
};

}  // namespace Ostrel::GUI

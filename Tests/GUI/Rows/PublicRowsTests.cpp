// What a host can do with a row handle and a row context through the public headers alone: ask them,
// set a row's height and a context's default height, and delete a detached handle. Everything that
// could break the row structures (making handles, tree surgery, the row list, the selected bit, sort
// levels, updates) is out of its reach and goes through the grid. Each probe below compiles only where
// the call it makes would compile in a host; the checks run as the test program compiles.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <type_traits>

namespace {

using Ostrel::Common::CDataObject;
using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CSortInfo;

template <class Target, class Probe> constexpr bool HostCan(Probe)
{
    return std::is_invocable_v<Probe, Target&>;
}

// The probes themselves work: the questions and the heights stay the host's.
static_assert(HostCan<CGridItem>([](auto& row) -> decltype(row.GetChildren().size()) { return 0; }));
static_assert(HostCan<CGridItem>([](auto& row) -> decltype(row.SetHeight(20)) {}));
static_assert(HostCan<CGridContext>([](auto& context) -> decltype(context.SetRowHeight(20, true)) {}));
static_assert(std::is_destructible_v<CGridItem>, "a detached handle belongs to the caller, who may delete it");

// Handles are never copied.
static_assert(!std::is_copy_constructible_v<CGridItem> && !std::is_copy_assignable_v<CGridItem>);
// The tree and the row list.
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.AddChild(nullptr, 0, true)) { return 0; }));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.RemoveChild(nullptr)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.SetContext(nullptr)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.Expand(false)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.RemoveFromRows()) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.GetRowBridge()) { return nullptr; }));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.GetChildren().Insert(0, &row)) { return 0; }));
// The registry, the selected bit, the cached keys, updates and the cells' controls.
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.SetDataObject(nullptr)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.SetSelected(true)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.RefreshSortKeys()) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.SetCellHighlight(1, 100)) {}));
static_assert(!HostCan<CGridItem>([](auto& row) -> decltype(row.DestroyControls()) {}));
// A context's sort levels, re-sorting, re-filtering and its links.
static_assert(!HostCan<CGridContext>([](auto& context) -> decltype(context.SetSortLevel(0, CSortInfo())) {}));
static_assert(!HostCan<CGridContext>([](auto& context) -> decltype(context.GetSortLevels().clear()) {}));
static_assert(!HostCan<CGridContext>([](auto& context) -> decltype(context.Resort()) {}));
static_assert(!HostCan<CGridContext>([](auto& context) -> decltype(context.RefilterAll()) {}));
static_assert(!HostCan<CGridContext>([](auto& context) -> decltype(context.GetModel()) { return nullptr; }));

}  // namespace

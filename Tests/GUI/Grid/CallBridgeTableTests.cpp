// Every public method of the grid called from a worker thread: with a window it answers what the same
// call answers on the grid's thread, and once the window is gone it answers its empty result (the
// settings by reference: what the grid's thread answered; the archive: the grid's version alone).
//
// The table of carried calls is made from the bridge's own code list: a code without calls here does
// not link, so a code added to the bridge cannot go untested.
#include "ByteStream.h"
#include "GridTestSupport.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/ForEach.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PrintSettings.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::Common::StlString;

namespace Codes {
// Turns each public call of the grid into a text answer, so that results of any type compare as
// plain strings. The codes list is expanded twice with TS_CODE: here into one constexpr int per
// code, named TS followed by the code's name, and further down into the kCodes table. Each code
// gets one CallsOf specialization, and AllCalls joins their lists with the uncarried overloads.
// One shared Material, built after the window exists, feeds every call. The main test runs the
// calls twice: first on the grid's thread and then on a worker while the window lives, and then on
// the worker alone after DestroyWindow.
#define TS_CODE(code, name, delivery) constexpr int TS##name = code;
#include "Grid/CallBridgeCodes.h"
#undef TS_CODE
}  // namespace Codes

// --- answers as text, so that one comparison fits every result type ------------------------------------

std::string Show(bool value) { return value ? "true" : "false"; }
// The Show overloads are picked by the return type of the call that Make wraps, so a getter whose
// type has no overload here does not compile into the table.
std::string Show(int value) { return std::to_string(value); }
std::string Show(unsigned int value) { return std::to_string(value); }
// A context prints as its number, so a call answering the default context shows as "context 0"
// whatever that value names.
std::string Show(ContextType value) { return "context " + std::to_string(static_cast<int>(value)); }

// Null prints as the word "null", so empty answers can name it. Any other address prints through
// the stream, so two answers match only when both threads hand back the very same object.
std::string Show(const void* address)
{
    if (address == nullptr)
        return "null";
    std::ostringstream text;
    text << address;
    return text.str();
}

// The order is left, top, right, bottom; an all-zero rectangle gives "(0,0,0,0)", the empty answer
// of the rectangle getters.
std::string Show(const CRect& rect)
{
    std::ostringstream text;
    text << "(" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << ")";
    return text.str();
}

// The text goes through CStringA to a narrow string and is wrapped in quotes, so an empty text
// still shows as a visible pair of quotes.
std::string Show(const CString& text) { return "\"" + std::string(CStringA(text).GetString()) + "\""; }
// Routes the STL string through CString, so both string kinds print alike and share one expected
// empty answer.
std::string Show(const StlString& text) { return Show(CString(text.c_str())); }
// Only the value's type number is shown, not its content, so GetValue answers match whenever both
// threads give the same type.
std::string Show(const CValue& value) { return "value of type " + std::to_string(value.GetType()); }
// Prints the fid and "down" when reverse sort is set, otherwise "up"; the field values are printed
// as they come.
std::string Show(const CSortInfo& info) { return "sort " + std::to_string(info.GetFid()) + (info.GetReverseSort() ? " down" : " up"); }

// The image list is shown by address through the pointer overload, so a missing list reads "image
// null", followed by both offsets.
std::string Show(const CDragImage& image)
{
    return "image " + Show(static_cast<const void*>(image.m_pImageList)) + " at " + std::to_string(image.m_nOffsetX) +
           "," + std::to_string(image.m_nOffsetY);
}

// Each item address is followed by a space inside brackets, so order matters and an empty vector
// shows as "[]".
std::string Show(const std::vector<CGridItem*>& items)
{
    std::string text = "[";
    for (CGridItem* item : items)
        text += Show(static_cast<const void*>(item)) + " ";
    return text + "]";
}

// Archives are compared by their byte count alone; two archives of equal length but different
// bytes give the same answer.
std::string Show(const OstrelTest::Bytes& bytes) { return std::to_string(bytes.size()) + " bytes"; }

// --- the calls ----------------------------------------------------------------------------------------

struct NoWalk : IForEach
{
    // Accepts each item handed to it without touching anything and answers false. The walk calls
    // are void, so only their "-" answer is compared.
    bool Process(CGrid&, CGridItem*, CDataObject*) override { return false; }
};

// What the calls pass: a row of the grid, its object, and settings equal to the grid's own, so that
// setting them twice changes nothing between the two calls that are compared.
struct Material
{
    // Adds one row showing object under the scrollable root, so it needs a created window. The
    // settings are copied from the grid's getters, so the Set calls hand back what the grid
    // already holds. Members are built in declaration order, and object is declared before row, so
    // Add always gets a constructed object; moving row above object would break that.
    explicit Material(CGrid& grid)
        : row(grid.Add(&object, ScrollableRootHandle, LastPositionHandle))
        , appearance(grid.GetAppearance())
        , highlight(grid.GetHighlightSettings())
        , image(grid.GetBackgroundImage())
        , tooltip(grid.GetTooltipSettings())
        , inPlaceTooltip(grid.GetInPlaceTooltipSettings())
        , copyPaste(grid.GetCopyPasteSettings())
        , dragDrop(grid.GetDragDropSettings())
        , editing(grid.GetEditInPlaceSettings())
    {
    }

    // The data object of the shared row; the object overloads and Add look it up or add it again.
    CDynamicObject object{false};
    CDynamicObject deleted{false};   // shown by a row that each call of Delete(object) adds and deletes
    // Handle returned by Add in the constructor; the test asserts it is non-null before any call
    // uses it.
    CGridItem* row;
    CAppearance appearance;
    CHighlightSettings highlight;
    CBackgroundImage image;
    CTooltipSettings tooltip;
    CTooltipSettings inPlaceTooltip;
    CCopyPasteSettings copyPaste;
    CDragDropSettings dragDrop;
    CEditInPlaceSettings editing;
    // Default-constructed, unlike the settings above, which are copied from the grid; Print and
    // PrintPreview take it as is.
    CPrintSettings print;
    // Default parameters handed to AttachControl together with a null window.
    CEmbeddedControlParams params;
    NoWalk walk;
    // Left empty; CreateDragImage is given this list of no items.
    std::vector<CGridItem*> rows;
};

// One entry of the table: a name for failure messages, a runner that answers in text, and the
// answer expected once the window is gone.
struct Call
{
    std::string method;
    // Takes the grid and the shared Material by reference, so any change one run makes is seen by
    // the runs after it.
    std::function<std::string(CGrid&, Material&)> run;
    const char* empty;   // the answer without a window; null: what the grid's thread answered
};

using Calls = std::vector<Call>;

// Wraps a typed call in a runner that answers a string. A void call answers "-", so void methods
// compare equal once they return, and "-" is also their empty answer. Any other result goes
// through Show, chosen by overload resolution on the call's return type; for example Add's
// comparison yields a bool, which Show turns into "true" or "false". The functor is captured by
// copy, so the Call outlives the temporary lambda given here.
template <typename F>
Call Make(const char* method, const char* empty, F f)
{
    return Call{method,
                [f](CGrid& grid, Material& m) -> std::string {
                    // decltype only names the return type and does not run f, so this branch costs
                    // no extra call.
                    if constexpr (std::is_void_v<decltype(f(grid, m))>) {
                        f(grid, m);
                        return "-";
                    } else {
                        return Show(f(grid, m));
                    }
                },
                empty};
}

// Returns a const reference, so calls made through it resolve to the const overloads of the grid.
const CGrid& Const(CGrid& grid) { return grid; }

// The calls of each code; codes that only the grid itself uses have none here and are tested where
// their behaviour is.
template <int Code>
Calls CallsOf();

// Defines the CallsOf specialization for the named code. A name missing from the codes list leaves
// Codes::TS followed by that name undeclared, so a stray CALLS does not compile.
#define CALLS(name) template <> Calls CallsOf<Codes::TS##name>()

// An empty list still needs its own specialization, because kCodes takes the address of CallsOf
// for each code in the list.
CALLS(Initialize) { return {}; }
// With a window, each run adds one more row showing the same object, so later object lookups see
// several rows. Only whether a handle came back is compared.
CALLS(Add) { return {Make("Add", "false", [](CGrid& g, Material& m) { return g.Add(&m.object, ScrollableRootHandle, LastPositionHandle) != nullptr; })}; }
// The cast to CGridItem* picks the item overload for a null argument; the test compares what the
// grid answers for a null item.
CALLS(DeleteItem) { return {Make("Delete(item)", "false", [](CGrid& g, Material&) { return g.Delete(static_cast<CGridItem*>(nullptr)); })}; }
// Takes a row index and a context; the answer is whatever the grid reports for that row.
CALLS(DeleteRow) { return {Make("Delete(row)", "false", [](CGrid& g, Material&) { return g.Delete(99, ScrollableContext); })}; }
CALLS(DeleteAll) { return {Make("DeleteAll", "-", [](CGrid& g, Material&) { g.DeleteAll(NoContext); })}; }
// The handles come back as a vector and are compared address by address in order, so both threads
// must list the rows alike.
CALLS(GetObjectHandles) { return {Make("GetHandles(object)", "[]", [](CGrid& g, Material& m) { return g.GetHandles(&m.object, false, AllContexts); })}; }
CALLS(GetContextHandles) { return {Make("GetHandles(contexts)", "[]", [](CGrid& g, Material&) { return g.GetHandles(AllContexts); })}; }
// Reads column 1 of the shared row; only the value's type reaches the comparison.
CALLS(GetValue) { return {Make("GetValue", "value of type 0", [](CGrid& g, Material& m) { return g.GetValue(m.row, 1); })}; }
CALLS(GetFormattedStlString) { return {Make("GetFormattedStlString", "\"\"", [](CGrid& g, Material& m) { return g.GetFormattedStlString(m.row, 1, nullptr); })}; }
CALLS(GetFormattedMfcString) { return {Make("GetFormattedMfcString", "\"\"", [](CGrid& g, Material& m) { return g.GetFormattedMfcString(m.row, 1, nullptr); })}; }
// Writes the same value 7 on both threads, so the second write finds what the first left.
CALLS(SetValue) { return {Make("SetValue", "false", [](CGrid& g, Material& m) { return g.SetValue(m.row, 1, CValue(7L)); })}; }
// The text "7" matches the value written by SetValue just before, and the format pointer is null
// on both threads.
CALLS(SetFormattedStlString) { return {Make("SetFormattedStlString", "false", [](CGrid& g, Material& m) { return g.SetFormattedStlString(m.row, 1, StlString(_T("7")), nullptr); })}; }
CALLS(SetFormattedMfcString) { return {Make("SetFormattedMfcString", "false", [](CGrid& g, Material& m) { return g.SetFormattedMfcString(m.row, 1, CString(_T("7")), nullptr); })}; }
CALLS(Attach) { return {Make("Attach", "false", [](CGrid& g, Material&) { return g.Attach(nullptr, ScrollableRootHandle, LastPositionHandle); })}; }
CALLS(Detach) { return {Make("Detach", "false", [](CGrid& g, Material&) { return g.Detach(nullptr); })}; }
CALLS(GetContextType) { return {Make("GetContextType(item)", "context 0", [](CGrid& g, Material& m) { return g.GetContextType(m.row); })}; }
CALLS(IsVisible) { return {Make("IsVisible(item)", "false", [](CGrid& g, Material& m) { return g.IsVisible(m.row); })}; }
CALLS(IsExpanded) { return {Make("IsExpanded", "false", [](CGrid& g, Material& m) { return g.IsExpanded(m.row); })}; }
CALLS(GetChildren) { return {Make("GetChildren", "[]", [](CGrid& g, Material& m) { return g.GetChildren(m.row, false); })}; }
CALLS(HasChildren) { return {Make("HasChildren", "false", [](CGrid& g, Material& m) { return g.HasChildren(m.row); })}; }
CALLS(GetHierarchicalLevel) { return {Make("GetHierarchicalLevel", "0", [](CGrid& g, Material& m) { return g.GetHierarchicalLevel(m.row); })}; }
// The explicit cast to const void* sends the parent handle to the address overload of Show.
CALLS(GetParent) { return {Make("GetParent(item)", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.GetParent(m.row)); })}; }

// One code carries both methods. The loop runs Expand on the grid's thread, then on the worker,
// and only then Collapse the same way.
CALLS(Expand)
{
    return {Make("Expand(item)", "-", [](CGrid& g, Material& m) { g.Expand(m.row, false); }),
            Make("Collapse(item)", "-", [](CGrid& g, Material& m) { g.Collapse(m.row, false); })};
}

CALLS(GetRow) { return {Make("GetRow(item)", "-1", [](CGrid& g, Material& m) { return g.GetRow(m.row); })}; }
// Asks for row 0 of the scrollable context, the row that Material added first.
CALLS(GetItemByRow) { return {Make("GetItem(row)", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetItem(0, ScrollableContext)); })}; }
CALLS(GetItemByObject) { return {Make("GetItem(object)", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.GetItem(&m.object)); })}; }
// The point lies inside the 300 by 200 window created by the test; whatever item is found there is
// compared by address.
CALLS(GetItemByPoint) { return {Make("GetItem(point)", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetItem(CPoint(5, 30))); })}; }
CALLS(GetPreviousItem) { return {Make("GetPreviousItem", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.GetPreviousItem(m.row, true)); })}; }
CALLS(GetNextItem) { return {Make("GetNextItem", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.GetNextItem(m.row, true)); })}; }

// Four overloads share the code: by item and by row, each once plainly and once through Const for
// the const version.
CALLS(GetDataObject)
{
    return {Make("GetDataObject(item)", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.GetDataObject(m.row)); }),
            Make("GetDataObject(item) const", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(Const(g).GetDataObject(m.row)); }),
            Make("GetDataObject(row)", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetDataObject(0, ScrollableContext)); }),
            Make("GetDataObject(row) const", "null", [](CGrid& g, Material&) { return static_cast<const void*>(Const(g).GetDataObject(0, ScrollableContext)); })};
}

CALLS(Exists) { return {Make("Exists(item)", "false", [](CGrid& g, Material& m) { return g.Exists(m.row); })}; }
CALLS(GetRowCount) { return {Make("GetRowCount", "0", [](CGrid& g, Material&) { return g.GetRowCount(ScrollableContext); })}; }
// Walks with NoWalk and a null second argument, so nothing is changed by the walk itself.
CALLS(ForEach) { return {Make("ForEach", "-", [](CGrid& g, Material& m) { g.ForEach(m.walk, nullptr); })}; }
CALLS(ForEachVisible) { return {Make("ForEachVisible", "-", [](CGrid& g, Material& m) { g.ForEachVisible(m.walk, nullptr); })}; }

CALLS(Move)
{
    // The shared row is both the item moved and the item it is placed against, under the
    // scrollable root.
    return {Make("MoveBefore", "false", [](CGrid& g, Material& m) { return g.MoveBefore(m.row, ScrollableRootHandle, m.row); }),
            Make("MoveAfter", "false", [](CGrid& g, Material& m) { return g.MoveAfter(m.row, ScrollableRootHandle, m.row); })};
}

CALLS(GetContextVisibleRect) { return {Make("GetContextVisibleRect", "(0,0,0,0)", [](CGrid& g, Material&) { return g.GetContextVisibleRect(ScrollableContext); })}; }
CALLS(GetContextVirtualRect) { return {Make("GetContextVirtualRect", "(0,0,0,0)", [](CGrid& g, Material&) { return g.GetContextVirtualRect(ScrollableContext); })}; }
CALLS(GetLineVisibleRect) { return {Make("GetLineVisibleRect(item)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetLineVisibleRect(m.row); })}; }
CALLS(GetLineVirtualRect) { return {Make("GetLineVirtualRect(item)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetLineVirtualRect(m.row); })}; }
CALLS(GetCellVisibleRect) { return {Make("GetCellVisibleRect(item)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetCellVisibleRect(m.row, 1); })}; }
CALLS(GetCellVirtualRect) { return {Make("GetCellVirtualRect(item)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetCellVirtualRect(m.row, 1); })}; }
// The answer is compared as a number; the empty answer is 0.
CALLS(GetLinesPerPage) { return {Make("GetLinesPerPage", "0", [](CGrid& g, Material&) { return g.GetLinesPerPage(true); })}; }
CALLS(GetItemHeight) { return {Make("GetItemHeight", "0", [](CGrid& g, Material& m) { return g.GetItemHeight(m.row); })}; }
// Sets the shared row's height with 0 on both threads, so the second run repeats the first.
CALLS(SetItemHeight) { return {Make("SetItemHeight", "-", [](CGrid& g, Material& m) { g.SetItemHeight(m.row, 0); })}; }
CALLS(ResetScroll) { return {Make("ResetScroll", "-", [](CGrid& g, Material&) { g.ResetScroll(); })}; }
CALLS(Relayout) { return {}; }
// The empty answer -1 is the row index expected when there is no window.
CALLS(GetFirstVisibleRow) { return {Make("GetFirstVisibleRow", "-1", [](CGrid& g, Material&) { return g.GetFirstVisibleRow(); })}; }
CALLS(GetLastVisibleRow) { return {Make("GetLastVisibleRow", "-1", [](CGrid& g, Material&) { return g.GetLastVisibleRow(ScrollableContext); })}; }

CALLS(EnsureVisible)
{
    // The row overload and the item overload share one code, and each is compared on its own.
    return {Make("EnsureVisible(row)", "-", [](CGrid& g, Material&) { g.EnsureVisible(0); }),
            Make("EnsureVisible(item)", "-", [](CGrid& g, Material& m) { g.EnsureVisible(m.row); })};
}

CALLS(IsInVisibleRect)
{
    return {Make("IsInVisibleRect(item)", "false", [](CGrid& g, Material& m) { return g.IsInVisibleRect(m.row); }),
            Make("IsInVisibleRect(row)", "false", [](CGrid& g, Material&) { return g.IsInVisibleRect(0, ScrollableContext); })};
}

CALLS(SetFirstVisibleRow) { return {Make("SetFirstVisibleRow", "-", [](CGrid& g, Material&) { g.SetFirstVisibleRow(0); })}; }
CALLS(SetFirstVisibleItem) { return {Make("SetFirstVisibleItem(item)", "-", [](CGrid& g, Material& m) { g.SetFirstVisibleItem(m.row); })}; }
CALLS(GetSelectedCount) { return {Make("GetSelectedCount", "0", [](CGrid& g, Material&) { return g.GetSelectedCount(); })}; }
CALLS(GetSelection) { return {Make("GetSelection", "[]", [](CGrid& g, Material&) { return g.GetSelection(AllContexts); })}; }
// Selection is left on the row by this call for the selection getters that run later in the list.
CALLS(SelectItem) { return {Make("Select(item)", "false", [](CGrid& g, Material& m) { return g.Select(m.row, false); })}; }
CALLS(SelectRow) { return {Make("Select(row)", "false", [](CGrid& g, Material&) { return g.Select(0, ScrollableContext, false); })}; }
CALLS(IsRowSelected) { return {Make("IsSelected(row)", "false", [](CGrid& g, Material&) { return g.IsSelected(0, ScrollableContext); })}; }
CALLS(IsItemSelected) { return {Make("IsSelected(item)", "false", [](CGrid& g, Material& m) { return g.IsSelected(m.row); })}; }
CALLS(SelectAll) { return {Make("SelectAll", "-", [](CGrid& g, Material&) { g.SelectAll(); })}; }
CALLS(ClearSelection) { return {Make("ClearSelection", "-", [](CGrid& g, Material&) { g.ClearSelection(); })}; }
// The same arguments are passed on both threads, so the second run asks exactly what the first
// asked.
CALLS(SetFocusedRow) { return {Make("SetFocusedRow", "false", [](CGrid& g, Material&) { return g.SetFocusedRow(-1, NoContext); })}; }
CALLS(GetFocusedRow) { return {Make("GetFocusedRow", "-1", [](CGrid& g, Material&) { return g.GetFocusedRow(); })}; }
CALLS(GetFocusedContext) { return {Make("GetFocusedContext", "context 0", [](CGrid& g, Material&) { return g.GetFocusedContext(); })}; }
CALLS(AllowFocusContext) { return {Make("AllowFocusContext", "-", [](CGrid& g, Material&) { g.AllowFocusContext(AllContexts); })}; }
CALLS(CanFocusContext) { return {Make("CanFocusContext", "false", [](CGrid& g, Material&) { return g.CanFocusContext(FixedContext); })}; }

// A null empty answer makes the second pass expect the address seen on the grid's thread. The
// reference getters must therefore keep answering the grid's own object after the window is gone.
CALLS(GetAppearance)
{
    return {Make("GetAppearance", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetAppearance()); }),
            Make("GetAppearance const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetAppearance()); })};
}

// Passes the copy taken in Material, equal to the grid's appearance, so the grid's state between
// the two runs is unchanged by the setter's argument.
CALLS(SetAppearance) { return {Make("SetAppearance", "-", [](CGrid& g, Material& m) { g.SetAppearance(m.appearance); })}; }
CALLS(GetBackgroundImage) { return {Make("GetBackgroundImage", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetBackgroundImage()); })}; }
CALLS(SetBackgroundImage) { return {Make("SetBackgroundImage", "-", [](CGrid& g, Material& m) { g.SetBackgroundImage(m.image); })}; }
CALLS(RebuildBackground) { return {}; }
// PaintAll is set on both threads; GetPaintFilter then answers it as a number through Show.
CALLS(SetPaintFilter) { return {Make("SetPaintFilter", "-", [](CGrid& g, Material&) { g.SetPaintFilter(PaintAll); })}; }
CALLS(GetPaintFilter) { return {Make("GetPaintFilter", "0", [](CGrid& g, Material&) { return g.GetPaintFilter(); })}; }
CALLS(SetFlickerFreeDrawing) { return {Make("SetFlickerFreeDrawing", "-", [](CGrid& g, Material&) { g.SetFlickerFreeDrawing(true); })}; }
CALLS(GetFlickerFreeDrawing) { return {Make("GetFlickerFreeDrawing", "false", [](CGrid& g, Material&) { return g.GetFlickerFreeDrawing(); })}; }

CALLS(InvalidateRow)
{
    // Both the row overload and the item overload end with a 0 argument, and each is checked for
    // its void "-" answer.
    return {Make("InvalidateRow(row)", "-", [](CGrid& g, Material&) { g.InvalidateRow(0, ScrollableContext, 0); }),
            Make("InvalidateRow(item)", "-", [](CGrid& g, Material& m) { g.InvalidateRow(m.row, 0); })};
}

CALLS(InvalidateCell)
{
    return {Make("InvalidateCell(row)", "-", [](CGrid& g, Material&) { g.InvalidateCell(0, ScrollableContext, 1, 0); }),
            Make("InvalidateCell(item)", "-", [](CGrid& g, Material& m) { g.InvalidateCell(m.row, 1, 0); })};
}

CALLS(UpdateRow)
{
    return {Make("UpdateRow", "-", [](CGrid& g, Material&) { g.UpdateRow(0, ScrollableContext, 1); }),
            Make("UpdateItem", "-", [](CGrid& g, Material& m) { g.UpdateItem(m.row, 1); })};
}

CALLS(GetTimeElapsedSinceLastUpdate)
{
    // The row overload takes the index 99 and the item overload a null item; both expect -1
    // without a window.
    return {Make("GetTimeElapsedSinceLastUpdate(row)", "-1", [](CGrid& g, Material&) { return g.GetTimeElapsedSinceLastUpdate(99, ScrollableContext, 1); }),
            Make("GetTimeElapsedSinceLastUpdate(item)", "-1", [](CGrid& g, Material&) { return g.GetTimeElapsedSinceLastUpdate(nullptr, 1); })};
}

// The answer is the list returned by the setter, compared by address; each run passes null.
CALLS(SetImageList) { return {Make("SetImageList", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetImageList(nullptr, false)); })}; }
CALLS(GetImageList) { return {Make("GetImageList", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetImageList()); })}; }
CALLS(AllowStretchImageInCell) { return {Make("AllowStretchImageInCell", "-", [](CGrid& g, Material&) { g.AllowStretchImageInCell(false); })}; }
CALLS(CanStretchImageInCell) { return {Make("CanStretchImageInCell", "false", [](CGrid& g, Material&) { return g.CanStretchImageInCell(); })}; }
CALLS(AllowMouseTrackSelection) { return {Make("AllowMouseTrackSelection", "-", [](CGrid& g, Material&) { g.AllowMouseTrackSelection(true); })}; }
CALLS(CanMouseTrackSelection) { return {Make("CanMouseTrackSelection", "false", [](CGrid& g, Material&) { return g.CanMouseTrackSelection(); })}; }
CALLS(AllowSelection) { return {Make("AllowSelection", "-", [](CGrid& g, Material&) { g.AllowSelection(true); })}; }
CALLS(CanSelect) { return {Make("CanSelect", "false", [](CGrid& g, Material&) { return g.CanSelect(); })}; }
CALLS(AllowMultiSelection) { return {Make("AllowMultiSelection", "-", [](CGrid& g, Material&) { g.AllowMultiSelection(true); })}; }
CALLS(CanMultiSelect) { return {Make("CanMultiSelect", "false", [](CGrid& g, Material&) { return g.CanMultiSelect(); })}; }
CALLS(AllowSelectContext) { return {Make("AllowSelectContext", "-", [](CGrid& g, Material&) { g.AllowSelectContext(AllContexts); })}; }
CALLS(CanSelectContext) { return {Make("CanSelectContext", "false", [](CGrid& g, Material&) { return g.CanSelectContext(ScrollableContext); })}; }
CALLS(AllowHighlight) { return {Make("AllowHighlight", "-", [](CGrid& g, Material&) { g.AllowHighlight(false); })}; }
CALLS(CanHighlight) { return {Make("CanHighlight", "false", [](CGrid& g, Material&) { return g.CanHighlight(); })}; }

CALLS(GetHighlightSettings)
{
    return {Make("GetHighlightSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetHighlightSettings()); }),
            Make("GetHighlightSettings const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetHighlightSettings()); })};
}

CALLS(SetHighlightSettings) { return {Make("SetHighlightSettings", "-", [](CGrid& g, Material& m) { g.SetHighlightSettings(m.highlight); })}; }
CALLS(AllowDrawContextSeparator) { return {Make("AllowDrawContextSeparator", "-", [](CGrid& g, Material&) { g.AllowDrawContextSeparator(true); })}; }
CALLS(CanDrawContextSeparator) { return {Make("CanDrawContextSeparator", "false", [](CGrid& g, Material&) { return g.CanDrawContextSeparator(); })}; }
CALLS(SetContextSeparatorHeight) { return {Make("SetContextSeparatorHeight", "-", [](CGrid& g, Material&) { g.SetContextSeparatorHeight(2); })}; }
CALLS(GetContextSeparatorHeight) { return {Make("GetContextSeparatorHeight", "0", [](CGrid& g, Material&) { return g.GetContextSeparatorHeight(); })}; }
// Each run passes a null header, and the returned header is compared by address.
CALLS(SetHeader) { return {Make("SetHeader", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetHeader(nullptr)); })}; }

CALLS(GetHeader)
{
    return {Make("GetHeader", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetHeader()); }),
            Make("GetHeader const", "null", [](CGrid& g, Material&) { return static_cast<const void*>(Const(g).GetHeader()); })};
}

CALLS(HeaderNotice) { return {}; }

CALLS(ShowHeader)
{
    // HideHeader is listed first, so ShowHeader is the last of the pair to run on each pass.
    return {Make("HideHeader", "-", [](CGrid& g, Material&) { g.HideHeader(); }),
            Make("ShowHeader", "-", [](CGrid& g, Material&) { g.ShowHeader(); })};
}

CALLS(IsHeaderVisible) { return {Make("IsHeaderVisible", "false", [](CGrid& g, Material&) { return g.IsHeaderVisible(); })}; }
CALLS(ShowHeaderDialog) { return {Make("ShowHeaderDialog", "-", [](CGrid& g, Material&) { g.ShowHeaderDialog(); })}; }
CALLS(AdjustColumnByFid) { return {Make("AdjustColumnByFid", "-", [](CGrid& g, Material&) { g.AdjustColumnByFid(1); })}; }
CALLS(AdjustColumnByIndex) { return {Make("AdjustColumnByIndex", "-", [](CGrid& g, Material&) { g.AdjustColumnByIndex(0); })}; }
CALLS(AdjustAllColumns) { return {Make("AdjustAllColumns", "-", [](CGrid& g, Material&) { g.AdjustAllColumns(); })}; }
CALLS(GetOptimalHeaderHeight) { return {Make("GetOptimalHeaderHeight", "0", [](CGrid& g, Material&) { return g.GetOptimalHeaderHeight(); })}; }
// Asks for the column at point (5,5) of the window and compares the result by address.
CALLS(GetColumn) { return {Make("GetColumn", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetColumn(CPoint(5, 5))); })}; }
CALLS(GetNavigationColumn) { return {Make("GetNavigationColumn", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetNavigationColumn()); })}; }
CALLS(GetHierarchicalColumn) { return {Make("GetHierarchicalColumn", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetHierarchicalColumn()); })}; }
CALLS(EnsureColumnVisible) { return {Make("EnsureColumnVisible", "-", [](CGrid& g, Material&) { g.EnsureColumnVisible(1); })}; }
CALLS(EnableTooltip) { return {Make("EnableTooltip", "-", [](CGrid& g, Material&) { g.EnableTooltip(false); })}; }
CALLS(IsTooltipEnabled) { return {Make("IsTooltipEnabled", "false", [](CGrid& g, Material&) { return g.IsTooltipEnabled(); })}; }
CALLS(GetTooltip) { return {Make("GetTooltip", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetTooltip()); })}; }
CALLS(SetTooltip) { return {Make("SetTooltip", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetTooltip(nullptr)); })}; }
CALLS(GetTooltipCtrl) { return {Make("GetTooltipCtrl", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetTooltipCtrl()); })}; }
CALLS(SetTooltipCtrl) { return {Make("SetTooltipCtrl", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetTooltipCtrl(nullptr)); })}; }

CALLS(GetTooltipSettings)
{
    return {Make("GetTooltipSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetTooltipSettings()); }),
            Make("GetTooltipSettings const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetTooltipSettings()); })};
}

CALLS(SetTooltipSettings) { return {Make("SetTooltipSettings", "-", [](CGrid& g, Material& m) { g.SetTooltipSettings(m.tooltip); })}; }
CALLS(EnableInPlaceTooltip) { return {Make("EnableInPlaceTooltip", "-", [](CGrid& g, Material&) { g.EnableInPlaceTooltip(true); })}; }
CALLS(IsInPlaceTooltipEnabled) { return {Make("IsInPlaceTooltipEnabled", "false", [](CGrid& g, Material&) { return g.IsInPlaceTooltipEnabled(); })}; }
CALLS(GetInPlaceTooltipSettings) { return {Make("GetInPlaceTooltipSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetInPlaceTooltipSettings()); })}; }
CALLS(SetInPlaceTooltipSettings) { return {Make("SetInPlaceTooltipSettings", "-", [](CGrid& g, Material& m) { g.SetInPlaceTooltipSettings(m.inPlaceTooltip); })}; }
CALLS(GetInPlaceTooltipCtrl) { return {Make("GetInPlaceTooltipCtrl", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetInPlaceTooltipCtrl()); })}; }

CALLS(SetInPlaceTooltipCtrl)
{
    // Plugs the grid's own window back in, so that both calls answer it.
    return {Make("SetInPlaceTooltipCtrl", "null", [](CGrid& g, Material&) {
        // The getter's pointer is const, so it is cast back to ITooltipCtrl* for the setter;
        // without a window the answer expected is null.
        return static_cast<const void*>(g.SetInPlaceTooltipCtrl(const_cast<ITooltipCtrl*>(g.GetInPlaceTooltipCtrl())));
    })};
}

CALLS(Copy) { return {Make("Copy", "false", [](CGrid& g, Material&) { return g.Copy(); })}; }
CALLS(Cut) { return {Make("Cut", "false", [](CGrid& g, Material&) { return g.Cut(); })}; }
// The overload without arguments and the one with parent and position have codes of their own.
CALLS(PasteAtFocus) { return {Make("Paste()", "false", [](CGrid& g, Material&) { return g.Paste(); })}; }
CALLS(Paste) { return {Make("Paste(parent, position)", "false", [](CGrid& g, Material&) { return g.Paste(ScrollableRootHandle, LastPositionHandle); })}; }
CALLS(SetCopyPaste) { return {Make("SetCopyPaste", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetCopyPaste(nullptr)); })}; }
CALLS(GetCopyPaste) { return {Make("GetCopyPaste", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetCopyPaste()); })}; }

CALLS(GetCopyPasteSettings)
{
    return {Make("GetCopyPasteSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetCopyPasteSettings()); }),
            Make("GetCopyPasteSettings const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetCopyPasteSettings()); })};
}

CALLS(SetCopyPasteSettings) { return {Make("SetCopyPasteSettings", "-", [](CGrid& g, Material& m) { g.SetCopyPasteSettings(m.copyPaste); })}; }
CALLS(AllowCopyPaste) { return {Make("AllowCopyPaste", "-", [](CGrid& g, Material&) { g.AllowCopyPaste(true); })}; }
CALLS(IsCopyPasteAllowed) { return {Make("IsCopyPasteAllowed", "false", [](CGrid& g, Material&) { return g.IsCopyPasteAllowed(); })}; }
// Builds a drag image from the empty rows list; without a window the answer is a null image list
// at offset 0,0.
CALLS(CreateDragImage) { return {Make("CreateDragImage", "image null at 0,0", [](CGrid& g, Material& m) { return g.CreateDragImage(m.rows, ScrollableContext, nullptr); })}; }
CALLS(SetDragDrop) { return {Make("SetDragDrop", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetDragDrop(nullptr)); })}; }
CALLS(GetDragDrop) { return {Make("GetDragDrop", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetDragDrop()); })}; }

CALLS(GetDragDropSettings)
{
    return {Make("GetDragDropSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetDragDropSettings()); }),
            Make("GetDragDropSettings const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetDragDropSettings()); })};
}

CALLS(SetDragDropSettings) { return {Make("SetDragDropSettings", "-", [](CGrid& g, Material& m) { g.SetDragDropSettings(m.dragDrop); })}; }
CALLS(AllowDragAndDrop) { return {Make("AllowDragAndDrop", "-", [](CGrid& g, Material&) { g.AllowDragAndDrop(false); })}; }
CALLS(IsDragAndDropAllowed) { return {Make("IsDragAndDropAllowed", "false", [](CGrid& g, Material&) { return g.IsDragAndDropAllowed(); })}; }
CALLS(SetSortedContext) { return {Make("SetSortedContext", "-", [](CGrid& g, Material&) { g.SetSortedContext(AllContexts); })}; }
CALLS(GetSortedContext) { return {Make("GetSortedContext", "context 0", [](CGrid& g, Material&) { return g.GetSortedContext(); })}; }
CALLS(AllowSort) { return {Make("AllowSort", "-", [](CGrid& g, Material&) { g.AllowSort(true); })}; }
CALLS(CanSort) { return {Make("CanSort", "false", [](CGrid& g, Material&) { return g.CanSort(); })}; }
CALLS(AllowMultiSort) { return {Make("AllowMultiSort", "-", [](CGrid& g, Material&) { g.AllowMultiSort(true); })}; }
CALLS(CanMultiSort) { return {Make("CanMultiSort", "false", [](CGrid& g, Material&) { return g.CanMultiSort(); })}; }
CALLS(ResetSort) { return {Make("ResetSort", "-", [](CGrid& g, Material&) { g.ResetSort(false); })}; }
// Sets level 0 to fid 1 ascending; GetSort reads level 0 back, and the empty answer is compared as
// the text given.
CALLS(SetSort) { return {Make("SetSort", "-", [](CGrid& g, Material&) { g.SetSort(0, CSortInfo(1, false), false); })}; }
CALLS(GetSort) { return {Make("GetSort", "sort -2 up", [](CGrid& g, Material&) { return g.GetSort(0); })}; }
CALLS(UpdateSort) { return {Make("UpdateSort", "-", [](CGrid& g, Material&) { g.UpdateSort(); })}; }
CALLS(GetSortLevels) { return {Make("GetSortLevels", "0", [](CGrid& g, Material&) { return g.GetSortLevels(); })}; }
CALLS(SetFilter) { return {Make("SetFilter", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetFilter(nullptr)); })}; }
CALLS(GetFilter) { return {Make("GetFilter", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetFilter()); })}; }
CALLS(UpdateFilter) { return {Make("UpdateFilter", "-", [](CGrid& g, Material&) { g.UpdateFilter(); })}; }
CALLS(SetKeyManager) { return {Make("SetKeyManager", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetKeyManager(nullptr)); })}; }
CALLS(GetKeyManager) { return {Make("GetKeyManager", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetKeyManager()); })}; }
CALLS(AllowNavigation) { return {Make("AllowNavigation", "-", [](CGrid& g, Material&) { g.AllowNavigation(AllContexts); })}; }
CALLS(CanNavigate) { return {Make("CanNavigate", "false", [](CGrid& g, Material&) { return g.CanNavigate(FixedContext); })}; }
CALLS(AllowNotifications) { return {Make("AllowNotifications", "-", [](CGrid& g, Material&) { g.AllowNotifications(true); })}; }
CALLS(IsNotificationsAllowed) { return {Make("IsNotificationsAllowed", "false", [](CGrid& g, Material&) { return g.IsNotificationsAllowed(); })}; }
CALLS(SetCustomDraw) { return {Make("SetCustomDraw", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetCustomDraw(nullptr)); })}; }
CALLS(GetCustomDraw) { return {Make("GetCustomDraw", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetCustomDraw()); })}; }
CALLS(GetOptimalRowHeight) { return {Make("GetOptimalRowHeight", "0", [](CGrid& g, Material&) { return g.GetOptimalRowHeight(ScrollableContext); })}; }
CALLS(GetOptimalCellWidth) { return {Make("GetOptimalCellWidth", "0", [](CGrid& g, Material&) { return g.GetOptimalCellWidth(0, ScrollableContext, 1); })}; }
CALLS(Print) { return {Make("Print", "-", [](CGrid& g, Material& m) { g.Print(m.print, nullptr); })}; }
CALLS(PrintPreview) { return {Make("PrintPreview", "-", [](CGrid& g, Material& m) { g.PrintPreview(m.print); })}; }

// Six navigation methods share one code, each called with both flags false and compared only for
// returning.
CALLS(KeyCommand)
{
    return {Make("NavigateUp", "-", [](CGrid& g, Material&) { g.NavigateUp(false, false); }),
            Make("NavigateDown", "-", [](CGrid& g, Material&) { g.NavigateDown(false, false); }),
            Make("NavigatePageUp", "-", [](CGrid& g, Material&) { g.NavigatePageUp(false, false); }),
            Make("NavigatePageDown", "-", [](CGrid& g, Material&) { g.NavigatePageDown(false, false); }),
            Make("NavigateHome", "-", [](CGrid& g, Material&) { g.NavigateHome(false, false); }),
            Make("NavigateEnd", "-", [](CGrid& g, Material&) { g.NavigateEnd(false, false); })};
}

// Attaches a null window to column 1 of the shared row with the default parameters; the returned
// pointer is compared by address.
CALLS(AttachControl) { return {Make("AttachControl", "null", [](CGrid& g, Material& m) { return static_cast<const void*>(g.AttachControl(nullptr, m.row, 1, m.params)); })}; }

CALLS(DetachControl)
{
    // The cast to CWnd* picks the window overload for a null argument, apart from the cell
    // overload below it.
    return {Make("DetachControl(window)", "false", [](CGrid& g, Material&) { return g.DetachControl(static_cast<CWnd*>(nullptr)); }),
            Make("DetachControl(cell)", "false", [](CGrid& g, Material& m) { return g.DetachControl(m.row, 1, false); })};
}

CALLS(HasControl)
{
    return {Make("HasControl(item)", "false", [](CGrid& g, Material& m) { return g.HasControl(m.row, 1); }),
            Make("HasControl(row)", "false", [](CGrid& g, Material&) { return g.HasControl(0, ScrollableContext, 1); })};
}

CALLS(SetEditInPlace) { return {Make("SetEditInPlace", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.SetEditInPlace(nullptr)); })}; }
CALLS(GetEditInPlace) { return {Make("GetEditInPlace", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetEditInPlace()); })}; }
// Both edit calls use column 1 of the shared row and the same start reason, so the two threads ask
// alike.
CALLS(CanStartEditInPlace) { return {Make("CanStartEditInPlace", "false", [](CGrid& g, Material& m) { return g.CanStartEditInPlace(m.row, 1, IEditInPlace::StartOnClick); })}; }
CALLS(StartEditInPlace) { return {Make("StartEditInPlace", "false", [](CGrid& g, Material& m) { return g.StartEditInPlace(m.row, 1, IEditInPlace::StartOnClick); })}; }

CALLS(StopEditInPlace)
{
    // The two entries differ only in the last flag, so the flag's two settings are checked one
    // after the other.
    return {Make("StopEditInPlace", "false", [](CGrid& g, Material&) { return g.StopEditInPlace(IEditInPlace::StopOnCommit, false); }),
            Make("StopEditInPlace async", "false", [](CGrid& g, Material&) { return g.StopEditInPlace(IEditInPlace::StopOnCommit, true); })};
}

CALLS(GetEditInPlaceControl) { return {Make("GetEditInPlaceControl", "null", [](CGrid& g, Material&) { return static_cast<const void*>(g.GetEditInPlaceControl()); })}; }
CALLS(DeferredStopEditInPlace) { return {}; }

CALLS(GetEditInPlaceSettings)
{
    return {Make("GetEditInPlaceSettings", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&g.GetEditInPlaceSettings()); }),
            Make("GetEditInPlaceSettings const", nullptr, [](CGrid& g, Material&) { return static_cast<const void*>(&Const(g).GetEditInPlaceSettings()); })};
}

CALLS(SetEditInPlaceSettings) { return {Make("SetEditInPlaceSettings", "-", [](CGrid& g, Material& m) { g.SetEditInPlaceSettings(m.editing); })}; }

CALLS(Serialize)
{
    // Store hands the lambda an archive and answers what was written, which Show reports by its
    // byte count.
    return {Make("Serialize", "4 bytes", [](CGrid& g, Material&) { return OstrelTest::Store([&g](CArchive& ar) { g.Serialize(ar); }); })};
}

// The test itself calls DestroyWindow on the grid's thread between the two passes, so no entry is
// listed here.
CALLS(DestroyWindow) { return {}; }

#undef CALLS

// The methods that cross no code of their own: the overloads by data object go through the calls of
// other codes, the rest run on the calling thread.
Calls Uncarried()
{
    return {
        Make("Delete(object)", "0", [](CGrid& g, Material& m) {
            g.Add(&m.deleted, ScrollableRootHandle, LastPositionHandle);
            return g.Delete(static_cast<const CDataObject*>(&m.deleted));
        }),
        Make("Exists(object)", "false", [](CGrid& g, Material& m) { return g.Exists(static_cast<const CDataObject*>(&m.object)); }),
        Make("Expand(object)", "-", [](CGrid& g, Material& m) { g.Expand(static_cast<const CDataObject*>(&m.object), false); }),
        Make("Collapse(object)", "-", [](CGrid& g, Material& m) { g.Collapse(static_cast<const CDataObject*>(&m.object), false); }),
        Make("Select(object)", "false", [](CGrid& g, Material& m) { return g.Select(static_cast<const CDataObject*>(&m.object), false); }),
        Make("InvalidateRow(object)", "-", [](CGrid& g, Material& m) { g.InvalidateRow(static_cast<const CDataObject*>(&m.object), 0); }),
        Make("InvalidateCell(object)", "-", [](CGrid& g, Material& m) { g.InvalidateCell(static_cast<const CDataObject*>(&m.object), 1, 0); }),
        Make("GetRow(object)", "-1", [](CGrid& g, Material& m) { return g.GetRow(static_cast<const CDataObject*>(&m.object)); }),
        Make("GetContextType(object)", "context 0", [](CGrid& g, Material& m) { return g.GetContextType(static_cast<const CDataObject*>(&m.object)); }),
        Make("SetFirstVisibleItem(object)", "-", [](CGrid& g, Material& m) { g.SetFirstVisibleItem(static_cast<const CDataObject*>(&m.object)); }),
        Make("EnsureVisible(object)", "-", [](CGrid& g, Material& m) { g.EnsureVisible(static_cast<const CDataObject*>(&m.object)); }),
        Make("IsVisible(object)", "false", [](CGrid& g, Material& m) { return g.IsVisible(static_cast<const CDataObject*>(&m.object)); }),
        Make("IsInVisibleRect(object)", "false", [](CGrid& g, Material& m) { return g.IsInVisibleRect(static_cast<const CDataObject*>(&m.object)); }),
        Make("GetLineVisibleRect(object)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetLineVisibleRect(static_cast<const CDataObject*>(&m.object)); }),
        Make("GetLineVirtualRect(object)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetLineVirtualRect(static_cast<const CDataObject*>(&m.object)); }),
        Make("GetCellVisibleRect(object)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetCellVisibleRect(static_cast<const CDataObject*>(&m.object), 1); }),
        Make("GetCellVirtualRect(object)", "(0,0,0,0)", [](CGrid& g, Material& m) { return g.GetCellVirtualRect(static_cast<const CDataObject*>(&m.object), 1); }),
        Make("IsSelected(object)", "false", [](CGrid& g, Material& m) { return g.IsSelected(static_cast<const CDataObject*>(&m.object)); }),
        Make("GetOptimalColumnWidth", "0", [](CGrid& g, Material&) { return g.GetOptimalColumnWidth(ScrollableContext, 1); }),
        Make("UpdateDataObject", "-", [](CGrid& g, Material& m) { g.UpdateDataObject(&m.object, 1); }),
        Make("ShowAlwaysPlusMinus", "-", [](CGrid& g, Material&) { g.ShowAlwaysPlusMinus(false); }),
        Make("IsPlusMinusAlwaysVisible", "false", [](CGrid& g, Material&) { return g.IsPlusMinusAlwaysVisible(); }),
        Make("SetOptimalRowHeight", "-", [](CGrid& g, Material&) { g.SetOptimalRowHeight(NoContext, 0); }),
        Make("GetSerializeVertion", "1", [](CGrid&, Material&) { return CGrid::GetSerializeVertion(); }),
    };
}

// One row of the code table; delivery is kept as the stringized word from the list, and calls
// points at the CallsOf specialization for that code.
struct Code
{
    int code;
    const char* name;
    const char* delivery;
    Calls (*calls)();
};

// The same list is expanded again, so the table follows the codes' order in that list, and each
// entry takes the address of its specialization.
const Code kCodes[] = {
#define TS_CODE(code, name, delivery) {code, #name, #delivery, &CallsOf<code>},
#include "Grid/CallBridgeCodes.h"
#undef TS_CODE
};

// Codes come first in table order, then the uncarried calls. This order fixes the index that the
// second pass uses to find each grid-thread answer, so both passes must read the same vector.
Calls AllCalls()
{
    Calls all;
    for (const Code& code : kCodes)
        for (Call& call : code.calls())
            all.push_back(std::move(call));
    for (Call& call : Uncarried())
        all.push_back(std::move(call));
    return all;
}

// Adds nothing to WindowTest; it gives TEST_F a fixture name and the Host window used below.
class CallBridgeTable : public OstrelTest::WindowTest
{
};

TEST_F(CallBridgeTable, EveryMethodAnswersFromAnotherThreadAsOnTheGridsThreadAndItsEmptyAnswerWithoutAWindow)
{
    CGrid grid;
    // ASSERT stops the test if creation fails, since Material and most calls need a live window.
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
    Material material(grid);
    ASSERT_NE(nullptr, material.row);
    // Built once and kept const, so both passes run exactly the same calls in the same order.
    const Calls calls = AllCalls();
    // EXPECT rather than ASSERT, so a wrong count is reported and the calls still run.
    EXPECT_EQ(229u, calls.size()) << "one call for every public method and overload";

    GridTest::Worker worker;
    std::vector<std::string> onGridThread;
    // Each call runs on the grid's thread before the worker, on the same Material, so the worker
    // sees any change the first run made.
    for (const Call& call : calls) {
        onGridThread.push_back(call.run(grid, material));
        std::string fromWorker;
        // The lambda captures by reference and writes fromWorker. The comparison below reads it
        // after Run returns, so it relies on the call having finished by then, and a failed Run
        // stops the test with the method's name.
        ASSERT_TRUE(worker.Run([&] { fromWorker = call.run(grid, material); })) << call.method;
        EXPECT_EQ(onGridThread.back(), fromWorker) << call.method;
    }
    // Lets what is waiting on the grid's thread be handled before the window is destroyed.
    OstrelTest::PumpPending();

    // Only the window goes; the grid object and Material stay alive for the second pass.
    grid.DestroyWindow();
    for (size_t i = 0; i < calls.size(); ++i) {
        std::string fromWorker;
        ASSERT_TRUE(worker.Run([&] { fromWorker = calls[i].run(grid, material); })) << calls[i].method;
        // A non-null empty answer is expected as written; a null one means the answer stored for
        // that index on the first pass.
        EXPECT_EQ(calls[i].empty ? std::string(calls[i].empty) : onGridThread[i], fromWorker) << calls[i].method;
    }
}

TEST_F(CallBridgeTable, TheCodesAreUniqueAndNamedByTheirDelivery)
{
    std::vector<int> seen;
    for (const Code& code : kCodes) {
        // The stringized delivery must be one of exactly three words, so a misspelled delivery in
        // the list fails here.
        EXPECT_TRUE(std::string(code.delivery) == "Sent" || std::string(code.delivery) == "Posted" ||
                    std::string(code.delivery) == "Both")
            << code.name;
        EXPECT_GT(code.code, 0) << code.name;
        // Checks the new code against every earlier one, so a duplicate is reported once for each
        // earlier entry it equals.
        for (int earlier : seen)
            EXPECT_NE(earlier, code.code) << code.name;
        seen.push_back(code.code);
    }
    // Each of these numbers is checked against every code in the table, so a code placed on one of
    // them fails the test.
    for (int unassigned : {2, 4, 6, 50, 75, 88, 179})
        for (int code : seen)
            EXPECT_NE(unassigned, code);
}

}  // namespace

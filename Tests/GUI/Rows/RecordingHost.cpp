/*
 * Each call the row model and the selection make into the host becomes one text line in `lines`,
 * and the host keeps just enough state to answer their questions without a window. Notices go
 * through Record, which also calls onNotice, while the other calls push their lines directly.
 * Focus calls are always recorded, then handed to an attached IRowFocus, or else checked and
 * stored here. The layout comes from the model's row heights: the fixed rows from the top, then
 * the separator band, then the scrollable rows from firstVisibleRow, all clipped to clientHeight.
 * Tests read the lines back through Lines, which filters them by prefix.
 */
#include "RecordingHost.h"

#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <sstream>

namespace RowsTesting {

namespace {

const char* ContextName(ContextType context)
{
    switch (context) {
    case Ostrel::GUI::FixedContext: return "fixed";
    case Ostrel::GUI::ScrollableContext: return "scrollable";
    case Ostrel::GUI::NoContext: return "none";
    // Any other value, AllContexts among them, is named "all".
    default: return "all";
    }
}

}  // namespace

std::vector<std::string> CRecordingHost::Lines(const std::string& prefixes) const
{
    std::vector<std::string> wanted;
    // The string is split at each '|': "expand|visibility" gives {"expand", "visibility"}. Because
    // the loop runs while from <= size, "a|" gives {"a", ""}, and an empty string gives one empty
    // prefix, which matches every line.
    for (size_t from = 0; from <= prefixes.size();) {
        const size_t bar = std::min(prefixes.find('|', from), prefixes.size());
        wanted.push_back(prefixes.substr(from, bar - from));
        from = bar + 1;
    }
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        for (const std::string& prefix : wanted)
            if (line.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(line);
                break;
            }
    return kept;
}

void CRecordingHost::Record(const char* what, CGridItem* item)
{
    lines.push_back(std::string(what) + " " + name(item));
    if (onNotice)
        onNotice(what, item);
}

void CRecordingHost::OnSubtreeDetached(CGridItem* top)
{
    // The subtree counts as left only when its top has no parent and its context's type is
    // NoContext.
    const bool left = top->GetParent() == nullptr && top->GetContext()->GetContextType() == NoContext;
    lines.push_back("left " + name(top) + (left ? "" : " while in a context"));
}

// The grid's focus core, as far as the rows rely on it: (-1, NoContext) clears the focus, a row must
// lie in its context.
bool CRecordingHost::MoveFocus(int row, ContextType context, bool repaint)
{
    std::ostringstream line;
    line << "focus " << row << " " << ContextName(context) << (repaint ? " repaint" : "");
    lines.push_back(line.str());
    if (focus != nullptr)
        return focus->MoveFocus(row, context, repaint);
    // -1 with NoContext clears the focus. Any other row in NoContext is refused, and so is a row
    // at or past rowCount for its context.
    if ((context == Ostrel::GUI::NoContext && row != -1) || row >= rowCount(context))
        return false;
    focusedRow = row;
    focusedContext = context;
    return true;
}

void CRecordingHost::FollowFocusedRow(int row)
{
    lines.push_back("focus follows " + std::to_string(row));
    if (focus != nullptr) {
        focus->FollowFocusedRow(row);
        return;
    }
    focusedRow = row;
    // A negative row also drops the context, so the stored focus reads as cleared.
    if (row < 0)
        focusedContext = Ostrel::GUI::NoContext;
}

// The grid keeps its first visible row inside the scrollable row list (-1 only while it is empty).
void CRecordingHost::SetFirstVisibleRow(int row, bool scroll)
{
    std::ostringstream line;
    line << "first visible " << row << (scroll ? " scroll" : "");
    lines.push_back(line.str());
    const int count = rowCount(Ostrel::GUI::ScrollableContext);
    // With 5 scrollable rows, -1 and 5 are ignored and 4 is taken. With 0 rows, -1 is taken and 0
    // is ignored, so -1 remains possible only for an empty list.
    if (row == firstVisibleRow || (row < 0 && count > 0) || row >= count)
        return;
    firstVisibleRow = row;
}

void CRecordingHost::OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage)
{
    std::ostringstream line;
    line << "rows changed " << ContextName(context->GetContextType()) << " " << fromRow << (keepLastPage ? " keep" : "");
    lines.push_back(line.str());
}

void CRecordingHost::InvalidateRowOrCell(CGridItem* item, long fid)
{
    std::ostringstream line;
    line << "repaint " << name(item) << " " << fid;
    lines.push_back(line.str());
}

void CRecordingHost::InvalidateRows(CGridContext* context, int firstRow, int lastRow, bool widen)
{
    std::ostringstream line;
    line << "repaint row " << ContextName(context->GetContextType()) << " " << firstRow;
    // A single row is written as "repaint row fixed 3", and a range as "3-5".
    if (lastRow != firstRow)
        line << "-" << lastRow;
    line << (widen ? " widen" : "");
    lines.push_back(line.str());
}

void CRecordingHost::InvalidateContext(ContextType context)
{
    lines.push_back(std::string("repaint context ") + ContextName(context));
}

// The fixed rows from the top, clipped to the client area; the band; the scrollable rows to the bottom.
CRect CRecordingHost::GetContextRect(ContextType context)
{
    int fixedBottom = 0;
    const int fixedRows = model != nullptr ? static_cast<int>(model->GetRowCount(Ostrel::GUI::FixedContext)) : 0;
    for (int row = 0; row < fixedRows; ++row)
        fixedBottom += model->GetItem(row, Ostrel::GUI::FixedContext)->GetHeight();
    // Fixed rows of heights 20 and 30 end at 50. The scrollable area then starts at 53, with the
    // default band of 3, and runs to 300.
    fixedBottom = std::min(fixedBottom, clientHeight);
    switch (context) {
    case Ostrel::GUI::FixedContext: return CRect(0, 0, clientWidth, fixedBottom);
    case Ostrel::GUI::ScrollableContext:
        // The clip keeps the top no lower than clientHeight, so the rectangle never turns inside
        // out when the fixed rows fill the client area.
        return CRect(0, std::min(fixedBottom + GetSeparatorHeight(), clientHeight), clientWidth, clientHeight);
    default: return CRect(0, 0, 0, 0);
    }
}

int CRecordingHost::GetSeparatorHeight()
{
    return model != nullptr && model->GetRowCount(Ostrel::GUI::FixedContext) > 0 ? separatorHeight : 0;
}

CRect CRecordingHost::GetRowRect(ContextType context, int row)
{
    const CRect area = GetContextRect(context);
    if (model == nullptr || model->GetItem(row, context) == nullptr)
        return CRect(0, 0, 0, 0);
    const int first = context == Ostrel::GUI::ScrollableContext ? std::max(firstVisibleRow, 0) : 0;
    if (row < first)
        return CRect(0, 0, 0, 0);
    int top = area.top;
    // Rows above the first visible one get no rectangle. For the rest, heights are summed from the
    // first visible row, so with first row 2 and rows 20 high, row 4 starts 40 below the area's
    // top.
    for (int above = first; above < row && top < area.bottom; ++above)
        top += model->GetItem(above, context)->GetHeight();
    // A row that starts at or below the area's bottom comes out empty, and one that crosses the
    // bottom is cut off there.
    const int bottom = std::min(top + model->GetItem(row, context)->GetHeight(), static_cast<int>(area.bottom));
    return top < bottom ? CRect(area.left, top, area.right, bottom) : CRect(0, 0, 0, 0);
}

void CRecordingHost::Invalidate(const CRect& rect)
{
    // Empty rectangles leave no line, so only repaints of visible areas are recorded.
    if (rect.IsRectEmpty())
        return;
    std::ostringstream line;
    line << "invalidate " << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom;
    lines.push_back(line.str());
}

}  // namespace RowsTesting

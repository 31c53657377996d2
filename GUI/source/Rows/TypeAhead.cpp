/*
 * Type gathers the characters typed within the timeout into one text. Find looks through the fixed
 * rows and then the scrollable ones, numbered as one list and starting at the focused row, for the
 * first row whose formatted field begins with that text, ignoring case. For signed numeric types,
 * Matches strips blanks and tabs from the shown text before comparing.
 */
#include "Rows/TypeAhead.h"
#include "Rows/RowModel.h"
#include "TickCount.h"

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <tchar.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Signed numbers may be shown with blanks between digit groups, which nobody types.
bool IsSignedNumber(Common::EnType type)
{
    switch (type) {
    case Common::TypeChar:
    case Common::TypeShort:
    case Common::TypeLong:
    case Common::TypeInt64:
    case Common::TypeFloat:
    case Common::TypeDouble:
        return true;
    default:
        return false;
    }
}

// The cast to an unsigned character keeps a byte above 127 from reaching _totupper as a negative
// value.
TCHAR Upper(TCHAR c) { return static_cast<TCHAR>(_totupper(static_cast<_TUCHAR>(c))); }

bool StartsWithIgnoringCase(const Common::StlString& text, const Common::StlString& start)
{
    if (text.size() < start.size())
        return false;
    // An empty start runs no comparison, so every text matches it.
    for (size_t i = 0; i < start.size(); ++i)
        if (Upper(text[i]) != Upper(start[i]))
            return false;
    return true;
}

bool Matches(CGridItem& item, const Common::StlString& text, long fid, const Common::CFormat* format)
{
    Common::StlString shown = item.GetFormattedStlString(fid, format);
    if (IsSignedNumber(item.GetValue(fid).GetType()))
        shown.erase(std::remove_if(shown.begin(), shown.end(), [](TCHAR c) { return c == _T(' ') || c == _T('\t'); }),
                    shown.end());
    return StartsWithIgnoringCase(shown, text);
}

}  // namespace

const Common::StlString& CTypeAhead::Type(TCHAR character)
{
    const unsigned long now = Common::Detail::CurrentTick();
    // The difference is taken modulo 2^32, so a tick count that wrapped still gives the elapsed
    // time: last 0xFFFFFFF0 and now 0x10 give 0x20. A negative timeout counts as 0.
    if (((now - m_lastTick) & 0xFFFFFFFFul) > static_cast<unsigned long>(std::max(m_timeout, 0)))
        m_text.clear();
    m_text += character;
    m_lastTick = now;
    return m_text;
}

// The rows of both contexts are numbered as one list, fixed rows first, so that the walk needs no
// lookup per row.
CGridItem* CTypeAhead::Find(const CRowModel& model, const Common::StlString& text, long fid, const Common::CFormat* format)
{
    CGridContext& fixed = model.GetFixedContext();
    CGridContext& scrollable = model.GetScrollableContext();
    const int fixedRows = fixed.GetRowCount();
    const int rows = fixedRows + scrollable.GetRowCount();
    auto at = [&](int position) {
        return position < fixedRows ? fixed.GetItem(position) : scrollable.GetItem(position - fixedRows);
    };
    int focused = -1;
    if (CGridItem* item = model.GetFocusedItem())
        focused = item->GetContext()->GetRow(item) + (item->GetContext() == &scrollable ? fixedRows : 0);
    // The forward pass begins at the focused row itself, so a row that still matches the longer
    // text stays found. With the focus on the last row this pass is skipped, and only the rows
    // before it are searched.
    if (focused >= 0 && focused + 1 < rows)
        for (int position = focused; position < rows; ++position)
            if (Matches(*at(position), text, fid, format))
                return at(position);
    // Without a focused row, this pass searches the whole list.
    const int end = focused >= 0 ? focused : rows;
    for (int position = 0; position < end; ++position)
        if (Matches(*at(position), text, fid, format))
            return at(position);
    return nullptr;
}

}  // namespace Ostrel::GUI

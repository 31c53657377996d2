#include "Edit/EditBox.h"

#include "Edit/LiveWindow.h"
#include "Edit/NumericEditText.h"
#include "Support/StringConversion.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Value.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;
using Common::StlString;

namespace {

// The control id of every edit box laid over a cell.
constexpr UINT kEditBoxId = 101;

StlString TextOf(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return ToStl(text);
}

// Whether a numeric box of the type can hold the cleaned text in place of the cell's: its filter lets
// the text stand, and the format reads it back to a value it writes as the cell's text.
bool HoldsInPlaceOf(CNumericEdit::Type type, const StlString& cleaned, const StlString& text, const CFormat& format,
                    const Common::CDataObject* object)
{
    if (!NumericEditAccepts(type, CString(cleaned.c_str(), static_cast<int>(cleaned.size()))))
        return false;
    Common::CValue value;
    return format.ParseStl(cleaned, value, object) && format.FormatStl(value, object) == text;
}

}  // namespace

bool CEditBox::CreateAndAttach(CEditInPlaceContext& context, const CFormat* format)
{
    if (format == nullptr && m_profile.fallback != nullptr)
        format = m_profile.fallback(context);
    CGrid& grid = context.GetGrid();
    CGridItem* item = context.GetItem();
    const CColumn* column = context.GetColumn();
    if (!IsLiveWindow(&grid) || item == nullptr || context.GetDataObject() == nullptr || column == nullptr ||
        (m_profile.numeric && format == nullptr))
        return false;
    if (!m_box.MakeFree(grid, [this] { DestroyBox(); }))
        return false;

    const long fid = column->GetFid();
    const StlString text = m_profile.source == CEditBoxProfile::FromDataObject
                               ? context.GetDataObject()->GetFormattedStlString(fid, format)
                               : grid.GetFormattedStlString(item, fid, format);
    const CNumericEdit::Type type = m_profile.numeric ? m_profile.typeOf(format) : CNumericEdit::TypeAnyText;
    const StlString cleaned = m_profile.clean != nullptr ? m_profile.clean(text, format, type) : text;
    const bool numeric = m_profile.numeric && HoldsInPlaceOf(type, cleaned, text, *format, context.GetDataObject());
    std::unique_ptr<CEdit> box(numeric ? new CNumericEdit(type) : new CEdit);
    const DWORD style = CEditInPlaceHelper::AdjustEditBoxStyle(format, column) | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (!box->Create(style, CRect(0, 0, 0, 0), &grid, kEditBoxId))
        return false;

    const StlString& shown = numeric ? cleaned : text;
    box->SetWindowText(CString(shown.c_str(), static_cast<int>(shown.size())));
    box->SetSel(0, -1, TRUE);
    m_opened = TextOf(*box);
    CEditInPlaceHelper::AdjustControl(context, box.get());

    m_box.Take(box.release(), grid);
    if (grid.AttachControl(m_box.Get(), item, fid, CEmbeddedControlParams(15, 0, 0, 0, 0, false)) != nullptr)
        return true;
    // A box the grid refuses to take has no edit to live for.
    DestroyBox();
    return false;
}

bool CEditBox::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    if (!m_box.RunsOn(context.GetGrid()))
        return true;
    int start = 0, end = 0;
    m_box->GetSel(start, end);
    switch (reason) {
    case IEditInPlace::StopOnKeyLeft:
        return start == end && start == 0;
    case IEditInPlace::StopOnKeyRight:
        return start == end && end >= m_box->GetWindowTextLength();
    case IEditInPlace::StopOnRButtonDown:
        return false;
    default:
        return true;
    }
}

bool CEditBox::Apply(CEditInPlaceContext& context, const CFormat* format)
{
    if (!m_box.MayApply(context))
        return false;
    // Untouched, the box would write back what the cell showed when it opened: the value as it was
    // then (which may have changed since), or one the text no longer says (a text cleaned of all but
    // its digits). Nothing is written.
    const StlString text = TextOf(*m_box.Get());
    if (text == m_opened)
        return false;
    return context.GetGrid().SetFormattedStlString(context.GetItem(), context.GetColumn()->GetFid(), text, format);
}

bool CEditBox::DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_box.DetachAndDestroy(grid, item, column, [this] { return DestroyBox(); });
}

bool CEditBox::DestroyBox()
{
    const bool window = m_box.Destroy();
    m_opened.clear();
    return window;
}

}  // namespace Ostrel::GUI

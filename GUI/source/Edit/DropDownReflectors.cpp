// The two drop-down value editors: their profiles, the family that forwards to its record, and its
// members, each made with its profile.
#include <Ostrel/GUI/DropDownReflectors.h>

#include "Edit/DropDown.h"
#include "Support/StringConversion.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;
using Common::CValue;
using Common::StlString;

namespace {

// Item data holds a long value, sign included.
DWORD_PTR DataOf(long value) { return static_cast<DWORD_PTR>(static_cast<LONG_PTR>(value)); }
long LongOf(DWORD_PTR data) { return static_cast<long>(static_cast<LONG_PTR>(data)); }

// --- bool ----------------------------------------------------------------------------------------------

bool MatchesBool(const CFormat* format) { return format != nullptr && format->GetType() == Common::TypeBool; }

const CFormat* DefaultBoolFormat() { return &CFormat::GetDefaultFormat(Common::TypeBool); }

// The entry whose text equals the value's text, exactly (case included): with texts where one begins
// with the other ("Y" and "Yes"), a search by beginning could open a false value as true.
void FillBool(CComboBox& combo, const CFormat& format, const CDataObject& object, long fid)
{
    const StlString yes = format.FormatStl(true, &object);
    const StlString no = format.FormatStl(false, &object);
    combo.SetItemData(combo.AddString(ToCString(yes)), 1);
    combo.SetItemData(combo.AddString(ToCString(no)), 0);
    const StlString& current = object.GetBool(fid) ? yes : no;
    combo.SetCurSel(current == yes ? 0 : current == no ? 1 : CB_ERR);
}

bool BoolOf(const CComboBox& combo, CValue& value)
{
    const int selection = combo.GetCurSel();
    if (selection != 0 && selection != 1)
        return false;
    value = CValue(combo.GetItemData(selection) != 0);
    return true;
}

bool OwnsBool(const CGridCell& cell) { return cell.GetValue().GetType() == Common::TypeBool; }

// --- long enumeration ---------------------------------------------------------------------------------

bool MatchesEnum(const CFormat* format)
{
    return format != nullptr && format->GetType() == Common::TypeLong && format->IsEnum();
}

void FillEnum(CComboBox& combo, const CFormat& format, const CDataObject& object, long fid)
{
    const Common::CLongEnumFormat* enumeration = dynamic_cast<const Common::CLongEnumFormat*>(&format);
    if (enumeration == nullptr || format.GetFormatName() != Common::CLongEnumFormat::GetFormatClassName())
        return;
    Common::CLongEnumFormat::ItemPairs items;
    // A host's format may fail while it lists its items: what it listed before is offered.
    try {
        enumeration->GetItems(items);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    const long current = object.GetLong(fid);
    int selection = CB_ERR;
    for (const Common::CLongEnumFormat::ItemPair& item : items) {
        const int index = combo.AddString(ToCString(item.second));
        if (index < 0)
            continue;
        combo.SetItemData(index, DataOf(item.first));
        // With several equal values the last of them.
        if (item.first == current)
            selection = index;
    }
    combo.SetCurSel(selection);
}

bool EnumOf(const CComboBox& combo, CValue& value)
{
    const int selection = combo.GetCurSel();
    if (selection == CB_ERR)
        return false;
    value = CValue(LongOf(combo.GetItemData(selection)));
    return true;
}

bool OwnsEnum(const CGridCell& cell)
{
    return MatchesEnum(CEditInPlaceHelper::GetAppropriateFormat(cell.GetGridLine().GetDataObject(), cell.GetColumn()));
}

const CDropDownProfile kBoolProfile = {&MatchesBool, &DefaultBoolFormat, &FillBool, &BoolOf, &OwnsBool};
const CDropDownProfile kEnumProfile = {&MatchesEnum, nullptr, &FillEnum, &EnumOf, &OwnsEnum};

}  // namespace

// The family forwards to its record, made with the member's profile; the record's box is never
// destroyed by the destructor.
CDropDownReflector::CDropDownReflector(const CDropDownProfile& profile) : m_data(new CDropDown(profile)) {}
CDropDownReflector::~CDropDownReflector() { delete m_data; }

bool CDropDownReflector::Match(const CFormat* format) const { return m_data->Match(format); }

bool CDropDownReflector::CreateAndAttachControl(CEditInPlaceContext& context, const CFormat* format,
                                                IEditInPlace::StartReason)
{
    return m_data->CreateAndAttach(context, format);
}

void CDropDownReflector::ShowControl() { m_data->Show(); }

bool CDropDownReflector::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    return m_data->CanStopEdit(context, reason);
}

bool CDropDownReflector::Apply(CEditInPlaceContext& context, const CFormat*) { return m_data->Apply(context); }

bool CDropDownReflector::DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_data->DetachAndDestroy(grid, item, column);
}

bool CDropDownReflector::CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    return m_data->CanDrawControl(cell, paintContext);
}

void CDropDownReflector::PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    CDropDown::DrawThumb(cell, paintContext);
}

bool CDropDownReflector::CanActivateOnThumbClick(const CEditInPlaceContext& context, const CFormat*) const
{
    return CDropDown::IsOnThumb(context);
}

CWnd* CDropDownReflector::GetControl() { return m_data->GetControl(); }

CBoolReflector::CBoolReflector() : CDropDownReflector(kBoolProfile) {}
CLongEnumReflector::CLongEnumReflector() : CDropDownReflector(kEnumProfile) {}

}  // namespace Ostrel::GUI

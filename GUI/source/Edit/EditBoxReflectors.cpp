// The eleven edit-box value editors: their profiles, the family that forwards to its record, and its
// members, each made with its profile.
#include <Ostrel/GUI/EditBoxReflectors.h>

#include "Edit/EditBox.h"

#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/Common/UCharFormat.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;
using Common::EnType;
using Common::StlString;

namespace {

bool IsDigit(TCHAR ch) { return ch >= _T('0') && ch <= _T('9'); }

// The format itself when it is the value type's own format class, registered under that class's
// name; a host's format of the same value type under another name is not.
template <typename Own>
Own* OwnFormat(const CFormat* format)
{
    const Own* own = dynamic_cast<const Own*>(format);
    if (own == nullptr || format->GetFormatName() != Own::GetFormatClassName())
        return nullptr;
    // Only the style and the separator are read; their getters are not all const.
    return const_cast<Own*>(own);
}

// Keeps the characters of the set, one at a time (the thousands separators and any text around the
// number go; a "0x" prefix, signs and decimal separators stay).
StlString Keep(const StlString& text, LPCTSTR kept)
{
    StlString result;
    for (TCHAR ch : text) {
        for (LPCTSTR k = kept; *k != 0; ++k) {
            if (*k == ch) {
                result += ch;
                break;
            }
        }
    }
    return result;
}

// Removes the format's own thousands separator, which the kept set may hold too ("1.234.567" would
// otherwise open as a text with three decimal points, which the numeric box refuses).
StlString WithoutSeparator(const StlString& text, TCHAR separator)
{
    if (separator == 0 || IsDigit(separator))
        return text;
    StlString result;
    for (TCHAR ch : text) {
        if (ch != separator)
            result += ch;
    }
    return result;
}

const TCHAR kSigned[] = _T("0123456789abcdefABCDEF.,-+xX");
const TCHAR kUnsigned[] = _T("0123456789abcdefABCDEF.,+xX");

// --- per type ------------------------------------------------------------------------------------------

template <EnType Type>
bool MatchesType(const CFormat* format)
{
    return format != nullptr && format->GetType() == Type;
}

template <EnType Type>
const CFormat* DefaultFormatOf(const CEditInPlaceContext&)
{
    return &CFormat::GetDefaultFormat(Type);
}

// The character types: a one-character box for the character style, else by the style.
template <typename Own>
CNumericEdit::Type CharacterBoxType(const CFormat* format)
{
    Own* own = OwnFormat<Own>(format);
    if (own == nullptr)
        return CNumericEdit::TypeChar;
    switch (own->GetStyle()) {
    case Own::StyleHex: return CNumericEdit::TypeHex;
    case Own::StyleDecimal: return CNumericEdit::TypeDecimal;
    default: return CNumericEdit::TypeChar;
    }
}

template <const TCHAR* Kept>
StlString CleanCharacter(const StlString& text, const CFormat*, CNumericEdit::Type type)
{
    return type == CNumericEdit::TypeChar ? text : Keep(text, Kept);
}

// The integer types of 16 to 64 bits: hexadecimal only for the hexadecimal style of the type's own
// format.
template <typename Own>
CNumericEdit::Type IntegerBoxType(const CFormat* format)
{
    Own* own = OwnFormat<Own>(format);
    return own != nullptr && own->GetStyle() == Own::StyleHex ? CNumericEdit::TypeHex : CNumericEdit::TypeDecimal;
}

template <typename Own, const TCHAR* Kept>
StlString CleanInteger(const StlString& text, const CFormat* format, CNumericEdit::Type)
{
    Own* own = OwnFormat<Own>(format);
    const TCHAR separator = own != nullptr && own->GetStyle() == Own::StyleDecimal ? own->GetSeparator() : 0;
    return Keep(WithoutSeparator(text, separator), Kept);
}

// The floating-point formats do not tell their separator: it is read from the text they write for a
// million, which is "1", the separator, "000", the separator and "000" when there is one.
template <EnType Type>
TCHAR FloatingSeparator(const CFormat& format)
{
    const StlString text = Type == Common::TypeFloat ? format.FormatStl(1000000.0f, nullptr)
                                                    : format.FormatStl(1000000.0, nullptr);
    const size_t one = text.find(_T('1'));
    if (one == StlString::npos || one + 5 >= text.size())
        return 0;
    const TCHAR separator = text[one + 1];
    return !IsDigit(separator) && text[one + 5] == separator ? separator : 0;
}

CNumericEdit::Type FloatingBoxType(const CFormat*) { return CNumericEdit::TypeFloat; }

template <EnType Type>
StlString CleanFloating(const StlString& text, const CFormat* format, CNumericEdit::Type)
{
    return Keep(WithoutSeparator(text, format != nullptr ? FloatingSeparator<Type>(*format) : 0),
                _T("-+0123456789edED.,"));
}

// Durations: the blanks go, but for one that stands between two digits, which separates the days from
// the time of day ("1 01:00:00.000" must not read back as 101 hours).
// Asked for every cell of a long that is painted: the class's name is made once.
bool MatchesDuration(const CFormat* format)
{
    static const StlString durationName = Common::CLongMsecTimeFormat::GetFormatClassName();
    return format != nullptr && format->GetType() == Common::TypeLong && format->GetFormatName() == durationName;
}

CNumericEdit::Type DurationBoxType(const CFormat*) { return CNumericEdit::TypeTimeMsec; }

StlString CleanDuration(const StlString& text, const CFormat*, CNumericEdit::Type)
{
    StlString result;
    for (size_t i = 0; i < text.size(); ++i) {
        const TCHAR ch = text[i];
        if (ch == _T(' ')) {
            const bool between = !result.empty() && IsDigit(result.back()) && i + 1 < text.size() && IsDigit(text[i + 1]);
            if (!between)
                continue;
        }
        result += ch;
    }
    return result;
}

// Any value in a plain box: the cell's own format stands in for a null one.
bool MatchesAll(const CFormat*) { return true; }

const CFormat* CellFormat(const CEditInPlaceContext& context)
{
    return CEditInPlaceHelper::GetAppropriateFormat(context.GetDataObject(), context.GetColumn());
}


using Common::TypeChar;
using Common::TypeDouble;
using Common::TypeFloat;
using Common::TypeInt64;
using Common::TypeLong;
using Common::TypeShort;
using Common::TypeUChar;
using Common::TypeULong;
using Common::TypeUShort;
using Source = CEditBoxProfile;

const CEditBoxProfile kCharProfile = {&MatchesType<TypeChar>, &DefaultFormatOf<TypeChar>, true,
                                      &CharacterBoxType<Common::CCharFormat>, Source::FromDataObject,
                                      &CleanCharacter<kSigned>};
const CEditBoxProfile kUCharProfile = {&MatchesType<TypeUChar>, &DefaultFormatOf<TypeUChar>, true,
                                       &CharacterBoxType<Common::CUCharFormat>, Source::FromDataObject,
                                       &CleanCharacter<kUnsigned>};
const CEditBoxProfile kShortProfile = {&MatchesType<TypeShort>, &DefaultFormatOf<TypeShort>, true,
                                       &IntegerBoxType<Common::CShortFormat>, Source::FromDataObject,
                                       &CleanInteger<Common::CShortFormat, kSigned>};
// An unsigned short's text keeps a minus sign: the 16-bit formats take negative numbers as patterns.
const CEditBoxProfile kUShortProfile = {&MatchesType<TypeUShort>, &DefaultFormatOf<TypeUShort>, true,
                                        &IntegerBoxType<Common::CUShortFormat>, Source::FromDataObject,
                                        &CleanInteger<Common::CUShortFormat, kSigned>};
const CEditBoxProfile kLongProfile = {&MatchesType<TypeLong>, &DefaultFormatOf<TypeLong>, true,
                                      &IntegerBoxType<Common::CLongFormat>, Source::FromDataObject,
                                      &CleanInteger<Common::CLongFormat, kSigned>};
const CEditBoxProfile kULongProfile = {&MatchesType<TypeULong>, &DefaultFormatOf<TypeULong>, true,
                                       &IntegerBoxType<Common::CULongFormat>, Source::FromDataObject,
                                       &CleanInteger<Common::CULongFormat, kUnsigned>};
const CEditBoxProfile kInt64Profile = {&MatchesType<TypeInt64>, &DefaultFormatOf<TypeInt64>, true,
                                       &IntegerBoxType<Common::CInt64Format>, Source::FromDataObject,
                                       &CleanInteger<Common::CInt64Format, kSigned>};
const CEditBoxProfile kFloatProfile = {&MatchesType<TypeFloat>, &DefaultFormatOf<TypeFloat>, true,
                                       &FloatingBoxType, Source::FromGrid, &CleanFloating<TypeFloat>};
const CEditBoxProfile kDoubleProfile = {&MatchesType<TypeDouble>, &DefaultFormatOf<TypeDouble>, true,
                                        &FloatingBoxType, Source::FromGrid, &CleanFloating<TypeDouble>};
const CEditBoxProfile kDurationProfile = {&MatchesDuration, nullptr, true, &DurationBoxType, Source::FromGrid,
                                          &CleanDuration};
const CEditBoxProfile kDefaultProfile = {&MatchesAll, &CellFormat, false, nullptr, Source::FromGrid, nullptr};

}  // namespace

// The family forwards to its record, made with the member's profile; the record's box is never
// destroyed by the destructor.
CEditBoxReflector::CEditBoxReflector(const CEditBoxProfile& profile) : m_data(new CEditBox(profile)) {}
CEditBoxReflector::~CEditBoxReflector() { delete m_data; }

bool CEditBoxReflector::Match(const CFormat* format) const { return m_data->Match(format); }

bool CEditBoxReflector::CreateAndAttachControl(CEditInPlaceContext& context, const CFormat* format,
                                               IEditInPlace::StartReason)
{
    return m_data->CreateAndAttach(context, format);
}

void CEditBoxReflector::ShowControl() {}

bool CEditBoxReflector::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    return m_data->CanStopEdit(context, reason);
}

bool CEditBoxReflector::Apply(CEditInPlaceContext& context, const CFormat* format)
{
    return m_data->Apply(context, format);
}

bool CEditBoxReflector::DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_data->DetachAndDestroy(grid, item, column);
}

bool CEditBoxReflector::CanDrawControl(CGridCell&, const CPaintContext&, unsigned int) { return false; }
void CEditBoxReflector::PostPaintCell(CGridCell&, const CPaintContext&, unsigned int) {}
bool CEditBoxReflector::CanActivateOnThumbClick(const CEditInPlaceContext&, const CFormat*) const { return false; }
CWnd* CEditBoxReflector::GetControl() { return m_data->GetControl(); }

CCharReflector::CCharReflector() : CEditBoxReflector(kCharProfile) {}
CUCharReflector::CUCharReflector() : CEditBoxReflector(kUCharProfile) {}
CShortReflector::CShortReflector() : CEditBoxReflector(kShortProfile) {}
CUShortReflector::CUShortReflector() : CEditBoxReflector(kUShortProfile) {}
CLongReflector::CLongReflector() : CEditBoxReflector(kLongProfile) {}
CULongReflector::CULongReflector() : CEditBoxReflector(kULongProfile) {}
CInt64Reflector::CInt64Reflector() : CEditBoxReflector(kInt64Profile) {}
CFloatReflector::CFloatReflector() : CEditBoxReflector(kFloatProfile) {}
CDoubleReflector::CDoubleReflector() : CEditBoxReflector(kDoubleProfile) {}
CLongMsecTimeReflector::CLongMsecTimeReflector() : CEditBoxReflector(kDurationProfile) {}
CDefaultReflector::CDefaultReflector() : CEditBoxReflector(kDefaultProfile) {}

}  // namespace Ostrel::GUI

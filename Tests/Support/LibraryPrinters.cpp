// The printers of the library's own types: in a support library of their own, so that a program that
// does not link the grid library (the unload test) can still link the rest of the test support.
#include "Printers.h"

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/SortInfo.h>

#include <iomanip>
#include <limits>

namespace Ostrel::Common {

namespace {

template <typename Number>
void PrintNumber(const char* type, Number number, std::ostream* os)
{
    *os << type << ' ' << std::setprecision(std::numeric_limits<Number>::max_digits10) << number;
}

}  // namespace

void PrintTo(const CValue& value, std::ostream* os)
{
    switch (value.GetType()) {
    case TypeEmpty: *os << "Empty"; return;
    case TypeMfcString: *os << "MfcString "; ::PrintTo(static_cast<const CString&>(value), os); return;
    case TypeStlString: *os << "StlString " << testing::PrintToString(static_cast<const StlString&>(value)); return;
    case TypeChar: PrintNumber("Char", static_cast<int>(static_cast<char>(value)), os); return;
    case TypeUChar: PrintNumber("UChar", static_cast<unsigned>(static_cast<unsigned char>(value)), os); return;
    case TypeShort: PrintNumber("Short", static_cast<short>(value), os); return;
    case TypeUShort: PrintNumber("UShort", static_cast<unsigned short>(value), os); return;
    case TypeLong: PrintNumber("Long", static_cast<long>(value), os); return;
    case TypeULong: PrintNumber("ULong", static_cast<unsigned long>(value), os); return;
    case TypeInt64: PrintNumber("Int64", static_cast<__int64>(value), os); return;
    case TypeBool: *os << "Bool " << (static_cast<bool>(value) ? "true" : "false"); return;
    case TypeFloat: PrintNumber("Float", static_cast<float>(value), os); return;
    case TypeDouble: PrintNumber("Double", static_cast<double>(value), os); return;
    case TypeObjectPtr: *os << "ObjectPtr " << static_cast<const void*>(static_cast<CDataObject*>(value)); return;
    }
    *os << "type " << static_cast<int>(value.GetType());
}

}  // namespace Ostrel::Common

namespace Ostrel::GUI {

void PrintTo(const CSortInfo& info, std::ostream* os)
{
    *os << "fid " << info.GetFid() << (info.GetReverseSort() ? " descending" : " ascending");
}

}  // namespace Ostrel::GUI

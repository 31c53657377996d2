#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/StringFormats.h>
#include <Ostrel/Common/UCharFormat.h>

namespace Ostrel::Common {

// One shared format per value type, each made by the first request for its type (the run-time makes
// a function-local object once, also when two threads ask at once) and destroyed when the library
// unloads. They are the constructor defaults of each class.
CFormat& CFormat::GetDefaultFormat(EnType type)
{
    switch (type) {
    case TypeMfcString: {
        static CDefaultMfcStringFormat format;
        return format;
    }
    case TypeStlString: {
        static CDefaultStlStringFormat format;
        return format;
    }
    case TypeChar: {
        static CCharFormat format(CCharFormat::StyleCharacter, true, true, true);
        return format;
    }
    case TypeUChar: {
        static CUCharFormat format(CUCharFormat::StyleCharacter, true, true, true);
        return format;
    }
    case TypeShort: {
        static CShortFormat format(CShortFormat::StyleDecimal, true, _T(' '), true, true);
        return format;
    }
    case TypeUShort: {
        static CUShortFormat format(CUShortFormat::StyleDecimal, true, _T(' '), true, true);
        return format;
    }
    case TypeLong: {
        static CLongFormat format(CLongFormat::StyleDecimal, true, _T(' '), true, false);
        return format;
    }
    case TypeULong: {
        static CULongFormat format(CULongFormat::StyleDecimal, true, _T(' '), true, false);
        return format;
    }
    case TypeInt64: {
        static CInt64Format format(CInt64Format::StyleDecimal, true, _T(' '), true, false);
        return format;
    }
    case TypeBool: {
        static CBoolFormat format;
        return format;
    }
    case TypeFloat: {
        static CFloatFormat format(2, false, true, 0, 0, _T(' '));
        return format;
    }
    case TypeDouble: {
        static CDoubleFormat format(3, false, true, 0, 0, _T(' '));
        return format;
    }
    case TypeObjectPtr: {
        static CEmptyFormat format(TypeObjectPtr);
        return format;
    }
    default: {
        static CEmptyFormat format(TypeEmpty);
        return format;
    }
    }
}

}  // namespace Ostrel::Common

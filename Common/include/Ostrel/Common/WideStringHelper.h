#pragma once

#include <Ostrel/Common/Export.h>

#include <string>

namespace Ostrel::Common {

// Conversions between 8-bit and wide text through the run-time library's current locale. The library
// never sets the locale: the host's choice holds, by default the classic locale. The string kinds are
// named outright and are the same in every build.
class OSTREL_API CWideStringHelper
{
public:
    // The empty string when a character cannot be represented; the text ends at the first NUL.
    static std::string ToString(const std::wstring& text);
    static std::wstring ToWString(const std::string& text);

    // 0 when the character has no single-byte form (or no wide form), and for 0 itself.
    static char ToChar(wchar_t character);
    static wchar_t ToWChar(char character);
};

}  // namespace Ostrel::Common

#include <afx.h>

#include <Ostrel/Common/WideStringHelper.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace Ostrel::Common {

std::string CWideStringHelper::ToString(const std::wstring& text)
{
    // The text ends at its first NUL, as the C conversion sees it. The multibyte form is measured first:
    // in a double-byte locale it needs more than one byte per wide character, and a buffer that is too
    // short would silently cut the text.
    const wchar_t* source = text.c_str();
    size_t needed = wcstombs(nullptr, source, 0);
    if (needed == static_cast<size_t>(-1))
        return std::string();
    std::vector<char> buffer(needed + 1);
    size_t written = wcstombs(buffer.data(), source, buffer.size());
    if (written == static_cast<size_t>(-1))
        return std::string();
    return std::string(buffer.data(), written);
}

std::wstring CWideStringHelper::ToWString(const std::string& text)
{
    // One wide character per byte always suffices.
    const char* source = text.c_str();
    std::vector<wchar_t> buffer(strlen(source) + 1);
    size_t written = mbstowcs(buffer.data(), source, buffer.size());
    if (written == static_cast<size_t>(-1))
        return std::wstring();
    return std::wstring(buffer.data(), written);
}

char CWideStringHelper::ToChar(wchar_t character)
{
    char bytes[MB_LEN_MAX] = {};
    return wctomb(bytes, character) == 1 ? bytes[0] : 0;
}

wchar_t CWideStringHelper::ToWChar(char character)
{
    wchar_t wide = 0;
    return mbtowc(&wide, &character, 1) == 1 ? wide : 0;
}

}  // namespace Ostrel::Common

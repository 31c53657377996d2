#pragma once

#include <Ostrel/Common/Export.h>

#include <string>
#include <tchar.h>

namespace Ostrel::Common {

// Version and identification texts of the data-layer library, for the host.
class OSTREL_API ProductInfo
{
public:
    static std::basic_string<TCHAR> GetVersion();
    static std::basic_string<TCHAR> GetProductName();
    static std::basic_string<TCHAR> GetCompanyName();
    static std::basic_string<TCHAR> GetCopyright();
};

}  // namespace Ostrel::Common

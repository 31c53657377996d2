#include <afx.h>

#include <Ostrel/Common/ProductInfo.h>

namespace Ostrel::Common {

std::basic_string<TCHAR> ProductInfo::GetVersion()
{
    return _T("2.3.2");
}

std::basic_string<TCHAR> ProductInfo::GetProductName()
{
    return _T("Ostrel Grid Common Library");
}

std::basic_string<TCHAR> ProductInfo::GetCompanyName()
{
    return _T("Ostrel");
}

std::basic_string<TCHAR> ProductInfo::GetCopyright()
{
    return _T("Copyright (C) Ostrel. All rights reserved.");
}

}  // namespace Ostrel::Common

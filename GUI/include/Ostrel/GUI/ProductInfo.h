#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// What identifies this build of the library.
struct OSTREL_API ProductInfo
{
    // A dotted version text.
    static CString GetVersion();
    static CString GetProductName();
    static CString GetCompanyName();
    static CString GetCopyright();

    ProductInfo& operator=(const ProductInfo&) { return *this; }
};

}  // namespace Ostrel::GUI

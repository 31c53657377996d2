/*
 * Answers the library's fixed identity texts, each a constant literal turned into a new CString on
 * every call.
 */
#include <Ostrel/GUI/ProductInfo.h>

namespace Ostrel::GUI {

CString ProductInfo::GetVersion() { return _T("1.0.0"); }
CString ProductInfo::GetProductName() { return _T("Ostrel Grid"); }
CString ProductInfo::GetCompanyName() { return _T("Ostrel"); }
CString ProductInfo::GetCopyright() { return _T("Copyright (c) Ostrel"); }

}  // namespace Ostrel::GUI

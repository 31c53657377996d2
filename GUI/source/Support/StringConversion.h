#pragma once

#include <Ostrel/Common/ValueType.h>

#include <afx.h>

// Text between the data layer's strings and the framework's, in the character width of the build.
namespace Ostrel::GUI {

inline CString ToCString(const Common::StlString& text)
{
    return CString(text.c_str(), static_cast<int>(text.size()));
}

inline Common::StlString ToStl(const CString& text)
{
    return Common::StlString(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()));
}

}  // namespace Ostrel::GUI

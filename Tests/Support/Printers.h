#pragma once

// GoogleTest printers for the library's value types, so that EXPECT_EQ shows both sides of a failure
// instead of their bytes. Every test source sees them: the test programs include this header before
// anything else (compiler option -include), so no source can compare a type with its printer unseen.
#include <afx.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const CStringA& str, std::ostream* os)
{
    *os << testing::PrintToString(std::string(str.GetString(), static_cast<size_t>(str.GetLength())));
}

inline void PrintTo(const CStringW& str, std::ostream* os)
{
    *os << testing::PrintToString(std::wstring(str.GetString(), static_cast<size_t>(str.GetLength())));
}

// Rectangles as (left, top, right, bottom), points as (x, y), sizes as (cx x cy).
void PrintTo(const RECT& rc, std::ostream* os);
void PrintTo(const CRect& rc, std::ostream* os);
void PrintTo(const CPoint& pt, std::ostream* os);
void PrintTo(const CSize& size, std::ostream* os);

namespace Ostrel::Common {
class CValue;
// The type and the payload: Long 42, MfcString "abc", Empty.
void PrintTo(const CValue& value, std::ostream* os);
}  // namespace Ostrel::Common

namespace Ostrel::GUI {
class CSortInfo;
// fid 7 ascending, fid 7 descending.
void PrintTo(const CSortInfo& info, std::ostream* os);
}  // namespace Ostrel::GUI

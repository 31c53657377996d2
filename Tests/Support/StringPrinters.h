#pragma once

// Lets GoogleTest print CStringA and CStringW values in failure messages, as it prints std::string.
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

#pragma once

#include <Ostrel/Common/Export.h>

#include <exception>
#include <string>

namespace Ostrel::Common {

#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4251 4275)  // exported class with standard-library members and base
#endif

// Base of the library's own exceptions. Holds its own copy of a fixed 8-bit English message (8-bit in
// every build), which what() returns.
struct OSTREL_API CommonException : public std::exception
{
    explicit CommonException(const char* message);
    CommonException(const CommonException& other);
    CommonException& operator=(const CommonException& other);
    ~CommonException() override;

    const char* what() const noexcept override;

private:
    std::string m_message;
};

#ifdef _MSC_VER
#pragma warning(pop)
#endif

}  // namespace Ostrel::Common

/*
 * Holds a copy of the message given at construction and returns it from what; a null message
 * becomes empty.
 */
#include <Ostrel/Common/CommonException.h>

namespace Ostrel::Common {

CommonException::CommonException(const char* message)
    : m_message(message ? message : "")
{
}

CommonException::CommonException(const CommonException& other) = default;

CommonException& CommonException::operator=(const CommonException& other) = default;

CommonException::~CommonException() = default;

const char* CommonException::what() const noexcept
{
    return m_message.c_str();
}

}  // namespace Ostrel::Common

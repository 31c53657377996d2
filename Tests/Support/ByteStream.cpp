/*
 * Builds and inspects byte sequences for byte-exact stream tests: Hex and Int32Bytes spell
 * expected bytes, operator+ joins them, and PrintTo makes gtest show a Bytes value as hex. BytesOf
 * and LoadBytes move bytes out of a storing serializer and into a restoring one, sized by its own
 * saving size.
 */
#include "ByteStream.h"

#include <Ostrel/Common/Serializer.h>

#include <cstdio>
#include <string>

namespace OstrelTest {

Bytes Hex(const char* text)
{
    Bytes bytes;
    // Spaces are skipped; a quoted run adds each character as one byte, and an unclosed quote runs
    // to the end of the text.
    for (const char* p = text; *p != 0;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\'') {
            for (++p; *p != 0 && *p != '\''; ++p)
                bytes.push_back(static_cast<unsigned char>(*p));
            if (*p == '\'')
                ++p;
        } else {
            // Any other position is read as exactly two hex digits.
            bytes.push_back(static_cast<unsigned char>(std::strtoul(std::string(p, 2).c_str(), NULL, 16)));
            p += 2;
        }
    }
    return bytes;
}

Bytes Int32Bytes(int value)
{
    unsigned u = static_cast<unsigned>(value);
    // Low byte first, so 7 gives 07 00 00 00 and -1 gives ff ff ff ff.
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 24)};
}

Bytes operator+(const Bytes& a, const Bytes& b)
{
    Bytes sum;
    sum.reserve(a.size() + b.size());
    sum.insert(sum.end(), a.begin(), a.end());
    sum.insert(sum.end(), b.begin(), b.end());
    return sum;
}

void PrintTo(const Bytes& bytes, std::ostream* os)
{
    *os << '{';
    for (unsigned char byte : bytes) {
        char hex[4];
        // Four chars hold a space, two digits and the terminator.
        _snprintf(hex, sizeof hex, " %02x", byte);
        hex[sizeof hex - 1] = '\0';
        *os << hex;
    }
    *os << " }";
}

Bytes BytesOf(const Ostrel::Common::CSerializer& store)
{
    Bytes bytes(static_cast<size_t>(store.GetSavingSize()));
    // An empty vector's data() may be null, so nothing is saved into it.
    if (!bytes.empty())
        store.SaveToBuffer(bytes.data());
    return bytes;
}

void LoadBytes(Ostrel::Common::CSerializer& restore, const Bytes& bytes)
{
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace OstrelTest

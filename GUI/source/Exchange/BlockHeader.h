#pragma once

// The header that the in-process and the cross-process blocks share, and the little-endian reading
// and writing of their fields. Addresses take 32 bits in 32-bit builds and 64 bits in 64-bit builds,
// so that an address never loses its upper half; every other field is 32 bits.
//
//   offset  size  field
//   0       4     id of the writing process
//   4       A     address of the writing grid (A = 4, or 8 in 64-bit builds)
//   4+A     4     context: the copied contexts as a bit set, or the context of dragged rows
//   8+A     4     count: pairs of the in-process block, stream bytes of the cross-process block
//   12+A    4     operation: 1 copy, 2 cut, 0 drag
#include <Ostrel/GUI/ContextType.h>

#include <afx.h>

#include <cstring>

namespace Ostrel::GUI::BlockFormat {

constexpr long kAddressSize = sizeof(UINT_PTR);
constexpr long kHeaderSize = 16 + kAddressSize;
// Blocks of this size or less are refused before anything is read from them.
constexpr long kRefusedSize = 16;

static_assert(kHeaderSize == (sizeof(void*) == 8 ? 24 : 20), "the header keeps its 32-bit layout exact");

inline void PutUInt32(BYTE*& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<BYTE>(value >> (8 * i));
}

inline void PutAddress(BYTE*& out, const void* address)
{
    const UINT_PTR value = reinterpret_cast<UINT_PTR>(address);
    for (long i = 0; i < kAddressSize; ++i)
        *out++ = static_cast<BYTE>(value >> (8 * i));
}

inline DWORD GetUInt32(const BYTE* in)
{
    return static_cast<DWORD>(in[0]) | static_cast<DWORD>(in[1]) << 8 | static_cast<DWORD>(in[2]) << 16 |
           static_cast<DWORD>(in[3]) << 24;
}

inline UINT_PTR GetAddress(const BYTE* in)
{
    UINT_PTR value = 0;
    for (long i = kAddressSize - 1; i >= 0; --i)
        value = value << 8 | in[i];
    return value;
}

struct Header
{
    DWORD processId = 0;
    UINT_PTR grid = 0;   // an address of the writing process: compared, never followed
    ContextType context = NoContext;
    DWORD count = 0;
    long operation = 0;
};

inline void Write(BYTE*& out, const void* grid, ContextType context, DWORD count, long operation)
{
    PutUInt32(out, ::GetCurrentProcessId());
    PutAddress(out, grid);
    PutUInt32(out, static_cast<DWORD>(context));
    PutUInt32(out, count);
    PutUInt32(out, static_cast<DWORD>(operation));
}

// False for a block too short to hold the header.
inline bool Read(const void* data, long size, Header& header)
{
    if (data == nullptr || size < kHeaderSize)
        return false;
    const BYTE* in = static_cast<const BYTE*>(data);
    header.processId = GetUInt32(in);
    header.grid = GetAddress(in + 4);
    header.context = static_cast<ContextType>(GetUInt32(in + 4 + kAddressSize));
    header.count = GetUInt32(in + 8 + kAddressSize);
    header.operation = static_cast<long>(GetUInt32(in + 12 + kAddressSize));
    return true;
}

}  // namespace Ostrel::GUI::BlockFormat

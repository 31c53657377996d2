/*
 * Keeps a row's sort keys, one slot per level, each tagged with its value's type: integers in a
 * signed or unsigned member, floats as doubles, an object by its address, and a text as a heap
 * copy that Assign and Clear delete. ValueOf turns a slot back into a value. PrefixOf writes the
 * levels into 16 bytes, packed big-endian into two words, so that for keys of one type the bytes
 * rise with the value. The writing stops at a text level or when the bytes run out, and the caller
 * is told whether the prefix is whole.
 */
#include "Rows/SortKeyOrder.h"

#include <Ostrel/Common/ValueType.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Ostrel::GUI {

using Common::CValue;

void CSortKeyOrder::Assign(SortKeys& keys, int level, const CValue& value)
{
    SortKeys::Key& key = keys.keys[level];
    // The slot's old tag decides whether it owns a text, so the slot must hold a valid tag before
    // its first Assign.
    if (KindOf(keys.types[level]) == KindText)
        delete key.text;
    // Zeroing first leaves 0 in the slot for a type the switch does not handle.
    key.unsignedValue = 0;
    const Common::EnType type = value.GetType();
    switch (type) {
    case Common::TypeMfcString:
    case Common::TypeStlString: key.text = new CValue(value); break;
    case Common::TypeChar: key.signedValue = static_cast<char>(value); break;
    case Common::TypeUChar: key.unsignedValue = static_cast<unsigned char>(value); break;
    case Common::TypeShort: key.signedValue = static_cast<short>(value); break;
    case Common::TypeUShort: key.unsignedValue = static_cast<unsigned short>(value); break;
    case Common::TypeLong: key.signedValue = static_cast<long>(value); break;
    case Common::TypeULong: key.unsignedValue = static_cast<unsigned long>(value); break;
    case Common::TypeInt64: key.signedValue = static_cast<__int64>(value); break;
    case Common::TypeBool: key.unsignedValue = static_cast<bool>(value) ? 1 : 0; break;
    // A float widens to the same double (a NaN stays one), so the order is the float's.
    case Common::TypeFloat: key.floating = static_cast<float>(value); break;
    case Common::TypeDouble: key.floating = static_cast<double>(value); break;
    case Common::TypeObjectPtr:
        // The object is kept by its address; ValueOf casts it back to the same pointer.
        key.unsignedValue = reinterpret_cast<uintptr_t>(static_cast<Common::CDataObject*>(value));
        break;
    default: break;
    }
    // Every type whose kind is empty is recorded as TypeEmpty, so the later switches see one tag
    // for all of them.
    keys.types[level] = KindOf(type) == KindEmpty ? static_cast<unsigned char>(Common::TypeEmpty) : static_cast<unsigned char>(type);
}

// Without making an empty value per level: an update releases the keys it read aside this way.
void CSortKeyOrder::Clear(SortKeys& keys)
{
    for (int level = 0; level < CGridItem::kSortKeys; ++level) {
        if (KindOf(keys.types[level]) == KindText)
            delete keys.keys[level].text;
        keys.keys[level].unsignedValue = 0;
        keys.types[level] = static_cast<unsigned char>(Common::TypeEmpty);
    }
}

CValue CSortKeyOrder::ValueOf(const SortKeys& keys, int level)
{
    const SortKeys::Key& key = keys.keys[level];
    // Each integer is narrowed back to the type it came from: a char stored as -3 returns as char
    // -3.
    switch (keys.types[level]) {
    case Common::TypeMfcString:
    case Common::TypeStlString: return *key.text;
    case Common::TypeChar: return CValue(static_cast<char>(key.signedValue));
    case Common::TypeUChar: return CValue(static_cast<unsigned char>(key.unsignedValue));
    case Common::TypeShort: return CValue(static_cast<short>(key.signedValue));
    case Common::TypeUShort: return CValue(static_cast<unsigned short>(key.unsignedValue));
    case Common::TypeLong: return CValue(static_cast<long>(key.signedValue));
    case Common::TypeULong: return CValue(static_cast<unsigned long>(key.unsignedValue));
    case Common::TypeInt64: return CValue(static_cast<__int64>(key.signedValue));
    case Common::TypeBool: return CValue(key.unsignedValue != 0);
    case Common::TypeFloat: return CValue(static_cast<float>(key.floating));
    case Common::TypeDouble: return CValue(key.floating);
    case Common::TypeObjectPtr: return CValue(reinterpret_cast<Common::CDataObject*>(static_cast<uintptr_t>(key.unsignedValue)));
    // An empty or unhandled tag gives an empty value.
    default: return CValue();
    }
}

namespace {

// The prefix's 16 bytes as they are written, big-endian into the two words.
class CPrefixWriter
{
public:
    bool IsFull() const { return m_length == kBytes; }
    int GetLength() const { return m_length; }
    // Some byte did not fit.
    bool IsCut() const { return m_cut; }
    void Put(unsigned byte)
    {
        // Bytes past the 16th are dropped, but the drop is remembered so that PrefixOf can report
        // the prefix as not whole.
        if (IsFull()) {
            m_cut = true;
            return;
        }
        m_bytes[m_length++] = static_cast<unsigned char>(byte);
    }
    // The value's low count bytes, the highest first.
    void PutLow(unsigned __int64 value, int count)
    {
        for (int byte = count - 1; byte >= 0; --byte)
            Put(static_cast<unsigned>(value >> (8 * byte)) & 0xFF);
    }
    // Inverts the bytes written from the position on (a descending level).
    void InvertFrom(int position)
    {
        for (int byte = position; byte < m_length; ++byte)
            m_bytes[byte] = static_cast<unsigned char>(~m_bytes[byte]);
    }
    CKeyPrefix Take() const
    {
        // Unwritten bytes stay zero: the bytes 0x01 0x02 alone give high 0x0102000000000000 and
        // low 0.
        CKeyPrefix prefix;
        for (int byte = 0; byte < 8; ++byte) {
            prefix.high = (prefix.high << 8) | m_bytes[byte];
            prefix.low = (prefix.low << 8) | m_bytes[8 + byte];
        }
        return prefix;
    }

private:
    static constexpr int kBytes = 16;
    unsigned char m_bytes[kBytes] = {};
    int m_length = 0;
    bool m_cut = false;
};

// The bytes an unsigned value needs, 0 for zero.
int BytesNeeded(unsigned __int64 value)
{
    // 0x1234 needs 2 bytes, and 0 needs none.
    int count = 0;
    for (; value != 0; value >>= 8)
        ++count;
    return count;
}

// Non-negative values after 0x80 + their length, negative ones after 0x7F - the length of their
// complement: the longer a negative value's code, the further below zero it lies.
void PutSigned(CPrefixWriter& out, __int64 value)
{
    // Worked: 5 writes 0x81 0x05, 0 writes 0x80, -1 (complement 0) writes 0x7F, -2 writes 0x7E
    // 0xFE, and -257 writes 0x7D 0xFE 0xFF.
    const unsigned __int64 bits = static_cast<unsigned __int64>(value);
    const int count = BytesNeeded(value < 0 ? ~bits : bits);
    out.Put(value < 0 ? 0x7Fu - static_cast<unsigned>(count) : 0x80u + static_cast<unsigned>(count));
    out.PutLow(bits, count);
}

void PutUnsigned(CPrefixWriter& out, unsigned __int64 value)
{
    // The length byte comes first, so a longer value ranks above a shorter one: 0 writes 0x00, and
    // 300 writes 0x02 0x01 0x2C.
    const int count = BytesNeeded(value);
    out.Put(static_cast<unsigned>(count));
    out.PutLow(value, count);
}

void PutFloating(CPrefixWriter& out, double value)
{
    unsigned __int64 bits = 0;
    // A NaN is written as eight zero bytes, below every number, negative infinity included.
    if (!std::isnan(value)) {
        // Negative zero becomes positive zero, so both write the same bytes.
        const double number = value == 0 ? 0.0 : value;
        std::memcpy(&bits, &number, sizeof bits);
        // Setting a positive number's sign bit and inverting every bit of a negative one makes the
        // bits rise with the value: 1.0 gives 0xBFF0000000000000 and -1.0 gives
        // 0x400FFFFFFFFFFFFF.
        bits = (bits >> 63) != 0 ? ~bits : bits | (1ull << 63);
    }
    out.PutLow(bits, 8);
}

}  // namespace

CKeyPrefix CSortKeyOrder::PrefixOf(const SortKeys& keys, const std::vector<CSortInfo>& levels, bool* whole)
{
    CPrefixWriter out;
    const int count = static_cast<int>(std::min(levels.size(), static_cast<size_t>(CGridItem::kSortKeys)));
    int level = 0;
    // The loop also stops when the 16 bytes are full, which leaves level below count.
    for (; level < count && !out.IsFull(); ++level) {
        const int start = out.GetLength();
        const unsigned type = keys.types[level];
        const SortKeys::Key& key = keys.keys[level];
        // The type byte goes first, so keys of different types are told apart before their values.
        out.Put(type);
        const Kind kind = KindOf(type);
        switch (kind) {
        case KindSigned: PutSigned(out, key.signedValue); break;
        case KindUnsigned: PutUnsigned(out, key.unsignedValue); break;
        case KindFloating: PutFloating(out, key.floating); break;
        default: break;
        }
        // Ascending: the smaller key sorts first (CGridContext::CompareItems).
        if (levels[static_cast<size_t>(level)].GetReverseSort())
            out.InvertFrom(start);
        // A text's characters are not written: the prefix ends after its type byte and is never
        // whole, so rows that match up to here need their values compared.
        if (kind == KindText) {
            if (whole != nullptr)
                *whole = false;
            return out.Take();
        }
    }
    if (whole != nullptr)
        *whole = level == count && !out.IsCut();
    return out.Take();
}

CKeyPrefix IndexedPosition<CGridItem>::PrefixOf(const CGridItem* item)
{
    // A row without a context gets a default-made prefix.
    const CGridContext* context = item->GetContext();
    return context != nullptr ? CSortKeyOrder::PrefixOf(CRowNode::GetSortKeys(*item), context->GetSortLevels()) : CKeyPrefix();
}

// The value's own order: strings by character codes.
int CSortKeyOrder::CompareTexts(const CValue& a, const CValue& b)
{
    // The value's own == and > give 0, 1 or -1.
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

}  // namespace Ostrel::GUI

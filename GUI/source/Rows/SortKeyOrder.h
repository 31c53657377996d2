#pragma once

#include "Rows/RowNode.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>

#include <cmath>

namespace Ostrel::GUI {

// The cached sort keys of a handle (CGridItem::CSortKeys): how a value is kept as a key, given back,
// and how one key stands to another of the same level, before the level's direction: -1 smaller, 0
// equal, +1 greater. A total preorder on every input: keys of different types order by their type
// codes (so an empty key, of the smallest code, is smallest), a NaN equals another NaN and sorts
// before every number; within a type the value's own order.
//
// Every comparison of row order ends in Compare, some twenty times per placed or updated row: it reads
// the payloads in place and calls out only for texts.
class OSTREL_API CSortKeyOrder
{
public:
    typedef CRowNode::SortKeys SortKeys;

    // Keeps the value as the level's key, releasing the text the level held.
    static void Assign(SortKeys& keys, int level, const Common::CValue& value);
    // Every level empty, the texts released.
    static void Clear(SortKeys& keys);
    // The level's key as a value of its own type.
    static Common::CValue ValueOf(const SortKeys& keys, int level);
    // The prefix a child list keeps beside the handle (CKeyPrefix): the keys of the levels that
    // CGridContext::CompareItems reads, each in its level's direction, written one after the other
    // until 16 bytes are full. A level is its type code, then a code of its payload that orders as the
    // payload and that no other code of the type begins with, so that the first byte where two
    // prefixes differ lies in the first level where the keys differ: an integer in as few bytes as it
    // needs after a byte that orders by sign and length, a floating value as 64 bits that order as it
    // does (every NaN one image below all numbers, -0 as +0), an empty key as nothing. A text ends the
    // prefix after its type code: the rest is zero for every text, so texts are told apart by the keys.
    // A descending level is written with every bit inverted. whole, when given, tells whether the
    // prefix holds every level's key whole (no text, nothing cut off): two whole prefixes that are
    // equal stand for equal keys, and the keys need not be read.
    static CKeyPrefix PrefixOf(const SortKeys& keys, const std::vector<CSortInfo>& levels, bool* whole = nullptr);

    static int Compare(const SortKeys& a, const SortKeys& b, int level)
    {
        const unsigned type = a.types[level];
        if (type != b.types[level])
            return type < b.types[level] ? -1 : 1;
        const SortKeys::Key& x = a.keys[level];
        const SortKeys::Key& y = b.keys[level];
        switch (KindOf(type)) {
        case KindSigned: return Order(x.signedValue, y.signedValue);
        case KindUnsigned: return Order(x.unsignedValue, y.unsignedValue);
        case KindFloating: {
            const bool nanX = std::isnan(x.floating), nanY = std::isnan(y.floating);
            if (nanX || nanY)
                return nanX == nanY ? 0 : (nanX ? -1 : 1);
            return Order(x.floating, y.floating);
        }
        case KindText: return CompareTexts(*x.text, *y.text);
        default: return 0;
        }
    }

private:
    enum Kind
    {
        KindEmpty = 0,
        KindSigned = 1,
        KindUnsigned = 2,
        KindFloating = 3,
        KindText = 4
    };

    // How a type's payload is kept; an unknown code is kept empty.
    static Kind KindOf(unsigned type)
    {
        static constexpr unsigned char kKinds[] = {
            KindEmpty,    KindText,     KindText,   KindSigned,   KindUnsigned, KindSigned,   KindUnsigned,
            KindSigned,   KindUnsigned, KindSigned, KindUnsigned, KindFloating, KindFloating, KindUnsigned};
        return type < sizeof(kKinds) ? static_cast<Kind>(kKinds[type]) : KindEmpty;
    }

    template <class T> static int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }
    // Two texts of one type, by their character codes.
    static int CompareTexts(const Common::CValue& a, const Common::CValue& b);
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>

namespace Ostrel::GUI {

// How one cached sort key stands to another of the same level, before the level's direction: -1
// smaller, 0 equal, +1 greater. A total preorder on every input: keys of different types order by
// their type codes (so an empty key, of the smallest code, is smallest), a NaN equals another NaN and
// sorts before every number.
//
// Every comparison of row order ends here, some twenty times per placed or updated row: the key's type
// is read once and the payloads compared as that type, where the value's own operators would each
// find the order of the two values again.
class OSTREL_API CSortKeyOrder
{
public:
    static int Compare(const Common::CValue& a, const Common::CValue& b);
};

}  // namespace Ostrel::GUI

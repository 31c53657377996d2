#pragma once

// Hands values to the typed operations of the formats: the payload of a value read by its own tag,
// or a local of a given type to parse into and assign to a value.
#include "TypeVisit.h"

#include <Ostrel/Common/Value.h>

namespace Ostrel::Common::ValueDispatch {

// Calls convert with the value's payload read as the type of its tag (strings by reference into the
// value); Text() for an empty value or a tag outside 1 to 13.
template <typename Text, typename Convert>
Text ByTag(const CValue& value, Convert convert)
{
    return VisitType(
        value.GetType(),
        [&](auto tag) -> Text {
            typedef typename decltype(tag)::Type T;
            return convert(static_cast<const T&>(value));
        },
        Text());
}

// Lets parse fill a local of the given type (starting at zero, false, NULL or an empty string) and,
// when it answers true, assigns the local to the value by the typed assignment, which takes effect
// only when the value is empty or already of that type. False for a type outside 1 to 13.
template <typename Parse>
bool IntoType(EnType type, CValue& value, Parse parse)
{
    return VisitType(
        type,
        [&](auto tag) {
            typename decltype(tag)::Type local{};
            if (!parse(local))
                return false;
            value = local;
            return true;
        },
        false);
}

}  // namespace Ostrel::Common::ValueDispatch

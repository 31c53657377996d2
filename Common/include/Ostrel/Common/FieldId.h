#pragma once

namespace Ostrel::Common {

// A field id names one field of a data object and ties a column to it. These two are never declared
// as fields: FidAll stands for every field of an object in an update notice, FidNone for no field.
constexpr long FidAll = -1;
constexpr long FidNone = -2;

}  // namespace Ostrel::Common

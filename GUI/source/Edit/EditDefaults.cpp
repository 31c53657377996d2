/*
 * Keeps the default protocol as a function-local static, so it is built on the first call.
 */
#include "EditDefaults.h"

#include <Ostrel/GUI/EditInPlace.h>

namespace Ostrel::GUI::EditDefaults {

IEditInPlace& GetEditInPlace()
{
    static CEditInPlace editInPlace(false);
    return editInPlace;
}

}  // namespace Ostrel::GUI::EditDefaults

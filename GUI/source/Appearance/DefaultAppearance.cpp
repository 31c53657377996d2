/*
 * One appearance, built on the first Get and shared by every caller.
 */
#include "DefaultAppearance.h"

#include <Ostrel/GUI/Appearance.h>

namespace Ostrel::GUI::DefaultAppearance {

CAppearance& Get()
{
    static CAppearance appearance;
    return appearance;
}

}  // namespace Ostrel::GUI::DefaultAppearance

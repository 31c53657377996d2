/*
 * Hands out one shared key manager, built on first use, with AutoDelete false.
 */
#include "InputDefaults.h"

#include <Ostrel/GUI/KeyManager.h>

namespace Ostrel::GUI::InputDefaults {

IKeyManager& GetKeyManager()
{
    static CKeyManager keyManager(false);
    return keyManager;
}

}  // namespace Ostrel::GUI::InputDefaults

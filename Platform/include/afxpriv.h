// Framework-private declarations that other modules may still use: the thread state.
#pragma once

#include <afxstat_.h>

// Resource ids of the framework layer. Only #define lines, so that resource scripts can include it.
#ifndef OSTREL_AFXRES_H
#define OSTREL_AFXRES_H

#ifdef RC_INVOKED
#include <winresrc.h>
#endif

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Dialog templates of the framework's own dialogs; also used as help ids.
#define AFX_IDD_PRINT 28680
#define AFX_IDD_PRINTSETUP 28681

#endif

// AfxOleInit: OLE for the calling thread.
#include <afxole.h>

BOOL AFXAPI AfxOleInit()
{
    // OLE keeps a count per thread; the layer initialises once per thread and never uninitialises,
    // so that every later call of the host costs nothing and leaves the count as it was.
    static thread_local int s_nResult = -1;
    if (s_nResult < 0)
        s_nResult = SUCCEEDED(::OleInitialize(NULL)) ? TRUE : FALSE;
    return s_nResult;
}

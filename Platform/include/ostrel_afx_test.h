// Layer-private support for the test programs: the count of failed assertions, and a way into the
// interfaces the layer hands to the system. Not framework names; the library itself never includes
// this header.
#pragma once

#include "ostrel_afx_decl.h"

class COleDropTarget;
class COleDataSource;
struct IDropTarget;
struct IDataObject;

namespace OstrelAfx {

// Failed ASSERT, VERIFY and ASSERT_VALID checks in the whole process since it started or since the
// last reset. Only debug builds assert, so release builds always answer 0.
OSTREL_AFX_API long GetAssertionFailureCount();
OSTREL_AFX_API void ResetAssertionFailureCount();

// The IDropTarget that OLE calls for pTarget's window, with a reference for the caller; NULL while
// the target is not registered. Tests drive drop targets through it without a drag loop.
OSTREL_AFX_API IDropTarget* GetDropTargetInterface(COleDropTarget* pTarget);
// The IDataObject of a data source, with a reference for the caller.
OSTREL_AFX_API IDataObject* GetDataObjectInterface(COleDataSource* pSource);
// The clock of the drag start's delay; NULL restores the system's tick count. Tests pass a clock of
// their own so that the delay passes, or never passes, as they say.
OSTREL_AFX_API void SetDragTickSource(DWORD (*pfnTickCount)());

}  // namespace OstrelAfx

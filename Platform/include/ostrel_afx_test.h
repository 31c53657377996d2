// Layer-private support for the test programs: the count of failed assertions. Not a framework name;
// the library itself never includes this header.
#pragma once

#include "ostrel_afx_decl.h"

namespace OstrelAfx {

// Failed ASSERT, VERIFY and ASSERT_VALID checks in the whole process since it started or since the
// last reset. Only debug builds assert, so release builds always answer 0.
OSTREL_AFX_API long GetAssertionFailureCount();
OSTREL_AFX_API void ResetAssertionFailureCount();

}  // namespace OstrelAfx

#pragma once

#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::GUI {

// The snapshot of one field of a data object, taken on the thread that added or reported it: its
// value and its text in both string kinds, made by the field's own format.
struct CMemValue
{
    Common::CValue value;
    Common::StlString stlText;
    CString mfcText;
};

}  // namespace Ostrel::GUI

#pragma once

// The rule of the numeric edit box, for those who must know before they load a text whether the box
// would let it stand: the box itself puts back its last accepted text over any other.
#include <Ostrel/GUI/NumericEdit.h>

namespace Ostrel::GUI {

// Whether the text may stand in a numeric edit box of the type: the type's characters and at most one
// decimal separator, after one leading minus sign.
bool NumericEditAccepts(CNumericEdit::Type type, const CString& text);

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::Common {

class CFormat;

// Makes formats by their registered name, so that a stored format can be rebuilt: Create with the
// stored name, then the format's Serialize on the stored bytes. Names are compared exactly.
//
// Every format class registers itself while the library loads, through one static instance of its
// nested Dummy, whose constructor calls
//     CFormatFactory::RegisterFormat(GetFormatClassName(), &CreateFormat);
// Hosts may register their own classes the same way. The first registration of a name wins.
//
// The registry is guarded by a re-entrant lock, held while a creator runs: a creator may use the
// factory again on the same thread.
class OSTREL_API CFormatFactory
{
public:
    // Makes a new format with the class's defaults; the caller owns it.
    typedef CFormat* (*CreateFunction)();

    // False when the name is taken (debug builds also assert); the first entry stays.
    static bool RegisterFormat(const StlString& name, CreateFunction creator);
    // A new format owned by the caller; NULL for a name that is not registered or whose creator is
    // NULL.
    static CFormat* Create(const StlString& name);

private:
    static bool InternalRegisterFormat(const StlString& name, CreateFunction creator);
};

}  // namespace Ostrel::Common

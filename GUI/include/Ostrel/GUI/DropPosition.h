#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

// Where dragged rows would land in a grid: the context under the cursor (NoContext: outside both, no
// drop), the row after which (or, when drop-after is false, before which) they go, and the row that
// would become their parent (-1: the top level). Row indexes count in the drop context's row list;
// -1 is no row. A position is replaced as a whole: it has no setters.
class OSTREL_API CDropPosition
{
public:
    // NoContext, -1, after, -1.
    CDropPosition();
    CDropPosition(const CDropPosition& other);
    CDropPosition(ContextType context, int dropIndex, bool dropAfter, int dropParentIndex);
    ~CDropPosition();
    CDropPosition& operator=(const CDropPosition& other);

    ContextType GetDropContext() const;
    int GetDropIndex() const;
    bool GetDropAfter() const;
    int GetDropParentIndex() const;

private:
    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

/*
 * A value giving where a drop lands: its context, the row index, whether the drop goes after that
 * row, and the parent row's index. Copying and assignment copy the whole block. Negative indices
 * mean no row, which DragDrop reads as the context's root.
 */
#include <Ostrel/GUI/DropPosition.h>

#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CDropPosition::Data
{
    ContextType context;
    int dropIndex;
    bool dropAfter;
    int dropParentIndex;
};

// Defaults to no context, no row and no parent, with the drop placed after.
CDropPosition::CDropPosition() : m_data(new Data{NoContext, -1, true, -1}) {}

CDropPosition::CDropPosition(const CDropPosition& other) : m_data(new Data(*other.m_data)) {}

CDropPosition::CDropPosition(ContextType context, int dropIndex, bool dropAfter, int dropParentIndex)
    : m_data(new Data{context, dropIndex, dropAfter, dropParentIndex})
{
}

CDropPosition::~CDropPosition()
{
    delete m_data;
}

CDropPosition& CDropPosition::operator=(const CDropPosition& other)
{
    *m_data = *other.m_data;
    return *this;
}

ContextType CDropPosition::GetDropContext() const { return m_data->context; }
int CDropPosition::GetDropIndex() const { return m_data->dropIndex; }
bool CDropPosition::GetDropAfter() const { return m_data->dropAfter; }
int CDropPosition::GetDropParentIndex() const { return m_data->dropParentIndex; }

}  // namespace Ostrel::GUI

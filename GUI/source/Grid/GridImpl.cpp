#include "GridImpl.h"

#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/Preferences.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// Every grid of the process and its implementation. Built on first use, destroyed at unload.
struct GridMap
{
    Common::CSyncObject lock;
    std::map<CGrid*, CGrid::CGridImpl*> grids;
};

GridMap& Grids()
{
    static GridMap map;
    return map;
}

}  // namespace

CGrid::CGridImpl::CGridImpl(CGrid* grid)
    : m_initialized(false)
    , m_pGrid(grid)
    , m_guiThreadId(0)
    , m_pFixedContext(nullptr)
    , m_pScrollableContext(nullptr)
    , m_allowHighlight(false)
    , m_pHeader(nullptr)
    , m_alwaysShowPlusMinus(false)
    , m_appearance(CPreferences::GetDefaultAppearance())
    , m_highlightSettings(2000, 0x0000FF, 0x0000FF, 150, 150, 30, CHighlightSettings::HighlightBackFading)
    , m_pEditInPlace(nullptr)
{
    m_pFixedContext = new CGridContext(this, FixedContext);
    m_pScrollableContext = new CGridContext(this, ScrollableContext);
}

CGrid::CGridImpl::~CGridImpl()
{
    delete m_pScrollableContext;
    delete m_pFixedContext;
    if (m_pHeader) {
        m_pHeader->Unsubscribe(this);
        if (m_pHeader->AutoDelete())
            delete m_pHeader;
        m_pHeader = nullptr;
    }
    if (m_pEditInPlace && m_pEditInPlace->AutoDelete())
        delete m_pEditInPlace;
    m_pEditInPlace = nullptr;
}

bool CGrid::CGridImpl::RegisterGrid(CGrid* grid, CGridImpl* impl)
{
    GridMap& map = Grids();
    CLock lock(map.lock);
    return map.grids.emplace(grid, impl).second;
}

bool CGrid::CGridImpl::UnregisterGrid(CGrid* grid)
{
    GridMap& map = Grids();
    CLock lock(map.lock);
    return map.grids.erase(grid) == 1;
}

CGrid::CGridImpl* CGrid::CGridImpl::FindImpl(CGrid* grid)
{
    GridMap& map = Grids();
    CLock lock(map.lock);
    auto found = map.grids.find(grid);
    return found == map.grids.end() ? nullptr : found->second;
}

bool CGrid::CGridImpl::IsForeignThread() const
{
    return m_guiThreadId != 0 && m_guiThreadId != ::GetCurrentThreadId();
}

void CGrid::CGridImpl::RecordThread() { m_guiThreadId = ::GetCurrentThreadId(); }

void CGrid::CGridImpl::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    RecordThread();
    // The drop target, the background, the back buffer and the in-place tooltip window are set up
    // here as they come to the grid.
}

LRESULT CGrid::CGridImpl::OnDispatchTSMessage(WPARAM code, LPARAM parameter)
{
    switch (code) {
    case TSInitialize:
        Initialize();
        return 0;
    case TSAdd:
    case TSGetRowCount:
    case TSGetAppearance:
    case TSSetAppearance:
    case TSGetBackgroundImage:
    case TSSetBackgroundImage:
    case TSInvalidateCell:
    case TSGetTimeElapsedSinceLastUpdate:
    case TSGetHighlightSettings:
    case TSSetHighlightSettings:
    case TSGetDragDropSettings:
    case TSSetEditInPlace:
    case TSGetEditInPlace:
    case TSGetEditInPlaceSettings:
    case TSSetEditInPlaceSettings:
    case TSAllowHighlight:
    case TSCanHighlight:
    case TSSetHeader:
    case TSGetHeader:
    case TSHeaderNotice:
    case TSGetHierarchicalColumn:
    case TSGetSort:
    case TSGetSortLevels:
    case TSSerialize: {
        TSPacket* packet = reinterpret_cast<TSPacket*>(parameter);
        try {
            packet->Run();
        } catch (...) {
            packet->error = std::current_exception();
        }
        return 0;
    }
    default:
        return 0;
    }
}

CGridContext* CGrid::CGridImpl::GetContext(ContextType type) const
{
    switch (type) {
    case FixedContext:
        return m_pFixedContext;
    case ScrollableContext:
        return m_pScrollableContext;
    default:
        return nullptr;
    }
}

CGridItem* CGrid::CGridImpl::GetItem(int row, ContextType type) const
{
    CGridContext* rows = GetContext(type);
    return rows ? rows->GetItem(row) : nullptr;
}

void CGrid::CGridImpl::Repaint()
{
    if (::IsWindow(m_pGrid->GetSafeHwnd()))
        m_pGrid->Invalidate(FALSE);
}

}  // namespace Ostrel::GUI

// The implementation's life: construction, the one-time initialisation on the window's thread, the
// clean-up when the window goes, destruction with the release of the plug-ins, the map of grids and
// the detached context.
#include "GridImpl.h"
#include "GridEditingHost.h"
#include "GridExchangeHost.h"
#include "GridLayoutHost.h"
#include "GridPrintSource.h"
#include "GridRowHost.h"
#include "GridSelectionView.h"
#include "Layout/WheelScroll.h"
#include "Registry/Dispatcher.h"
#include "Rows/RowChecker.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"

#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// Every grid of the process and its implementation. Built on first use, destroyed when the library
// unloads; its lock is held only inside the three operations of the map.
struct GridMap
{
    Common::CSyncObject lock;
    std::map<const CGrid*, CGrid::CGridImpl*> grids;
};

GridMap& Grids()
{
    static GridMap map;
    return map;
}

// The cursor shown over column dividers: two black vertical bars at columns 14 and 17 with arrow
// heads pointing left and right, hot spot in the middle. Only the AND plane draws; the XOR plane is
// empty. Four bytes per row, the leftmost pixel in the most significant bit.
HCURSOR CreateResizeCursor()
{
    struct Band
    {
        int first, last;
        BYTE bytes[4];
    };
    static const Band bands[] = {
        {8, 11, {0xFF, 0xFD, 0xBF, 0xFF}},  {12, 12, {0xFF, 0xF5, 0xAF, 0xFF}}, {13, 13, {0xFF, 0xE5, 0xA7, 0xFF}},
        {14, 14, {0xFF, 0xC5, 0xA3, 0xFF}}, {15, 16, {0xFF, 0x81, 0x81, 0xFF}}, {17, 17, {0xFF, 0xC5, 0xA3, 0xFF}},
        {18, 18, {0xFF, 0xE5, 0xA7, 0xFF}}, {19, 19, {0xFF, 0xF5, 0xAF, 0xFF}}, {20, 23, {0xFF, 0xFD, 0xBF, 0xFF}},
    };
    BYTE andPlane[32 * 4];
    BYTE xorPlane[32 * 4] = {};
    for (BYTE& byte : andPlane)
        byte = 0xFF;
    for (const Band& band : bands)
        for (int row = band.first; row <= band.last; ++row)
            for (int i = 0; i < 4; ++i)
                andPlane[row * 4 + i] = band.bytes[i];
    return ::CreateCursor(AfxGetInstanceHandle(), 16, 16, 32, 32, andPlane, xorPlane);
}

// A plug-in leaves the grid: deleted when it asks for it, else left to its owner.
template <typename Plugin>
void Release(Plugin*& plugin)
{
    if (plugin && plugin->AutoDelete())
        delete plugin;
    plugin = nullptr;
}

}  // namespace

// The clipboard format for other processes is registered here as it comes to the grid.
CGrid::CGridImpl::CGridImpl(CGrid* grid)
    : m_life(grid)
    , m_paint(CPreferences::GetDefaultAppearance())
    , m_layoutHost(new CGridLayoutHost(*this))
    , m_layout(*m_layoutHost, ReadWheelScrollLines())
    , m_exchangeHost(new CGridExchangeHost(*this))
    , m_exchange(*m_exchangeHost)
    , m_editingHost(new CGridEditingHost(*this))
    , m_editing(*m_editingHost)
    , m_printSource(new CGridPrintSource(*this))
    , m_printing(*grid, *m_printSource)
{
    ASSERT(grid != nullptr);
    m_rows.fixedContext = new CGridContext(this, FixedContext);
    m_rows.scrollableContext = new CGridContext(this, ScrollableContext);
    m_rows.host.reset(new CGridRowHost(*this));
    m_rows.model.reset(new CRowModel(*m_rows.host, *m_rows.fixedContext, *m_rows.scrollableContext));
    m_selection.view.reset(new CGridSelectionView(*this));
    m_selection.rows.reset(new CRowSelection(*m_rows.model, *m_selection.view));
    m_notifier.reset(new CGridNotifier(*grid, *m_selection.rows));
    m_mouse.resizeCursor = CreateResizeCursor();
}

CGrid::CGridImpl::~CGridImpl()
{
    // The window, when there was one, took the rows with it; what is left goes without notices.
    WatchRows(*m_rows.model, *m_selection.rows);
    m_selection.rows->ForgetFocus();
    m_selection.rows.reset();
    m_selection.view.reset();
    m_rows.model.reset();
    m_rows.host.reset();
    delete m_rows.scrollableContext;
    m_rows.scrollableContext = nullptr;
    delete m_rows.fixedContext;
    m_rows.fixedContext = nullptr;
    ReleasePlugins();
    m_paint.gridFont.reset();
    if (m_mouse.resizeCursor)
        ::DestroyCursor(m_mouse.resizeCursor);
    m_exchange.ReleaseDragSource();
    // Posted requests that the window never handled go with the grid.
    CPendingRecords::Instance().DropAll(this);
}

void CGrid::CGridImpl::ReleasePlugins()
{
    Release(m_sorting.filter);
    if (m_header.header)
        m_header.header->Unsubscribe(this);
    Release(m_header.header);
    Release(m_header.customDraw);
    m_exchange.ReleasePlugins();
    Release(m_tooltips.window);
    Release(m_tooltips.inPlaceWindow);
    Release(m_tooltips.textProvider);
    Release(m_keyboard.keyManager);
    m_editing.ReleasePlugin();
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

CGrid::CGridImpl* CGrid::CGridImpl::FindImpl(const CGrid* grid)
{
    GridMap& map = Grids();
    CLock lock(map.lock);
    auto found = map.grids.find(grid);
    return found == map.grids.end() ? nullptr : found->second;
}

CGridContext* CGrid::CGridImpl::GetDetachedContext()
{
    return CGridContext::GetDetachedContext();
}

CGrid* CGrid::CGridImpl::GetGrid() const { return m_life.grid; }

void CGrid::CGridImpl::RecordThread()
{
    m_life.guiThreadId = ::GetCurrentThreadId();
    m_life.guiThreadBlock = CurrentThreadBlock();
}

HWND CGrid::CGridImpl::GetWindow() const
{
    const HWND window = m_life.grid->GetSafeHwnd();
    return ::IsWindow(window) ? window : NULL;
}

void CGrid::CGridImpl::Initialize()
{
    if (m_life.initialized)
        return;
    m_life.initialized = true;
    RecordThread();
    // Data updates and the grids' own row updates reach rows on the dispatcher's thread only.
    ASSERT(CDispatcher::Instance().GetThreadId() == ::GetCurrentThreadId());
    // A registration that OLE refuses leaves a window without drops; one that throws is not revoked.
    try {
        Register(m_life.grid);
        m_life.registeredAsDropTarget = true;
    } catch (CException* e) {
        e->Delete();
        m_life.registeredAsDropTarget = false;
    }
    PrepareBackground();
    CreateBackBuffer();
    // Windows the host plugged in before the grid had a window of its own are kept and attached now,
    // which they could not be before; the default in-place window is made only when none is set.
    if (!m_tooltips.inPlaceWindow)
        m_tooltips.inPlaceWindow = CPreferences::CreateDefaultInPlaceTooltipCtrl();
    for (ITooltipCtrl* window : {m_tooltips.window, m_tooltips.inPlaceWindow}) {
        if (window)
            window->Attach(*m_life.grid);
    }
    // The window's first layout: a subclassed control gets no size message that would run it, and
    // rows added before the window existed are placed in view from now on.
    RecalcLayout();
}

void CGrid::CGridImpl::OnDestroy()
{
    m_printing.ClosePrintPreviews();
    m_editing.StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    if (m_life.registeredAsDropTarget) {
        try {
            Revoke();
        } catch (CException* e) {
            e->Delete();
        }
    }
    WatchRows(*m_rows.model, *m_selection.rows);
    DeleteAll(AllContexts);
    for (UINT_PTR timer = HighlightTimer; timer <= RelayoutTimer; ++timer)
        m_life.grid->KillTimer(timer);
    m_highlight.timer.OnStopped();
    ReleaseBackground();
    ReleaseBackBuffer();
    EndColumnOperation();
    if (m_tooltips.window)
        m_tooltips.window->Detach();
    if (m_tooltips.inPlaceWindow)
        m_tooltips.inPlaceWindow->Detach();
    // Requests posted to this window and not handled yet are never handled now; a new window starts
    // without pending relayouts.
    CPendingRecords::Instance().DropAll(this);
    m_layout.OnWindowDestroyed();
}

void CGrid::CGridImpl::DestroyWindow() { m_life.grid->DestroyWindow(); }

}  // namespace Ostrel::GUI

// The print preview's life while its print or set-up dialog runs: the dialog is the preview's (owned
// by its window, so that it closes with it), and a preview closed inside the dialog, by its own close
// or by the destruction of its grid on another thread, is deleted only once the bar's handler that ran
// the dialog has returned, and is not touched after; nothing is printed then. And while it draws its
// pages through the host's painters: a grid deleted on another thread meanwhile goes once the drawing
// is over.
#include "ModalCloser.h"
#include "PrintOutput.h"
#include "WindowTest.h"

#include "Print/GridPrintPreview.h"
#include "Print/TitlePrintBar.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PrintSettings.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

// Leaves its memory filled with a pattern once deleted, so that any later use of it fails at once.
class ObservedPreview : public CGridPrintPreview
{
public:
    using CGridPrintPreview::CGridPrintPreview;
    ~ObservedPreview() override { ++s_deleted; }

    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* memory, size_t size)
    {
        std::memset(memory, 0xDD, size);
        s_poisoned.push_back(memory);
    }
    // The blocks of deleted previews, freed at the end of each test.
    static void FreePoisoned()
    {
        for (void* memory : s_poisoned)
            ::operator delete(memory);
        s_poisoned.clear();
    }

    static inline int s_deleted = 0;
    static inline std::vector<void*> s_poisoned;
};

class PreviewLife : public OstrelTest::WindowTest
{
protected:
    void TearDown() override
    {
        delete m_grid;
        m_grid = nullptr;
        ObservedPreview::FreePoisoned();
        OstrelTest::WindowTest::TearDown();
    }

    void MakeGrid(int rows = 5)
    {
        m_grid = new CGrid;
        ASSERT_TRUE(m_grid->Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
        CHeader* header = new CHeader;
        header->Add(new CColumn(1, StlString(_T("Column")), 300, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                                nullptr, StlString()));
        m_grid->SetHeader(header);
        for (int row = 0; row < rows; ++row) {
            m_objects.emplace_back(new CDynamicObject(false));
            m_objects.back()->SetLong(1, row);
            m_grid->Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
    }

    static void ClickBar(HWND preview, int id)
    {
        const HWND bar = ::FindWindowEx(preview, NULL, NULL, _T("Print bar"));
        ASSERT_NE(nullptr, bar);
        ::SendMessage(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(bar, id)));
    }

    std::vector<std::unique_ptr<CDynamicObject>> m_objects;   // outlive the grid's rows
    CGrid* m_grid = nullptr;
};

TEST_F(PreviewLife, APreviewClosedInsideItsDialogGoesOnlyOnceTheBarsHandlerReturned)
{
    // The preview's own print information takes the application's default printer, the test printer.
    CWinApp app(_T("Preview"));
    struct Case
    {
        const char* name;
        int button;
        bool gridFromWorker;   // else the preview's own close
    };
    const Case cases[] = {
        {"set-up, preview closed", CTitlePrintBar::IdSetup, false},
        {"print, preview closed", CTitlePrintBar::IdPrint, false},
        {"set-up, grid destroyed on a worker", CTitlePrintBar::IdSetup, true},
        {"print, grid destroyed on a worker", CTitlePrintBar::IdPrint, true},
    };
    for (const Case& test : cases) {
        MakeGrid();
        OstrelTest::PrinterPortLock port;
        ObservedPreview::s_deleted = 0;
        ObservedPreview* preview = new ObservedPreview(m_grid, CPrintSettings(), nullptr, true);
        ASSERT_TRUE(preview->Create()) << test.name;
        const HWND window = preview->GetSafeHwnd();
        // Another window is the active one: the dialog must not take its owner from that.
        ::SetActiveWindow(HostHwnd());
        HWND owner = NULL;
        std::thread destroyer;
        {
            OstrelTest::ModalCloser closer([&](HWND dialog) {
                if (dialog == window)
                    return 0;
                if (owner == NULL) {
                    owner = ::GetWindow(dialog, GW_OWNER);
                    if (test.gridFromWorker) {
                        destroyer = std::thread([this] {
                            delete m_grid;
                            m_grid = nullptr;
                        });
                    } else {
                        ::SendMessage(window, WM_CLOSE, 0, 0);
                    }
                    return 0;
                }
                // A dialog that outlived its preview is answered, and its handler then goes on: it must
                // touch nothing of the preview, which its deletion filled with a pattern.
                return destroyer.joinable() && m_grid != nullptr ? 0 : IDOK;
            });
            ClickBar(window, test.button);
        }
        if (destroyer.joinable())
            destroyer.join();
        EXPECT_EQ(window, owner) << test.name << ": the dialog is the preview's";
        EXPECT_FALSE(::IsWindow(window)) << test.name;
        EXPECT_EQ(1, ObservedPreview::s_deleted) << test.name;
        EXPECT_EQ(0, OstrelTest::CountPostScriptPages(port.TakeOutput())) << test.name;
        delete m_grid;
        m_grid = nullptr;
        m_objects.clear();
    }
}

// Paints as the default strategy does; the first line painted then runs the test's handler.
class HandlingDraw : public CCustomDraw
{
public:
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        CCustomDraw::DrawLine(line, context, flags);
        if (!handler)
            return;
        const std::function<void()> once = std::move(handler);
        handler = nullptr;
        once();
    }

    std::function<void()> handler;
};

// While the preview draws its next page, a host's painter destroys the grid's window (with the
// preview's), or has a worker delete the grid and handles messages meanwhile (as a message box would),
// not waiting for the worker. The drawing goes on with the grid afterwards, so a grid deleted on the
// worker, and the preview with its window, go once the drawing is over, and only then does the
// worker's delete return; a preview closed inside the drawing is deleted once its handler returned.
TEST_F(PreviewLife, AGridGoingWhileThePreviewDrawsItsPagesGoesOnceTheDrawingIsOver)
{
    constexpr DWORD kHandlerPumpsMs = 300;
    CWinApp app(_T("Preview"));
    for (bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "the grid deleted on a worker" : "the grid's window destroyed");
        MakeGrid(200);
        HandlingDraw draw;
        m_grid->SetCustomDraw(&draw);
        ObservedPreview::s_deleted = 0;
        ObservedPreview* preview = new ObservedPreview(m_grid, CPrintSettings(), nullptr, true);
        ASSERT_TRUE(preview->Create());
        ASSERT_GT(preview->GetPageCount(), 1);
        const HWND window = preview->GetSafeHwnd();
        const DWORD gridsThread = ::GetCurrentThreadId();
        std::atomic<bool> deleted{false};
        std::thread deleter;
        bool deletedInPainter = false;
        draw.handler = [&] {
            if (!onWorker) {
                m_grid->DestroyWindow();
                return;
            }
            deleter = std::thread([&] {
                delete m_grid;
                m_grid = nullptr;
                deleted = true;
                ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
            });
            OstrelTest::PumpUntil([&] { return deleted.load(); }, kHandlerPumpsMs);
            deletedInPainter = deleted;
        };
        ::SendMessage(window, WM_VSCROLL, SB_LINEDOWN, 0);
        EXPECT_FALSE(draw.handler) << "the next page was drawn";
        if (onWorker) {
            const bool finished = OstrelTest::PumpUntil([&] { return deleted.load(); });
            ASSERT_TRUE(deleter.joinable());
            deleter.join();
            EXPECT_TRUE(finished) << "the worker's delete returned once the drawing had ended";
            EXPECT_FALSE(deletedInPainter) << "the worker's delete waited while the painter ran";
        }
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(1, ObservedPreview::s_deleted);
        delete m_grid;
        m_grid = nullptr;
        m_objects.clear();
    }
}

}  // namespace

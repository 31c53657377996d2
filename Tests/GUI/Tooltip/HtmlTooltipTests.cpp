// HTML tooltips against the stand-in browser control: the page's exact bytes, the browser's start,
// the fixed size, and the failures that are kept quiet.
#include "StandInBrowser.h"
#include "TooltipTestSupport.h"

#include <Ostrel/GUI/HtmlTooltip.h>

namespace {

using namespace TooltipTest;
using OstrelTest::StandInBrowser;

// The bytes of a text at the build's character width, with its terminating NUL.
std::vector<BYTE> DocumentBytes(const StlString& text)
{
    // The string's buffer is read as raw bytes. The size is (size()+1)*sizeof(TCHAR), so the NUL
    // is included and each character takes the build's width. For example, "ab" gives 6 bytes in a
    // wide build and 3 in a narrow one.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(TCHAR));
}

// These are the exact wrapping the default provider puts around the escaped text. The tests
// compare whole pages, so any change to the provider's markup must be made here too.
const StlString kPrefix = _T("<body><body style=\\overflow:hidden\\><p>");
const StlString kSuffix = _T("</body>");

// TooltipFixture's grid with the single column 1, which every test here reaches through Cell(line,
// 1).
class HtmlTooltip : public TooltipFixture
{
protected:
    void SetUp() override
    {
        TooltipFixture::SetUp();
        // Column 1 is the only column, so Cell(line, 9) in the first test names a column the grid
        // does not have.
        AddColumn(1, 100);
    }
};

// A provider whose text is given as it is.
class RawTooltip : public CTooltip
{
public:
    explicit RawTooltip(const TCHAR* text) : CTooltip(false), m_text(text) {}
    // Hands back the stored text without escaping or wrapping, so the browser must receive exactly
    // these bytes.
    StlString GetText(const CGrid&, const CGridCell&) override { return m_text; }

private:
    StlString m_text;
};

TEST_F(HtmlTooltip, TheDefaultProviderWrapsTheEscapedTextAndEveryCellWithRowAndColumnHasOne)
{
    // This text holds every character the provider escapes: a<b>&"c" becomes
    // a&lt;b&gt;&amp;&quot;c&quot;.
    CGridItem* row = AddRow(_T("a<b>&\"c\""));
    // An empty text still gets the prefix and suffix, and CanShow stays true, so emptiness does
    // not suppress the tooltip.
    CGridItem* empty = AddRow(_T(""));
    const CGridLine line = Line(row);
    const CGridLine emptyLine = Line(empty);
    CHtmlTooltip provider(false);
    EXPECT_EQ(kPrefix + _T("a&lt;b&gt;&amp;&quot;c&quot;") + kSuffix, provider.GetText(m_grid, Cell(line, 1)));
    EXPECT_EQ(kPrefix + kSuffix, provider.GetText(m_grid, Cell(emptyLine, 1)));
    EXPECT_TRUE(provider.CanShow(m_grid, Cell(emptyLine, 1)));
    // For the missing column the text is empty and CanShow is false.
    EXPECT_EQ(StlString(), provider.GetText(m_grid, Cell(line, 9)));
    EXPECT_FALSE(provider.CanShow(m_grid, Cell(line, 9)));
}

TEST_F(HtmlTooltip, AttachHostsTheBrowserOfflineOnABlankPage)
{
    // The browser object has to exist and be registered before Attach, since Attach creates the
    // control whose creation, parent and placement it records.
    StandInBrowser browser;
    ASSERT_TRUE(browser.IsRegistered());
    CHtmlTooltipCtrl window(CSize(180, 90), false);
    ASSERT_TRUE(window.Attach(m_grid));
    EXPECT_EQ(1, browser.Created());
    EXPECT_EQ(window.GetSafeHwnd(), browser.Parent());
    EXPECT_EQ(CRect(0, 0, 180, 90), CRect(browser.Place()));
    // 201 is the control ID the tooltip window gives its browser child; the system-browser test
    // finds the child by the same ID.
    EXPECT_EQ(201, ::GetDlgCtrlID(browser.Window()));
    EXPECT_TRUE(browser.Offline());
    EXPECT_EQ(std::vector<std::wstring>({L"about:blank"}), browser.Navigations());
    EXPECT_EQ(0, browser.GoHomeCalls()) << "never the user's home page";
    window.Detach();
    // Alive counts the browser controls not yet destroyed, so Detach destroys the browser as well
    // as its host window.
    EXPECT_EQ(0, browser.Alive());
    EXPECT_FALSE(::IsWindow(window.GetSafeHwnd()));
}

TEST_F(HtmlTooltip, ActivateLoadsThePageIntoTheBrowserAtTheFixedSize)
{
    StandInBrowser browser;
    CHtmlTooltipCtrl window(CSize(180, 90), false);
    ASSERT_TRUE(window.Attach(m_grid));
    CGridItem* row = AddRow(_T("abc & <d>"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    // The window takes the size given to its constructor (180 by 90), whatever the text's length.
    EXPECT_TRUE(window.Activate(m_grid, cell));
    EXPECT_TRUE(window.IsWindowVisible());
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(CSize(180, 90), placed.Size());
    const StlString page = kPrefix + _T("abc &amp; &lt;d&gt;") + kSuffix;
    // The current text is the escaped page: "&" becomes "&amp;" and "<d>" becomes "&lt;d&gt;".
    EXPECT_EQ(CString(page.c_str()), window.GetCurrentText());
    ASSERT_EQ(1u, browser.Loads().size());
    EXPECT_EQ(DocumentBytes(page), browser.Loads()[0].bytes) << "the build's characters, no byte-order mark";
    // The page is handed to the browser in movable memory, which the browser object records per
    // load.
    EXPECT_TRUE(browser.Loads()[0].movableMemory);
    EXPECT_EQ(1, browser.InitNewCalls());
    window.Detach();
}

TEST_F(HtmlTooltip, TheGridsProviderGivesThePageAsItIs)
{
    StandInBrowser browser;
    // The grid's own provider is asked instead of the default one, so its markup arrives unescaped
    // and unwrapped.
    RawTooltip provider(_T("<b>bold</b>"));
    m_grid.SetTooltip(&provider);
    CHtmlTooltipCtrl window(CSize(100, 40), false);
    ASSERT_TRUE(window.Attach(m_grid));
    CGridItem* row = AddRow(_T("x"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    window.Activate(m_grid, cell);
    ASSERT_EQ(1u, browser.Loads().size());
    EXPECT_EQ(DocumentBytes(_T("<b>bold</b>")), browser.Loads()[0].bytes);
    // The provider lives on this stack, so it is unplugged before it goes.
    m_grid.SetTooltip(nullptr);
    window.Detach();
}

TEST_F(HtmlTooltip, ABrowserThatCannotBeMadeFailsAttachAndLeavesNoWindow)
{
    // CannotCreate makes creating the browser fail, so Attach must undo its own window.
    StandInBrowser browser(StandInBrowser::CannotCreate);
    CHtmlTooltipCtrl window(CSize(100, 40), false);
    EXPECT_FALSE(window.Attach(m_grid));
    EXPECT_FALSE(::IsWindow(window.GetSafeHwnd()));
    // SetTooltipCtrl returns the window plugged in before (none here) and runs Attach, which fails
    // the same way.
    EXPECT_EQ(nullptr, m_grid.SetTooltipCtrl(&window)) << "plugged in, its Attach fails again";
    EXPECT_FALSE(::IsWindow(window.GetSafeHwnd()));
    // The grid would otherwise keep a pointer to this stack window after the test.
    m_grid.SetTooltipCtrl(nullptr);
}

// The system's own browser control is hosted too; without its engine it has no document, so the
// page is never loaded, and nothing waits or pops up.
TEST_F(HtmlTooltip, TheSystemsBrowserIsHostedWithoutItsEngine)
{
    // With no browser object constructed, the system's control is the one that gets hosted.
    CHtmlTooltipCtrl window(CSize(120, 50), false);
    ASSERT_TRUE(window.Attach(m_grid));
    CGridItem* row = AddRow(_T("x"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    EXPECT_TRUE(window.Activate(m_grid, cell));
    EXPECT_TRUE(window.IsWindowVisible());
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(CSize(120, 50), placed.Size());
    // The browser child exists under ID 201 even though it never gets a document.
    EXPECT_NE(HWND(NULL), ::GetDlgItem(window.GetSafeHwnd(), 201));
    window.Detach();
    EXPECT_FALSE(::IsWindow(window.GetSafeHwnd()));
}

TEST_F(HtmlTooltip, ABrowserWithoutDocumentStillShowsTheWindowAndLoadsNothing)
{
    // WithoutDocument gives a browser with no document: Activate still shows the window, but no
    // page is loaded.
    StandInBrowser browser(StandInBrowser::WithoutDocument);
    CHtmlTooltipCtrl window(CSize(100, 40), false);
    ASSERT_TRUE(window.Attach(m_grid));
    CGridItem* row = AddRow(_T("x"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    EXPECT_TRUE(window.Activate(m_grid, cell));
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(browser.Loads().empty());
    window.Detach();
}

}  // namespace

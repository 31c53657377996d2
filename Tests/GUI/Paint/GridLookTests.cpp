// How the grid looks, on a recording host: which changes repaint the window, the cell images and the
// grid font as the others read them, the archive's settings, and the background picture that only the
// window's later message prepares, at the client size below the header strip.
#include "Paint/GridLook.h"

#include "WindowTest.h"

#include <Ostrel/GUI/Preferences.h>

#include <gtest/gtest.h>

#include <afxcmn.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Calls = std::vector<std::string>;

// Records what the look asks of its window. The window is null by default, so the look works on a
// host without one unless a test sets it.
class RecordingLookHost final : public ILookHost
{
public:
    CWnd* GetWindow() override { return window; }
    int GetHeaderStripHeight() override { return headerHeight; }
    void PostBackgroundRebuild() override { calls.push_back("post rebuild"); }
    void RepaintAll() override { calls.push_back("repaint"); }
    void OnBackgroundPrepared() override { calls.push_back("prepared"); }

    CWnd* window = nullptr;
    int headerHeight = 0;
    Calls calls;
};

// The description is zeroed before height and face are set. A negative lfHeight asks GDI for a
// character height. A failed creation is recorded as a test failure, but the font is still
// returned.
std::unique_ptr<CFont> MakeFont(int height)
{
    LOGFONT description = {};
    description.lfHeight = height;
    lstrcpy(description.lfFaceName, _T("Tahoma"));
    std::unique_ptr<CFont> font(new CFont);
    EXPECT_TRUE(font->CreateFontIndirect(&description));
    return font;
}

// A look of the preferences' default appearance on a host without a window.
class GridLook : public OstrelTest::WindowTest
{
protected:
    // m_host is declared before m_look, so the host exists before the look binds to it.
    GridLook() : m_look(m_host, CPreferences::GetDefaultAppearance()) {}

    Calls TakeCalls() { return std::move(m_host.calls); }

    RecordingLookHost m_host;
    CGridLook m_look;
};

// Unchanged settings other than the appearance and the filter ask for nothing. So the defaults
// are: no stretch, a separator, and a separator height of 2.
TEST_F(GridLook, TheAppearanceAndTheFilterRepaintAlwaysTheOtherSettingsOnlyWhenTheyChange)
{
    struct Case
    {
        const char* change;
        std::function<void(CGridLook&)> apply;
        Calls calls;
    };
    // Declared before the cases because a lambda captures it by reference.
    CImageList images;
    const Case cases[] = {
        {"the same appearance", [](CGridLook& l) { l.SetAppearance(l.GetAppearance()); }, {"repaint"}},
        {"the same filter", [](CGridLook& l) { l.SetPaintFilter(l.GetPaintFilter()); }, {"repaint"}},
        {"the appearance in place", [](CGridLook& l) { l.EditAppearance().SetBackOddColor(RGB(1, 2, 3)); }, {}},
        {"the stretch as it is", [](CGridLook& l) { l.AllowStretchImageInCell(false); }, {}},
        {"the stretch", [](CGridLook& l) { l.AllowStretchImageInCell(true); }, {"repaint"}},
        {"the separator as it is", [](CGridLook& l) { l.AllowDrawContextSeparator(true); }, {}},
        {"no separator", [](CGridLook& l) { l.AllowDrawContextSeparator(false); }, {"repaint"}},
        {"the separator height as it is", [](CGridLook& l) { l.SetContextSeparatorHeight(2); }, {}},
        {"the separator height", [](CGridLook& l) { l.SetContextSeparatorHeight(5); }, {"repaint"}},
        {"the image list", [&images](CGridLook& l) { l.SetImageList(&images, true); }, {}},
        {"the font", [](CGridLook& l) { l.SetGridFont(MakeFont(-20)); }, {}},
        {"a picture", [](CGridLook& l) { l.SetBackgroundImage(CBackgroundImage()); }, {"post rebuild"}},
        {"an archive's settings", [](CGridLook& l) { l.TakeSettings(CGridLook::CSettings()); }, {}},
    };
    // Each case gets a fresh host and look, so its calls are its own and start from the default
    // settings.
    for (const Case& each : cases) {
        RecordingLookHost host;
        CGridLook look(host, CPreferences::GetDefaultAppearance());
        each.apply(look);
        EXPECT_EQ(each.calls, host.calls) << each.change;
    }
}

// SetImageList answers the previous list, null the first time, and its second argument sets the
// stretch flag.
TEST_F(GridLook, AnImageListAnswersTheOneItReplacesAndSetsTheStretch)
{
    CImageList first, second;
    EXPECT_EQ(nullptr, m_look.SetImageList(&first, true));
    EXPECT_EQ(&first, m_look.GetImageList());
    EXPECT_TRUE(m_look.CanStretchImageInCell());
    EXPECT_EQ(&first, m_look.SetImageList(&second, false));
    EXPECT_EQ(&second, m_look.GetImageList());
    EXPECT_FALSE(m_look.CanStretchImageInCell());
}

TEST_F(GridLook, WithoutAFontOfItsOwnThePreferencesFontIsPaintedWithAndNoneIsAnswered)
{
    // With no font of its own the look paints with the preferences' font but reports a null handle
    // and no font in its settings.
    EXPECT_EQ(CPreferences::GetFont(), m_look.GetGridFont());
    EXPECT_EQ(static_cast<HFONT>(NULL), m_look.GetFontHandle());
    EXPECT_FALSE(m_look.GetSettings().hasFont);

    std::unique_ptr<CFont> font = MakeFont(-20);
    CFont* own = font.get();
    // The look now owns the font; own stays valid only as long as the look keeps it.
    m_look.SetGridFont(std::move(font));
    EXPECT_EQ(own, m_look.GetGridFont());
    EXPECT_EQ(static_cast<HFONT>(*own), m_look.GetFontHandle());
}

TEST_F(GridLook, AnArchivesSettingsAreTakenAsTheyAreAndTheFontIsMadeFromItsDescription)
{
    m_look.SetGridFont(MakeFont(-20));
    m_look.SetPaintFilter(PaintText);
    m_look.SetContextSeparatorHeight(7);
    m_look.AllowDrawContextSeparator(false);
    m_look.AllowStretchImageInCell(true);
    // The settings carry the font as a LOGFONT description rather than the font object.
    const CGridLook::CSettings stored = m_look.GetSettings();
    ASSERT_TRUE(stored.hasFont);
    EXPECT_EQ(-20, stored.font.lfHeight);

    RecordingLookHost host;
    CGridLook loaded(host, CPreferences::GetDefaultAppearance());
    // Taking settings repaints nothing, and it copies the filter, separator, stretch and font
    // description as they were stored.
    loaded.TakeSettings(stored);
    EXPECT_EQ(Calls{}, host.calls) << "taking settings over repaints nothing";
    EXPECT_EQ(PaintText, loaded.GetPaintFilter());
    EXPECT_EQ(7, loaded.GetContextSeparatorHeight());
    EXPECT_FALSE(loaded.CanDrawContextSeparator());
    EXPECT_TRUE(loaded.CanStretchImageInCell());
    // The font is created again from the description: a different handle with the same height of
    // -20.
    ASSERT_NE(static_cast<HFONT>(NULL), loaded.GetFontHandle()) << "a font of its own, made anew";
    EXPECT_NE(m_look.GetFontHandle(), loaded.GetFontHandle());
    LOGFONT made = {};
    ASSERT_TRUE(loaded.GetGridFont()->GetLogFont(&made));
    EXPECT_EQ(-20, made.lfHeight);

    // Default settings have no font, so the look drops its own and falls back to the preferences'
    // font.
    loaded.TakeSettings(CGridLook::CSettings());
    EXPECT_EQ(static_cast<HFONT>(NULL), loaded.GetFontHandle()) << "an archive without a font drops the grid's";
    EXPECT_EQ(CPreferences::GetFont(), loaded.GetGridFont());
}

// A 4 x 3 picture on a window of 200 x 100 client pixels with a header strip of 20.
TEST_F(GridLook, ThePictureIsPreparedOnTheWindowsLaterMessageAtTheClientSizeBelowTheHeaderStrip)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 1));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 3, 1, 32, nullptr));
    m_host.window = &window;
    m_host.headerHeight = 20;
    CBackgroundImage picture;
    picture.SetBitmap(&bitmap);
    picture.SetMode(CBackgroundImage::BackgroundCenter);

    m_look.SetBackgroundImage(picture);
    EXPECT_EQ(Calls{"post rebuild"}, TakeCalls());
    // Setting a picture only posts a rebuild; nothing is prepared until PrepareBackground runs.
    EXPECT_FALSE(m_look.HasPreparedBackground()) << "not while the caller's work goes on";

    m_look.PrepareBackground();
    EXPECT_EQ(Calls{"prepared"}, TakeCalls()) << "the paint pass's surfaces follow";
    ASSERT_TRUE(m_look.HasPreparedBackground());
    BITMAP prepared = {};
    ASSERT_TRUE(m_look.GetPreparedBackground()->GetBitmap(&prepared));
    EXPECT_EQ(200, prepared.bmWidth);
    EXPECT_EQ(100, prepared.bmHeight);
    // The prepared bitmap is the full 200 x 100 client area. The 4 x 3 picture is centred
    // horizontally, (200 - 4) / 2 = 98 to 102, and in the 80 rows from y 20 down, 20 + 77 / 2 = 58
    // to 61.
    EXPECT_EQ(CRect(98, 58, 102, 61), m_look.GetBackgroundRect()) << "centred in the 80 rows below the header";

    m_host.window = nullptr;
    // With no window, preparing still reports "prepared" but leaves no picture and an empty
    // rectangle.
    m_look.PrepareBackground();
    EXPECT_EQ(Calls{"prepared"}, TakeCalls()) << "without a window the surfaces follow as well";
    EXPECT_FALSE(m_look.HasPreparedBackground());
    EXPECT_TRUE(m_look.GetBackgroundRect().IsRectEmpty());

    m_host.window = &window;
    m_look.PrepareBackground();
    // Destroying the window drops the prepared picture.
    m_look.OnWindowDestroyed();
    EXPECT_FALSE(m_look.HasPreparedBackground()) << "the window took its picture with it";
}

TEST_F(GridLook, APictureThatCannotBeDrawnLeavesNoneAndTheSurfacesAsTheyAre)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 1));
    m_host.window = &window;
    CBitmap valid, empty;
    ASSERT_TRUE(valid.CreateBitmap(4, 3, 1, 32, nullptr));
    CBackgroundImage picture;
    picture.SetBitmap(&valid);
    m_look.SetBackgroundImage(picture);
    m_look.PrepareBackground();
    ASSERT_TRUE(m_look.HasPreparedBackground());
    TakeCalls();

    // empty was never created, so this picture has no bitmap to draw.
    picture.SetBitmap(&empty);
    m_look.SetBackgroundImage(picture);
    m_look.PrepareBackground();
    // Only the posted rebuild is recorded, not "prepared": the surfaces are not told of a change.
    // The earlier picture is discarded all the same.
    EXPECT_EQ(Calls{"post rebuild"}, TakeCalls());
    EXPECT_FALSE(m_look.HasPreparedBackground());
    EXPECT_TRUE(m_look.GetBackgroundRect().IsRectEmpty());
}

}  // namespace

// The library-wide defaults of every grid.
#include "GUI/Grid/GridTestSupport.h"

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/ProductInfo.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Ostrel::GUI;

// The font handed out must be its own object, not the stock handle, while its height and face name
// match the stock default GUI font.
TEST(GuiPreferences, TheDefaultFontIsACopyOfTheSystemsGuiFont)
{
    CFont* font = CPreferences::GetFont();
    ASSERT_NE(nullptr, font);
    LOGFONT system = {}, copy = {};
    // GetObject returns the number of bytes it filled, so a full LOGFONT shows the stock font was
    // read.
    ASSERT_EQ(static_cast<int>(sizeof system), ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof system, &system));
    font->GetLogFont(&copy);
    EXPECT_EQ(system.lfHeight, copy.lfHeight);
    EXPECT_EQ(CString(system.lfFaceName), CString(copy.lfFaceName));
    EXPECT_NE(::GetStockObject(DEFAULT_GUI_FONT), static_cast<HGDIOBJ>(static_cast<HFONT>(*font)));
}

// SetFont only stores the pointer. Setting null makes GetFont return null, and the earlier font is
// neither freed nor returned. The test keeps its own pointer and restores it, so later tests see
// the shared preference as it was.
TEST(GuiPreferences, ASetFontIsKeptAndThePreviousOneIsNeitherDeletedNorHandedBack)
{
    CFont* previous = CPreferences::GetFont();
    CPreferences::SetFont(nullptr);
    EXPECT_EQ(nullptr, CPreferences::GetFont());
    LOGFONT still = {};
    EXPECT_EQ(static_cast<int>(sizeof still), previous->GetLogFont(&still)) << "the previous font still lives";
    CPreferences::SetFont(previous);
    EXPECT_EQ(previous, CPreferences::GetFont());
}

// Each shared default must come back at the same address on every call and report no auto-delete,
// so a grid holding one never frees it. The paint formats are checked for identity only.
TEST(GuiPreferences, TheSharedDefaultsAreOneObjectEachThatNoGridDeletes)
{
    struct Shared
    {
        const char* name;
        // Returning the common IAutoDelete base lets defaults of different types go through one
        // loop.
        std::function<const IAutoDelete*()> get;
    };
    const Shared defaults[] = {
        {"custom draw", [] { return &CPreferences::GetDefaultCustomDraw(); }},
        {"drag and drop", [] { return &CPreferences::GetDefaultDragDrop(); }},
        {"copy and paste", [] { return &CPreferences::GetDefaultCopyPaste(); }},
        {"editing", [] { return &CPreferences::GetDefaultEditInPlace(); }},
        {"keys", [] { return &CPreferences::GetDefaultKeyManager(); }},
    };
    for (const Shared& shared : defaults) {
        EXPECT_EQ(shared.get(), shared.get()) << shared.name;
        EXPECT_FALSE(shared.get()->AutoDelete()) << shared.name;
    }
    EXPECT_EQ(&CPreferences::GetDefaultLinePaintFormat(), &CPreferences::GetDefaultLinePaintFormat());
    EXPECT_EQ(&CPreferences::GetDefaultCellPaintFormat(), &CPreferences::GetDefaultCellPaintFormat());
    EXPECT_EQ(&CPreferences::GetDefaultHeaderPaintFormat(), &CPreferences::GetDefaultHeaderPaintFormat());
    EXPECT_EQ(&CPreferences::GetDefaultColumnPaintFormat(), &CPreferences::GetDefaultColumnPaintFormat());
}

// A grid copies the default appearance when it is built. The grid made before the change keeps the
// saved odd-row colour, and the one made after gets the new one. XOR with 0x00FFFFFF flips every
// colour bit and keeps the high byte, so the changed colour always differs.
TEST(GuiPreferences, TheDefaultAppearanceReachesOnlyGridsMadeAfterItsChange)
{
    CAppearance saved = CPreferences::GetDefaultAppearance();
    CGrid before;
    CAppearance changed = saved;
    changed.SetBackOddColor(saved.GetBackOddColor() ^ 0x00FFFFFF);
    CPreferences::SetDefaultAppearance(changed);
    CGrid after;
    EXPECT_EQ(saved.GetBackOddColor(), before.GetAppearance().GetBackOddColor());
    EXPECT_EQ(changed.GetBackOddColor(), after.GetAppearance().GetBackOddColor());
    // Restoring the saved appearance keeps later tests on the original default.
    CPreferences::SetDefaultAppearance(saved);
}

// DirectAccess is the starting mode. The setter's value is read back, and the test sets
// DirectAccess again to leave the default for other tests.
TEST(GuiPreferences, TheThreadingModeIsReadAtEachUse)
{
    EXPECT_EQ(CPreferences::DirectAccess, CPreferences::GetThreadingMode());
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    EXPECT_EQ(CPreferences::MemorizedValues, CPreferences::GetThreadingMode());
    CPreferences::SetThreadingMode(CPreferences::DirectAccess);
}

TEST(GuiPreferences, TheProductIsNamedAndVersioned)
{
    // Find returns -1 when the character is absent, so this requires a dot in the version string.
    EXPECT_NE(-1, ProductInfo::GetVersion().Find(_T('.')));
    EXPECT_FALSE(ProductInfo::GetProductName().IsEmpty());
    EXPECT_FALSE(ProductInfo::GetCompanyName().IsEmpty());
    EXPECT_FALSE(ProductInfo::GetCopyright().IsEmpty());
}

}  // namespace

// The appearance records: defaults, copies, and their archive layouts byte by byte.
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/HighlightSettings.h>

#include "ByteStream.h"

#include <gtest/gtest.h>

using namespace Ostrel::GUI;
using OstrelTest::Bytes;
using OstrelTest::Hex;

namespace {

// Both parts of a blend are checked. The colour is a COLORREF with red in the low byte, so
// 0xB46464 has red 0x64, green 0x64 and blue 0xB4.
void ExpectBlend(const CColorBlend& blend, COLORREF color, BYTE opacity)
{
    EXPECT_EQ(blend.GetColor(), color);
    EXPECT_EQ(blend.GetOpacity(), opacity);
}

// Every field different from the defaults and from each other, so that a swapped field shows.
CAppearance DistinctAppearance()
{
    CAppearance appearance;
    appearance.SetTextEvenColor(0x010203);
    appearance.SetTextOddColor(0x040506);
    appearance.SetBackEvenColor(0x070809);
    appearance.SetBackOddColor(0x0A0B0C);
    appearance.SetVerticalLinesColor(0x0D0E0F);
    appearance.SetHorizontalLinesColor(0x101112);
    appearance.SetSelectedLineColor(CColorBlend(0x131415, 1));
    appearance.SetFocusedLineColor(CColorBlend(0x161718, 2));
    appearance.SetSortedColumnColor(CColorBlend(0x191A1B, 3));
    appearance.SetMouseSelectionColor(CColorBlend(0x1C1D1E, 4));
    appearance.EnableVerticalLines(true);
    appearance.EnableHorizontalLines(false);
    return appearance;
}

// Compares every getter of a against b. Each blend goes through ExpectBlend, with b's own colour
// and opacity as the expected values.
void ExpectSameAppearance(const CAppearance& a, const CAppearance& b)
{
    EXPECT_EQ(a.GetTextEvenColor(), b.GetTextEvenColor());
    EXPECT_EQ(a.GetTextOddColor(), b.GetTextOddColor());
    EXPECT_EQ(a.GetBackEvenColor(), b.GetBackEvenColor());
    EXPECT_EQ(a.GetBackOddColor(), b.GetBackOddColor());
    EXPECT_EQ(a.GetVerticalLinesColor(), b.GetVerticalLinesColor());
    EXPECT_EQ(a.GetHorizontalLinesColor(), b.GetHorizontalLinesColor());
    ExpectBlend(a.GetSelectedLineColor(), b.GetSelectedLineColor().GetColor(), b.GetSelectedLineColor().GetOpacity());
    ExpectBlend(a.GetFocusedLineColor(), b.GetFocusedLineColor().GetColor(), b.GetFocusedLineColor().GetOpacity());
    ExpectBlend(a.GetSortedColumnColor(), b.GetSortedColumnColor().GetColor(), b.GetSortedColumnColor().GetOpacity());
    ExpectBlend(a.GetMouseSelectionColor(), b.GetMouseSelectionColor().GetColor(),
                b.GetMouseSelectionColor().GetOpacity());
    EXPECT_EQ(a.IsVerticalLinesEnabled(), b.IsVerticalLinesEnabled());
    EXPECT_EQ(a.IsHorizontalLinesEnabled(), b.IsHorizontalLinesEnabled());
}

template <typename Record>
Bytes StoreRecord(const Record& record)
{
    // Store runs the lambda on an archive and hands back what it wrote, so the caller's record
    // stays const.
    Record copy(record);  // storing does not change it, but Serialize is not const
    return OstrelTest::Store([&](CArchive& ar) { copy.Serialize(ar); });
}

// LoadRecord passes on what LoadFailure returns. The tests read -1 as a load without error, and a
// CArchiveException cause such as badSchema or endOfFile as the reason a load stopped.
template <typename Record>
int LoadRecord(const Bytes& bytes, Record& record)
{
    return OstrelTest::LoadFailure(bytes, [&](CArchive& ar) { record.Serialize(ar); });
}

}  // namespace

TEST(AppearanceTest, DefaultsAreTheLibrarySchemeWithBothLineKindsOff)
{
    CAppearance appearance;
    EXPECT_EQ(appearance.GetTextEvenColor(), 0x000000u);
    EXPECT_EQ(appearance.GetTextOddColor(), 0x000000u);
    EXPECT_EQ(appearance.GetBackEvenColor(), 0xFFFFFFu);
    EXPECT_EQ(appearance.GetBackOddColor(), 0xFFFFFFu);
    EXPECT_EQ(appearance.GetVerticalLinesColor(), 0x808080u);
    EXPECT_EQ(appearance.GetHorizontalLinesColor(), 0x808080u);
    ExpectBlend(appearance.GetSelectedLineColor(), 0xB46464, 60);
    ExpectBlend(appearance.GetFocusedLineColor(), 0xB46464, 30);
    ExpectBlend(appearance.GetSortedColumnColor(), 0xB496B4, 50);
    ExpectBlend(appearance.GetMouseSelectionColor(), 0xB4B4B4, 128);
    EXPECT_FALSE(appearance.IsVerticalLinesEnabled());
    EXPECT_FALSE(appearance.IsHorizontalLinesEnabled());
    // A default-constructed blend is white at opacity 0.
    ExpectBlend(CColorBlend(), 0xFFFFFF, 0);
}

TEST(AppearanceTest, CopiesCarryEveryField)
{
    const CAppearance source = DistinctAppearance();
    CAppearance copy(source);
    ExpectSameAppearance(copy, source);
    CAppearance assigned;
    assigned = source;
    ExpectSameAppearance(assigned, source);
}

// 72 bytes are a 4-byte version of 1, six 4-byte colours (24 bytes), four blends of 9 bytes each
// (a 4-byte version of 1, a 4-byte colour and a 1-byte opacity, 36 in all) and two 4-byte
// switches: 4 + 24 + 36 + 8 = 72. Colours are little-endian, so 0xB46464 is written 64 64 b4 00,
// and the opacities 60, 30, 50 and 128 appear as 3c, 1e, 32 and 80.
TEST(AppearanceTest, StoresTheDefaultSchemeIn72Bytes)
{
    CAppearance appearance;
    const Bytes expected = Hex("01 00 00 00"                                   // version
                               "00 00 00 00 00 00 00 00 ff ff ff 00 ff ff ff 00"  // text and back colours
                               "80 80 80 00 80 80 80 00"                          // line colours
                               "01 00 00 00 64 64 b4 00 3c"                       // selected line
                               "01 00 00 00 64 64 b4 00 1e"                       // focused line
                               "01 00 00 00 b4 96 b4 00 32"                       // sorted column
                               "01 00 00 00 b4 b4 b4 00 80"                       // mouse selection
                               "00 00 00 00 00 00 00 00");                        // line switches
    EXPECT_EQ(StoreRecord(appearance), expected);
}

TEST(AppearanceTest, LoadingReproducesEveryFieldAndReadsAnyNonZeroSwitchAsOn)
{
    CAppearance source = DistinctAppearance();
    CAppearance loaded;
    // -1 is a load without error, so every field that follows can be compared.
    ASSERT_EQ(LoadRecord(StoreRecord(source), loaded), -1);
    ExpectSameAppearance(loaded, source);

    Bytes bytes = StoreRecord(source);
    // The last 8 bytes are the two 4-byte switches, vertical first. Writing 2 into the low byte of
    // the vertical switch checks that any non-zero value reads as on.
    bytes[bytes.size() - 8] = 2;  // vertical lines: 2
    bytes[bytes.size() - 4] = 0;  // horizontal lines: 0
    CAppearance switches;
    // Horizontal starts on, so only the loaded 0 can turn it off.
    switches.EnableHorizontalLines(true);
    ASSERT_EQ(LoadRecord(bytes, switches), -1);
    EXPECT_TRUE(switches.IsVerticalLinesEnabled());
    EXPECT_FALSE(switches.IsHorizontalLinesEnabled());
}

TEST(AppearanceTest, RefusedVersionsLeaveTheAppearanceAsItWas)
{
    const CAppearance source = DistinctAppearance();
    const Bytes stored = StoreRecord(source);

    Bytes newer = stored;
    // Byte 0 is the low byte of the record's own version.
    newer[0] = 2;
    CAppearance appearance;
    EXPECT_EQ(LoadRecord(newer, appearance), CArchiveException::badSchema);
    ExpectSameAppearance(appearance, CAppearance());

    // A newer blend inside: nothing of what came before it may stick either.
    Bytes newerBlend = stored;
    // Offset 4 + 24 + 9 = 37 skips the version, the six colours and the whole selected-line blend,
    // and lands on the focused-line blend's version. The colours and the first blend come before
    // it in the stream, so this checks that none of them are applied when the load fails.
    newerBlend[4 + 6 * 4 + 9] = 2;  // the focused-line blend's version
    EXPECT_EQ(LoadRecord(newerBlend, appearance), CArchiveException::badSchema);
    ExpectSameAppearance(appearance, CAppearance());

    // Version 0 ends the load after the version.
    EXPECT_EQ(LoadRecord(Hex("00 00 00 00"), appearance), -1);
    ExpectSameAppearance(appearance, CAppearance());

    // Data that ends early.
    Bytes truncated(stored.begin(), stored.end() - 1);
    EXPECT_EQ(LoadRecord(truncated, appearance), CArchiveException::endOfFile);
    ExpectSameAppearance(appearance, CAppearance());
}

TEST(HighlightSettingsTest, DefaultsAndTheGridsOwnSettings)
{
    CHighlightSettings defaults;
    EXPECT_EQ(defaults.GetHighlightPeriod(), 1000);
    EXPECT_EQ(defaults.GetForeColor(), 0xFFFFFFu);
    EXPECT_EQ(defaults.GetBackColor(), 0x00FF00u);
    EXPECT_EQ(defaults.GetForeAlpha(), 0);
    EXPECT_EQ(defaults.GetBackAlpha(), 0);
    EXPECT_EQ(defaults.GetFadingSpan(), 0);
    EXPECT_EQ(defaults.GetMode(), CHighlightSettings::HighlightInverse);

    // The constructor takes the period, fore colour, back colour, fore alpha, back alpha, fading
    // span and mode, in that order, as the getters below show.
    CHighlightSettings grid(2000, 0x0000FF, 0x00FF00, 150, 140, 30, CHighlightSettings::HighlightBackFading);
    CHighlightSettings copy;
    copy = grid;
    EXPECT_EQ(copy.GetHighlightPeriod(), 2000);
    EXPECT_EQ(copy.GetForeColor(), 0x0000FFu);
    EXPECT_EQ(copy.GetBackColor(), 0x00FF00u);
    EXPECT_EQ(copy.GetForeAlpha(), 150);
    EXPECT_EQ(copy.GetBackAlpha(), 140);
    EXPECT_EQ(copy.GetFadingSpan(), 30);
    EXPECT_EQ(copy.GetMode(), CHighlightSettings::HighlightBackFading);
}

TEST(HighlightSettingsTest, StoresIn26BytesAndLoadsBack)
{
    CHighlightSettings settings(2000, 0x0000FF, 0x00FF00, 150, 140, 30, CHighlightSettings::HighlightBackFading);
    const Bytes stored = StoreRecord(settings);
    // The layout is the version (01 00 00 00), the period 2000 = 0x7D0 (d0 07 00 00), the fore
    // colour (ff 00 00 00), the back colour (00 ff 00 00), the two alphas 150 and 140 as one byte
    // each (96 8c), the fading span 30 in four bytes (1e 00 00 00) and the mode in four bytes (08
    // 00 00 00 for HighlightBackFading). That makes 4 + 4 + 4 + 4 + 2 + 4 + 4 = 26 bytes.
    EXPECT_EQ(stored, Hex("01 00 00 00 d0 07 00 00 ff 00 00 00 00 ff 00 00 96 8c 1e 00 00 00 08 00 00 00"));

    CHighlightSettings loaded;
    ASSERT_EQ(LoadRecord(stored, loaded), -1);
    // Storing the loaded record again and comparing bytes checks every field at once.
    EXPECT_EQ(StoreRecord(loaded), stored);
}

TEST(HighlightSettingsTest, ANewerVersionIsRefusedAndAnOlderOneReadsNothing)
{
    CHighlightSettings source(2000, 0x0000FF, 0x00FF00, 150, 140, 30, CHighlightSettings::HighlightBackFading);
    Bytes stored = StoreRecord(source);
    CHighlightSettings target;
    // A stored copy of the default target is the reference for "unchanged".
    const Bytes untouched = StoreRecord(target);

    stored[0] = 2;
    EXPECT_EQ(LoadRecord(stored, target), CArchiveException::badSchema);
    EXPECT_EQ(StoreRecord(target), untouched);

    // A version of 0 loads without error but reads nothing after the version.
    stored[0] = 0;
    EXPECT_EQ(LoadRecord(stored, target), -1);
    EXPECT_EQ(StoreRecord(target), untouched);
}

TEST(BackgroundImageTest, DefaultsCopiesAndTheBitmapOutlivesTheRecord)
{
    CBitmap bitmap;
    // A 4 x 4 bitmap with one plane at 32 bits per pixel and no initial bits.
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, NULL));
    {
        CBackgroundImage image;
        EXPECT_EQ(image.GetBitmap(), nullptr);
        EXPECT_EQ(image.GetOpacity(), 0);
        EXPECT_EQ(image.GetMode(), CBackgroundImage::BackgroundStretch);
        // The record keeps only the bitmap's address, and copies share that address.
        image.SetBitmap(&bitmap);
        image.SetOpacity(200);
        image.SetMode(CBackgroundImage::BackgroundTile);
        CBackgroundImage copy;
        copy = image;
        EXPECT_EQ(copy.GetBitmap(), &bitmap);
        EXPECT_EQ(copy.GetOpacity(), 200);
        EXPECT_EQ(copy.GetMode(), CBackgroundImage::BackgroundTile);
    }
    BITMAP info = {};
    // GetBitmap returns the size of BITMAP only while the bitmap object still exists. Destroying
    // the record and its copy at the end of the inner block must not have destroyed it.
    EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
}

// The editing settings record: its defaults and its archive.
#include "ByteStream.h"

#include <Ostrel/GUI/EditInPlaceSettings.h>

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CEditInPlaceSettings;

// A snapshot of every value the settings record exposes, so that one EXPECT_EQ compares all eight
// at once and a failure shows all of them together.
struct Fields
{
    bool enabled;
    int activation;
    bool thumbClick;
    unsigned long frame;
    bool hotFrame, hotThumb, thumbsAlways, navigation;
    // Compares member by member; a member added to Fields but left out here would pass every
    // comparison unnoticed.
    bool operator==(const Fields& o) const
    {
        return enabled == o.enabled && activation == o.activation && thumbClick == o.thumbClick && frame == o.frame &&
               hotFrame == o.hotFrame && hotThumb == o.hotThumb && thumbsAlways == o.thumbsAlways &&
               navigation == o.navigation;
    }
};

// gtest finds this through argument-dependent lookup, so failures print the fields rather than raw
// bytes; the frame is printed in hex and std::dec is restored so the flags that follow print as 0
// or 1.
void PrintTo(const Fields& f, std::ostream* os)
{
    *os << "{" << f.enabled << " " << f.activation << " " << f.thumbClick << " " << std::hex << f.frame << std::dec
        << " " << f.hotFrame << f.hotThumb << f.thumbsAlways << f.navigation << "}";
}

// Reads the record only through its getters, so the tests check what a caller sees, not the stored
// members.
Fields FieldsOf(CEditInPlaceSettings settings)
{
    return {settings.IsEnabled(),       settings.GetActivationType(), settings.CanActivateOnThumbClick(),
            settings.GetFrameColor(),   settings.CanDrawHotFrame(),   settings.CanDrawHotThumb(),
            settings.CanDrawThumbsAlways(), settings.CanUseNavigation()};
}

TEST(EditInPlaceSettings, Defaults)
{
    // A default-constructed record must read as these values; activation is compared as a plain
    // int.
    EXPECT_EQ((Fields{true, 1, true, 0x808080, true, true, false, true}), FieldsOf(CEditInPlaceSettings()));
}

TEST(EditInPlaceSettings, StoresEighteenBytesAndLoadsThemBack)
{
    // Each setter gets a value, and each flag the opposite of its default, so a field the archive
    // drops or swaps with another shows up after loading.
    CEditInPlaceSettings settings;
    settings.SetEnabled(false);
    settings.SetActivationType(CEditInPlaceSettings::ActivateOnAny);
    settings.SetActivateOnThumbClick(false);
    settings.SetFrameColor(0x123456);
    settings.SetDrawHotFrame(false);
    settings.SetDrawHotThumb(false);
    settings.SetDrawThumbsAlways(true);
    settings.SetUseNavigation(false);
    const OstrelTest::Bytes bytes = OstrelTest::Store([&](CArchive& ar) { settings.Serialize(ar); });
    // The exact byte image pins the archive layout, so a change in the order or width of any field
    // fails here even if storing and loading still agree with each other.
    EXPECT_EQ(OstrelTest::Hex("01 00 00 00 00 02 00 00 00 00 56 34 12 00 00 00 01 00"), bytes);
    // Loaded into a fresh default record, so only the fields that differ from the defaults prove
    // that loading happened.
    CEditInPlaceSettings loaded;
    OstrelTest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(FieldsOf(settings), FieldsOf(loaded));
}

TEST(EditInPlaceSettings, AnOlderVersionReadsNothingAndANewerOneIsRefused)
{
    CEditInPlaceSettings settings;
    settings.SetFrameColor(0xFF);
    // The older record is loaded over a frame color of 0xFF; the color is unchanged afterwards, so
    // no field was read from it.
    OstrelTest::Load(OstrelTest::Hex("00 00 00 00 00 01 00 00 00"), [&](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(0xFFul, settings.GetFrameColor());
    // The newer record throws badSchema, and the next check shows the color is still 0xFF, so
    // nothing was assigned before the refusal.
    EXPECT_EQ(CArchiveException::badSchema,
              OstrelTest::LoadFailure(OstrelTest::Hex("02 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00"),
                                      [&](CArchive& ar) { settings.Serialize(ar); }));
    EXPECT_EQ(0xFFul, settings.GetFrameColor());
    // A record cut short leaves the settings as they were.
    EXPECT_EQ(CArchiveException::endOfFile,
              OstrelTest::LoadFailure(OstrelTest::Hex("01 00 00 00 00 00 00 00 00"),
                                      [&](CArchive& ar) { settings.Serialize(ar); }));
    // After the end-of-file failure the record still holds the defaults plus the 0xFF color, so no
    // field was partly assigned.
    EXPECT_EQ((Fields{true, 1, true, 0xFF, true, true, false, true}), FieldsOf(settings));
}

}  // namespace

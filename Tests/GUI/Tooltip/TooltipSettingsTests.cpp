// The options of one kind of tooltip: defaults, copies and the stored layout.
#include "ByteStream.h"

#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

using namespace OstrelTest;
using Ostrel::GUI::CTooltipSettings;

// Splits a value into four bytes, lowest first: Word(0x112233) gives 0x33, 0x22, 0x11, 0x00, which
// is the byte order the archive is compared in.
Bytes Word(DWORD value)
{
    return Bytes{BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

TEST(TooltipSettings, DefaultsTakeTheSystemsTooltipColours)
{
    CTooltipSettings settings;
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), settings.GetBackColor());
    EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), settings.GetTextColor());
    EXPECT_EQ(::GetSysColor(COLOR_ACTIVEBORDER), settings.GetBorderColor());
    EXPECT_EQ(500, settings.GetDelay());
    EXPECT_EQ(10000, settings.GetDisappearDelay());
    EXPECT_EQ(CSize(0, 0), settings.GetToolTipOffset());
    EXPECT_EQ(CSize(1, 1), settings.GetTextMargin());
    EXPECT_EQ(CTooltipSettings::PositionAbove, settings.GetPosition());
    EXPECT_EQ(CTooltipSettings::ModeDelayed, settings.GetMode());
}

TEST(TooltipSettings, CopiesAreSeparateAndValuesAreKeptAsGiven)
{
    CTooltipSettings original;
    // Neither a negative delay nor position 9, which is outside the named positions, is clamped;
    // changing the original after the copy and the assignment must leave both copies with -5.
    original.SetDelay(-5);
    original.SetPosition(static_cast<CTooltipSettings::Position>(9));
    CTooltipSettings copy(original);
    CTooltipSettings assigned;
    assigned = original;
    original.SetDelay(1);
    for (const CTooltipSettings* settings : {&copy, &assigned}) {
        EXPECT_EQ(-5, settings->GetDelay());
        EXPECT_EQ(9, settings->GetPosition());
    }
}

TEST(TooltipSettings, TheArchiveHoldsTheVersionAndElevenWords)
{
    CTooltipSettings settings;
    settings.SetBackColor(0x112233);
    settings.SetTextColor(0x445566);
    settings.SetBorderColor(0x778899);
    settings.SetDelay(250);
    settings.SetDisappearDelay(0);
    settings.SetToolTipOffset(CSize(3, -4));
    settings.SetTextMargin(CSize(5, 6));
    settings.SetPosition(CTooltipSettings::PositionRight);
    settings.SetMode(CTooltipSettings::ModeImmediate);
    const Bytes stored = Store([&settings](CArchive& ar) { settings.Serialize(ar); });
    // The expected layout is a version word of 1, then the three colours, the two delays, the
    // offset's cx and cy (-4 as its 32-bit two's complement), the margin's cx and cy,
    // PositionRight stored as 3 and ModeImmediate stored as 0.
    EXPECT_EQ(Word(1) + Word(0x112233) + Word(0x445566) + Word(0x778899) + Word(250) + Word(0) + Word(3) +
                  Word(DWORD(-4)) + Word(5) + Word(6) + Word(3) + Word(0),
              stored);

    CTooltipSettings loaded;
    Load(stored, [&loaded](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded settings again gives the same bytes, so loading reads back every word
    // that storing writes.
    EXPECT_EQ(stored, Store([&loaded](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(TooltipSettings, OlderVersionsLoadNothingAndNewerOnesAreRefused)
{
    CTooltipSettings settings;
    settings.SetDelay(123);
    // A version 0 archive is read without touching the settings: the delay stays 123 although a
    // further word follows.
    Load(Word(0) + Word(1), [&settings](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(123, settings.GetDelay());
    EXPECT_EQ(CArchiveException::badSchema, LoadFailure(Word(2), [&settings](CArchive& ar) { settings.Serialize(ar); }));
    // A version 1 archive that ends after one word must fail while loading.
    EXPECT_NE(-1, LoadFailure(Word(1) + Word(7), [&settings](CArchive& ar) { settings.Serialize(ar); }));
    EXPECT_EQ(123, settings.GetDelay()) << "a short archive changes nothing";
}

}  // namespace

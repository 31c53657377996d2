/*
 * Checks the long millisecond duration format from end to end: formatting under each combination
 * of unit bits, where suffixes go, parsing back, refusing styles with a gap, round trips, creation
 * by name, copying and the versioned stream layout. Each case builds a CLongMsecTimeFormat from a
 * style mask, a leading-zeros flag and two suffixes, then calls its Format or Parse pair. The
 * third constructor argument follows the time text and the fourth follows the day text. The cases'
 * own comments show that bit 1 selects days, 2 hours, 4 minutes and 8 seconds, which leaves 16 for
 * milliseconds.
 */
#include "ByteStream.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/Common/Serializer.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// Durations are counted in milliseconds, so one day is 86400000, which still fits a 32-bit long.
constexpr long kSecond = 1000;
constexpr long kMinute = 60 * kSecond;
constexpr long kHour = 60 * kMinute;
constexpr long kDay = 24 * kHour;

TEST(LongMsecTimeFormat, ShowsTheSelectedUnits)
{
    struct Case
    {
        unsigned long style;
        bool leadingZeros;
        long value;
        const TCHAR* text;
    };
    // Only the largest selected unit holds a total and the smaller ones wrap. With style 30,
    // LONG_MIN is 2147483648 ms: 596 hours (2145600000) plus 1883648, which is 31 minutes and
    // 23.648 seconds. With days selected, 24 days (2073600000) come off first and leave
    // 20:31:23.648.
    const Case cases[] = {
        {30, false, 0, _T("0")},
        {30, false, 1500, _T("1.500")},
        {30, false, 61000, _T("1:01.000")},
        {30, false, kHour + 2 * kMinute + 3 * kSecond + 4, _T("1:02:03.004")},
        {30, false, -1500, _T("-1.500")},
        {30, false, 25 * kHour, _T("25:00:00.000")},
        {30, true, 1500, _T("00:00:01.500")},
        {31, true, 25 * kHour, _T("1 01:00:00.000")},
        {31, false, 25 * kHour, _T("1 1:00:00.000")},
        {31, true, 0, _T("0 00:00:00.000")},
        {31, false, 3 * kDay, _T("3 0")},
        {14, false, -400, _T("0")},   // nothing shown is non-zero: no sign
        {14, false, 2 * kMinute + 5 * kSecond, _T("2:05")},
        {6, false, 59 * kMinute, _T("59")},
        {6, false, kHour + 5 * kMinute, _T("1:05")},
        {12, true, 61 * kMinute, _T("61:00")},    // the largest unit is a total
        {24, false, 65 * kSecond + 7, _T("65.007")},
        {28, false, 5 * kSecond + 7, _T("5.007")},
        {16, true, 5, _T("005")},
        {16, false, 5, _T("5")},
        {1, false, 0, _T("0")},   // days alone show 0
        {3, false, 0, _T("0")},   // days and hours: the day text is left out
        {3, true, 0, _T("0 00")},
        {5, true, kDay + kMinute, _T("1 1441")},   // days and minutes count the minutes of the days again
        {10, false, kHour + kSecond, _T("")},      // hours and seconds: a gap
        {0, true, kHour, _T("")},
        {0x3E, false, 1500, _T("1.500")},          // bits above the units
        {30, false, LONG_MIN, _T("-596:31:23.648")},
        {16, false, LONG_MIN, _T("-2147483648")},
        {31, true, LONG_MIN, _T("-24 20:31:23.648")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.value);
        CLongMsecTimeFormat format(c.style, c.leadingZeros, StlString(), StlString());
        // Both string kinds must give identical text, so a change to one formatting path has to be
        // matched in the other.
        EXPECT_EQ(StlString(c.text), format.FormatStl(c.value, nullptr));
        EXPECT_EQ(CString(c.text), format.FormatMfc(c.value, nullptr));
    }
}

TEST(LongMsecTimeFormat, SuffixesFollowTheirTexts)
{
    const long value = kDay + kHour + kMinute + kSecond + 1;
    // The day suffix follows the day number directly and a blank then separates it from the time
    // text, while the time suffix goes at the very end.
    EXPECT_EQ(StlString(_T("1 d 1:01:01.001")), CLongMsecTimeFormat(31, false, StlString(), _T(" d")).FormatStl(value, nullptr));
    EXPECT_EQ(StlString(_T("1:02:03 h")),
              CLongMsecTimeFormat(14, false, _T(" h"), StlString()).FormatStl(kHour + 2 * kMinute + 3 * kSecond + 4, nullptr));
    // Without a time text the time suffix is not written, nor the blank after the day suffix.
    EXPECT_EQ(StlString(_T("-2d")), CLongMsecTimeFormat(1, false, _T("h"), _T("d")).FormatStl(-2 * kDay, nullptr));
}

TEST(LongMsecTimeFormat, ReadsNumbersFromTheRightIntoTheSmallestSelectedUnitsFirst)
{
    struct Case
    {
        unsigned long style;
        const TCHAR* text;
        long value;
    };
    // Parsing fills the selected units from the right. With style 30, "1:30" puts 30 in
    // milliseconds and 1 in seconds, giving 1030, while style 14 reads it as 1 minute 30 seconds.
    // Numbers beyond the selected units are dropped ("2:3:4:5:6" keeps 4:5:6), text around the
    // numbers is skipped, and an overlong number ends up as INT_MAX.
    const Case cases[] = {
        {30, _T("1:02:03.004"), kHour + 2 * kMinute + 3 * kSecond + 4},
        {30, _T("1.500"), 1500},
        {30, _T("-1.500"), -1500},
        {30, _T("90"), 90},
        {30, _T("1:30"), 1030},
        {14, _T("1:30"), 90 * kSecond},
        {31, _T("1 01:00:00.000"), 25 * kHour},
        {31, _T("1d 02:03:04.005"), kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5},
        {31, _T("3 0"), 3000},   // the day part is the unit above the one number of the time part
        {14, _T("2:3:4:5:6"), 4 * kHour + 5 * kMinute + 6 * kSecond},
        {14, _T("Elapsed: -1:02:03 h"), -(kHour + 2 * kMinute + 3 * kSecond)},
        {14, _T("12-5"), 125 * kSecond},   // a minus inside the text is dropped
        {30, _T(""), 0},
        {30, _T("abc"), 0},
        {0, _T("12:34"), 0},
        {8, _T("5:"), 0},   // a trailing separator that trimming keeps gives an empty first number
        {1, _T("3"), 3 * kDay},
        {16, _T("99999999999"), INT_MAX},
        {1, _T("30"), static_cast<long>(30ul * 86400000ul)},   // wraps in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(StlString(c.text)));
        CLongMsecTimeFormat format(c.style, false, StlString(), StlString());
        // 12345 is a sentinel that every case overwrites, even those that read 0 from empty or
        // unreadable text, for which ParseStl still reports success.
        long value = 12345;
        EXPECT_TRUE(format.ParseStl(c.text, value, nullptr));
        EXPECT_EQ(c.value, value);
    }
}

TEST(LongMsecTimeFormat, RefusesToReadStylesWithAGap)
{
    // Each of these masks leaves an unselected unit between two selected ones; parsing under them
    // fails and must leave the target untouched.
    for (unsigned long style : {5ul, 9ul, 10ul, 17ul, 21ul, 26ul, 29ul}) {
        CLongMsecTimeFormat format(style, false, StlString(), StlString());
        long value = 7;
        EXPECT_FALSE(format.ParseMfc(CString(_T("1:02:03.004")), value, nullptr)) << style;
        EXPECT_EQ(7, value);
    }
}

TEST(LongMsecTimeFormat, FormattedDurationsReadBack)
{
    for (unsigned long style : {30ul, 31ul, 14ul, 28ul, 7ul})
        for (bool leadingZeros : {false, true})
            for (long value : {0L, 999L, 59 * kMinute + 1, 3 * kDay + 5 * kHour + 7 * kMinute + 9 * kSecond + 11,
                               -(kHour + 1000)}) {
                CLongMsecTimeFormat format(style, leadingZeros, _T(" h"), _T(" d"));
                const StlString text = format.FormatStl(value, nullptr);
                long read = 0;
                ASSERT_TRUE(format.ParseStl(text, read, nullptr));
                // Units the style does not show are lost.
                long shown = value;
                // Hidden units are cut toward zero by integer division, matching what the parser
                // can recover. For example, with style 7, -3601000 becomes -60 whole minutes, that
                // is -3600000.
                if (!(style & MsecTimeStyleMilliseconds))
                    shown = shown / 1000 * 1000;
                if (!(style & MsecTimeStyleSeconds))
                    shown = shown / kMinute * kMinute;
                EXPECT_EQ(shown, read) << style << " " << testing::PrintToString(text);
            }
}

TEST(LongMsecTimeFormat, IsADateFormatOfLongMadeByNameWithStyle30)
{
    // Creation by name gives the default style 30, the long type and the date flag.
    std::unique_ptr<CFormat> made(CFormatFactory::Create(_T("Common::CLongMsecTimeFormat")));
    ASSERT_TRUE(made);
    EXPECT_EQ(TypeLong, made->GetType());
    EXPECT_TRUE(made->IsDate());
    EXPECT_EQ(StlString(_T("Common::CLongMsecTimeFormat")), made->GetFormatName());
    EXPECT_EQ(30ul, static_cast<CLongMsecTimeFormat&>(*made).GetStyle());
    EXPECT_EQ(StlString(_T("1:01.000")), made->FormatStl(61000L, nullptr));
}

TEST(LongMsecTimeFormat, CopiesOwnTheirSuffixes)
{
    // The original is destroyed before either is used, so the copy and the clone must hold their
    // own suffix text.
    auto original = std::make_unique<CLongMsecTimeFormat>(31, false, _T(" h"), _T(" d"));
    CLongMsecTimeFormat copy(*original);
    std::unique_ptr<CFormat> clone(original->Clone());
    original.reset();
    EXPECT_EQ(StlString(_T("1 d 1:00:00.000 h")), copy.FormatStl(25 * kHour, nullptr));
    EXPECT_EQ(StlString(_T("1 d 1:00:00.000 h")), clone->FormatStl(25 * kHour, nullptr));
}

TEST(LongMsecTimeFormat, StreamsStyleFlagDaySuffixAndTimeSuffix)
{
    CSerializer empty(CSerializer::ModeStore);
    CLongMsecTimeFormat(31, true, StlString(), StlString()).Serialize(empty);
    // The layout is a 32-bit version of 1, the 32-bit style, one byte for the flag, then the day
    // suffix and the time suffix; an empty string is only its count of 0.
    EXPECT_EQ(Int32Bytes(1) + Int32Bytes(31) + Bytes{1} + Int32Bytes(0) + Int32Bytes(0), BytesOf(empty));

    CSerializer store(CSerializer::ModeStore);
    CLongMsecTimeFormat(14, false, _T("h"), _T("d")).Serialize(store);
    CSerializer expected(CSerializer::ModeStore);
    // The constructor takes the time suffix before the day suffix, yet the stream holds "d" before
    // "h".
    expected << 1 << 14ul << false << StlString(_T("d")) << StlString(_T("h"));
    EXPECT_EQ(BytesOf(expected), BytesOf(store));

    std::unique_ptr<CFormat> read(CLongMsecTimeFormat::CreateFormat());
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    // Restoring into a default-made format replaces the style, the flag and both suffixes, giving
    // "25:00:00h" with no blank before the suffix.
    read->Serialize(restore);
    EXPECT_EQ(StlString(_T("25:00:00h")), read->FormatStl(25 * kHour, nullptr));
    EXPECT_EQ(14ul, static_cast<CLongMsecTimeFormat&>(*read).GetStyle());

    CSerializer newer(CSerializer::ModeRestore);
    // Version 2 is newer than the format reads and must throw BadVersionException instead of
    // reading on.
    LoadBytes(newer, Int32Bytes(2));
    try {
        read->Serialize(newer);
        FAIL() << "a newer version was read";
    } catch (const CSerializer::BadVersionException& error) {
        EXPECT_STREQ("CLongMsecTimeFormat doesn't support current version and can't be deserialized.", error.what());
    }
    CSerializer older(CSerializer::ModeRestore);
    // A version-0 stream is read without throwing and leaves the style at 14, so the 31 after it
    // is not taken as the style.
    LoadBytes(older, Int32Bytes(0) + Int32Bytes(31));
    read->Serialize(older);
    EXPECT_EQ(14ul, static_cast<CLongMsecTimeFormat&>(*read).GetStyle());
}

}  // namespace

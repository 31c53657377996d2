/*
 * Tests CHexFormatter's conversions and the character, hex and decimal styles of CCharFormat and
 * CUCharFormat. Hex output is the value's bit pattern at its type's width. Hex parsing skips
 * whatever surrounds the digits but refuses more significant digits than the type can hold. Parse
 * cases start from a sentinel value, 7 or 9, so a refused text can be seen to leave the value
 * untouched.
 */
#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/HexFormatter.h>
#include <Ostrel/Common/UCharFormat.h>

#include <gtest/gtest.h>

using namespace Ostrel::Common;

// The second argument asks for leading zeros up to the type's full width: a short has four digits,
// so 10 gives "000A" with the flag and "A" without; negatives show their bit pattern, so short -1
// is "FFFF".
TEST(HexFormatter, WritesTheBitPatternAtTheTypesWidth)
{
    EXPECT_EQ(_T("FF"), CHexFormatter::ToString(char(-1), false));
    EXPECT_EQ(_T("80"), CHexFormatter::ToString(char(-128), false));
    EXPECT_EQ(_T("0A"), CHexFormatter::ToString(static_cast<unsigned char>(10), true));
    EXPECT_EQ(_T("000A"), CHexFormatter::ToString(short(10), true));
    EXPECT_EQ(_T("A"), CHexFormatter::ToString(short(10), false));
    EXPECT_EQ(_T("FFFF"), CHexFormatter::ToString(short(-1), false));
    EXPECT_EQ(_T("FFFE"), CHexFormatter::ToString(static_cast<unsigned short>(0xFFFE), false));
    EXPECT_EQ(_T("0"), CHexFormatter::ToString(0UL, false));
    EXPECT_EQ(_T("00000000"), CHexFormatter::ToString(0UL, true));
    EXPECT_EQ(_T("FFFFFFFF"), CHexFormatter::ToString(-1L, false));
    EXPECT_EQ(_T("7FFFFFFF"), CHexFormatter::ToString(0x7FFFFFFFL, false));
    EXPECT_EQ(_T("FFFFFFFFFFFFFFFF"), CHexFormatter::ToString(static_cast<__int64>(-1), false));
    EXPECT_EQ(_T("123456789ABCDEF0"), CHexFormatter::ToString(static_cast<__int64>(0x123456789ABCDEF0), false));
}

// An explicit digit count keeps only that many lowest digits and is held to at most sixteen, so 40
// gives a sixteen-digit result, while counts of 0 or below give "0".
TEST(HexFormatter, TheDigitCountKeepsTheLowestDigitsAndIsClamped)
{
    // 0x1005 cut to two digits keeps its low digits 0 and 5, giving "05" even without leading
    // zeros; 0x5 has one significant digit and gets a zero only when asked.
    EXPECT_EQ(_T("05"), CHexFormatter::ToString(static_cast<__int64>(0x1005), 2, false));
    EXPECT_EQ(_T("5"), CHexFormatter::ToString(static_cast<__int64>(0x5), 2, false));
    EXPECT_EQ(_T("05"), CHexFormatter::ToString(static_cast<__int64>(0x5), 2, true));
    EXPECT_EQ(_T("0000000000001005"), CHexFormatter::ToString(static_cast<__int64>(0x1005), 40, true));
    EXPECT_EQ(_T("0"), CHexFormatter::ToString(static_cast<__int64>(0x1005), -3, true));
    EXPECT_EQ(_T("0"), CHexFormatter::ToString(static_cast<__int64>(0x1005), 0, true));
}

TEST(HexFormatter, ReadsTheDigitsBetweenWhateverSurroundsThem)
{
    struct Case
    {
        const TCHAR* text;
        bool ok;
        long value;
    };
    // Prefixes, a minus sign, an h suffix and trailing blanks are skipped, so "-1F" reads as 31,
    // and empty text or a bare "0x" succeed with 0; eight F digits fill a long's bits and give -1,
    // while a non-hex character, an inner blank or nine significant digits are refused and 7
    // stays.
    const Case cases[] = {
        {_T("0x1F"), true, 31},  {_T("1f"), true, 31},   {_T("001F"), true, 31},       {_T("-1F"), true, 31},
        {_T("1F  h"), true, 31}, {_T("5 "), true, 5},     {_T("5h"), true, 5},          {_T(""), true, 0},
        {_T("0x"), true, 0},     {_T("000"), true, 0},    {_T("FFFFFFFF"), true, -1},   {_T("1G2"), false, 7},
        {_T("1 2"), false, 7},   {_T("100000000"), false, 7}, {_T("x7fffffff"), true, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        long value = 7;
        EXPECT_EQ(c.ok, CHexFormatter::ToHex(c.text, value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }

    __int64 wide = 7;
    EXPECT_TRUE(CHexFormatter::ToHex(_T("0x8000000000000000"), wide));
    EXPECT_EQ(static_cast<__int64>(0x8000000000000000ULL), wide);
    // Sixteen significant digits fill an __int64; a seventeenth is refused.
    EXPECT_FALSE(CHexFormatter::ToHex(_T("10000000000000000"), wide)) << "seventeen digits";
    EXPECT_TRUE(CHexFormatter::ToHex(_T("00000000000000001"), wide)) << "leading zeros do not count";

    // A char holds two hex digits: "80" gives -128, and "100" is refused with -128 kept.
    char c = 7;
    EXPECT_TRUE(CHexFormatter::ToHex(_T("80"), c));
    EXPECT_EQ(-128, c);
    EXPECT_FALSE(CHexFormatter::ToHex(_T("100"), c));
    EXPECT_EQ(-128, c);
    short s = 0;
    // "FFFF" fills a short's sixteen bits and reads back as -1.
    EXPECT_TRUE(CHexFormatter::ToHex(_T("FFFF"), s));
    EXPECT_EQ(-1, s);
    unsigned short us = 0;
    EXPECT_FALSE(CHexFormatter::ToHex(_T("10000"), us));
}

TEST(CharFormat, ConvertsInEachStyle)
{
    CCharFormat character;
    CCharFormat hex(CCharFormat::StyleHex);
    // With these flags the prefix and padding are dropped, so 10 shows as "A" instead of "0x0A".
    CCharFormat hexBare(CCharFormat::StyleHex, true, false, false);
    CCharFormat decimal(CCharFormat::StyleDecimal);
    CCharFormat undefined(static_cast<CCharFormat::Style>(3));
    EXPECT_EQ(_T("A"), character.FormatStl('A', nullptr));
    // In character style a zero char gives empty text, not a one-character string.
    EXPECT_EQ(_T(""), character.FormatStl(char(0), nullptr));
    EXPECT_EQ(_T("0x0A"), hex.FormatStl(char(10), nullptr));
    EXPECT_EQ(_T("0xFF"), hex.FormatStl(char(-1), nullptr));
    EXPECT_EQ(_T("A"), hexBare.FormatStl(char(10), nullptr));
    EXPECT_EQ(_T("-128"), decimal.FormatStl(char(-128), nullptr));
    EXPECT_EQ(_T("127"), decimal.FormatStl(char(127), nullptr));
    EXPECT_EQ(_T("0"), decimal.FormatStl(char(0), nullptr));
    // A style outside the three gives empty text.
    EXPECT_EQ(_T(""), undefined.FormatStl('A', nullptr));
    EXPECT_EQ(CString(_T("0xFF")), hex.FormatMfc(char(-1), nullptr));

    // In the UTF-16 builds a high char shows sign-extended, with no code page involved.
    const StlString high = character.FormatStl(char(-128), nullptr);
    ASSERT_EQ(1u, high.size());
    EXPECT_EQ(static_cast<TCHAR>(char(-128)), high[0]);
}

TEST(CharFormat, ParsesInEachStyle)
{
    struct Case
    {
        CCharFormat::Style style;
        const TCHAR* text;
        bool ok;
        int value;
    };
    // Decimal text wraps into a char: 200 gives 200 - 256 = -56 and -200 gives -200 + 256 = 56,
    // while 256 and 1000 are refused; empty text reads as 0 in character and decimal style.
    const Case cases[] = {
        {CCharFormat::StyleCharacter, _T("A"), true, 65},   {CCharFormat::StyleCharacter, _T("Bc"), true, 66},
        {CCharFormat::StyleCharacter, _T(""), true, 0},     {CCharFormat::StyleHex, _T("0x7F"), true, 127},
        {CCharFormat::StyleHex, _T("100"), false, 9},       {CCharFormat::StyleDecimal, _T("127"), true, 127},
        {CCharFormat::StyleDecimal, _T("200"), true, -56},  {CCharFormat::StyleDecimal, _T("-200"), true, 56},
        {CCharFormat::StyleDecimal, _T("-5"), true, -5},    {CCharFormat::StyleDecimal, _T("0-5"), true, -5},
        {CCharFormat::StyleDecimal, _T("-0-5"), true, -5},  {CCharFormat::StyleDecimal, _T("-0"), true, 0},
        {CCharFormat::StyleDecimal, _T(""), true, 0},       {CCharFormat::StyleDecimal, _T("007"), true, 7},
        {CCharFormat::StyleDecimal, _T("256"), false, 9},   {CCharFormat::StyleDecimal, _T("1000"), false, 9},
        {CCharFormat::StyleDecimal, _T("1 2"), false, 9},   {CCharFormat::StyleDecimal, _T("--5"), false, 9},
        {static_cast<CCharFormat::Style>(7), _T("1"), false, 9},
    };
    // A fresh format is made for each case, and each parse starts from 9, which a refused case
    // must leave in place.
    for (const Case& c : cases) {
        CCharFormat format(c.style);
        char value = 9;
        EXPECT_EQ(c.ok, format.ParseStl(c.text, value, nullptr)) << c.style << " " << c.text;
        EXPECT_EQ(c.value, value) << c.style << " " << c.text;
    }
}

TEST(UCharFormat, ConvertsInEachStyle)
{
    CUCharFormat character;
    CUCharFormat hex(CUCharFormat::StyleHex);
    CUCharFormat hexBare(CUCharFormat::StyleHex, true, false, false);
    CUCharFormat decimal(CUCharFormat::StyleDecimal, false);
    EXPECT_EQ(_T("A"), character.FormatStl(static_cast<unsigned char>(65), nullptr));
    EXPECT_EQ(_T(""), character.FormatStl(static_cast<unsigned char>(0), nullptr));
    // Unlike character style, hex style shows zero: as "0x00" with prefix and padding, and as a
    // single "0" without.
    EXPECT_EQ(_T("0x00"), hex.FormatStl(static_cast<unsigned char>(0), nullptr));
    EXPECT_EQ(_T("0"), hexBare.FormatStl(static_cast<unsigned char>(0), nullptr));
    EXPECT_EQ(_T("FF"), hexBare.FormatStl(static_cast<unsigned char>(255), nullptr));
    EXPECT_EQ(_T("0"), decimal.FormatStl(static_cast<unsigned char>(0), nullptr)) << "the first flag is not read";
    EXPECT_EQ(_T("255"), decimal.FormatStl(static_cast<unsigned char>(255), nullptr));
    // A style outside the three makes formatting return empty text.
    decimal.SetStyle(static_cast<CUCharFormat::Style>(5));
    EXPECT_EQ(_T(""), decimal.FormatStl(static_cast<unsigned char>(1), nullptr));
}

TEST(UCharFormat, ParsesInEachStyle)
{
    struct Case
    {
        CUCharFormat::Style style;
        const TCHAR* text;
        bool ok;
        int value;
    };
    // Unsigned decimal refuses a minus sign wherever it sits, as well as a leading blank; 255 is
    // accepted and 256 is refused.
    const Case cases[] = {
        {CUCharFormat::StyleCharacter, _T("A"), true, 65}, {CUCharFormat::StyleCharacter, _T(""), true, 0},
        {CUCharFormat::StyleHex, _T("0xFF"), true, 255},   {CUCharFormat::StyleHex, _T("100"), false, 9},
        {CUCharFormat::StyleDecimal, _T("255"), true, 255}, {CUCharFormat::StyleDecimal, _T("007"), true, 7},
        {CUCharFormat::StyleDecimal, _T(""), true, 0},      {CUCharFormat::StyleDecimal, _T("000"), true, 0},
        {CUCharFormat::StyleDecimal, _T("256"), false, 9},  {CUCharFormat::StyleDecimal, _T("-1"), false, 9},
        {CUCharFormat::StyleDecimal, _T("0-1"), false, 9},  {CUCharFormat::StyleDecimal, _T("1 2"), false, 9},
        {CUCharFormat::StyleDecimal, _T("1000"), false, 9}, {CUCharFormat::StyleDecimal, _T(" 1"), false, 9},
        {static_cast<CUCharFormat::Style>(3), _T("1"), false, 9},
    };
    // Each case starts from 9, so a refused text must leave 9 in place.
    for (const Case& c : cases) {
        CUCharFormat format(c.style);
        unsigned char value = 9;
        EXPECT_EQ(c.ok, format.ParseStl(c.text, value, nullptr)) << c.style << " " << c.text;
        EXPECT_EQ(c.value, value) << c.style << " " << c.text;
    }
}

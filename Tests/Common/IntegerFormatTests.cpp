/*
 * Checks the five integer formats (long, unsigned long, short, unsigned short and 64-bit), which
 * write a value as decimal text with grouped digits or as hexadecimal, and read it back. As the
 * expected texts show, the constructor takes the style, then the flag that writes zero as text,
 * the group separator, the flag that writes 0x and the flag that pads hexadecimal to the full
 * width of the type. Decimal parsing is lenient and hexadecimal parsing strict. The serializer
 * stores the version, the style and these settings in that order.
 */
#include "ByteStream.h"

#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

using namespace Ostrel::Common;
using namespace OstrelTest;

// Each class has a style type of its own, although the five share their code.
static_assert(!std::is_same_v<CLongFormat::Style, CULongFormat::Style>);
static_assert(!std::is_same_v<CShortFormat::Style, CUShortFormat::Style>);
static_assert(!std::is_same_v<CInt64Format::Style, CLongFormat::Style>);

TEST(IntegerFormats, DecimalTextGroupsDigitsWithThePrintableSeparator)
{
    // Made by default, the format writes decimal with a blank between groups of three digits, with
    // the minus sign before the first group.
    CLongFormat format;
    EXPECT_EQ(_T("1 234 567"), format.FormatStl(1234567L, nullptr));
    EXPECT_EQ(_T("-1 000"), format.FormatStl(-1000L, nullptr));
    EXPECT_EQ(_T("999"), format.FormatStl(999L, nullptr));
    EXPECT_EQ(_T("0"), format.FormatStl(0L, nullptr));
    // The most negative value has no positive counterpart, so LONG_MIN and LLONG_MIN check that it
    // still gets all its digits.
    EXPECT_EQ(_T("-2 147 483 648"), format.FormatStl(LONG_MIN, nullptr));
    EXPECT_EQ(_T("4 294 967 295"), CULongFormat().FormatStl(ULONG_MAX, nullptr));
    EXPECT_EQ(_T("-32 768"), CShortFormat().FormatStl(short(SHRT_MIN), nullptr));
    EXPECT_EQ(_T("65 535"), CUShortFormat().FormatStl(static_cast<unsigned short>(65535), nullptr));
    EXPECT_EQ(_T("-9 223 372 036 854 775 808"), CInt64Format().FormatStl(LLONG_MIN, nullptr));
    EXPECT_EQ(_T("9 223 372 036 854 775 807"), CInt64Format().FormatStl(LLONG_MAX, nullptr));

    struct Case
    {
        int separator;
        const TCHAR* text;
    };
    // The cases show that '.' and 127 are written between groups, while 31, 0 and 129 leave the
    // digits ungrouped.
    const Case cases[] = {
        {'.', _T("1.234.567")},
        {127, _T("1\x7F") _T("234\x7F") _T("567")},
        {31, _T("1234567")},
        {0, _T("1234567")},
        {129, _T("1234567")},
    };
    for (const Case& c : cases) {
        // The separator travels through TCHAR, so how a value above 127 arrives depends on the
        // width and signedness of that type.
        CLongFormat separated(CLongFormat::StyleDecimal, true, static_cast<TCHAR>(c.separator));
        EXPECT_EQ(c.text, separated.FormatStl(1234567L, nullptr)) << c.separator;
    }
    // 128 is a separator only where characters are unsigned 16-bit.
    CLongFormat separator128(CLongFormat::StyleDecimal, true, static_cast<TCHAR>(128));
    // The seven digits alone are 7 characters; with two separators between groups they are 9.
    EXPECT_EQ(sizeof(TCHAR) == 1 ? 7u : 9u, separator128.FormatStl(1234567L, nullptr).size());
}

TEST(IntegerFormats, ZeroIsEmptyWithoutTheShowZeroFlagInEveryStyle)
{
    // Without the zero flag, zero writes nothing in decimal and hexadecimal alike. With it,
    // hexadecimal zero gets its 0x, and when padded it gets one digit per four bits: 8 for long,
    // 16 for 64-bit.
    EXPECT_EQ(_T(""), CLongFormat(CLongFormat::StyleDecimal, false).FormatStl(0L, nullptr));
    EXPECT_EQ(_T(""), CLongFormat(CLongFormat::StyleHex, false).FormatStl(0L, nullptr));
    EXPECT_EQ(_T("0x0"), CLongFormat(CLongFormat::StyleHex, true).FormatStl(0L, nullptr));
    EXPECT_EQ(_T("0x00000000"), CLongFormat(CLongFormat::StyleHex, true, ' ', true, true).FormatStl(0L, nullptr));
    EXPECT_EQ(_T("0x0000000000000000"),
              CInt64Format(CInt64Format::StyleHex, true, ' ', true, true).FormatStl(static_cast<__int64>(0), nullptr));
}

TEST(IntegerFormats, HexTextIsTheBitPatternWithoutSignOrSeparator)
{
    EXPECT_EQ(_T("0xFF"), CLongFormat(CLongFormat::StyleHex).FormatStl(255L, nullptr));
    // -1L writes its 32-bit two's-complement pattern, FFFFFFFF, with no minus sign.
    EXPECT_EQ(_T("0xFFFFFFFF"), CLongFormat(CLongFormat::StyleHex).FormatStl(-1L, nullptr));
    // The short format writes four hexadecimal digits here, 0x00FF, where the long format writes
    // 0xFF.
    EXPECT_EQ(_T("0x00FF"), CShortFormat(CShortFormat::StyleHex).FormatStl(short(255), nullptr));
    EXPECT_EQ(_T("0xFFFF"), CShortFormat(CShortFormat::StyleHex).FormatStl(short(-1), nullptr));
    EXPECT_EQ(_T("123ABC"), CULongFormat(CULongFormat::StyleHex, true, ' ', false).FormatStl(0x123ABCUL, nullptr));
    // Any style but decimal writes hexadecimal.
    EXPECT_EQ(_T("0x10"), CLongFormat(static_cast<CLongFormat::Style>(2)).FormatStl(16L, nullptr));
}

TEST(IntegerFormats, DecimalParsingKeepsOnlyDigitsAndMinus)
{
    struct Case
    {
        const TCHAR* text;
        long value;
    };
    // Decimal parsing drops every character but digits and minus signs, then reads what is left:
    // "12.5" becomes 125 and "x-4y2" becomes -42. Only a leading minus counts; a later one ends
    // the number, so "12-3" reads 12 and "--5" reads 0. Text without digits reads 0 and still
    // succeeds. A 0x mark switches to hexadecimal ("0x1F" is 31), and out-of-range numbers clamp
    // to LONG_MIN or LONG_MAX.
    const Case cases[] = {
        {_T("1 234 567"), 1234567}, {_T("12.5"), 125},      {_T("abc"), 0},       {_T(""), 0},
        {_T("12-3"), 12},           {_T("-1.000"), -1000},  {_T("x-4y2"), -42},   {_T("--5"), 0},
        {_T("0x1F"), 31},           {_T("-2147483648"), LONG_MIN},                {_T("99999999999"), LONG_MAX},
        {_T("-99999999999"), LONG_MIN},
    };
    CLongFormat format;
    for (const Case& c : cases) {
        // Starting from 7 shows that each expected value came from parsing.
        long value = 7;
        EXPECT_TRUE(format.ParseStl(c.text, value, nullptr)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    long value = 0;
    EXPECT_TRUE(format.ParseMfc(CString(_T("3 000")), value, nullptr));
    EXPECT_EQ(3000, value);
}

TEST(IntegerFormats, HexParsingFollowsTheStyleOrTheMark)
{
    long value = 0;
    EXPECT_TRUE(CLongFormat(CLongFormat::StyleHex).ParseStl(_T("-5"), value, nullptr));
    EXPECT_EQ(5, value) << "no sign in hexadecimal";
    // Eight hexadecimal digits fill 32 bits, so FFFFFFFF reads as the bit pattern of -1.
    EXPECT_TRUE(CLongFormat(CLongFormat::StyleHex).ParseStl(_T("FFFFFFFF"), value, nullptr));
    EXPECT_EQ(-1, value);
    EXPECT_TRUE(CLongFormat().ParseStl(_T("0x10"), value, nullptr));
    EXPECT_EQ(16, value);
    EXPECT_TRUE(CLongFormat(static_cast<CLongFormat::Style>(2)).ParseStl(_T("10"), value, nullptr));
    EXPECT_EQ(10, value) << "only StyleHex itself parses hexadecimal";
    // A non-hexadecimal digit and nine digits, more than 32 bits hold, both fail and leave the
    // target at 7.
    value = 7;
    EXPECT_FALSE(CLongFormat(CLongFormat::StyleHex).ParseStl(_T("1G2"), value, nullptr));
    EXPECT_FALSE(CLongFormat(CLongFormat::StyleHex).ParseStl(_T("100000000"), value, nullptr));
    EXPECT_EQ(7, value);
    short s = 7;
    // A decimal short format follows the 0x mark, and 0x10000 needs more than 16 bits, so it fails
    // and keeps 7.
    EXPECT_FALSE(CShortFormat().ParseStl(_T("0x10000"), s, nullptr));
    EXPECT_EQ(7, s);
}

TEST(IntegerFormats, SixteenBitFormatsRefuseOnlyNumbersAbove65535)
{
    struct Case
    {
        const TCHAR* text;
        bool ok;
        int shortValue;
        int ushortValue;
    };
    // Both 16-bit formats keep the low 16 bits of the number read. -70000 + 2 × 65536 = 61072,
    // which as a short is 61072 − 65536 = -4464, and 40000 as a short is -25536. Only numbers
    // above 65535 fail, leaving 7 in place.
    const Case cases[] = {
        {_T("65535"), true, -1, 65535},  {_T("40000"), true, -25536, 40000}, {_T("-1"), true, -1, 65535},
        {_T("-5"), true, -5, 65531},     {_T("-70000"), true, -4464, 61072}, {_T("65536"), false, 7, 7},
        {_T("99999999999"), false, 7, 7},
    };
    for (const Case& c : cases) {
        short s = 7;
        unsigned short us = 7;
        EXPECT_EQ(c.ok, CShortFormat().ParseStl(c.text, s, nullptr)) << c.text;
        EXPECT_EQ(c.ok, CUShortFormat().ParseStl(c.text, us, nullptr)) << c.text;
        EXPECT_EQ(c.shortValue, s) << c.text;
        EXPECT_EQ(c.ushortValue, us) << c.text;
    }
}

TEST(IntegerFormats, EveryValueReadsBackAsWritten)
{
    // Values on either side of the 32-bit sign boundary check that unsigned decimal and
    // hexadecimal text read back exactly.
    const unsigned long ulongs[] = {0, 1, 2147483647, 2147483648UL, 4294967295UL};
    for (unsigned long v : ulongs) {
        for (CULongFormat::Style style : {CULongFormat::StyleDecimal, CULongFormat::StyleHex}) {
            CULongFormat format(style);
            unsigned long back = 7;
            EXPECT_TRUE(format.ParseStl(format.FormatStl(v, nullptr), back, nullptr));
            EXPECT_EQ(v, back);
        }
    }
    const __int64 int64s[] = {LLONG_MIN, -1, 0, 1234567890123LL, LLONG_MAX};
    for (__int64 v : int64s) {
        for (CInt64Format::Style style : {CInt64Format::StyleDecimal, CInt64Format::StyleHex}) {
            CInt64Format format(style);
            __int64 back = 7;
            EXPECT_TRUE(format.ParseStl(format.FormatStl(v, nullptr), back, nullptr));
            EXPECT_EQ(v, back);
        }
    }
    __int64 beyond = 0;
    // Decimal text beyond 64 bits clamps to LLONG_MAX or LLONG_MIN and the parse still succeeds.
    EXPECT_TRUE(CInt64Format().ParseStl(_T("99999999999999999999"), beyond, nullptr));
    EXPECT_EQ(LLONG_MAX, beyond);
    EXPECT_TRUE(CInt64Format().ParseStl(_T("-99999999999999999999"), beyond, nullptr));
    EXPECT_EQ(LLONG_MIN, beyond);
}

TEST(IntegerFormats, SettersAndStream)
{
    CLongFormat format;
    format.SetStyle(CLongFormat::StyleHex);
    format.SetSeparator(_T('.'));
    EXPECT_EQ(CLongFormat::StyleHex, format.GetStyle());
    EXPECT_EQ(_T('.'), format.GetSeparator());

    CSerializer store(CSerializer::ModeStore);
    // The format is hexadecimal, does not write zero, uses '.' as separator, writes no 0x and
    // pads.
    store << CLongFormat(CLongFormat::StyleHex, false, _T('.'), false, true);
    // Version 1 and style 1 (StyleHex) take four bytes each. Then come one byte for the zero flag,
    // the separator in sizeof(TCHAR) bytes with the low byte first, and one byte each for the 0x
    // and padding flags.
    Bytes expected = Int32Bytes(1) + Int32Bytes(1) + Bytes{0, '.'};
    if (sizeof(TCHAR) == 2)
        expected.push_back(0);
    expected = expected + Bytes{0, 1};
    EXPECT_EQ(expected, BytesOf(store));

    CLongFormat restored;
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, expected);
    restore >> restored;
    // The restored flags give padded hexadecimal without 0x, and zero writes nothing.
    EXPECT_EQ(_T("000000FF"), restored.FormatStl(255L, nullptr));
    EXPECT_EQ(_T(""), restored.FormatStl(0L, nullptr));
    EXPECT_EQ(_T('.'), restored.GetSeparator());
}

// CArchive: the byte layout of primitives and strings, buffering, and reading untrusted data.
#include "ByteStream.h"

#include <afx.h>

#include <gtest/gtest.h>

namespace {

using namespace OstrelTest;

TEST(Archive, PrimitivesAreLittleEndianOfFixedSize)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<short>(-2) << static_cast<int>(-3)
           << static_cast<LONG>(0x01020304) << static_cast<DWORD>(0xFFFFFFFE) << 7u << static_cast<LONGLONG>(-1)
           << static_cast<ULONGLONG>(0x0102030405060708ULL) << 1.5f << -2.0 << 'c' << L'\x20AC' << true << false;
    });
    // Each value has a fixed width in little-endian order: the WORD 0x1234 is 34 12, the short -2
    // is FE FF, 7u takes four bytes, 1.5f is the IEEE bytes 0000C03F, char and each bool take one
    // byte, and wchar_t takes two.
    EXPECT_EQ(Hex("AB 3412 FEFF FDFFFFFF 04030201 FEFFFFFF 07000000 FFFFFFFFFFFFFFFF 0807060504030201"
                  " 0000C03F 00000000000000C0 63 AC20 01 00"),
              bytes);

    Load(bytes, [](CArchive& ar) {
        BYTE by; WORD w; short s; int i; LONG l; DWORD dw; unsigned u; LONGLONG ll; ULONGLONG ull;
        float f; double d; char ch; wchar_t wch; bool b1, b2;
        ar >> by >> w >> s >> i >> l >> dw >> u >> ll >> ull >> f >> d >> ch >> wch >> b1 >> b2;
        EXPECT_EQ(0xAB, by);
        EXPECT_EQ(0x1234, w);
        EXPECT_EQ(-2, s);
        EXPECT_EQ(-3, i);
        EXPECT_EQ(0x01020304, l);
        EXPECT_EQ(0xFFFFFFFEu, dw);
        EXPECT_EQ(7u, u);
        EXPECT_EQ(-1, ll);
        EXPECT_EQ(0x0102030405060708ULL, ull);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(-2.0, d);
        EXPECT_EQ('c', ch);
        EXPECT_EQ(L'\x20AC', wch);
        EXPECT_TRUE(b1);
        EXPECT_FALSE(b2);
    });
}

TEST(Archive, ReadAnswersAShortCountAndOperatorsThrowEndOfFile)
{
    Bytes bytes = Hex("01 02 03");
    Load(bytes, [](CArchive& ar) {
        BYTE buffer[8];
        // Read returns how many bytes it got (3 of the 8 asked for, then 0 at the end) without
        // throwing.
        EXPECT_EQ(3u, ar.Read(buffer, sizeof buffer));
        EXPECT_EQ(0u, ar.Read(buffer, sizeof buffer));
    });
    EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(bytes, [](CArchive& ar) {
        WORD w;
        // The first WORD takes two of the three bytes, so the second WORD finds only one byte left
        // and throws.
        ar >> w >> w;
    }));
    // An empty stream fails on the very first extraction.
    EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(Bytes(), [](CArchive& ar) {
        bool b;
        ar >> b;
    }));
}

TEST(Archive, WrongDirectionIsRefused)
{
    // Writing to a loading archive throws readOnly.
    EXPECT_EQ(CArchiveException::readOnly, LoadFailure(Hex("00"), [](CArchive& ar) { ar << 1; }));
    int cause = -1;
    // LoadFailure only loads, so the opposite direction needs its own try and catch around Store.
    try {
        Store([](CArchive& ar) {
            int i;
            ar >> i;
        });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::writeOnly, cause);
}

TEST(Archive, DataCrossesSmallBuffers)
{
    CStringA text('t', 5000);
    Bytes bytes = Store([&text](CArchive& ar) {
        for (int i = 0; i < 1000; ++i)
            ar << i;
        ar << text;
        ar.Write(text.GetString(), 300);
    }, 16);
    Bytes same = Store([&text](CArchive& ar) {
        for (int i = 0; i < 1000; ++i)
            ar << i;
        ar << text;
        ar.Write(text.GetString(), 300);
    });
    EXPECT_EQ(same, bytes) << "the buffer size does not change the bytes";
    Load(bytes, [&text](CArchive& ar) {
        for (int i = 0; i < 1000; ++i) {
            int n = -1;
            ar >> n;
            ASSERT_EQ(i, n);
        }
        CStringA back;
        ar >> back;
        EXPECT_EQ(text, back);
        char buffer[400];
        // Asking for 400 bytes returns 300 because only the raw bytes from Write remain.
        EXPECT_EQ(300u, ar.Read(buffer, sizeof buffer));
    }, 16);
}

TEST(Archive, CloseGivesUnreadBytesBackToTheFile)
{
    Bytes bytes = Hex("01 02 03 04 05 06");
    // The CMemFile works directly in the vector's memory.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        CArchive ar(&file, CArchive::load);
        BYTE by;
        ar >> by >> by;
        // All six bytes fit in the archive's buffer, so only Close moving the file back makes the
        // position equal the two bytes actually read.
        ar.Close();
    }
    EXPECT_EQ(2u, file.GetPosition());
}

// ---------------------------------------------------------------------------------------------------
// Strings

TEST(ArchiveString, ShortStringsOfBothWidths)
{
    // what holds the expected hex text. A wide string carries the marker FF FE FF before its
    // length, while a narrow string has only the length.
    struct Case { Bytes bytes; const char* what; };
    const Case cases[] = {
        { Store([](CArchive& ar) { ar << CStringA("ab"); }), "02 61 62" },
        { Store([](CArchive& ar) { ar << CStringA(); }), "00" },
        { Store([](CArchive& ar) { ar << CStringW(L"ab"); }), "FF FE FF 02 61 00 62 00" },
        { Store([](CArchive& ar) { ar << CStringW(); }), "FF FE FF 00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(c.what), c.bytes);
}

TEST(ArchiveString, LengthPrefixesAtTheirBoundaries)
{
    struct Case { int nLength; const char* prefix; const char* widePrefix; };
    // Lengths below 255 take one byte; from 255 on, FF is followed by a WORD, as in FF FF 00 for
    // 255. A WORD of 0xFFFE after FF would read as the wide marker FF FE FF, and 0xFFFF announces
    // a DWORD, so 0xFFFE and above go to FF FF FF plus a DWORD.
    const Case cases[] = {
        { 254, "FE", "FF FE FF FE" },
        { 255, "FF FF 00", "FF FE FF FF FF 00" },
        { 0xFFFD, "FF FD FF", "FF FE FF FF FD FF" },
        { 0xFFFE, "FF FF FF FE FF 00 00", "FF FE FF FF FF FF FE FF 00 00" },  // never a WORD 0xFFFE
        { 0x10000, "FF FF FF 00 00 01 00", "FF FE FF FF FF FF 00 00 01 00" },
    };
    for (const Case& c : cases) {
        CStringA narrow('n', c.nLength);
        CStringW wide(L'w', c.nLength);
        Bytes narrowBytes = Store([&narrow](CArchive& ar) { ar << narrow; });
        Bytes wideBytes = Store([&wide](CArchive& ar) { ar << wide; });
        Bytes prefix = Hex(c.prefix);
        Bytes widePrefix = Hex(c.widePrefix);
        // The total size checks the body width: one byte for each narrow character and two for
        // each wide one.
        ASSERT_EQ(prefix.size() + c.nLength, narrowBytes.size()) << c.nLength;
        ASSERT_EQ(widePrefix.size() + 2 * c.nLength, wideBytes.size()) << c.nLength;
        EXPECT_EQ(prefix, Bytes(narrowBytes.begin(), narrowBytes.begin() + prefix.size())) << c.nLength;
        EXPECT_EQ(widePrefix, Bytes(wideBytes.begin(), wideBytes.begin() + widePrefix.size())) << c.nLength;
        EXPECT_EQ('n', narrowBytes.back());
        EXPECT_EQ(Hex("77 00"), Bytes(wideBytes.end() - 2, wideBytes.end()));

        // Each width reads what the other wrote.
        Load(narrowBytes, [&c](CArchive& ar) {
            CStringW back;
            ar >> back;
            EXPECT_EQ(CStringW(L'n', c.nLength), back);
        });
        Load(wideBytes, [&c](CArchive& ar) {
            CStringA back;
            ar >> back;
            EXPECT_EQ(CStringA('w', c.nLength), back);
        });
    }
}

TEST(ArchiveString, ReadingConvertsThroughTheAnsiCodePage)
{
    Bytes narrow = Store([](CArchive& ar) { ar << CStringA("caf\xE9 \x80"); });
    Bytes wide = Store([](CArchive& ar) { ar << CStringW(L"caf\x00E9 \x20AC"); });
    // These expectations hold only where the ANSI code page maps byte 0xE9 to U+00E9 and byte 0x80
    // to U+20AC.
    Load(narrow, [](CArchive& ar) {
        CStringW back;
        ar >> back;
        EXPECT_EQ(CStringW(L"caf\x00E9 \x20AC"), back);
    });
    Load(wide, [](CArchive& ar) {
        CStringA back;
        ar >> back;
        EXPECT_EQ(CStringA("caf\xE9 \x80"), back);
    });
    // A CString of the build's own width reads both forms to the same text.
    Load(wide + narrow, [](CArchive& ar) {
        CString first, second;
        ar >> first >> second;
        EXPECT_EQ(first, second);
    });
}

TEST(ArchiveString, ForgedLengthsEndInExceptionsNotInHugeAllocations)
{
    auto readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    struct Case { const char* bytes; int cause; };
    // Lengths that could be real but are followed by too few bytes end in endOfFile, while
    // 0x7FFFFFFF characters, 2^32 characters and a doubled wide marker throw genericException.
    const Case cases[] = {
        { "05 61 62", CArchiveException::endOfFile },
        { "FF FF FF 00 00 10 00 61 62 63", CArchiveException::endOfFile },             // DWORD 0x00100000
        { "FF FF FF FF FF FF 7F 61 62 63", CArchiveException::genericException },      // no string is that long
        { "FF FE FF FF FF FF FF FF FF 3F 61 00", CArchiveException::endOfFile },       // wide, 0x3FFFFFFF
        { "FF FF FF FF FF FF FF 00 00 00 00 01 00 00 00", CArchiveException::genericException },  // 2^32
        { "FF FE FF FF FE FF 02 61 62", CArchiveException::genericException },        // two wide markers
        { "FF FE", CArchiveException::endOfFile },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadFailure(Hex(c.bytes), readString)) << c.bytes;
}

}  // namespace

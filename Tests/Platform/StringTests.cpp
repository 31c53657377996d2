// CStringA / CStringW: behaviours shared by both widths run as typed tests; width conversion and the
// run-time's number formatting are tested on their own.
#include "AssertionCheck.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A string of width X from 8-bit text (ASCII here, so the conversion is exact).
template <typename X>
CStringT<X> S(const char* psz)
{
    // Converts from narrow text; with ASCII the result holds the same characters in either width.
    return CStringT<X>(psz);
}

template <typename X>
class StringOps : public testing::Test
{
};
// Each TYPED_TEST below runs once for CStringA and once for CStringW.
typedef testing::Types<char, wchar_t> Widths;
TYPED_TEST_SUITE(StringOps, Widths);

TYPED_TEST(StringOps, ConstructsFromCharactersCountsAndRepeats)
{
    typedef CStringT<TypeParam> Str;
    EXPECT_TRUE(Str().IsEmpty());
    EXPECT_EQ(0, Str().GetLength());
    EXPECT_EQ(S<TypeParam>(""), Str(static_cast<typename Str::PCXSTR>(NULL)));
    EXPECT_EQ(S<TypeParam>("abc"), Str(S<TypeParam>("abcdef").GetString(), 3));
    EXPECT_EQ(S<TypeParam>("xxxx"), Str(static_cast<TypeParam>('x'), 4));
    // An explicit count keeps embedded NULs.
    TypeParam withNul[] = { 'a', 0, 'b' };
    EXPECT_EQ(3, Str(withNul, 3).GetLength());
}

TYPED_TEST(StringOps, CopiesAreIndependent)
{
    typedef CStringT<TypeParam> Str;
    Str original = S<TypeParam>("shared text");
    Str copy = original;
    // The copy shares its characters until one side changes, so each following write to the copy
    // must first give it its own buffer.
    EXPECT_EQ(original.GetString(), copy.GetString()) << "a copy shares the characters until one side changes";

    copy.SetAt(0, 'S');
    copy += S<TypeParam>("!");
    copy.MakeUpper();
    EXPECT_EQ(S<TypeParam>("shared text"), original);
    EXPECT_EQ(S<TypeParam>("SHARED TEXT!"), copy);

    Str viaBuffer = original;
    // GetBuffer on a shared string hands back a private buffer, so the write does not reach
    // original.
    TypeParam* p = viaBuffer.GetBuffer();
    p[1] = 'H';
    viaBuffer.ReleaseBuffer();
    EXPECT_EQ(S<TypeParam>("sHared text"), viaBuffer);
    EXPECT_EQ(S<TypeParam>("shared text"), original);
}

TYPED_TEST(StringOps, GetBufferAndReleaseBuffer)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>("ab");
    // GetBuffer(10) provides room for 10 characters plus the terminator, which is why writing
    // p[10] is allowed.
    TypeParam* p = s.GetBuffer(10);
    EXPECT_EQ(S<TypeParam>("ab"), Str(p)) << "the current text stays in the buffer";
    for (int i = 0; i < 10; ++i)
        p[i] = static_cast<TypeParam>('0' + i);
    p[10] = 0;
    // With no argument ReleaseBuffer measures up to the first NUL, giving length 10.
    s.ReleaseBuffer();
    EXPECT_EQ(S<TypeParam>("0123456789"), s);

    s.GetBuffer(0);
    // An explicit length is taken as given, with no search for a NUL: "0123".
    s.ReleaseBuffer(4);
    EXPECT_EQ(S<TypeParam>("0123"), s);

    // GetBufferSetLength(6) extends "0123" to six characters; positions 4 and 5 are written before
    // the release.
    p = s.GetBufferSetLength(6);
    p[4] = 'x';
    p[5] = 'y';
    s.ReleaseBuffer(6);
    EXPECT_EQ(S<TypeParam>("0123xy"), s);

    // A NUL written into the buffer shortens the string at ReleaseBuffer(-1).
    p = s.GetBuffer();
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(2, s.GetLength());
}

TYPED_TEST(StringOps, ComparesOrdinallyAndWithoutCase)
{
    typedef CStringT<TypeParam> Str;
    Str abc = S<TypeParam>("abc");
    EXPECT_EQ(0, abc.Compare(S<TypeParam>("abc")));
    EXPECT_LT(abc.Compare(S<TypeParam>("abd")), 0);
    EXPECT_GT(abc.Compare(S<TypeParam>("ab")), 0);
    // 'a' (0x61) sorts after 'A' (0x41) when case is not folded.
    EXPECT_GT(abc.Compare(S<TypeParam>("ABC")), 0) << "ordinal: lower case after upper case";
    EXPECT_EQ(0, abc.CompareNoCase(S<TypeParam>("AbC")));
    EXPECT_LT(abc.CompareNoCase(S<TypeParam>("ABD")), 0);

    Str abd = S<TypeParam>("abd");
    typename Str::PCXSTR pszAbd = abd;
    EXPECT_TRUE(abc == S<TypeParam>("abc"));
    EXPECT_TRUE(abc != pszAbd);
    EXPECT_TRUE(pszAbd != abc);
    EXPECT_TRUE(abc < abd);
    EXPECT_TRUE(abc < pszAbd);
    EXPECT_TRUE(pszAbd > abc);
    EXPECT_TRUE(abd >= abc && abc <= abd && abc <= abc && abc >= abc);
    EXPECT_FALSE(abc > abd);
    EXPECT_TRUE(S<TypeParam>("x") == static_cast<TypeParam>('x'));
    EXPECT_TRUE(S<TypeParam>("xx") != static_cast<TypeParam>('x'));
}

TYPED_TEST(StringOps, ConcatenatesStringsPointersAndCharacters)
{
    typedef CStringT<TypeParam> Str;
    Str a = S<TypeParam>("ab");
    Str c = S<TypeParam>("cd");
    typename Str::PCXSTR pszC = c;
    EXPECT_EQ(S<TypeParam>("abcd"), a + c);
    EXPECT_EQ(S<TypeParam>("abcd"), a + pszC);
    EXPECT_EQ(S<TypeParam>("cdab"), pszC + a);
    EXPECT_EQ(S<TypeParam>("ab!"), a + static_cast<TypeParam>('!'));
    EXPECT_EQ(S<TypeParam>("!ab"), static_cast<TypeParam>('!') + a);
    EXPECT_EQ(S<TypeParam>("abab"), a + a);

    Str s = a;
    s += s;  // appending a string to itself
    // s.GetString() + 1 points at "bab" inside s itself, so the append must read it before the
    // buffer grows: "abab" + "bab" = "ababbab".
    s += s.GetString() + 1;  // and a part of itself
    EXPECT_EQ(S<TypeParam>("ababbab"), s);
    EXPECT_EQ(S<TypeParam>("ab"), a);
}

TYPED_TEST(StringOps, FindsCharactersAndSubstrings)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>("abcabc");
    struct Case { const char* sub; int start; int expected; };
    // A start equal to or past the length finds nothing, and a negative start also gives -1 rather
    // than searching from 0.
    const Case cases[] = {
        { "bc", 0, 1 }, { "bc", 2, 4 }, { "bc", 5, -1 }, { "abc", 6, -1 }, { "x", 0, -1 }, { "bc", 7, -1 },
        { "bc", -1, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, s.Find(S<TypeParam>(c.sub), c.start)) << c.sub << " from " << c.start;
    EXPECT_EQ(2, s.Find(static_cast<TypeParam>('c')));
    EXPECT_EQ(5, s.Find(static_cast<TypeParam>('c'), 3));
    EXPECT_EQ(-1, s.Find(static_cast<TypeParam>('c'), 6));
    EXPECT_EQ(-1, s.Find(static_cast<TypeParam>('z')));
    EXPECT_EQ(3, s.ReverseFind(static_cast<TypeParam>('a')));
    EXPECT_EQ(-1, s.ReverseFind(static_cast<TypeParam>('z')));
    // FindOneOf answers the first position holding any character of the set: 'b' at 1.
    EXPECT_EQ(1, s.FindOneOf(S<TypeParam>("xcb")));
    EXPECT_EQ(-1, s.FindOneOf(S<TypeParam>("xyz")));
}

TYPED_TEST(StringOps, ExtractsWithClampedPositions)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>("hello");
    EXPECT_EQ(S<TypeParam>("ell"), s.Mid(1, 3));
    EXPECT_EQ(S<TypeParam>("llo"), s.Mid(2));
    EXPECT_EQ(S<TypeParam>("lo"), s.Mid(3, 100));
    EXPECT_EQ(S<TypeParam>(""), s.Mid(9));
    // A negative start clamps to 0, a count running past the end clamps to the rest, and a
    // negative count gives an empty string.
    EXPECT_EQ(S<TypeParam>("he"), s.Mid(-3, 2));
    EXPECT_EQ(S<TypeParam>(""), s.Mid(1, -1));
    EXPECT_EQ(S<TypeParam>("he"), s.Left(2));
    EXPECT_EQ(S<TypeParam>("hello"), s.Left(10));
    EXPECT_EQ(S<TypeParam>(""), s.Left(-1));
    EXPECT_EQ(S<TypeParam>("lo"), s.Right(2));
    EXPECT_EQ(S<TypeParam>("hello"), s.Right(10));
    EXPECT_EQ(S<TypeParam>(""), s.Right(-2));
    // SpanIncluding takes the leading run of characters from the set: h, e, l, l, then 'o' stops
    // it; SpanExcluding stops at the first 'l'.
    EXPECT_EQ(S<TypeParam>("hell"), s.SpanIncluding(S<TypeParam>("leh")));
    EXPECT_EQ(S<TypeParam>("he"), s.SpanExcluding(S<TypeParam>("lo")));
}

TYPED_TEST(StringOps, TrimsWhitespaceCharactersAndSets)
{
    typedef CStringT<TypeParam> Str;
    EXPECT_EQ(S<TypeParam>("a b"), Str(S<TypeParam>(" \t a b\r\n ")).Trim());
    EXPECT_EQ(S<TypeParam>("a b \n"), Str(S<TypeParam>("  a b \n")).TrimLeft());
    EXPECT_EQ(S<TypeParam>("  a b"), Str(S<TypeParam>("  a b \n")).TrimRight());
    EXPECT_EQ(S<TypeParam>("a-b"), Str(S<TypeParam>("--a-b--")).Trim(static_cast<TypeParam>('-')));
    EXPECT_EQ(S<TypeParam>("a-b--"), Str(S<TypeParam>("--a-b--")).TrimLeft(static_cast<TypeParam>('-')));
    // With a set, trimming removes x, y, a, x on the left and x, y on the right, leaving "b".
    EXPECT_EQ(S<TypeParam>("b"), Str(S<TypeParam>("xyaxbyx")).Trim(S<TypeParam>("xya")));
    EXPECT_EQ(S<TypeParam>(""), Str(S<TypeParam>("   ")).Trim());
    EXPECT_EQ(S<TypeParam>(""), Str().Trim());
}

TYPED_TEST(StringOps, ReplacesRemovesInsertsAndDeletes)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>("a.b.c");
    // Replacing a character answers the number of replacements.
    EXPECT_EQ(2, s.Replace(static_cast<TypeParam>('.'), static_cast<TypeParam>('/')));
    EXPECT_EQ(S<TypeParam>("a/b/c"), s);

    struct Case { const char* text; const char* from; const char* to; int count; const char* expected; };
    const Case cases[] = {
        { "one two one", "one", "three", 2, "three two three" },  // grows
        { "aaaa", "aa", "b", 2, "bb" },                           // shrinks, no overlapping matches
        { "abc", "x", "y", 0, "abc" },
        { "abc", "", "y", 0, "abc" },                             // an empty pattern replaces nothing
        { "abcabc", "b", "", 2, "acac" },
    };
    for (const Case& c : cases) {
        Str t = S<TypeParam>(c.text);
        EXPECT_EQ(c.count, t.Replace(S<TypeParam>(c.from), S<TypeParam>(c.to))) << c.text;
        EXPECT_EQ(S<TypeParam>(c.expected), t) << c.text;
    }

    Str r = S<TypeParam>("banana");
    EXPECT_EQ(3, r.Remove(static_cast<TypeParam>('a')));
    EXPECT_EQ(S<TypeParam>("bnn"), r);

    Str i = S<TypeParam>("ace");
    // Insert answers the new length: "ace" becomes "abce", 4.
    EXPECT_EQ(4, i.Insert(1, static_cast<TypeParam>('b')));
    // Out-of-range positions clamp: 100 appends at the end, -5 inserts at the front.
    EXPECT_EQ(6, i.Insert(100, S<TypeParam>("fg")));
    EXPECT_EQ(7, i.Insert(-5, S<TypeParam>("_")));
    EXPECT_EQ(S<TypeParam>("_abcefg"), i);
    // i.Mid(5) is "fg", taken before the insert changes i.
    EXPECT_EQ(9, i.Insert(0, i.Mid(5)));
    EXPECT_EQ(S<TypeParam>("fg_abcefg"), i);

    EXPECT_EQ(6, i.Delete(0, 3));
    EXPECT_EQ(S<TypeParam>("abcefg"), i);
    // A count past the end stops at the end, so "abcefg" loses "fg"; an index past the end deletes
    // nothing, and the default count is one.
    EXPECT_EQ(4, i.Delete(4, 10));
    EXPECT_EQ(4, i.Delete(9));
    EXPECT_EQ(3, i.Delete(1));
    EXPECT_EQ(S<TypeParam>("ace"), i);
}

TYPED_TEST(StringOps, ChangesCaseAndOrder)
{
    typedef CStringT<TypeParam> Str;
    EXPECT_EQ(S<TypeParam>("ABC-1Z"), Str(S<TypeParam>("aBc-1z")).MakeUpper());
    EXPECT_EQ(S<TypeParam>("abc-1z"), Str(S<TypeParam>("aBc-1Z")).MakeLower());
    EXPECT_EQ(S<TypeParam>("dcba"), Str(S<TypeParam>("abcd")).MakeReverse());
    // Lengths 4 and 3 cover both an even reversal and an odd one whose middle stays in place.
    EXPECT_EQ(S<TypeParam>("cba"), Str(S<TypeParam>("abc")).MakeReverse());
}

TYPED_TEST(StringOps, TokenizesUntilTheEnd)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>(",,one, two,,three,");
    Str delimiters = S<TypeParam>(", ");
    std::vector<Str> tokens;
    int iPos = 0;
    // Leading and repeated delimiters are skipped; once no token remains Tokenize returns empty
    // and sets iPos to -1, which ends the loop before that empty token is kept.
    for (Str token = s.Tokenize(delimiters, iPos); iPos != -1; token = s.Tokenize(delimiters, iPos))
        tokens.push_back(token);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(S<TypeParam>("one"), tokens[0]);
    EXPECT_EQ(S<TypeParam>("two"), tokens[1]);
    EXPECT_EQ(S<TypeParam>("three"), tokens[2]);

    iPos = 2;
    // An empty delimiter set returns everything from iPos; the next call, at the end, sets iPos to
    // -1.
    EXPECT_EQ(S<TypeParam>("cd"), S<TypeParam>("abcd").Tokenize(Str(), iPos)) << "no delimiters: the rest";
    EXPECT_TRUE(S<TypeParam>("abcd").Tokenize(Str(), iPos).IsEmpty());
    EXPECT_EQ(-1, iPos);
}

TYPED_TEST(StringOps, FormatsThroughTheMicrosoftRuntime)
{
    typedef CStringT<TypeParam> Str;
    Str s;
    s.Format(S<TypeParam>("%d|%5.2f|%.3e|%g|%x|%s|%c"), -42, 3.14159, 12346.0, 0.0001, 255,
             S<TypeParam>("text").GetString(), static_cast<int>('z'));
    // The Microsoft runtime writes exponents with three digits, so 12346.0 under %.3e is
    // 1.235e+004.
    EXPECT_EQ(S<TypeParam>("-42| 3.14|1.235e+004|0.0001|ff|text|z"), s);

    s.Format(S<TypeParam>("%g %E %G"), 1e20, 2.5e-7, 1e-10);
    EXPECT_EQ(S<TypeParam>("1e+020 2.500000E-007 1E-010"), s);

    // %I64d is the Microsoft runtime's 64-bit size prefix.
    s.AppendFormat(S<TypeParam>("/%I64d"), static_cast<long long>(-9000000000LL));
    EXPECT_EQ(S<TypeParam>("1e+020 2.500000E-007 1E-010/-9000000000"), s);

    // Arguments may point into the string being formatted.
    s = S<TypeParam>("ab");
    // Both arguments point into s, so Format must read them before it replaces s's text.
    s.Format(S<TypeParam>("%s-%s"), s.GetString(), s.GetString());
    EXPECT_EQ(S<TypeParam>("ab-ab"), s);
    s.AppendFormat(S<TypeParam>("+%s"), s.GetString());
    EXPECT_EQ(S<TypeParam>("ab-ab+ab-ab"), s);

    // Longer than any fixed buffer would be.
    Str longText(static_cast<TypeParam>('q'), 10000);
    s.Format(S<TypeParam>("<%s>"), longText.GetString());
    // 10000 characters plus the two brackets; the closing one is at index 10001.
    EXPECT_EQ(10002, s.GetLength());
    EXPECT_EQ(static_cast<TypeParam>('>'), s[10001]);

    s.Format(S<TypeParam>(""));
    EXPECT_TRUE(s.IsEmpty());
}

TYPED_TEST(StringOps, GetAtOutsideTheStringAssertsAndAnswersNul)
{
    typedef CStringT<TypeParam> Str;
    Str s = S<TypeParam>("ab");
    EXPECT_EQ(static_cast<TypeParam>('b'), s.GetAt(1));
    // Index 2 equals the length, so the terminator is read without an assertion.
    EXPECT_EQ(static_cast<TypeParam>(0), s.GetAt(2)) << "the terminator may be read";
    {
        // Exactly two assertions are expected: reading index 3 answers NUL, and SetAt at 5 leaves
        // the string unchanged.
        OstrelTest::ExpectAssertions expected(2);
        EXPECT_EQ(static_cast<TypeParam>(0), s.GetAt(3));
        s.SetAt(5, static_cast<TypeParam>('x'));
    }
    EXPECT_EQ(S<TypeParam>("ab"), s);
}

TYPED_TEST(StringOps, CopiesOnSeparateThreadsDoNotInterfere)
{
    typedef CStringT<TypeParam> Str;
    const Str shared = S<TypeParam>("shared");
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    // Four threads copy the same string 2000 times each, so its share count changes on several
    // threads at once.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, &failures, t] {
            for (int i = 0; i < 2000; ++i) {
                Str copy = shared;
                Str other = copy;
                copy += static_cast<TypeParam>('0' + t);
                // A copy of "shared" plus one digit is 7 characters; the second copy and the first
                // six characters must still equal the original.
                if (copy.GetLength() != 7 || other != shared || copy.Left(6) != shared)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(S<TypeParam>("shared"), shared);
}

// ---------------------------------------------------------------------------------------------------
// Width conversion through the ANSI code page (1252 under Wine)

TEST(StringConversion, ConvertsBetweenWidthsThroughTheAnsiCodePage)
{
    const char narrow[] = "caf\xE9 \x80 5";            // é and € in code page 1252
    const wchar_t wide[] = L"caf\x00E9 \x20AC 5";
    // The conversions go through code page 1252 in both directions, and a narrow-wide-narrow round
    // trip gives the same bytes back.
    EXPECT_EQ(CStringW(wide), CStringW(narrow));
    EXPECT_EQ(CStringA(narrow), CStringA(wide));
    EXPECT_EQ(CStringA(narrow), CStringA(CStringW(narrow)));

    CStringW w;
    w = narrow;
    EXPECT_EQ(CStringW(wide), w);
    // A narrow literal appended to a wide string is converted the same way.
    w += " +";
    EXPECT_EQ(CStringW(L"caf\x00E9 \x20AC 5 +"), w);
    CStringA a;
    a = w;
    EXPECT_EQ(CStringA("caf\xE9 \x80 5 +"), a);

    // The count is of source characters: two bytes give "ca", and two wide characters give "ca".
    EXPECT_EQ(CStringW(L"ca"), CStringW(narrow, 2)) << "a count of source characters";
    EXPECT_EQ(CStringA("ca"), CStringA(wide, 2));
    EXPECT_TRUE(CStringW(static_cast<const char*>(NULL)).IsEmpty());
    EXPECT_TRUE(CStringA(CStringW()).IsEmpty());
}

TEST(StringConversion, UnmappableCharactersBecomeQuestionMarks)
{
    // A character with no code page 1252 mapping becomes '?'.
    EXPECT_EQ(CStringA("a?b"), CStringA(L"a\x4E2D" L"b"));
}

TEST(StringConversion, CStringIsTheBuildsWidth)
{
    CString s(_T("x"));
    EXPECT_EQ(sizeof(TCHAR), sizeof(s[0]));
    EXPECT_EQ(sizeof(void*), sizeof(CString)) << "a string is one pointer";
    LPCTSTR p = s;
    EXPECT_EQ(_T('x'), p[0]);
}

}  // namespace

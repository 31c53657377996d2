#include <Ostrel/Common/ProductInfo.h>
#include <Ostrel/Common/WideStringHelper.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using Ostrel::Common::CWideStringHelper;
using Ostrel::Common::ProductInfo;

namespace {

// Sets the run-time library's locale for one test and puts the classic locale back.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name) { m_set = std::setlocale(LC_ALL, name) != nullptr; }
    ~ScopedLocale() { std::setlocale(LC_ALL, "C"); }
    bool IsSet() const { return m_set; }

private:
    bool m_set;
};

TEST(WideStringHelper, ConvertsWholeTextsInTheClassicLocale)
{
    struct Case
    {
        std::wstring wide;
        std::string narrow;
    };
    const Case cases[] = {
        {L"", ""},
        {L"plain text", "plain text"},
        {L"caf\u00E9", "caf\xE9"},                            // Latin-1 passes byte for byte
        {std::wstring(L"ab\0cd", 5), "ab"},                   // ends at the first NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.narrow, CWideStringHelper::ToString(c.wide));
        EXPECT_EQ(c.wide.substr(0, c.wide.find(L'\0')), CWideStringHelper::ToWString(c.narrow));
    }
    EXPECT_EQ(L"ab", CWideStringHelper::ToWString(std::string("ab\0cd", 5)));
}

TEST(WideStringHelper, TextWithAnUnrepresentableCharacterGivesTheEmptyString)
{
    // The euro sign has no form in the classic locale: the whole result is empty, not a shortened text.
    EXPECT_EQ("", CWideStringHelper::ToString(L"price 5 \u20AC"));
    EXPECT_EQ(0, CWideStringHelper::ToChar(L'\u20AC'));
}

TEST(WideStringHelper, SingleCharacters)
{
    EXPECT_EQ('A', CWideStringHelper::ToChar(L'A'));
    EXPECT_EQ(L'A', CWideStringHelper::ToWChar('A'));
    EXPECT_EQ(0, CWideStringHelper::ToChar(L'\0'));
    EXPECT_EQ(0, CWideStringHelper::ToWChar('\0'));
}

TEST(WideStringHelper, FollowsTheLocaleTheHostSets)
{
    ScopedLocale locale(".1252");
    ASSERT_TRUE(locale.IsSet());
    EXPECT_EQ("5 \x80", CWideStringHelper::ToString(L"5 \u20AC"));
    EXPECT_EQ(L"5 \u20AC", CWideStringHelper::ToWString("5 \x80"));
    EXPECT_EQ('\x80', CWideStringHelper::ToChar(L'\u20AC'));
    EXPECT_EQ(L'\u20AC', CWideStringHelper::ToWChar('\x80'));
}

TEST(WideStringHelper, DoubleByteCharactersConvertWhole)
{
    // Two bytes per character: more than one byte per wide character.
    ScopedLocale locale(".932");
    ASSERT_TRUE(locale.IsSet());
    EXPECT_EQ("\x82\xA0\x82\xA2", CWideStringHelper::ToString(L"\u3042\u3044"));
    EXPECT_EQ(L"\u3042\u3044", CWideStringHelper::ToWString("\x82\xA0\x82\xA2"));
    // A character whose form takes two bytes has no single byte.
    EXPECT_EQ(0, CWideStringHelper::ToChar(L'\u3042'));
}

TEST(ProductInfo, AnswersTheVersionInTheBuildsStringKind)
{
    EXPECT_EQ(std::basic_string<TCHAR>(_T("2.3.2")), ProductInfo::GetVersion());
    EXPECT_FALSE(ProductInfo::GetProductName().empty());
    EXPECT_FALSE(ProductInfo::GetCompanyName().empty());
    EXPECT_FALSE(ProductInfo::GetCopyright().empty());
}

}  // namespace

// The numeric edit box: which texts each type lets stand, keys sent to it as messages, and the
// one-character box.
#include "WindowTest.h"

#include <Ostrel/GUI/NumericEdit.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Ostrel::GUI::CNumericEdit;

// Narrows the window text one character at a time by a plain cast, so only the low byte of each
// character is kept. This is enough for the ASCII texts these tests compare.
std::string TextOf(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// Holds one box at a time. Each call to Box replaces the previous box, so a reference taken from
// an earlier call must not be used after the next one.
class NumericEdit : public OstrelTest::WindowTest
{
protected:
    // A box of the type on the host, holding the start text.
    CNumericEdit& Box(CNumericEdit::Type type, const char* start = "")
    {
        m_box.reset(new CNumericEdit(type));
        EXPECT_TRUE(m_box->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), Host(), 101));
        // The start text goes in after Create through SetWindowText, so it passes the same filter
        // as any later text.
        m_box->SetWindowText(CString(start));
        return *m_box;
    }

    // A key typed as the keyboard would send it: the key press, then its character.
    static void Type(CWnd& box, const char* keys)
    {
        // Sends one key at a time. The low byte of VkKeyScan is the virtual key, and its
        // shift-state byte is dropped. The lParam of 1 is a repeat count of one.
        for (const char* key = keys; *key != 0; ++key) {
            box.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(::VkKeyScan(*key) & 0xFF), 1);
            // The character is cast through unsigned char so a byte above 0x7F does not
            // sign-extend into a huge WPARAM.
            box.SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*key)), 1);
        }
    }

    // The box is destroyed while its host still exists, before the base class tears the host down.
    void TearDown() override
    {
        // Skips DestroyWindow when Create failed and the box never got a window.
        if (m_box && ::IsWindow(m_box->GetSafeHwnd()))
            m_box->DestroyWindow();
        m_box.reset();
        OstrelTest::WindowTest::TearDown();
    }

    std::unique_ptr<CNumericEdit> m_box;
};

TEST_F(NumericEdit, EachTypeLetsOnlyItsTextsStand)
{
    struct Case
    {
        CNumericEdit::Type type;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {CNumericEdit::TypeDecimal, "-12", true},     {CNumericEdit::TypeDecimal, "--12", false},
        {CNumericEdit::TypeDecimal, "-", true},       {CNumericEdit::TypeDecimal, "1.5", false},
        {CNumericEdit::TypeDecimal, "12a", false},    {CNumericEdit::TypeFloat, "1.5", true},
        {CNumericEdit::TypeFloat, "1,5", true},       {CNumericEdit::TypeFloat, "1.5.2", false},
        {CNumericEdit::TypeFloat, "1,5.2", false},    {CNumericEdit::TypeFloat, "1,5,2", false},
        {CNumericEdit::TypeFloat, "1e+-5", true},     {CNumericEdit::TypeFloat, "-1,5E3", true},
        {CNumericEdit::TypeHex, "ff", true},          {CNumericEdit::TypeHex, "fg", false},
        {CNumericEdit::TypeHex, "x0x", true},         {CNumericEdit::TypeAnyText, "letters", true},
        {CNumericEdit::TypeAnyText, "1..2", false},   {CNumericEdit::TypeTimeMsec, "12:30.5", true},
        {CNumericEdit::TypeTime, "12:30.5", false},   {CNumericEdit::TypeTime, "12:30", true},
        {CNumericEdit::TypeTimeMsec, "1 01:00:00.000", true},
        {CNumericEdit::TypeChar, "a", true},          {CNumericEdit::TypeChar, "ab", false},
        {CNumericEdit::TypeChar, "-a", true},
    };
    // Every case starts from "7". An accepted text replaces it; a refused one leaves "7", e.g.
    // TypeDecimal "1.5" reads back as "7".
    for (const Case& c : cases) {
        CNumericEdit& box = Box(c.type, "7");
        box.SetWindowText(CString(c.text));
        EXPECT_EQ(c.accepted ? c.text : "7", TextOf(box)) << "type " << c.type << " text " << c.text;
    }
}

TEST_F(NumericEdit, ARefusedChangeRestoresTheTextAndTheSelection)
{
    CNumericEdit& box = Box(CNumericEdit::TypeDecimal, "123");
    box.SetSel(1, 2);
    // With "2" selected in "123", the refused 'x' must leave both the text and the 1..2 selection.
    // The following '9' then replaces just the "2", giving "193".
    Type(box, "x");
    EXPECT_EQ("123", TextOf(box));
    int start = -1, end = -1;
    box.GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(2, end);
    Type(box, "9");
    EXPECT_EQ("193", TextOf(box));
}

// Keys are filtered one by one, and a refused key is dropped while the rest still land. For
// "-1a2.3" the 'a' and '.' are dropped, giving "-123". For TypeFloat "1.2.3" only the second '.'
// is dropped, giving "1.23".
TEST_F(NumericEdit, TypedKeysPassTheFilter)
{
    struct Case
    {
        CNumericEdit::Type type;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {CNumericEdit::TypeDecimal, "-1a2.3", "-123"},
        {CNumericEdit::TypeFloat, "1.2.3", "1.23"},
        {CNumericEdit::TypeHex, "0xfFz", "0xfF"},
        {CNumericEdit::TypeTime, "1:2.3", "1:23"},
    };
    for (const Case& c : cases) {
        CNumericEdit& box = Box(c.type);
        Type(box, c.typed);
        EXPECT_EQ(c.result, TextOf(box)) << "type " << c.type << " typed " << c.typed;
    }
}

TEST_F(NumericEdit, ACharacterBoxHoldsTheLastCharacterTyped)
{
    // A character box replaces its one character with each key typed: "a" then "b" leaves "b".
    CNumericEdit& box = Box(CNumericEdit::TypeChar);
    Type(box, "a");
    EXPECT_EQ("a", TextOf(box));
    Type(box, "b");
    EXPECT_EQ("b", TextOf(box));

    CNumericEdit& empty = Box(CNumericEdit::TypeChar);
    // Putting two characters at once into an empty character box is refused and leaves it empty.
    empty.ReplaceSel(_T("xy"));
    EXPECT_EQ("", TextOf(empty));
}

TEST_F(NumericEdit, TheParentHearsOfEveryChangeToo)
{
    CNumericEdit& box = Box(CNumericEdit::TypeDecimal);
    // Clears earlier notifications so only the two texts set below are counted. The check is at
    // least two because a refused text that is put back may add more updates.
    ClearHostNotifications();
    box.SetWindowText(_T("1"));
    box.SetWindowText(_T("x"));
    int updates = 0;
    for (const OstrelTest::HostNotification& notice : HostNotifications())
        updates += notice.message == WM_COMMAND && notice.nCode == EN_UPDATE ? 1 : 0;
    EXPECT_GE(updates, 2);
}

}  // namespace

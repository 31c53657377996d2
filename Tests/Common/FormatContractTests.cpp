// What every library format shares: made by name, named, cloned, and streamed by one version rule.
#include "ByteStream.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/StringFormats.h>
#include <Ostrel/Common/UCharFormat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// One row per library format class: the name its factory key is built from, its static name
// getter, and the stream sizes the contract tests expect.
struct FormatClass
{
    const char* name;   // the class name, without namespace
    // This static getter is compared with the factory key, so the name a class reports and the
    // name it is made by cannot drift apart.
    StlString (*className)();
    EnType type;        // of an instance made by name
    // Settings bytes after the four-byte version in a build with a one-byte TCHAR; settingsBytes16
    // gives the count for a two-byte TCHAR, and a gap between the two reflects fields that widen
    // with TCHAR.
    size_t settingsBytes8;
    size_t settingsBytes16;
    // True only for the two date classes; IsDate must match it.
    bool isDate = false;
};

// Default instances made by name are checked against these rows; for example, CDoubleFormat in a
// two-byte TCHAR build must stream 4 + 9 = 13 bytes.
const FormatClass kClasses[] = {
    {"CBoolFormat", &CBoolFormat::GetFormatClassName, TypeBool, 0, 0},
    {"CCharFormat", &CCharFormat::GetFormatClassName, TypeChar, 7, 7},
    {"CDefaultStlStringFormat", &CDefaultStlStringFormat::GetFormatClassName, TypeStlString, 0, 0},
    {"CDefaultMfcStringFormat", &CDefaultMfcStringFormat::GetFormatClassName, TypeMfcString, 0, 0},
    {"CDoubleFormat", &CDoubleFormat::GetFormatClassName, TypeDouble, 6, 9},
    {"CEmptyFormat", &CEmptyFormat::GetFormatClassName, TypeEmpty, 0, 0},
    {"CFloatFormat", &CFloatFormat::GetFormatClassName, TypeFloat, 6, 9},
    {"CInt64DateFormat", &CInt64DateFormat::GetFormatClassName, TypeInt64, 4, 4, true},
    {"CInt64Format", &CInt64Format::GetFormatClassName, TypeInt64, 8, 9},
    {"CLongDateFormat", &CLongDateFormat::GetFormatClassName, TypeLong, 4, 4, true},
    {"CLongFormat", &CLongFormat::GetFormatClassName, TypeLong, 8, 9},
    {"CShortFormat", &CShortFormat::GetFormatClassName, TypeShort, 8, 9},
    {"CUCharFormat", &CUCharFormat::GetFormatClassName, TypeUChar, 7, 7},
    {"CULongFormat", &CULongFormat::GetFormatClassName, TypeULong, 8, 9},
    {"CUShortFormat", &CUShortFormat::GetFormatClassName, TypeUShort, 8, 9},
};

// Builds the factory key by prefixing "Common::"; each char is widened one to one into StlString,
// which works for these ASCII names in either build.
StlString Registered(const char* className)
{
    std::string name = std::string("Common::") + className;
    return StlString(name.begin(), name.end());
}

// Streams the format into a new store serializer and returns its bytes, so two formats can be
// compared by what they would persist.
Bytes Stored(CFormat& format)
{
    CSerializer store(CSerializer::ModeStore);
    store << format;
    return BytesOf(store);
}

}  // namespace

TEST(FormatContract, EachClassIsMadeByItsRegisteredName)
{
    for (const FormatClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        // The static name and the factory key must be identical, prefix included.
        EXPECT_EQ(Registered(c.name), c.className());
        std::unique_ptr<CFormat> format(CFormatFactory::Create(Registered(c.name)));
        ASSERT_NE(nullptr, format);
        EXPECT_EQ(c.type, format->GetType());
        EXPECT_EQ(Registered(c.name), format->GetFormatName());
        EXPECT_TRUE(format->IsSerializableType());
        EXPECT_EQ(c.isDate, format->IsDate());
        EXPECT_FALSE(format->IsEnum());

        // The clone must keep the type and name and stream the same bytes as its source, which
        // shows every setting was copied.
        std::unique_ptr<CFormat> clone(format->Clone());
        EXPECT_EQ(c.type, clone->GetType());
        EXPECT_EQ(Registered(c.name), clone->GetFormatName());
        EXPECT_EQ(Stored(*format), Stored(*clone));
    }
    // Lookup is exact: the bare class name and a key with changed case both yield nullptr.
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("CLongFormat")));
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("Common::clongformat")));
}

TEST(FormatContract, TheStreamIsTheVersionThenTheSettings)
{
    for (const FormatClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFormat> format(CFormatFactory::Create(Registered(c.name)));
        Bytes bytes = Stored(*format);
        // Each stream opens with an Int32 version of 1.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(Int32Bytes(1), Bytes(bytes.begin(), bytes.begin() + 4));
        // The ternary picks the settings count that matches this build's TCHAR width.
        EXPECT_EQ(4 + (sizeof(TCHAR) == 1 ? c.settingsBytes8 : c.settingsBytes16), bytes.size());

        // Restoring its own stream reads it whole.
        CSerializer restore(CSerializer::ModeRestore);
        // A marker byte follows the stream; reading it back unchanged proves the restore took
        // exactly the format's own bytes, no more and no fewer.
        LoadBytes(restore, bytes + Bytes{0x5A});
        restore >> *format;
        unsigned char next = 0;
        restore >> next;
        EXPECT_EQ(0x5A, next);
    }
}

TEST(FormatContract, ANewerVersionThrowsWithTheClassesOwnMessage)
{
    for (const FormatClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFormat> format(CFormatFactory::Create(Registered(c.name)));
        const Bytes before = Stored(*format);
        CSerializer restore(CSerializer::ModeRestore);
        // Version 2 is followed by sixteen marker bytes, so a reader that went past the version
        // check would find data to misread.
        LoadBytes(restore, Int32Bytes(2) + Bytes(16, 0x5A));
        try {
            restore >> *format;
            ADD_FAILURE() << "no exception";
        } catch (const CSerializer::BadVersionException& e) {
            EXPECT_EQ(std::string(c.name) + " doesn't support current version and can't be deserialized.", e.what());
        }
        // Comparing the streamed bytes before and after the throw shows it comes before any
        // setting changes.
        EXPECT_EQ(before, Stored(*format)) << "the settings stay as they were";
    }
}

TEST(FormatContract, AVersionBelowOneReadsNothingMore)
{
    for (const FormatClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFormat> format(CFormatFactory::Create(Registered(c.name)));
        const Bytes before = Stored(*format);
        // Versions 0 and -1 are both accepted without error, and the marker must be the very next
        // byte read, so nothing past the version is taken.
        for (int version : {0, -1}) {
            CSerializer restore(CSerializer::ModeRestore);
            LoadBytes(restore, Int32Bytes(version) + Bytes{0x5A});
            restore >> *format;
            unsigned char next = 0;
            restore >> next;
            EXPECT_EQ(0x5A, next);
        }
        EXPECT_EQ(before, Stored(*format));
    }
}

TEST(FormatContract, AShortStreamThrowsAndKeepsWhatWasRead)
{
    CLongFormat format;
    CSerializer restore(CSerializer::ModeRestore);
    // A complete version and hex style come first, then one zero byte where more settings are due,
    // so the stream runs out partway through a read.
    LoadBytes(restore, Int32Bytes(1) + Int32Bytes(CLongFormat::StyleHex) + Bytes{0});
    EXPECT_THROW(restore >> format, CSerializer::SerializationException);
    // Fields read before the failure stay applied after the throw, so the style is hex.
    EXPECT_EQ(CLongFormat::StyleHex, format.GetStyle());
    EXPECT_EQ(StlString(_T("")), format.FormatStl(0L, nullptr)) << "the show-zero flag was read as false";
}

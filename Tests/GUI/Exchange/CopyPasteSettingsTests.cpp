// The copy, cut and paste options of a grid: defaults, copies and the stored layout.
#include "ByteStream.h"

#include <Ostrel/GUI/CopyPasteSettings.h>

#include <gtest/gtest.h>

namespace {

using namespace OstrelTest;
using Ostrel::GUI::CCopyPasteSettings;

// Checks the values the getters report for a default object and the exact block Serialize writes
// for them. Any change to a default or to the order in which values are stored changes the
// expected bytes.
TEST(CopyPasteSettings, DefaultsStoreTwentySevenBytes)
{
    CCopyPasteSettings settings;
    EXPECT_TRUE(settings.CanPasteWhenNoFocus());
    EXPECT_FALSE(settings.CanImportDataFromAnotherApplication());
    EXPECT_EQ(CCopyPasteSettings::PasteRootLevel, settings.GetPasteType());
    EXPECT_EQ(CCopyPasteSettings::EnsureVisibleFocused, settings.GetEnsureVisibleMode());
    EXPECT_EQ(CCopyPasteSettings::FocusLast, settings.GetFocusMode());
    EXPECT_EQ(Hex("01000000 01 01 01 01 01 01 01 01 01 01 00 03000000 03000000 03000000"),
              Store([&settings](CArchive& ar) { settings.Serialize(ar); }));
}

// Every value is moved away from its default before storing, so a value written in the wrong
// place, or not written at all, would alter the expected block.
TEST(CopyPasteSettings, EveryValueTravelsThroughTheArchiveInItsPlace)
{
    CCopyPasteSettings settings;
    settings.EnableCopyFilteredChildren(false);
    settings.EnablePasteWhenNoFocusToEnd(false);
    settings.EnableImportDataFromAnotherApplication(true);
    settings.SetPasteType(CCopyPasteSettings::PasteSibling);
    // 7 is cast into the mode without being one of its named values; the store and the reload
    // below both keep it unchanged.
    settings.SetEnsureVisibleMode(static_cast<CCopyPasteSettings::EnsureVisibleMode>(7));
    settings.SetFocusMode(CCopyPasteSettings::FocusNone);
    const Bytes stored = Store([&settings](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(Hex("01000000 01 01 01 00 01 01 01 01 01 00 01 02000000 07000000 00000000"), stored);
    CCopyPasteSettings loaded;
    Load(stored, [&loaded](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded object again and comparing the blocks checks that Load puts each value
    // back into its own field. Two swapped fields would give a different block.
    EXPECT_EQ(stored, Store([&loaded](CArchive& ar) { loaded.Serialize(ar); }));
    // The copy constructor is checked by changing the source afterwards. A copy that shared state
    // with loaded would report FocusFirst.
    CCopyPasteSettings copy(loaded);
    loaded.SetFocusMode(CCopyPasteSettings::FocusFirst);
    EXPECT_EQ(CCopyPasteSettings::FocusNone, copy.GetFocusMode()) << "a copy is separate";
}

TEST(CopyPasteSettings, OlderVersionsLoadNothingAndNewerOnesAreRefused)
{
    CCopyPasteSettings settings;
    settings.SetPasteType(CCopyPasteSettings::PasteFirstChild);
    // The paste type is set before loading an older block. It is still set afterwards, so Load
    // leaves alone the fields that such a block does not hold.
    Load(Hex("00000000 00 00"), [&settings](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(CCopyPasteSettings::PasteFirstChild, settings.GetPasteType());
    // LoadFailure returns the cause of the archive exception that was thrown. A newer block must
    // be refused with badSchema instead of being read.
    EXPECT_EQ(CArchiveException::badSchema,
              LoadFailure(Hex("02000000"), [&settings](CArchive& ar) { settings.Serialize(ar); }));
}

}  // namespace

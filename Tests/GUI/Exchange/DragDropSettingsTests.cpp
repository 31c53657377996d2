// The drag-and-drop options of a grid: defaults, copies and the stored layout.
#include "ByteStream.h"

#include <Ostrel/GUI/DragDropSettings.h>

#include <gtest/gtest.h>

namespace {

using namespace OstrelTest;
using Ostrel::GUI::CDragDropSettings;

// The defaults are checked only through the exact block Serialize writes. Changing any default, or
// the order of the stored values, changes the expected bytes.
TEST(DragDropSettings, DefaultsStoreTwentyThreeBytes)
{
    CDragDropSettings settings;
    EXPECT_EQ(Hex("01000000 01 01 01 01 01 01 00 01 00 00 00 00 00 01 00 2080DF00"),
              Store([&settings](CArchive& ar) { settings.Serialize(ar); }));
}

TEST(DragDropSettings, EveryValueTravelsThroughTheArchiveInItsPlace)
{
    CDragDropSettings settings;
    settings.EnableDragFromScrollableContext(false);
    settings.EnableLocalGridCopy(true);
    settings.EnableImportDataFromAnotherApplication(true);
    settings.EnableHierarchicalDrop(true);
    settings.SetKeepLevel(false);
    settings.SetKeepParent(true);
    // A colour with a different value in each of its bytes, so a wrong byte order in the stored
    // block would show.
    settings.SetDropColor(0x00123456);
    const Bytes stored = Store([&settings](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(Hex("01000000 01 00 01 01 01 01 01 01 00 00 01 00 01 00 01 56341200"), stored);
    CDragDropSettings loaded;
    Load(stored, [&loaded](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(stored, Store([&loaded](CArchive& ar) { loaded.Serialize(ar); }));
    // The object is default-constructed and then assigned, so this checks the assignment operator.
    // Changing loaded afterwards must not reach copy.
    CDragDropSettings copy;
    copy = loaded;
    loaded.SetKeepParent(false);
    EXPECT_TRUE(copy.MustKeepParent()) << "a copy is separate";
}

TEST(DragDropSettings, OlderVersionsLoadNothingAndNewerOnesAreRefused)
{
    CDragDropSettings settings;
    settings.EnableRemoteGridMove(true);
    // RemoteGridMove was enabled before loading the older block. It still reads true, so the load
    // left the values it does not hold as they were.
    Load(Hex("00000000 00 00"), [&settings](CArchive& ar) { settings.Serialize(ar); });
    EXPECT_TRUE(settings.CanRemoteGridMove());
    // A newer block must fail with badSchema, reported as the cause of the archive exception.
    EXPECT_EQ(CArchiveException::badSchema,
              LoadFailure(Hex("02000000"), [&settings](CArchive& ar) { settings.Serialize(ar); }));
}

}  // namespace

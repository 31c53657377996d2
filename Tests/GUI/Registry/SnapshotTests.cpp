// Snapshots of the memorized-values mode: a field's value with both texts by the field's own format,
// and the whole object's fields.
#include "Registry/Snapshot.h"

#include <Ostrel/Common/DynamicObject.h>

#include <gtest/gtest.h>

namespace {

using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::Common::StlString;
using Ostrel::GUI::CMemValue;

}  // namespace

TEST(Snapshot, AFieldGivesItsValueAndBothTextsAndAnUnknownOneGivesNothing)
{
    CDynamicObject object(false);
    object.SetLong(4, 42);
    // Field 4 holds the long 42, so the snapshot's value converts back to 42 and both the standard
    // string and the MFC string texts read "42".
    const CMemValue known = Ostrel::GUI::TakeFieldSnapshot(object, 4);
    EXPECT_EQ(42L, static_cast<long>(known.value));
    EXPECT_EQ(StlString(_T("42")), known.stlText);
    EXPECT_EQ(CString(_T("42")), known.mfcText);
    // Field 5 was never set: the snapshot is not an error but an empty-typed value with two empty
    // texts.
    const CMemValue unknown = Ostrel::GUI::TakeFieldSnapshot(object, 5);
    EXPECT_EQ(Ostrel::Common::TypeEmpty, unknown.value.GetType());
    EXPECT_TRUE(unknown.stlText.empty());
    EXPECT_TRUE(unknown.mfcText.IsEmpty());
}

TEST(Snapshot, TheWholeObjectTakesEveryFieldAndAnObjectWithoutFieldsGivesNone)
{
    CDynamicObject empty(false);
    // An object without fields yields a null pointer, not an empty map.
    EXPECT_EQ(nullptr, Ostrel::GUI::TakeSnapshot(empty)) << "a whole-object report without values";
    CDynamicObject object(false);
    object.SetLong(4, 42);
    object.SetStlString(9, StlString(_T("nine")));
    const auto snapshot = Ostrel::GUI::TakeSnapshot(object);
    ASSERT_NE(nullptr, snapshot);
    // The map is keyed by field id and holds exactly the two set fields; at() throws if either key
    // is missing.
    EXPECT_EQ(2u, snapshot->size());
    EXPECT_EQ(StlString(_T("42")), snapshot->at(4).stlText);
    EXPECT_EQ(StlString(_T("nine")), snapshot->at(9).stlText);
}

/*
 * Checks CField, which describes one field by id, name, type, optional format and optional typed
 * accessor methods. It also checks CFieldMap, which keeps fields by id and falls back to a parent
 * map for ids it lacks. CSample's map from DataObjectSupport.h supplies fields that have real
 * accessors. The map tests cover refusing null fields and duplicate ids, the shadowing of parent
 * fields, and the hashed lookup that InitHash builds. Lookups are checked over ids that are dense,
 * sparse, negative, at the ends of the long range, or numerous enough to make the table grow.
 */
#include "AssertionCheck.h"
#include "DataObjectSupport.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/IntegerFormats.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <vector>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// A plain long field with no format and no accessors. The tests never delete one that a map
// accepted.
CField* LongField(long fid)
{
    return new CField(fid, _T("n"), TypeLong, nullptr);
}

}  // namespace

TEST(Field, DefaultFieldHasNoIdTypeOrAccessors)
{
    CField field;
    // A default field carries FidNone and TypeEmpty, the same reserved values the data objects use
    // for "no field".
    EXPECT_EQ(FidNone, field.GetFid());
    EXPECT_EQ(TypeEmpty, field.GetType());
    EXPECT_EQ(nullptr, field.GetFormat());
    EXPECT_EQ(StlString(), field.GetName());
    EXPECT_FALSE(field.HasGetMethod());
    EXPECT_FALSE(field.HasSetMethod());
}

TEST(Field, TextsThatMeanNoTextAreStoredEmpty)
{
    const struct
    {
        const TCHAR* text;
        StlString stored;
    } cases[] = {
        {nullptr, _T("")}, {_T(""), _T("")}, {_T("0"), _T("")}, {_T("0x10"), _T("")}, {_T("x0"), _T("x0")},
        {_T("Name"), _T("Name")},
    };
    for (const auto& c : cases) {
        // The casts pick the long-typed constructor among the typed overloads. The same text
        // serves as the name and as both method names.
        CField field(1, c.text, static_cast<CField::GetLongMethod>(nullptr), static_cast<CField::SetLongMethod>(nullptr),
                     nullptr, c.text, c.text);
        EXPECT_EQ(c.stored, field.GetName());
        EXPECT_EQ(c.stored, field.GetPfnGetName());
        EXPECT_EQ(c.stored, field.GetPfnSetName());
    }
}

TEST(Field, TypedAccessorsAnswerOnlyForTheFieldsType)
{
    const CField* field = CSample::Map().GetField(CSample::FidDouble);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(TypeDouble, field->GetType());
    EXPECT_EQ(static_cast<CField::GetDoubleMethod>(&CSample::GetD), field->PfnGetDouble());
    EXPECT_EQ(static_cast<CField::SetDoubleMethod>(&CSample::SetD), field->PfnSetDouble());
    // Getters of other types come back null, even though the field does have accessors of its own
    // type.
    EXPECT_EQ(nullptr, field->PfnGetLong());
    EXPECT_EQ(nullptr, field->PfnSetFloat());

    const CField* readOnly = CSample::Map().GetField(CSample::FidReadOnly);
    EXPECT_TRUE(readOnly->HasGetMethod());
    EXPECT_FALSE(readOnly->HasSetMethod());
    // A read-only field has a getter and no setter, so its long setter pointer is null.
    EXPECT_EQ(nullptr, readOnly->PfnSetLong());

    // A field without accessors hands out none, whatever its type.
    CField plain(5, _T("p"), TypeLong, nullptr);
    EXPECT_FALSE(plain.HasGetMethod());
    EXPECT_EQ(nullptr, plain.PfnGetLong());
    EXPECT_EQ(nullptr, plain.PfnSetLong());
}

TEST(Field, CopiesAndClonesOwnAnIndependentFormat)
{
    CFormat* const given = new CLongFormat(CLongFormat::StyleHex);
    auto original = std::make_unique<CField>(
        7, _T("Seven"), static_cast<CField::GetLongMethod>(&CSample::GetL), static_cast<CField::SetLongMethod>(&CSample::SetL),
        given, _T("GetL"), _T("SetL"));
    // The field hands out the very format it took, as the format itself.
    CFormat* const owned = static_cast<const CField&>(*original).GetFormat();
    EXPECT_EQ(given, owned);
    // The hex style must format 255 differently from the default style. Otherwise the checks below
    // could not tell a copied hex format from a default one.
    const StlString hex = CLongFormat(CLongFormat::StyleHex).FormatStl(255L, nullptr);
    ASSERT_NE(CLongFormat().FormatStl(255L, nullptr), hex);
    std::unique_ptr<CField> clone(original->Clone());
    CField copy(*original);
    // The original is destroyed before the checks, which shows that neither the clone nor the copy
    // still uses its format.
    original.reset();

    for (const CField* field : {static_cast<const CField*>(clone.get()), static_cast<const CField*>(&copy)}) {
        EXPECT_EQ(7, field->GetFid());
        EXPECT_EQ(StlString(_T("Seven")), field->GetName());
        EXPECT_EQ(StlString(_T("SetL")), field->GetPfnSetName());
        EXPECT_EQ(static_cast<CField::GetLongMethod>(&CSample::GetL), field->PfnGetLong());
        ASSERT_NE(nullptr, field->GetFormat());
        EXPECT_EQ(hex, field->GetFormat()->FormatStl(255L, nullptr));
    }
    // The clone and the copy each hold a format object of their own.
    EXPECT_NE(clone->GetFormat(), copy.GetFormat());
}

TEST(FieldMap, RefusesNullAndDuplicateIdsLeavingTheFieldToTheCaller)
{
    CFieldMap map;
    std::unique_ptr<CField> refused(LongField(1));
    EXPECT_TRUE(map.AddField(1, LongField(1)));
    {
        // The duplicate id and the null field each raise one assertion. The refused field remains
        // the caller's to delete, here by the unique_ptr.
        ExpectAssertions debugReports(2);
        EXPECT_FALSE(map.AddField(1, refused.get()));
        EXPECT_FALSE(map.AddField(2, nullptr));
    }
    // The first field added for id 1 stays; the refused one was not swapped in.
    EXPECT_NE(refused.get(), map.GetField(1));
    EXPECT_EQ(nullptr, map.GetField(2));
}

TEST(FieldMap, OwnFieldsShadowTheParentsAndListOnlyThemselves)
{
    CFieldMap parent;
    CField* parentOne = LongField(1);
    CField* parentTwo = LongField(2);
    parent.AddField(1, parentOne);
    parent.AddField(2, parentTwo);
    CFieldMap child(&parent);
    CField* childOne = LongField(1);
    EXPECT_TRUE(child.AddField(1, childOne));   // an id present only in the parent is accepted

    EXPECT_EQ(childOne, child.GetField(1));
    EXPECT_EQ(parentTwo, child.GetField(2));
    EXPECT_EQ(nullptr, child.GetField(3));
    EXPECT_EQ(&parent, child.GetParentMap());
    EXPECT_EQ(nullptr, parent.GetParentMap());

    std::set<CField*> fields;
    child.GetAllFields(fields);
    // GetAllFields lists only the child's own fields, never the parent's, even though lookups
    // reach the parent.
    EXPECT_EQ(std::set<CField*>{childOne}, fields);
}

TEST(FieldMap, HashedLookupFindsTheFieldsPresentAtInitHash)
{
    // Ids numbered closely and ids spread far apart are hashed differently; both behave alike.
    const std::vector<long> idSets[] = {{0, 1, 2, 4, 7, 100}, {0, 1, 2, 4, 7, 10}};
    for (const std::vector<long>& ids : idSets) {
        SCOPED_TRACE(ids.back());
        CFieldMap parent;
        CField* parentNine = LongField(9);
        parent.AddField(9, parentNine);
        CFieldMap map(&parent);
        map.InitHash();   // empty: builds nothing, lookups still work and a later InitHash builds
        CField* early = LongField(3);
        map.AddField(3, early);
        EXPECT_EQ(early, map.GetField(3));

        for (long fid : ids)
            map.AddField(fid, LongField(fid));
        // The lookup is built from the fields present now, including the early field 3 added
        // before the first InitHash.
        map.InitHash();
        for (long fid : ids) {
            ASSERT_NE(nullptr, map.GetField(fid)) << fid;
            EXPECT_EQ(fid, map.GetField(fid)->GetFid());
        }
        EXPECT_EQ(early, map.GetField(3));
        EXPECT_EQ(parentNine, map.GetField(9));
        EXPECT_EQ(nullptr, map.GetField(5));
        EXPECT_EQ(nullptr, map.GetField(1000));

        // Added after the buckets were built: owned and listed, but not found (the parent answers).
        CField* late = LongField(9);
        map.AddField(9, late);
        // The hashed lookup misses the late field, so the parent's field 9 answers for id 9.
        EXPECT_EQ(parentNine, map.GetField(9));
        std::set<CField*> fields;
        map.GetAllFields(fields);
        EXPECT_EQ(1u, fields.count(late));

        // A second InitHash raises one assertion, and lookups of fields hashed the first time keep
        // working.
        ExpectAssertions secondInitHash(1);
        map.InitHash();
        EXPECT_EQ(early, map.GetField(3));
    }
}

TEST(FieldMap, NegativeIdsInAHashedMapStayWithinItsTable)
{
    CFieldMap map;
    CField* negative = LongField(-7);
    map.AddField(-7, negative);
    map.AddField(1, LongField(1));
    map.AddField(2, LongField(2));
    // The map is hashed while holding a negative id.
    map.InitHash();
    EXPECT_EQ(negative, map.GetField(-7));
    // FidAll, FidNone and LONG_MIN are absent ids and all three answer null.
    EXPECT_EQ(nullptr, map.GetField(FidAll));
    EXPECT_EQ(nullptr, map.GetField(FidNone));
    EXPECT_EQ(nullptr, map.GetField(LONG_MIN));
}

TEST(FieldMap, FindsEveryFieldWhateverItsIdsAndHowManyAsTheMapGrows)
{
    // Ids numbered from 0 or 1, spread far apart, multiples of a power of two (which share their low
    // bits), negative, at the ends of the range, and enough of them to make the lookup table grow
    // several times over.
    std::vector<long> many;
    // 1000 ids spaced by three: 1, 4, 7, … 2998.
    for (long fid = 0; fid < 1000; ++fid)
        many.push_back(fid * 3 + 1);
    std::vector<long> powers;
    // 64 ids 0, 65536, 131072, …, all with the same low 16 bits, which are zero.
    for (long fid = 0; fid < 64; ++fid)
        powers.push_back(fid << 16);
    const struct
    {
        const char* name;
        std::vector<long> ids;
    } cases[] = {
        {"from zero", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"from one", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"far apart", {5, 1000, 70000, 123456789, LONG_MAX}},
        {"negative", {-1, -2, -1000, LONG_MIN, 4}},
        {"multiples of 2^16", powers},
        {"a thousand", many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice: once with the plain lookup and once after InitHash.
        for (bool hashed : {false, true}) {
            SCOPED_TRACE(hashed ? "hashed" : "not hashed");
            CFieldMap map;
            std::set<long> present;
            for (long fid : c.ids) {
                ASSERT_TRUE(map.AddField(fid, LongField(fid)));
                present.insert(fid);
                // Every field added so far is found after each addition, across the table's growth.
                if (!hashed) {
                    for (long earlier : present) {
                        const CField* field = map.GetField(earlier);
                        ASSERT_NE(nullptr, field) << earlier << " after adding " << fid;
                        ASSERT_EQ(earlier, field->GetFid());
                    }
                }
            }
            // In the hashed run every id is added first, since fields added after InitHash are not
            // found by the hashed lookup.
            if (hashed)
                map.InitHash();
            for (long fid : c.ids) {
                const CField* field = map.GetField(fid);
                ASSERT_NE(nullptr, field) << fid;
                EXPECT_EQ(fid, field->GetFid());
                // The neighbours of a present id are missing unless present themselves.
                const unsigned long bits = static_cast<unsigned long>(fid);
                for (unsigned long neighbour : {bits - 1, bits + 1, bits ^ 0x10000, bits * 2}) {
                    const long other = static_cast<long>(neighbour);
                    // A neighbour that is itself present is skipped. For id 1 in "from zero", 0
                    // and 2 are skipped and only 65537 is checked.
                    if (!present.count(other)) {
                        EXPECT_EQ(nullptr, map.GetField(other)) << other;
                    }
                }
            }
        }
    }
}

TEST(FieldMap, AnEmptyMapAndAMissingIdAskTheParent)
{
    CFieldMap grandparent;
    CField* zero = LongField(0);
    grandparent.AddField(0, zero);
    CFieldMap parent(&grandparent);
    CFieldMap child(&parent);
    // The empty parent passes each lookup on to the grandparent, so only id 0 is found, two levels
    // up.
    for (long fid : {0L, 1L, -1L, LONG_MIN, LONG_MAX})
        EXPECT_EQ(fid == 0 ? zero : nullptr, child.GetField(fid)) << fid;

    // A field of the child with an id hashing next to the parent's shadows nothing but itself.
    CField* one = LongField(1);
    child.AddField(1, one);
    EXPECT_EQ(zero, child.GetField(0));
    EXPECT_EQ(one, child.GetField(1));
    // Adding a field to the child leaves the parent unchanged.
    EXPECT_EQ(nullptr, parent.GetField(1));
}

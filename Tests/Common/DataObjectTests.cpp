/*
 * Tests field access on CDataObject, going by what each test expects. Fields are looked up in a
 * class's map and its parent maps. Typed getters and setters touch only a field of their exact
 * type. Reads and writes go through CValue, and formatted text uses the argument format, then the
 * field's own format, then the default. An overridden GetField redirects every access. CSample's
 * m_sets counts setter calls, so a test can show that a refused write called nothing. A shared
 * table of every access operation runs against an object that overrides GetField below classes
 * that do not, and against a delegate.
 */
#include "DataObjectSupport.h"

#include <Ostrel/Common/Delegate.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/Format.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

TEST(DataObject, FindsFieldsInItsMapAndTheParentMaps)
{
    CDerivedSample object;
    // The class's own descriptor wins over the parent's for the same id.
    CDataObject::FieldEntry entry = object.GetField(CSample::FidLong);
    // CDerivedSample's map has CSample's as its parent and redeclares FidLong as a string, and its
    // own descriptor is the one returned; the owner half of the entry is the object itself.
    EXPECT_EQ(CDerivedSample::Map().GetField(CSample::FidLong), entry.first);
    EXPECT_EQ(&object, entry.second);
    EXPECT_EQ(TypeStlString, object.GetFieldType(CSample::FidLong));
    EXPECT_EQ(TypeDouble, object.GetFieldType(CSample::FidDouble));
    // Undeclared: no field, but this object as owner.
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, &object), object.GetField(99));

    CDataObject::FieldEntries fields;
    object.GetAllFields(fields);
    // 17 is CSample's 13 typed ids plus 20 to 23; the 2 are CDerivedSample's FidLong redeclaration
    // and FidExtra, so GetAllFields lists both descriptors of FidLong.
    EXPECT_EQ(17u + 2u, fields.size());   // both descriptors of FidLong
    std::set<long> fids = {-5};
    object.GetAllFids(fids);
    // The ids go into a set, so FidLong counts once: 17 plus FidExtra is 18, and the -5 already
    // there stays, making 19, so GetAllFids adds to its argument without clearing it.
    EXPECT_EQ(17u + 1u + 1u, fids.size());   // FidLong once, FidExtra, and the -5 already there
    EXPECT_EQ(1u, fids.count(-5));
    EXPECT_EQ(1u, fids.count(CDerivedSample::FidExtra));
}

TEST(DataObject, AnObjectWithoutAMapHasNoFields)
{
    CMapless object;
    // With a null map even the owner is null, unlike the undeclared id above, where the object
    // itself is the owner.
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, nullptr), object.GetField(1));
    CDataObject::FieldEntries fields;
    object.GetAllFields(fields);
    std::set<long> fids;
    object.GetAllFids(fids);
    EXPECT_TRUE(fields.empty() && fids.empty());
    // Every typed getter answers its type's zero here, and every setter answers false.
    EXPECT_EQ(0L, object.GetLong(1));
    EXPECT_EQ(TypeEmpty, object.GetValue(1).GetType());
    EXPECT_FALSE(object.SetLong(1, 5));
    EXPECT_FALSE(object.SetValue(1, CValue(5L)));
    EXPECT_FALSE(object.SetFormattedStlString(1, _T("5"), nullptr));
    EXPECT_EQ(StlString(), object.GetFormattedStlString(1, nullptr));
}

TEST(DataObject, QuestionsLookAtTheDescriptor)
{
    CSample object;
    EXPECT_TRUE(object.HasGetMethod(CSample::FidReadOnly));
    EXPECT_FALSE(object.HasSetMethod(CSample::FidReadOnly));
    EXPECT_FALSE(object.HasGetMethod(CSample::FidWriteOnly));
    EXPECT_TRUE(object.HasSetMethod(CSample::FidWriteOnly));
    EXPECT_FALSE(object.HasGetMethod(99));
    EXPECT_EQ(StlString(_T("Bracket")), object.GetFieldName(CSample::FidBracket));
    EXPECT_EQ(StlString(), object.GetFieldName(99));
    EXPECT_EQ(TypeEmpty, object.GetFieldType(99));
    EXPECT_NE(nullptr, object.GetFormat(CSample::FidBracket));
    // GetFormat answers only the descriptor's own format; the fallback to the default happens in
    // the formatted accessors (see FidLong's formatted text below).
    EXPECT_EQ(nullptr, object.GetFormat(CSample::FidLong));   // never a default format
    EXPECT_EQ(nullptr, object.GetFormat(99));
}

TEST(DataObject, TypedAccessReachesOnlyTheFieldsOwnType)
{
    CSample object;
    EXPECT_TRUE(object.SetMfcString(CSample::FidMfc, CString(_T("mfc"))));
    EXPECT_TRUE(object.SetStlString(CSample::FidStl, _T("stl")));
    EXPECT_TRUE(object.SetChar(CSample::FidChar, 'c'));
    EXPECT_TRUE(object.SetUChar(CSample::FidUChar, 200));
    EXPECT_TRUE(object.SetShort(CSample::FidShort, -3));
    EXPECT_TRUE(object.SetUShort(CSample::FidUShort, 65000));
    EXPECT_TRUE(object.SetLong(CSample::FidLong, -70000));
    EXPECT_TRUE(object.SetULong(CSample::FidULong, 4000000000UL));
    EXPECT_TRUE(object.SetInt64(CSample::FidInt64, -5000000000LL));
    EXPECT_TRUE(object.SetBool(CSample::FidBool, true));
    EXPECT_TRUE(object.SetFloat(CSample::FidFloat, 1.5f));
    EXPECT_TRUE(object.SetDouble(CSample::FidDouble, -2.5));
    EXPECT_TRUE(object.SetObjectPtr(CSample::FidObject, &object));
    // Each of the 13 successful writes called its setter exactly once.
    EXPECT_EQ(13, object.m_sets);

    EXPECT_EQ(CString(_T("mfc")), object.GetMfcString(CSample::FidMfc));
    EXPECT_EQ(StlString(_T("stl")), object.GetStlString(CSample::FidStl));
    EXPECT_EQ('c', object.GetChar(CSample::FidChar));
    EXPECT_EQ(200, object.GetUChar(CSample::FidUChar));
    EXPECT_EQ(-3, object.GetShort(CSample::FidShort));
    EXPECT_EQ(65000, object.GetUShort(CSample::FidUShort));
    EXPECT_EQ(-70000L, object.GetLong(CSample::FidLong));
    EXPECT_EQ(4000000000UL, object.GetULong(CSample::FidULong));
    EXPECT_EQ(-5000000000LL, object.GetInt64(CSample::FidInt64));
    EXPECT_TRUE(object.GetBool(CSample::FidBool));
    EXPECT_EQ(1.5f, object.GetFloat(CSample::FidFloat));
    EXPECT_EQ(-2.5, object.GetDouble(CSample::FidDouble));
    EXPECT_EQ(&object, object.GetObjectPtr(CSample::FidObject));

    // No conversion between types, and nothing called for a mismatch or a missing accessor.
    EXPECT_EQ(0, object.GetLong(CSample::FidShort));
    // An STL string field read as an MFC string gives an empty CString, not a converted one.
    EXPECT_EQ(CString(), object.GetMfcString(CSample::FidStl));
    EXPECT_FALSE(object.SetLong(CSample::FidShort, 5));
    EXPECT_FALSE(object.SetLong(CSample::FidReadOnly, 5));
    EXPECT_FALSE(object.SetLong(99, 5));
    EXPECT_EQ(0L, object.GetLong(CSample::FidWriteOnly));
    // Still 13: no refused write (wrong type, no setter, unknown id) reached a setter.
    EXPECT_EQ(13, object.m_sets);
}

TEST(DataObject, ValuesAreTaggedWithTheFieldsType)
{
    CSample object;
    object.m_long = 42;
    object.m_stl = _T("x");
    // GetValue calls the getter and wraps the result in a CValue of the field's declared type.
    EXPECT_EQ(CValue(42L), object.GetValue(CSample::FidLong));
    EXPECT_EQ(CValue(StlString(_T("x"))), object.GetValue(CSample::FidStl));
    // Without a getter: the zero of the field's type, still tagged with it.
    const CValue writeOnly = object.GetValue(CSample::FidWriteOnly);
    EXPECT_EQ(TypeLong, writeOnly.GetType());
    EXPECT_EQ(0L, static_cast<long>(writeOnly));
    // A field of no type and an undeclared id both give an empty value.
    EXPECT_EQ(TypeEmpty, object.GetValue(CSample::FidNoType).GetType());
    EXPECT_EQ(TypeEmpty, object.GetValue(99).GetType());
}

TEST(DataObject, SetValueReadsTheValueStrictlyAsTheFieldsType)
{
    CSample object;
    EXPECT_TRUE(object.SetValue(CSample::FidDouble, CValue(2.5)));
    EXPECT_EQ(2.5, object.m_double);
    // A value of another type reads as zero, and the setter is still called.
    object.m_short = 9;
    // The long 7 read as a short gives 0, and the setter still runs, so m_short goes from 9 to 0
    // and m_sets from 1 to 2.
    EXPECT_TRUE(object.SetValue(CSample::FidShort, CValue(7L)));
    EXPECT_EQ(0, object.m_short);
    EXPECT_EQ(2, object.m_sets);

    // Unknown id, missing setter and no type are all refused before any setter runs, as the
    // unchanged count below shows.
    EXPECT_FALSE(object.SetValue(99, CValue(7L)));
    EXPECT_FALSE(object.SetValue(CSample::FidReadOnly, CValue(7L)));
    EXPECT_FALSE(object.SetValue(CSample::FidNoType, CValue()));
    EXPECT_EQ(2, object.m_sets);
}

TEST(DataObject, FormattedTextUsesTheArgumentThenTheFieldsFormatThenTheDefault)
{
    CSample object;
    object.m_bracket = 5;
    object.m_long = 5;
    const CBracketFormat bracket;
    const CFormat& defaultLong = CFormat::GetDefaultFormat(TypeLong);

    // With a null argument FidBracket's own CBracketFormat writes 5 as "[5]".
    EXPECT_EQ(StlString(_T("[5]")), object.GetFormattedStlString(CSample::FidBracket, nullptr));
    EXPECT_EQ(CString(_T("[5]")), object.GetFormattedMfcString(CSample::FidBracket, nullptr));
    // FidLong has no format of its own, so the default long format is used; comparing with its
    // output keeps the test free of that format's exact text.
    EXPECT_EQ(defaultLong.FormatStl(5L, &object), object.GetFormattedStlString(CSample::FidLong, nullptr));
    // A format passed as argument wins over the lack of one on the field.
    EXPECT_EQ(StlString(_T("[5]")), object.GetFormattedStlString(CSample::FidLong, &bracket));
    const CEmptyFormat blank(TypeLong);
    // CEmptyFormat passed in also wins over the field's bracket format and gives empty text.
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidBracket, &blank));

    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidBracket, _T("[8]"), nullptr));
    EXPECT_EQ(8, object.m_bracket);
    // "9" has no brackets, so the bracket format refuses it, the call answers false and m_bracket
    // keeps 8.
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidBracket, _T("9"), nullptr));
    EXPECT_EQ(8, object.m_bracket);
    // The default long format passed explicitly reads the plain "9" that the field's own format
    // refused.
    EXPECT_TRUE(object.SetFormattedMfcString(CSample::FidBracket, CString(_T("9")), &defaultLong));
    EXPECT_EQ(9, object.m_bracket);
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidLong, _T("[3]"), &bracket));
    EXPECT_EQ(3, object.m_long);
}

TEST(DataObject, FormattedWritesOfNonStringsNeedASetterAndAParse)
{
    CSample object;
    object.m_long = 4;
    // No argument and no field format: the default long format reads "42".
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidLong, _T("42"), nullptr));
    EXPECT_EQ(42, object.m_long);
    const CBracketFormat bracket;
    // For a long field a refused parse is the end: no fallback writes the text, and 42 stays.
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidLong, _T("43"), &bracket));
    EXPECT_EQ(42, object.m_long);
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidReadOnly, _T("1"), nullptr));
    EXPECT_FALSE(object.SetFormattedMfcString(CSample::FidNoType, CString(_T("1")), nullptr));
    EXPECT_FALSE(object.SetFormattedMfcString(99, CString(_T("1")), nullptr));
    // No getter or no type gives empty text rather than formatting a zero.
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidWriteOnly, nullptr));
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidNoType, nullptr));
    // Only the write at the top reached a setter.
    EXPECT_EQ(1, object.m_sets);
}

TEST(DataObject, StringFieldsTakeTheTextItselfWhenTheFormatRefusesIt)
{
    CSample object;
    const CEmptyFormat refusesStl(TypeStlString);
    const CEmptyFormat refusesMfc(TypeMfcString);
    // CEmptyFormat refuses the text, yet a string field still takes it as is, here from MFC text
    // into an STL field.
    EXPECT_TRUE(object.SetFormattedMfcString(CSample::FidStl, CString(_T("kept")), &refusesStl));
    EXPECT_EQ(StlString(_T("kept")), object.m_stl);
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidMfc, _T("also"), &refusesMfc));
    EXPECT_EQ(CString(_T("also")), object.m_mfc);
    // Through the default string formats.
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidStl, _T("plain"), nullptr));
    EXPECT_EQ(StlString(_T("plain")), object.m_stl);
    EXPECT_EQ(StlString(_T("plain")), object.GetFormattedStlString(CSample::FidStl, nullptr));
    // m_mfc still holds "also" from the write through the refusing format above.
    EXPECT_EQ(CString(_T("also")), object.GetFormattedMfcString(CSample::FidMfc, nullptr));
}

TEST(DataObject, AnOverriddenGetFieldRedirectsEveryAccess)
{
    // Serves every id from another object, as a delegating object does.
    class CRedirect : public CMapless
    {
    public:
        // The base is CMapless, whose map is null, so every field found must come through the
        // overridden GetField.
        explicit CRedirect(CSample& target)
            : m_target(target)
        {
        }
        // Overriding only GetField is enough: the typed, value, formatted and question operations
        // below all reach the target.
        FieldEntry GetField(long fid) const override { return m_target.GetField(fid); }
        CSample& m_target;
    };
    CSample target;
    CRedirect redirect(target);
    EXPECT_TRUE(redirect.SetLong(CSample::FidLong, 11));
    EXPECT_EQ(11, target.m_long);
    EXPECT_EQ(CValue(11L), redirect.GetValue(CSample::FidLong));
    EXPECT_TRUE(redirect.SetFormattedStlString(CSample::FidBracket, _T("[4]"), nullptr));
    EXPECT_EQ(4, target.m_bracket);
    EXPECT_TRUE(redirect.HasSetMethod(CSample::FidDouble));
}

namespace {

// The object that the redirecting objects below serve every field from: a CDerivedSample (FidLong a
// string, FidExtra a long) that also declares FidFormatted, a long with the bracket format.
class CLookupTarget : public CDerivedSample
{
public:
    // Id 40 is declared neither by CSample nor by CDerivedSample.
    enum { FidFormatted = 40 };
    static CFieldMap& Map()
    {
        // The map has CDerivedSample's map as its parent, so lookups fall through to it and then
        // to CSample's.
        static CFieldMap map(&CDerivedSample::Map());
        // A function-local static is initialised once, so the field is added and InitHash called
        // once, however often Map is called.
        static bool filled = [] {
            // The casts pick CField's long-accessor constructor; the field carries its own bracket
            // format, which the formatted entries of the table rely on.
            map.AddField(FidFormatted, new CField(FidFormatted, _T("Formatted"),
                                                  static_cast<CField::GetLongMethod>(&CLookupTarget::GetFormatted),
                                                  static_cast<CField::SetLongMethod>(&CLookupTarget::SetFormatted),
                                                  new CBracketFormat, nullptr, nullptr));
            map.InitHash();
            return true;
        }();
        (void)filled;
        return map;
    }
    const CFieldMap* GetFieldMap() const override { return &Map(); }

    long GetFormatted() const { return m_formatted; }
    void SetFormatted(long v) { m_formatted = v; }
    long m_formatted = 0;
};

// Writes FidLong of itself while it is being built, before the class below, which overrides GetField,
// has taken over.
class CWritesWhileBuilt : public CSample
{
public:
    // While this constructor runs, the object's GetField is not yet the override of the class
    // below, so the write lands in this object's own m_long; the test expects 1 there.
    CWritesWhileBuilt() { SetLong(FidLong, 1); }
};

// Serves every id from the target, although its own classes declare fields of their own and do not
// override GetField.
class CRedirectedSample : public CWritesWhileBuilt
{
public:
    explicit CRedirectedSample(CLookupTarget& target)
        : m_target(target)
    {
    }
    // Counts every lookup so the test can show each operation went through this override.
    FieldEntry GetField(long fid) const override
    {
        ++m_lookups;
        return m_target.GetField(fid);
    }
    CLookupTarget& m_target;
    // Mutable because GetField is const.
    mutable int m_lookups = 0;
};

// A delegate without fields of its own, so that the aggregate serves every id.
class CPlainDelegate : public CDelegate
{
public:
    explicit CPlainDelegate(CDataObject* aggregate)
        : CDelegate(aggregate, false)
    {
    }
    // With no map of its own, the test expects every id to be served from the aggregate.
    const CFieldMap* GetFieldMap() const override { return nullptr; }
};

// Answers whichever map it is told to answer; its accessors serve both CSample's and CDerivedSample's.
class CChosenMap : public CDerivedSample
{
public:
    const CFieldMap* GetFieldMap() const override { return m_map; }
    // Starts on CSample's map; the test switches it to change how FidLong reads.
    const CFieldMap* m_map = &CSample::Map();
};

// Every access operation of the base class, each answering whether it reached the target's field and
// accessor: the target holds values that the redirecting object's own fields do not.
struct RedirectedAccess
{
    // Passed to SCOPED_TRACE so a failure names its operation.
    const char* name;
    // True only when the operation read the value FillTarget put in the target, or wrote its value
    // into the target's member.
    std::function<bool(CDataObject& object, CLookupTarget& target)> reachesTarget;
};

// Reads expect FillTarget's values and writes use fresh ones, so none of them can pass against the
// redirecting object's own members, which hold zeros and m_long 1.
std::vector<RedirectedAccess> RedirectedAccesses()
{
    typedef CLookupTarget T;
    return {
        {"GetMfcString", [](CDataObject& o, T&) { return o.GetMfcString(T::FidMfc) == CString(_T("m")); }},
        {"GetStlString", [](CDataObject& o, T&) { return o.GetStlString(T::FidLong) == StlString(_T("text")); }},
        {"GetChar", [](CDataObject& o, T&) { return o.GetChar(T::FidChar) == 'c'; }},
        {"GetUChar", [](CDataObject& o, T&) { return o.GetUChar(T::FidUChar) == 2; }},
        {"GetShort", [](CDataObject& o, T&) { return o.GetShort(T::FidShort) == 3; }},
        {"GetUShort", [](CDataObject& o, T&) { return o.GetUShort(T::FidUShort) == 4; }},
        // The target's FidLong is a string: a long reads as zero there, and as 1 in the object itself.
        {"GetLong", [](CDataObject& o, T&) { return o.GetLong(T::FidLong) == 0 && o.GetLong(T::FidExtra) == 5; }},
        {"GetULong", [](CDataObject& o, T&) { return o.GetULong(T::FidULong) == 6; }},
        {"GetInt64", [](CDataObject& o, T&) { return o.GetInt64(T::FidInt64) == 7; }},
        {"GetBool", [](CDataObject& o, T&) { return o.GetBool(T::FidBool); }},
        {"GetFloat", [](CDataObject& o, T&) { return o.GetFloat(T::FidFloat) == 8.5f; }},
        {"GetDouble", [](CDataObject& o, T&) { return o.GetDouble(T::FidDouble) == 9.5; }},
        {"GetObjectPtr", [](CDataObject& o, T& t) { return o.GetObjectPtr(T::FidObject) == &t; }},
        {"GetValue", [](CDataObject& o, T&) { return o.GetValue(T::FidExtra) == CValue(5L); }},
        {"SetMfcString", [](CDataObject& o, T& t) { return o.SetMfcString(T::FidMfc, _T("n")) && t.m_mfc == _T("n"); }},
        {"SetStlString",
         [](CDataObject& o, T& t) { return o.SetStlString(T::FidLong, _T("u")) && t.m_text == StlString(_T("u")); }},
        {"SetChar", [](CDataObject& o, T& t) { return o.SetChar(T::FidChar, 'd') && t.m_char == 'd'; }},
        {"SetUChar", [](CDataObject& o, T& t) { return o.SetUChar(T::FidUChar, 12) && t.m_uchar == 12; }},
        {"SetShort", [](CDataObject& o, T& t) { return o.SetShort(T::FidShort, 13) && t.m_short == 13; }},
        {"SetUShort", [](CDataObject& o, T& t) { return o.SetUShort(T::FidUShort, 14) && t.m_ushort == 14; }},
        {"SetLong",
         [](CDataObject& o, T& t) {
             // SetLong on FidLong must fail because the target declares it a string; the object's
             // own long FidLong would have taken it.
             return !o.SetLong(T::FidLong, 15) && o.SetLong(T::FidExtra, 15) && t.m_extra == 15;
         }},
        {"SetULong", [](CDataObject& o, T& t) { return o.SetULong(T::FidULong, 16) && t.m_ulong == 16; }},
        {"SetInt64", [](CDataObject& o, T& t) { return o.SetInt64(T::FidInt64, 17) && t.m_int64 == 17; }},
        {"SetBool", [](CDataObject& o, T& t) { return o.SetBool(T::FidBool, false) && !t.m_bool; }},
        {"SetFloat", [](CDataObject& o, T& t) { return o.SetFloat(T::FidFloat, 18.5f) && t.m_float == 18.5f; }},
        {"SetDouble", [](CDataObject& o, T& t) { return o.SetDouble(T::FidDouble, 19.5) && t.m_double == 19.5; }},
        {"SetObjectPtr",
         [](CDataObject& o, T& t) { return o.SetObjectPtr(T::FidObject, &o) && t.m_object == &o; }},
        {"SetValue", [](CDataObject& o, T& t) { return o.SetValue(T::FidExtra, CValue(20L)) && t.m_extra == 20; }},
        {"GetFormattedMfcString",
         [](CDataObject& o, T&) { return o.GetFormattedMfcString(T::FidFormatted, nullptr) == CString(_T("[21]")); }},
        {"GetFormattedStlString",
         [](CDataObject& o, T&) { return o.GetFormattedStlString(T::FidFormatted, nullptr) == StlString(_T("[21]")); }},
        {"SetFormattedMfcString",
         [](CDataObject& o, T& t) {
             // The target's bracket format reads "[22]" as 22.
             return o.SetFormattedMfcString(T::FidFormatted, _T("[22]"), nullptr) && t.m_formatted == 22;
         }},
        {"SetFormattedStlString",
         [](CDataObject& o, T& t) {
             return o.SetFormattedStlString(T::FidFormatted, _T("[23]"), nullptr) && t.m_formatted == 23;
         }},
        {"HasGetMethod", [](CDataObject& o, T&) { return o.HasGetMethod(T::FidExtra); }},
        {"HasSetMethod", [](CDataObject& o, T&) { return o.HasSetMethod(T::FidExtra); }},
        {"GetFieldType", [](CDataObject& o, T&) { return o.GetFieldType(T::FidLong) == TypeStlString; }},
        {"GetFieldName", [](CDataObject& o, T&) { return o.GetFieldName(T::FidLong) == StlString(_T("Text")); }},
        {"GetFormat", [](CDataObject& o, T&) { return o.GetFormat(T::FidFormatted) != nullptr; }},
    };
}

// Every value differs from a default-constructed member, so a read of the wrong object's fields
// fails its check.
void FillTarget(CLookupTarget& target)
{
    target.m_mfc = _T("m");
    target.m_text = _T("text");
    target.m_char = 'c';
    target.m_uchar = 2;
    target.m_short = 3;
    target.m_ushort = 4;
    target.m_extra = 5;
    target.m_ulong = 6;
    target.m_int64 = 7;
    target.m_bool = true;
    target.m_float = 8.5f;
    target.m_double = 9.5;
    target.m_object = &target;
    // The bracket format writes 21 as "[21]", which the formatted reads expect.
    target.m_formatted = 21;
}

}  // namespace

TEST(DataObject, EveryAccessOperationGoesThroughTheFinalGetField)
{
    // The base access operations may find a field without calling GetField where GetField is the base
    // class's own; these objects' final GetField is another one, reached through classes that do not
    // override it (and, for the delegate, one of the library's), and must serve every access.
    const std::vector<RedirectedAccess> accesses = RedirectedAccesses();
    for (const RedirectedAccess& access : accesses) {
        // A fresh target per operation keeps writes from earlier entries out of later checks.
        SCOPED_TRACE(access.name);
        CLookupTarget target;
        FillTarget(target);
        CRedirectedSample redirected(target);
        // Written while only CSample's GetField was the object's: its own field.
        EXPECT_EQ(1L, redirected.m_long);
        EXPECT_TRUE(access.reachesTarget(redirected, target));
        // A positive count shows the operation went through CRedirectedSample's GetField.
        EXPECT_LT(0, redirected.m_lookups);
        // Still 1: no operation touched the object's own FidLong, not even SetLong, which was
        // refused on the target.
        EXPECT_EQ(1L, redirected.m_long);

        CLookupTarget aggregateTarget;
        FillTarget(aggregateTarget);
        // A separate filled target, so the delegate's checks don't see the writes just made
        // through the redirected object.
        CPlainDelegate delegate(&aggregateTarget);
        EXPECT_TRUE(access.reachesTarget(delegate, aggregateTarget));
    }
}

TEST(DataObject, AccessFollowsTheMapThatGetFieldMapAnswersEachTime)
{
    // a answers CSample's map and b CDerivedSample's, over the same member values.
    CChosenMap a, b;
    b.m_map = &CDerivedSample::Map();
    for (CChosenMap* object : {&a, &b}) {
        object->m_long = 4;
        object->m_text = _T("four");
    }
    // FidLong is a long in CSample's map and a string in CDerivedSample's.
    EXPECT_EQ(4L, a.GetLong(CSample::FidLong));
    EXPECT_EQ(StlString(), a.GetStlString(CSample::FidLong));
    // In b's map FidLong is a string, so the long 4 is out of reach and GetLong answers 0.
    EXPECT_EQ(0L, b.GetLong(CSample::FidLong));
    EXPECT_EQ(StlString(_T("four")), b.GetStlString(CSample::FidLong));

    // Switching the map changes the next access at once, so the map is asked each time, not kept.
    a.m_map = &CDerivedSample::Map();
    EXPECT_EQ(0L, a.GetLong(CSample::FidLong));
    EXPECT_EQ(StlString(_T("four")), a.GetStlString(CSample::FidLong));
    EXPECT_TRUE(a.SetLong(CDerivedSample::FidExtra, 6));
    EXPECT_EQ(6L, a.m_extra);
    EXPECT_EQ(TypeStlString, a.GetFieldType(CSample::FidLong));

    // With a null map every access is refused, and m_extra keeps the 6 written before.
    a.m_map = nullptr;
    EXPECT_EQ(0L, a.GetLong(CDerivedSample::FidExtra));
    EXPECT_FALSE(a.SetLong(CDerivedSample::FidExtra, 7));
    EXPECT_EQ(TypeEmpty, a.GetValue(CDerivedSample::FidExtra).GetType());
    EXPECT_EQ(6L, a.m_extra);
}

TEST(DataObject, TypedAccessReachesTheParentMapsFieldsAndObeysTheOwnRedeclaration)
{
    CDerivedSample object;
    // Declared by the parent map only.
    EXPECT_TRUE(object.SetDouble(CSample::FidDouble, 2.5));
    EXPECT_EQ(2.5, object.GetDouble(CSample::FidDouble));
    // The bracket format of the parent's field is used for the derived object, and "[3]" reads as
    // 3.
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidBracket, _T("[3]"), nullptr));
    EXPECT_EQ(3L, object.GetLong(CSample::FidBracket));
    // Redeclared as a string: the parent's long is out of reach.
    EXPECT_FALSE(object.SetLong(CSample::FidLong, 5));
    // The refused write called no setter, so the parent's m_long stays 0.
    EXPECT_EQ(0L, object.m_long);
    EXPECT_TRUE(object.SetStlString(CSample::FidLong, _T("five")));
    EXPECT_EQ(StlString(_T("five")), object.m_text);
    EXPECT_EQ(0L, object.GetLong(99));
    EXPECT_FALSE(object.SetLong(99, 1));
}

TEST(DataObject, TypedAccessFindsWhatTheMapsLookupFinds)
{
    // Declarations without accessors before and among fields with them; after InitHash, a field
    // with a non-negative id is not found, one with a negative id is.
    class CLateFields : public CDataObject
    {
    public:
        static CFieldMap& Map()
        {
            static CFieldMap map;
            static bool filled = [] {
                // A descriptor with a type but no accessors: found, but neither readable nor
                // writable.
                map.AddField(1, new CField(1, _T("bare"), TypeLong, nullptr));
                map.AddField(2, new CField(2, _T("two"), static_cast<CField::GetLongMethod>(&CLateFields::Get),
                                           static_cast<CField::SetLongMethod>(&CLateFields::Set), nullptr, nullptr,
                                           nullptr));
                map.AddField(3, new CField(3, _T("also bare"), TypeDouble, nullptr));
                // Fields added after this call are found only if their id is negative, as the
                // checks below show.
                map.InitHash();
                for (long fid : {4L, -4L})
                    map.AddField(fid, new CField(fid, _T("late"), static_cast<CField::GetLongMethod>(&CLateFields::Get),
                                                 static_cast<CField::SetLongMethod>(&CLateFields::Set), nullptr,
                                                 nullptr, nullptr));
                return true;
            }();
            (void)filled;
            return map;
        }
        const CFieldMap* GetFieldMap() const override { return &Map(); }
        long Get() const { return m_value; }
        void Set(long v) { m_value = v; }
        // Starts at 8 so that a getter call can be told from the zero answered when there is no
        // getter.
        long m_value = 8;
    };
    CLateFields object;
    // Field 1 is found (its type is TypeLong) but without a getter reads 0 and without a setter
    // refuses.
    EXPECT_EQ(0L, object.GetLong(1));
    EXPECT_FALSE(object.SetLong(1, 1));
    EXPECT_EQ(TypeLong, object.GetFieldType(1));
    EXPECT_EQ(8L, object.GetLong(2));
    EXPECT_EQ(0.0, object.GetDouble(3));
    // Id 4 was added after InitHash and is not found at all: 0, refused, and an empty type.
    EXPECT_EQ(0L, object.GetLong(4));
    EXPECT_FALSE(object.SetLong(4, 1));
    EXPECT_EQ(TypeEmpty, object.GetFieldType(4));
    // Id -4, also added late, is found, and it shares Get and Set with field 2, so writing 9
    // through it reads back through id 2.
    EXPECT_EQ(8L, object.GetLong(-4));
    EXPECT_TRUE(object.SetLong(-4, 9));
    EXPECT_EQ(9L, object.GetLong(2));
}

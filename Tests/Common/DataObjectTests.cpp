#include "DataObjectSupport.h"

#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/Format.h>

#include <gtest/gtest.h>

using namespace Ostrel::Common;
using namespace OstrelTest;

TEST(DataObject, FindsFieldsInItsMapAndTheParentMaps)
{
    CDerivedSample object;
    // The class's own descriptor wins over the parent's for the same id.
    CDataObject::FieldEntry entry = object.GetField(CSample::FidLong);
    EXPECT_EQ(CDerivedSample::Map().GetField(CSample::FidLong), entry.first);
    EXPECT_EQ(&object, entry.second);
    EXPECT_EQ(TypeStlString, object.GetFieldType(CSample::FidLong));
    EXPECT_EQ(TypeDouble, object.GetFieldType(CSample::FidDouble));
    // Undeclared: no field, but this object as owner.
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, &object), object.GetField(99));

    CDataObject::FieldEntries fields;
    object.GetAllFields(fields);
    EXPECT_EQ(17u + 2u, fields.size());   // both descriptors of FidLong
    std::set<long> fids = {-5};
    object.GetAllFids(fids);
    EXPECT_EQ(17u + 1u + 1u, fids.size());   // FidLong once, FidExtra, and the -5 already there
    EXPECT_EQ(1u, fids.count(-5));
    EXPECT_EQ(1u, fids.count(CDerivedSample::FidExtra));
}

TEST(DataObject, AnObjectWithoutAMapHasNoFields)
{
    CMapless object;
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, nullptr), object.GetField(1));
    CDataObject::FieldEntries fields;
    object.GetAllFields(fields);
    std::set<long> fids;
    object.GetAllFids(fids);
    EXPECT_TRUE(fields.empty() && fids.empty());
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
    EXPECT_EQ(CString(), object.GetMfcString(CSample::FidStl));
    EXPECT_FALSE(object.SetLong(CSample::FidShort, 5));
    EXPECT_FALSE(object.SetLong(CSample::FidReadOnly, 5));
    EXPECT_FALSE(object.SetLong(99, 5));
    EXPECT_EQ(0L, object.GetLong(CSample::FidWriteOnly));
    EXPECT_EQ(13, object.m_sets);
}

TEST(DataObject, ValuesAreTaggedWithTheFieldsType)
{
    CSample object;
    object.m_long = 42;
    object.m_stl = _T("x");
    EXPECT_EQ(CValue(42L), object.GetValue(CSample::FidLong));
    EXPECT_EQ(CValue(StlString(_T("x"))), object.GetValue(CSample::FidStl));
    // Without a getter: the zero of the field's type, still tagged with it.
    const CValue writeOnly = object.GetValue(CSample::FidWriteOnly);
    EXPECT_EQ(TypeLong, writeOnly.GetType());
    EXPECT_EQ(0L, static_cast<long>(writeOnly));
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
    EXPECT_TRUE(object.SetValue(CSample::FidShort, CValue(7L)));
    EXPECT_EQ(0, object.m_short);
    EXPECT_EQ(2, object.m_sets);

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

    EXPECT_EQ(StlString(_T("[5]")), object.GetFormattedStlString(CSample::FidBracket, nullptr));
    EXPECT_EQ(CString(_T("[5]")), object.GetFormattedMfcString(CSample::FidBracket, nullptr));
    EXPECT_EQ(defaultLong.FormatStl(5L, &object), object.GetFormattedStlString(CSample::FidLong, nullptr));
    EXPECT_EQ(StlString(_T("[5]")), object.GetFormattedStlString(CSample::FidLong, &bracket));
    const CEmptyFormat blank(TypeLong);
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidBracket, &blank));

    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidBracket, _T("[8]"), nullptr));
    EXPECT_EQ(8, object.m_bracket);
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidBracket, _T("9"), nullptr));
    EXPECT_EQ(8, object.m_bracket);
    EXPECT_TRUE(object.SetFormattedMfcString(CSample::FidBracket, CString(_T("9")), &defaultLong));
    EXPECT_EQ(9, object.m_bracket);
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidLong, _T("[3]"), &bracket));
    EXPECT_EQ(3, object.m_long);
}

TEST(DataObject, FormattedWritesOfNonStringsNeedASetterAndAParse)
{
    CSample object;
    object.m_long = 4;
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidLong, _T("42"), nullptr));
    EXPECT_EQ(42, object.m_long);
    const CBracketFormat bracket;
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidLong, _T("43"), &bracket));
    EXPECT_EQ(42, object.m_long);
    EXPECT_FALSE(object.SetFormattedStlString(CSample::FidReadOnly, _T("1"), nullptr));
    EXPECT_FALSE(object.SetFormattedMfcString(CSample::FidNoType, CString(_T("1")), nullptr));
    EXPECT_FALSE(object.SetFormattedMfcString(99, CString(_T("1")), nullptr));
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidWriteOnly, nullptr));
    EXPECT_EQ(StlString(), object.GetFormattedStlString(CSample::FidNoType, nullptr));
    EXPECT_EQ(1, object.m_sets);
}

TEST(DataObject, StringFieldsTakeTheTextItselfWhenTheFormatRefusesIt)
{
    CSample object;
    const CEmptyFormat refusesStl(TypeStlString);
    const CEmptyFormat refusesMfc(TypeMfcString);
    EXPECT_TRUE(object.SetFormattedMfcString(CSample::FidStl, CString(_T("kept")), &refusesStl));
    EXPECT_EQ(StlString(_T("kept")), object.m_stl);
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidMfc, _T("also"), &refusesMfc));
    EXPECT_EQ(CString(_T("also")), object.m_mfc);
    // Through the default string formats.
    EXPECT_TRUE(object.SetFormattedStlString(CSample::FidStl, _T("plain"), nullptr));
    EXPECT_EQ(StlString(_T("plain")), object.m_stl);
    EXPECT_EQ(StlString(_T("plain")), object.GetFormattedStlString(CSample::FidStl, nullptr));
    EXPECT_EQ(CString(_T("also")), object.GetFormattedMfcString(CSample::FidMfc, nullptr));
}

TEST(DataObject, AnOverriddenGetFieldRedirectsEveryAccess)
{
    // Serves every id from another object, as a delegating object does.
    class CRedirect : public CMapless
    {
    public:
        explicit CRedirect(CSample& target)
            : m_target(target)
        {
        }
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

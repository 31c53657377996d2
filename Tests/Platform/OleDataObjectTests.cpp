// COleDataObject over a fake IDataObject: availability, global data the caller owns whoever kept
// the block, enumeration, and the reference it holds.
#include <afxole.h>

#include "FakeDataObject.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using OstrelTest::FakeDataObject;

// CF_DIB is never offered to the fake in SetUp, so it stands for a format the source lacks.
const CLIPFORMAT kOtherObjectFormat = CF_DIB;

class OleDataObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        // Every test returns the references it takes, so the fixture's reference is the only one
        // left for TearDown to release.
        m_pFake = FakeDataObject::Create();
        // The length argument keeps the trailing zero byte, which the constructor from a bare
        // literal would drop; the payload is four bytes, "abc" and its terminator.
        m_pFake->Offer(CF_TEXT, std::string("abc\0", 4));
        // Read as little-endian UTF-16, these four bytes are L'x' followed by a zero terminator.
        m_pFake->Offer(CF_UNICODETEXT, std::string("x\0\0\0", 4));
    }
    // A result of 0 proves that nothing in the test, including a COleDataObject, kept a reference
    // to the fake.
    void TearDown() override { EXPECT_EQ(0u, m_pFake->Release()); }

    FakeDataObject* m_pFake = NULL;
};

TEST_F(OleDataObjectTest, AvailabilityFollowsTheOffers)
{
    COleDataObject data;
    // Passing FALSE means the COleDataObject never releases the fixture's reference when it is
    // destroyed.
    data.Attach(m_pFake, FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(kOtherObjectFormat));
    // Same format, but asked for on a stream medium, so availability depends on the medium as well
    // as the format.
    FORMATETC onStream = { CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_ISTREAM };
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT, &onStream));
}

TEST_F(OleDataObjectTest, GlobalDataBelongsToTheCallerWhoeverKeptTheBlock)
{
    // Both ownership modes must leave the caller with a block it can free.
    for (bool bSourceKeeps : { false, true })
    {
        SCOPED_TRACE(bSourceKeeps);
        m_pFake->KeepOwnership(bSourceKeeps);
        COleDataObject data;
        data.Attach(m_pFake, FALSE);
        HGLOBAL hGlobal = data.GetGlobalData(CF_TEXT);
        ASSERT_NE(nullptr, hGlobal);
        EXPECT_EQ(std::string("abc\0", 4), OstrelTest::GlobalBytes(hGlobal));
        // GlobalFree returns NULL on success, so a non-NULL result means the block was still owned
        // elsewhere.
        EXPECT_EQ(nullptr, ::GlobalFree(hGlobal)) << "the caller could not free the block";
        EXPECT_EQ(nullptr, data.GetGlobalData(kOtherObjectFormat));
        // Any medium that was not released would leave the count above the fixture's 1.
        EXPECT_EQ(1u, m_pFake->GetRefCount()) << "a medium was not released";
    }
}

TEST_F(OleDataObjectTest, GetDataHandsOutTheMedium)
{
    COleDataObject data;
    data.Attach(m_pFake, FALSE);
    STGMEDIUM medium;
    ASSERT_TRUE(data.GetData(CF_UNICODETEXT, &medium));
    EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), medium.tymed);
    EXPECT_EQ(std::string("x\0\0\0", 4), OstrelTest::GlobalBytes(medium.hGlobal));
    ::ReleaseStgMedium(&medium);
    // An absent format makes GetData fail, so there is no medium to release.
    EXPECT_FALSE(data.GetData(kOtherObjectFormat, &medium));
}

TEST_F(OleDataObjectTest, EnumeratesTheOfferedFormats)
{
    COleDataObject data;
    data.Attach(m_pFake, FALSE);
    data.BeginEnumFormats();
    std::set<CLIPFORMAT> formats;
    FORMATETC formatEtc;
    while (data.GetNextFormat(&formatEtc))
        formats.insert(formatEtc.cfFormat);
    // The set compares the formats without regard to the order in which the enumerator reports
    // them.
    EXPECT_EQ((std::set<CLIPFORMAT>{ CF_TEXT, CF_UNICODETEXT }), formats);
}

TEST_F(OleDataObjectTest, AutoReleaseDecidesWhoReleasesTheInterface)
{
    {
        COleDataObject data;
        data.Attach(m_pFake, FALSE);
        EXPECT_EQ(m_pFake, data.GetIDataObject(FALSE));
    }
    // After Attach with FALSE, the destructor leaves the count where it was.
    EXPECT_EQ(1u, m_pFake->GetRefCount());
    {
        COleDataObject data;
        // AddRef returns the new nonzero count, so the fake is always passed; with TRUE, that
        // extra reference belongs to data and goes when data is destroyed.
        data.Attach(m_pFake->AddRef() ? m_pFake : NULL, TRUE);
        EXPECT_EQ(2u, m_pFake->GetRefCount());
    }
    EXPECT_EQ(1u, m_pFake->GetRefCount());
    COleDataObject data;
    data.Attach(m_pFake->AddRef() ? m_pFake : NULL, TRUE);
    LPDATAOBJECT lpDetached = data.Detach();
    EXPECT_EQ(m_pFake, lpDetached);
    EXPECT_EQ(nullptr, data.GetIDataObject(FALSE));
    EXPECT_EQ(2u, m_pFake->GetRefCount()) << "Detach hands the reference over";
    lpDetached->Release();
}

}  // namespace

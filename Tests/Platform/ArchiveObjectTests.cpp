// CArchive: classes and objects, their tags and indices, and every way a stream can be wrong.
#include "ByteStream.h"
#include "TestClasses.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace OstrelTest;

// Every stream that stores a CTestNode for the first time starts with this class block, so the
// expected bytes below join it to the object data that follows.
const char* const kNodeClass = "FF FF 01 00 09 00 'CTestNode'";  // new class: schema 1, 9-character name

// SetUp zeroes CTestNode::s_nLive and TearDown expects zero again, so each test that reads objects
// must delete all of them; every reader hands its objects to a unique_ptr right away so that an
// ASSERT that returns early still frees them.
class ArchiveObjects : public testing::Test
{
protected:
    void SetUp() override { CTestNode::s_nLive = 0; }
    void TearDown() override { EXPECT_EQ(0, CTestNode::s_nLive) << "every object read was deleted"; }
};

TEST_F(ArchiveObjects, ANewObjectWritesItsClassThenItsData)
{
    CTestNode node(5);
    Bytes bytes = Store([&node](CArchive& ar) {
        ar << &node;
        ar << &node;                           // object index 2 (the class took 1)
        ar << static_cast<CObject*>(NULL);
    });
    // After the class block: 05000000 is the value 5, 0000 is the NULL m_pNext, 0200 is the
    // back-reference to object index 2, and 0000 is the NULL pointer stored last.
    EXPECT_EQ(Hex(kNodeClass) + Hex("05000000 0000  0200  0000"), bytes);

    Load(bytes, [](CArchive& ar) {
        CTestNode* pFirst = NULL;
        CTestNode* pSecond = NULL;
        // pNull starts at a static marker, so the test can tell that reading a null tag writes
        // NULL into the pointer rather than leaving it as it was.
        static CTestDynamic marker;
        CObject* pNull = &marker;
        ar >> pFirst >> pSecond >> pNull;
        std::unique_ptr<CTestNode> owner(pFirst);
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), pFirst->GetRuntimeClass());
        EXPECT_EQ(5, pFirst->m_nValue);
        EXPECT_EQ(NULL, pFirst->m_pNext);
        EXPECT_EQ(pFirst, pSecond) << "a back-reference gives the object read before";
        EXPECT_EQ(NULL, pNull);
    });
}

TEST_F(ArchiveObjects, SharedAndCyclicReferencesKeepTheirIdentity)
{
    CTestNode a(1);
    CTestLeaf b;
    b.m_nValue = 2;
    a.m_pNext = &b;
    b.m_pNext = &a;
    CTestNode c(3);
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << &c; });
    // b is a new class, so it gets FF FF and index 3, and its object gets index 4; its m_pNext is
    // written as 0200, a back-reference to a. Then c's class is written as the tag 0x8000 | 1,
    // which shows as 01 80 in little-endian order.
    EXPECT_EQ(Hex(kNodeClass) + Hex("01000000") + Hex("FF FF 02 00 09 00 'CTestLeaf' 02000000 0200") +
                  Hex("0180 03000000 0000"),
              bytes)
        << "classes 1 and 3, objects 2 and 4; the second CTestNode refers to class 1";

    Load(bytes, [](CArchive& ar) {
        CTestNode* pA = NULL;
        CTestNode* pC = NULL;
        ar >> pA >> pC;
        std::unique_ptr<CTestNode> ownA(pA), ownC(pC);
        ASSERT_TRUE(pA && pC);
        // b is reached only through a's m_pNext, so it is given an owner here, once the test has
        // checked that a and c were read.
        CObject* pB = pA->m_pNext;
        std::unique_ptr<CObject> ownB(pB);
        ASSERT_NE(nullptr, pB);
        ASSERT_TRUE(pB->IsKindOf(RUNTIME_CLASS(CTestLeaf)));
        EXPECT_EQ(2, static_cast<CTestLeaf*>(pB)->m_nValue);
        EXPECT_EQ(pA, static_cast<CTestLeaf*>(pB)->m_pNext);
        EXPECT_EQ(3, pC->m_nValue);
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), pC->GetRuntimeClass());
    });
}

TEST_F(ArchiveObjects, ClassesWrittenAloneTakeIndicesToo)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CTestNode));
        ar.WriteClass(RUNTIME_CLASS(CTestLeaf));
        ar.WriteClass(RUNTIME_CLASS(CTestNode));
    });
    // A class written alone takes an index just as an object does: CTestNode gets 1 and CTestLeaf
    // gets 2, so the third call writes only the tag 0x8001.
    EXPECT_EQ(Hex(kNodeClass) + Hex("FF FF 02 00 09 00 'CTestLeaf'") + Hex("01 80"), bytes);
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), ar.ReadClass(RUNTIME_CLASS(CTestNode)));
        // The schema read with the class is answered by the first GetObjectSchema call; a second
        // call answers -1.
        EXPECT_EQ(1u, ar.GetObjectSchema());
        EXPECT_EQ(static_cast<UINT>(-1), ar.GetObjectSchema()) << "answered once";
        UINT nSchema = 0;
        // Asked for CTestNode, ReadClass accepts the derived CTestLeaf and reports its schema
        // through the pointer.
        EXPECT_EQ(RUNTIME_CLASS(CTestLeaf), ar.ReadClass(RUNTIME_CLASS(CTestNode), &nSchema));
        EXPECT_EQ(2u, nSchema);
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), ar.ReadClass());
    });
}

TEST_F(ArchiveObjects, IndicesFrom0x7FFFUseTheLongTag)
{
    // Mapping 0x7FFE objects uses up indices 1 to 0x7FFE, so the next class lands on 0x7FFF, the
    // first index that needs the long tag.
    const int nMapped = 0x7FFE;  // indices 1 to 0x7FFE
    std::unique_ptr<CTestNode[]> mapped(new CTestNode[nMapped]);
    CTestNode node(9);
    Bytes bytes = Store([&](CArchive& ar) {
        for (int i = 0; i < nMapped; ++i)
            ar.MapObject(&mapped[i]);
        ar << &node;                             // class 0x7FFF, object 0x8000
        ar.WriteClass(RUNTIME_CLASS(CTestNode));
        ar << &node;
    });
    // The long form is the WORD 0x7FFF followed by a DWORD. The class reference is FF7F then DWORD
    // 0x80007FFF (bytes FF7F0080, with the class bit high), and the object back-reference is FF7F
    // then DWORD 0x00008000.
    EXPECT_EQ(Hex(kNodeClass) + Hex("09000000 0000") + Hex("FF7F FF7F0080") + Hex("FF7F 00800000"), bytes);

    Load(bytes, [&](CArchive& ar) {
        // The loading archive must map the same number of objects, or its indices would not line
        // up with the stored ones.
        for (int i = 0; i < nMapped; ++i)
            ar.MapObject(&mapped[i]);
        CTestNode* pFirst = NULL;
        CTestNode* pAgain = NULL;
        ar >> pFirst;
        std::unique_ptr<CTestNode> owner(pFirst);
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), ar.ReadClass());
        ar >> pAgain;
        EXPECT_EQ(pFirst, pAgain);
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(9, pFirst->m_nValue);
    });
    mapped.reset();
}

TEST_F(ArchiveObjects, VersionableClassesReadOlderSchemas)
{
    CTestVersioned versioned;
    Bytes current = Store([&versioned](CArchive& ar) { ar << &versioned; });
    EXPECT_EQ(Hex("FF FF 03 00 0E 00 'CTestVersioned'"), current) << "the flag is not stored";

    // No data bytes follow either class reference, so reading a CTestVersioned consumes no bytes
    // of its own.
    Bytes older = Hex("FF FF 01 00 0E 00 'CTestVersioned'  0180");  // schema 1, then a second object
    Load(older, [](CArchive& ar) {
        CObject* pFirst = NULL;
        CObject* pSecond = NULL;
        ar >> pFirst >> pSecond;
        std::unique_ptr<CObject> own1(pFirst), own2(pSecond);
        ASSERT_TRUE(pFirst && pSecond);
        // These expectations require that the first object sees schema 1 and that a second
        // GetObjectSchema call during the same load answers -1.
        EXPECT_EQ(1u, static_cast<CTestVersioned*>(pFirst)->m_nLoadedSchema);
        EXPECT_EQ(static_cast<UINT>(-1), static_cast<CTestVersioned*>(pFirst)->m_nSecondAsk);
        EXPECT_EQ(1u, static_cast<CTestVersioned*>(pSecond)->m_nLoadedSchema) << "remembered for the class";
    });
}

TEST_F(ArchiveObjects, BadStreamsThrowTheirCause)
{
    // Deleting what ReadObject returns keeps s_nLive at zero in any case where a stream does load.
    auto readObject = [](CArchive& ar) { delete ar.ReadObject(NULL); };
    auto readNode = [](CArchive& ar) {
        CTestNode* p = NULL;
        ar >> p;
        delete p;
    };
    auto readClass = [](CArchive& ar) { ar.ReadClass(); };
    struct Case { const char* bytes; int cause; const char* what; };
    // Each stream is read with ReadObject(NULL), which accepts any class. For example, 40 00
    // announces a 64-character name that is refused even though all of its bytes are present, 00
    // 80 is a class tag for index 0, which no class ever has, and the trailing 0100 in the schema
    // case names index 1, which belongs to the class.
    const Case cases[] = {
        { "FF FF 01 00 0C 00 'CTestUnknown'", CArchiveException::badClass, "an unknown class name" },
        { "FF FF 01 00 0C 00 'CTestDynamic'", CArchiveException::badClass, "a class that is not serial" },
        { "FF FF 02 00 09 00 'CTestNode' 05000000 0000", CArchiveException::badSchema, "a newer schema" },
        { "FF FF 00 00 09 00 'CTestNode' 05000000 0000", CArchiveException::badSchema, "an older schema" },
        { "FF FF 01 00 40 00 'CTestNodeCTestNodeCTestNodeCTestNodeCTestNodeCTestNodeCTestNodeCTest'",
          CArchiveException::badClass, "a name of 64 characters" },
        { "05 00", CArchiveException::badIndex, "an object index never given" },
        { "05 80", CArchiveException::badIndex, "a class index never given" },
        { "00 80", CArchiveException::badIndex, "class index 0" },
        { "FF 7F 05 00 00 80", CArchiveException::badIndex, "a long class index never given" },
        { "FF 7F 05 00 00 00", CArchiveException::badIndex, "a long object index never given" },
        { "FF FF 01 00 09 00 'CTestNode' 05000000 0100", CArchiveException::badIndex, "an object index naming a class" },
        { "FF 7F 05 00", CArchiveException::endOfFile, "a long tag cut short" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadFailure(Hex(c.bytes), readObject)) << c.what;

    Bytes node = Hex(kNodeClass) + Hex("05000000 0000");
    Bytes versioned = Hex("FF FF 03 00 0E 00 'CTestVersioned'");
    EXPECT_EQ(-1, LoadFailure(node, readNode));
    EXPECT_EQ(CArchiveException::badClass, LoadFailure(versioned, readNode)) << "not the class asked for";
    // CTestLeaf derives from CTestNode, so a stored CTestNode does not satisfy a read that asks
    // for CTestLeaf.
    EXPECT_EQ(CArchiveException::badClass, LoadFailure(node, [](CArchive& ar) {
        CTestLeaf* p = NULL;
        ar >> p;
        delete p;
    })) << "a base class where a derived one is asked for";
    EXPECT_EQ(CArchiveException::badIndex, LoadFailure(Hex("00 00"), readClass)) << "NULL where a class belongs";
}

TEST_F(ArchiveObjects, ATruncatedStreamEndsInEndOfFileAndLeaksNothing)
{
    CTestNode a(1);
    CTestLeaf b;
    a.m_pNext = &b;
    b.m_pNext = &a;
    Bytes bytes = Store([&a](CArchive& ar) { ar << &a; });
    // Every cut length from 0 to one short of the full stream must end in endOfFile, including a
    // cut in the middle of the cyclic b.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Bytes cut(bytes.begin(), bytes.begin() + n);
        EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(cut, [](CArchive& ar) { delete ar.ReadObject(NULL); }))
            << "cut after " << n << " bytes";
        // The reader never receives a pointer when the load fails, so the count can drop back to
        // the two stack objects only if objects half read before the cut are freed on the way out.
        EXPECT_EQ(2, CTestNode::s_nLive) << "only the two originals live, cut after " << n << " bytes";
    }
}

// Storing an object whose class has no serial support throws CNotSupportedException rather than
// writing anything.
TEST_F(ArchiveObjects, ClassesThatAreNotSerialAreNotWritten)
{
    CTestDynamic dynamic;
    bool bRefused = false;
    try {
        Store([&dynamic](CArchive& ar) { ar << &dynamic; });
    } catch (CNotSupportedException* e) {
        bRefused = true;
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
}

}  // namespace

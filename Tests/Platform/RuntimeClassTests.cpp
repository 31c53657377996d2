// Run-time classes: identity, derivation, creation by name and the registry.
#include "TestClasses.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(RuntimeClass, DescribesTheClassFromTheMacros)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CTestLeaf);
    EXPECT_STREQ("CTestLeaf", pClass->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CTestLeaf)), pClass->m_nObjectSize);
    EXPECT_EQ(2u, pClass->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CTestNode), pClass->m_pfnGetBaseClass());
    // VERSIONABLE_SCHEMA is combined with the schema number by OR, and 0xFFFF is the schema of a
    // class that cannot be serialized.
    EXPECT_EQ(VERSIONABLE_SCHEMA | 3u, RUNTIME_CLASS(CTestVersioned)->m_wSchema);
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CTestDynamic)->m_wSchema);

    CTestLeaf leaf;
    const CObject& asObject = leaf;
    EXPECT_EQ(pClass, asObject.GetRuntimeClass()) << "GetRuntimeClass is virtual";
}

TEST(RuntimeClass, IsKindOfWalksTheBaseClasses)
{
    CTestLeaf leaf;
    // IsKindOf follows the base-class chain upward, so a leaf is a node and a CObject, while a
    // node is not a leaf.
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CTestNode)));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(leaf.IsKindOf(RUNTIME_CLASS(CTestVersioned)));
    CTestNode node;
    EXPECT_FALSE(node.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    // The layer's own classes, across the module boundary.
    EXPECT_TRUE(RUNTIME_CLASS(CMemFile)->IsDerivedFrom(RUNTIME_CLASS(CFile)));
    EXPECT_TRUE(RUNTIME_CLASS(CArchiveException)->IsDerivedFrom(RUNTIME_CLASS(CException)));
    EXPECT_TRUE(RUNTIME_CLASS(CMemoryException)->IsDerivedFrom(RUNTIME_CLASS(CSimpleException)));
    EXPECT_FALSE(RUNTIME_CLASS(CFile)->IsDerivedFrom(RUNTIME_CLASS(CException)));
}

TEST(RuntimeClass, OnlySerialClassesAreFoundByName)
{
    // Lookup takes narrow or wide names and matches whole names only; non-serial classes, a prefix
    // and a null pointer all give NULL.
    EXPECT_EQ(RUNTIME_CLASS(CTestNode), CRuntimeClass::FromName("CTestNode"));
    EXPECT_EQ(RUNTIME_CLASS(CTestLeaf), CRuntimeClass::FromName(L"CTestLeaf"));
    EXPECT_EQ(NULL, CRuntimeClass::FromName("CTestDynamic"));
    EXPECT_EQ(NULL, CRuntimeClass::FromName("CTestCreatable"));
    EXPECT_EQ(NULL, CRuntimeClass::FromName("CTestNod"));
    EXPECT_EQ(NULL, CRuntimeClass::FromName(static_cast<LPCSTR>(NULL)));
}

TEST(RuntimeClass, CreatesObjectsByClassAndByName)
{
    // CreateObject hands over a new object, which unique_ptr owns and deletes.
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CTestLeaf"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(RUNTIME_CLASS(CTestLeaf), byName->GetRuntimeClass());
    std::unique_ptr<CObject> byWideName(CRuntimeClass::CreateObject(L"CTestNode"));
    ASSERT_TRUE(byWideName);
    EXPECT_EQ(RUNTIME_CLASS(CTestNode), byWideName->GetRuntimeClass());
    std::unique_ptr<CObject> creatable(RUNTIME_CLASS(CTestCreatable)->CreateObject());
    ASSERT_TRUE(creatable);
    EXPECT_TRUE(creatable->IsKindOf(RUNTIME_CLASS(CTestCreatable)));

    // A class without a creation function, and an unknown name, yield NULL instead of an object.
    EXPECT_EQ(NULL, RUNTIME_CLASS(CTestDynamic)->CreateObject());
    EXPECT_EQ(NULL, CRuntimeClass::CreateObject("NoSuchClass"));
}

TEST(RuntimeClass, IsSerializableFollowsTheSchema)
{
    CTestNode node;
    CTestDynamic dynamic;
    EXPECT_TRUE(node.IsSerializable());
    EXPECT_FALSE(dynamic.IsSerializable());
}

// Creation and base-class functions for the hand-built class registered below.
CObject* PASCAL CreateNothing()
{
    return NULL;
}

CRuntimeClass* PASCAL NoBase()
{
    return RUNTIME_CLASS(CObject);
}

TEST(RuntimeClass, ARegistrationLastsAsLongAsItsInitializer)
{
    static char szName[] = "CScopedRegistration";
    // Name, size 1, schema 1, creator, base and no next class; static so it outlives the
    // registration scope.
    static CRuntimeClass scoped = { szName, 1, 1, &CreateNothing, &NoBase, NULL };
    {
        // AFX_CLASSINIT registers the class when constructed, and the test expects its destructor
        // to remove it again while the other classes stay registered.
        AFX_CLASSINIT init(&scoped);
        EXPECT_EQ(&scoped, CRuntimeClass::FromName("CScopedRegistration"));
        EXPECT_EQ(RUNTIME_CLASS(CTestNode), CRuntimeClass::FromName("CTestNode"));
    }
    EXPECT_EQ(NULL, CRuntimeClass::FromName("CScopedRegistration"));
    EXPECT_EQ(RUNTIME_CLASS(CTestNode), CRuntimeClass::FromName("CTestNode")) << "the others stay";
}

}  // namespace

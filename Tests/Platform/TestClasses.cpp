/*
 * Registers the test classes with the run-time class system at their schemas. CTestNode stores and
 * loads its value and then its pointed-to object, in the same order both ways. CTestVersioned,
 * only when loading, records what the archive reports as the object's schema.
 */
#include "TestClasses.h"

int CTestNode::s_nLive = 0;

IMPLEMENT_SERIAL(CTestNode, CObject, 1)
IMPLEMENT_SERIAL(CTestLeaf, CTestNode, 2)
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNAMIC(CTestDynamic, CObject)
IMPLEMENT_DYNCREATE(CTestCreatable, CObject)

void CTestNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nValue;
        ar << m_pNext;
    } else {
        ar >> m_nValue;
        ar >> m_pNext;
    }
}

void CTestVersioned::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_nLoadedSchema = ar.GetObjectSchema();
        // The schema is asked a second time and kept apart, so the two answers can be compared.
        m_nSecondAsk = ar.GetObjectSchema();
    }
}

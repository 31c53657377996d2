#pragma once

// Classes of the test program for the run-time class and archive tests. Registered by this program's
// own static initialisers, as a host's classes would be.
#include <afx.h>

// Serial, schema 1: writes m_nValue and then the object it points to (possibly NULL).
class CTestNode : public CObject
{
    DECLARE_SERIAL(CTestNode)
public:
    CTestNode() {}
    explicit CTestNode(int nValue, CObject* pNext = NULL) : m_nValue(nValue), m_pNext(pNext) {}
    void Serialize(CArchive& ar) override;

    int m_nValue = 0;
    CObject* m_pNext = NULL;  // not owned
    static int s_nLive;       // instances alive, to see that failed loads leave none behind
    ~CTestNode() override { --s_nLive; }

private:
    struct Counter { Counter() { ++s_nLive; } } m_counter;
};

// Serial, derived from CTestNode, schema 2.
class CTestLeaf : public CTestNode
{
    DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() {}
};

// Serial with VERSIONABLE_SCHEMA | 3: records the schema it was read with.
class CTestVersioned : public CObject
{
    DECLARE_SERIAL(CTestVersioned)
public:
    void Serialize(CArchive& ar) override;
    UINT m_nLoadedSchema = 0;
    UINT m_nSecondAsk = 0;
};

// Not serial.
class CTestDynamic : public CObject
{
    DECLARE_DYNAMIC(CTestDynamic)
};

class CTestCreatable : public CObject
{
    DECLARE_DYNCREATE(CTestCreatable)
};

// The per-thread handle maps: permanent entries win, temporary wrappers are made on demand, reused
// until the cleanup, then deleted without their handles, and every thread has maps of its own.
#include <afxstat_.h>

#include "HandleMap.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Wrapper
{
    HANDLE m_h = NULL;
    static int s_nAlive;
    Wrapper() { ++s_nAlive; }
    ~Wrapper() { --s_nAlive; }
};
int Wrapper::s_nAlive = 0;

// The image-list slot is borrowed for each test: the thread's own image-list map, if the program made
// one, is put aside while the test runs and put back afterwards.
class BorrowedSlot
{
public:
    BorrowedSlot() : m_pSaved(Slot()) { Slot() = NULL; }
    ~BorrowedSlot()
    {
        delete Slot();
        Slot() = m_pSaved;
    }
    BorrowedSlot(const BorrowedSlot&) = delete;
    BorrowedSlot& operator=(const BorrowedSlot&) = delete;

private:
    static CHandleMapBase*& Slot() { return AfxGetThreadState()->m_pHandleMaps[afxMapHIMAGELIST]; }
    CHandleMapBase* m_pSaved;
};

struct WrapperTraits
{
    typedef Wrapper Object;
    typedef HANDLE Handle;
    enum { kind = afxMapHIMAGELIST };
    static Wrapper* NewTemporary(HANDLE h)
    {
        Wrapper* p = new Wrapper;
        p->m_h = h;
        return p;
    }
    static void DeleteTemporary(Wrapper* p)
    {
        EXPECT_NE(nullptr, p->m_h);
        p->m_h = NULL;
        delete p;
    }
};
typedef CHandleMap<WrapperTraits> WrapperMap;

HANDLE Fake(UINT_PTR n)
{
    return reinterpret_cast<HANDLE>(n);
}

}  // namespace

TEST(HandleMap, TemporaryWrappersAreMadeOnceAndDeletedByTheCleanup)
{
    BorrowedSlot slot;
    WrapperMap& map = WrapperMap::ForThread();
    EXPECT_EQ(nullptr, map.FromHandle(NULL));

    Wrapper* p = map.FromHandle(Fake(0x10));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(Fake(0x10), p->m_h);
    EXPECT_EQ(p, map.FromHandle(Fake(0x10)));
    EXPECT_NE(p, map.FromHandle(Fake(0x20)));
    EXPECT_EQ(2u, map.GetTemporaryCount());
    EXPECT_EQ(2, Wrapper::s_nAlive);

    AfxDeleteTempMaps();
    EXPECT_EQ(0u, map.GetTemporaryCount());
    EXPECT_EQ(0, Wrapper::s_nAlive);
}

TEST(HandleMap, PermanentObjectsWinAndSurviveTheCleanup)
{
    BorrowedSlot slot;
    WrapperMap& map = WrapperMap::ForThread();
    Wrapper owned;
    owned.m_h = Fake(0x30);
    Wrapper* pTemp = map.FromHandle(Fake(0x30));
    map.SetPermanent(Fake(0x30), &owned);

    EXPECT_EQ(&owned, map.FromHandle(Fake(0x30)));
    EXPECT_EQ(&owned, map.LookupPermanent(Fake(0x30)));
    EXPECT_EQ(pTemp, map.LookupTemporary(Fake(0x30)));

    AfxDeleteTempMaps();
    EXPECT_EQ(&owned, map.FromHandle(Fake(0x30)));
    EXPECT_EQ(Fake(0x30), owned.m_h);

    map.RemovePermanent(Fake(0x30));
    EXPECT_EQ(nullptr, map.LookupPermanent(Fake(0x30)));
    EXPECT_NE(&owned, map.FromHandle(Fake(0x30)));
    AfxDeleteTempMaps();
    EXPECT_EQ(1, Wrapper::s_nAlive);  // only `owned`
}

TEST(HandleMap, EachThreadHasItsOwnMapsAndItsTemporariesDieWithIt)
{
    BorrowedSlot slot;
    WrapperMap& mine = WrapperMap::ForThread();
    Wrapper owned;
    mine.SetPermanent(Fake(0x40), &owned);

    Wrapper* pSeenThere = NULL;
    std::thread worker([&] {
        WrapperMap& theirs = WrapperMap::ForThread();
        EXPECT_NE(&mine, &theirs);
        EXPECT_EQ(nullptr, theirs.LookupPermanent(Fake(0x40)));
        pSeenThere = theirs.FromHandle(Fake(0x40));
    });
    worker.join();
    EXPECT_NE(&owned, pSeenThere);
    EXPECT_EQ(1, Wrapper::s_nAlive);  // the worker's temporary went with its thread state
    mine.RemovePermanent(Fake(0x40));
}

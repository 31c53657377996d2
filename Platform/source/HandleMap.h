// Per-thread maps from a Win32 handle to the framework object that wraps it (layer-private).
//
// Each thread has one map per kind of handle (windows, GDI objects, DCs, image lists), in its
// _AFX_THREAD_STATE. A map holds two tables:
//   permanent  objects whose owner attached them (Attach, Create, SubclassWindow); the map never
//              deletes them, their owner removes the entry when it detaches or the handle dies;
//   temporary  wrappers that FromHandle made for a handle nobody attached. They belong to the map,
//              live until the thread's next idle time (CWinThread::OnIdle) or an explicit
//              AfxDeleteTempMaps, and are then deleted without touching the handle they wrap.
// So a pointer from FromHandle for a foreign handle must not be kept beyond the current message.
//
// A kind is described by a traits class:
//   struct Traits {
//       typedef CWnd Object; typedef HWND Handle;
//       enum { kind = afxMapHWND };
//       static Object* NewTemporary(Handle h);     // a wrapper of h that does not own it
//       static void DeleteTemporary(Object* p);    // clears the handle(s) first, then deletes
//   };
// and its map is CHandleMap<Traits>::ForThread().
#pragma once

#include <afxstat_.h>

#include <unordered_map>

enum AfxHandleMapKind
{
    afxMapHWND = 0,
    afxMapHGDIOBJ = 1,
    afxMapHDC = 2,
    afxMapHIMAGELIST = 3
};
static_assert(static_cast<int>(afxMapHIMAGELIST) < static_cast<int>(_AFX_THREAD_STATE::handleMapKinds), "one slot per kind");

class CHandleMapBase
{
public:
    CHandleMapBase() {}
    virtual ~CHandleMapBase() {}
    // Deletes every temporary wrapper of the map.
    virtual void DeleteTemp() = 0;

private:
    CHandleMapBase(const CHandleMapBase&) = delete;
    CHandleMapBase& operator=(const CHandleMapBase&) = delete;
};

// Deletes the temporary wrappers of all maps of the calling thread.
OSTREL_AFX_API void AFXAPI AfxDeleteTempMaps();

template <class Traits>
class CHandleMap : public CHandleMapBase
{
public:
    typedef typename Traits::Object Object;
    typedef typename Traits::Handle Handle;

    // The calling thread's map of this kind, made on first use.
    static CHandleMap& ForThread()
    {
        CHandleMapBase*& pSlot = AfxGetThreadState()->m_pHandleMaps[Traits::kind];
        if (pSlot == NULL)
            pSlot = new CHandleMap;
        return *static_cast<CHandleMap*>(pSlot);
    }

    // The calling thread's map if it exists already; for look-ups that must not make one.
    static CHandleMap* ForThreadIfAny()
    {
        return static_cast<CHandleMap*>(AfxGetThreadState()->m_pHandleMaps[Traits::kind]);
    }

    virtual ~CHandleMap() override { DeleteTemp(); }

    // The permanent object of h, else the temporary one, else a new temporary wrapper of h.
    // NULL only for a NULL handle.
    Object* FromHandle(Handle h)
    {
        if (h == NULL)
            return NULL;
        if (Object* p = LookupPermanent(h))
            return p;
        if (Object* p = LookupTemporary(h))
            return p;
        Object* p = Traits::NewTemporary(h);
        m_temporary[h] = p;
        return p;
    }

    Object* LookupPermanent(Handle h) const
    {
        typename Table::const_iterator it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : NULL;
    }

    Object* LookupTemporary(Handle h) const
    {
        typename Table::const_iterator it = m_temporary.find(h);
        return it != m_temporary.end() ? it->second : NULL;
    }

    // Enters p as the permanent object of h. A handle has at most one permanent object.
    void SetPermanent(Handle h, Object* p)
    {
        ASSERT(h != NULL && p != NULL);
        ASSERT(LookupPermanent(h) == NULL || LookupPermanent(h) == p);
        m_permanent[h] = p;
    }

    // Takes the permanent entry of h out of the map (the object is the owner's to delete).
    void RemovePermanent(Handle h) { m_permanent.erase(h); }

    virtual void DeleteTemp() override
    {
        // Swapped out first: deleting a wrapper must not see (or change) the table being emptied.
        Table doomed;
        doomed.swap(m_temporary);
        for (typename Table::iterator it = doomed.begin(); it != doomed.end(); ++it)
            Traits::DeleteTemporary(it->second);
    }

    size_t GetPermanentCount() const { return m_permanent.size(); }
    size_t GetTemporaryCount() const { return m_temporary.size(); }

private:
    typedef std::unordered_map<Handle, Object*> Table;
    Table m_permanent;
    Table m_temporary;
};

// Entering and leaving the permanent table of the calling thread. A handle shared by two owners (a
// stock object, a system colour brush) keeps its first owner as the permanent object; each owner
// removes only its own entry, so an owner that leaves never unmaps another.
template <class Map>
void EnterPermanent(typename Map::Handle h, typename Map::Object* p)
{
    Map& map = Map::ForThread();
    if (map.LookupPermanent(h) == NULL)
        map.SetPermanent(h, p);
}

template <class Map>
void LeavePermanent(typename Map::Handle h, const typename Map::Object* p)
{
    Map* pMap = Map::ForThreadIfAny();
    if (pMap != NULL && pMap->LookupPermanent(h) == p)
        pMap->RemovePermanent(h);
}

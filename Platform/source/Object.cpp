// CObject, CRuntimeClass and the process-wide registry of serial classes.
//
// The registry is a list threaded through CRuntimeClass::m_pNextClass, guarded by a slim lock. Both are
// constant-initialised, so modules may register from their static initialisers in any order, and
// nothing is torn down at unload: each AFX_CLASSINIT takes its own class out again.
#include <afx.h>

#include <cstring>
#include <new>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

// One lock for the whole list: FromName takes it shared, AfxClassInit and AfxClassTerm take it
// exclusive.
SRWLOCK g_registryLock = SRWLOCK_INIT;
// Head of the registry, newest registration first, since AfxClassInit pushes at the front.
CRuntimeClass* g_pFirstClass = NULL;

class RegistryReadLock
{
public:
    RegistryReadLock() { AcquireSRWLockShared(&g_registryLock); }
    ~RegistryReadLock() { ReleaseSRWLockShared(&g_registryLock); }
};

class RegistryWriteLock
{
public:
    RegistryWriteLock() { AcquireSRWLockExclusive(&g_registryLock); }
    ~RegistryWriteLock() { ReleaseSRWLockExclusive(&g_registryLock); }
};

}  // namespace

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    ASSERT(pNewClass != NULL);
    // Where the ASSERT compiles away, a NULL class is ignored instead of dereferenced.
    if (pNewClass == NULL)
        return;
    RegistryWriteLock lock;
    // Linking a record that is already in the list would rewrite its link, and at the head it
    // would point to itself, so a repeat registration does nothing.
    for (CRuntimeClass* p = g_pFirstClass; p != NULL; p = p->m_pNextClass) {
        if (p == pNewClass)
            return;
    }
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

void AFXAPI AfxClassTerm(CRuntimeClass* pClass)
{
    RegistryWriteLock lock;
    // Walks the address of each link, so unlinking the head and unlinking an inner node are the
    // same assignment; a class not in the list is left alone.
    for (CRuntimeClass** pp = &g_pFirstClass; *pp != NULL; pp = &(*pp)->m_pNextClass) {
        if (*pp == pClass) {
            *pp = pClass->m_pNextClass;
            // The removed record no longer points into the list.
            pClass->m_pNextClass = NULL;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// CRuntimeClass

CObject* CRuntimeClass::CreateObject()
{
    // A class declared without dynamic creation has no factory; the caller gets NULL, as on a
    // failed construction.
    if (m_pfnCreateObject == NULL) {
        TRACE("CRuntimeClass::CreateObject: %s cannot be created dynamically\n", m_lpszClassName);
        return NULL;
    }
    // Construction failures become NULL: an MFC exception is freed with Delete, and std::bad_alloc
    // is swallowed.
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Follows each class's base-class function up to the root, whose function returns NULL; a
    // class counts as derived from itself.
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pfnGetBaseClass != NULL ? p->m_pfnGetBaseClass() : NULL) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    RegistryReadLock lock;
    for (CRuntimeClass* p = g_pFirstClass; p != NULL; p = p->m_pNextClass) {
        // Linear search; if two records share a name, the more recently registered one is found
        // first.
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return NULL;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    // The name is converted to a narrow string for the search, so it matches only when the
    // conversion reproduces the stored narrow name.
    return FromName(CStringA(lpszClassName).GetString());
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

// ---------------------------------------------------------------------------------------------------
// CObject

CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), 0xFFFF, NULL, &CObject::_GetBaseClass, NULL };

CRuntimeClass* PASCAL CObject::_GetBaseClass()
{
    return NULL;
}

CRuntimeClass* PASCAL CObject::GetThisClass()
{
    return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

CObject::~CObject()
{
}

BOOL CObject::IsSerializable() const
{
    // 0xFFFF is the schema of a class without serialisation, as classCObject shows; any other
    // value marks the class as serialisable.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // Starts from the object's most-derived class, so an object is a kind of each of its bases as
    // well as its own class.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive& /*ar*/)
{
}

void CObject::AssertValid() const
{
}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    if (pOb == NULL) {
        // A NULL object is reported at the caller's file and line instead of being called through.
        OstrelAfxAssertFailed("ASSERT_VALID: the object is NULL", lpszFileName, nLine);
        return;
    }
    pOb->AssertValid();
}

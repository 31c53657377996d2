// CArchive: classes and objects.
//
// A tag is a WORD: 0x0000 NULL; 0xFFFF a new class follows (CRuntimeClass::Store); 0x8000|i the class
// of index i; otherwise the object of index i. Indices from 0x7FFF up are written as the WORD 0x7FFF
// and then a DWORD that carries the class bit as 0x80000000. A newly written class or object takes the
// next index; both sides count the same way, so an index read back names what was written then.
#include <afx.h>

#include "ArchiveMaps.h"

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

const WORD wNullTag = 0x0000;
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const WORD wBigObjectTag = 0x7FFF;
const DWORD dwBigClassTag = 0x80000000;
// A class whose schema is this value refuses serialization on both sides.
const UINT nNotSerializable = 0xFFFF;
// Names of 64 or more characters are refused, which keeps the name and its terminator within the
// stack buffer in Load.
const int nMaxClassName = 64;

// Index 5 as a class writes the WORD 0x8005; index 0x7FFF or above always takes the long form,
// because the WORD 0x7FFF is the escape, so object 0x7FFF writes 0x7FFF then 0x00007FFF and class
// 0x7FFF writes 0x7FFF then 0x80007FFF.
void WriteIndex(CArchive& ar, DWORD nIndex, bool bClass)
{
    if (nIndex < wBigObjectTag)
        ar << static_cast<WORD>(bClass ? (wClassTag | nIndex) : nIndex);
    else
        ar << wBigObjectTag << static_cast<DWORD>(bClass ? (dwBigClassTag | nIndex) : nIndex);
}

}  // namespace

// Writes the schema, the name length, then the name bytes without a terminator.
void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLength = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLength;
    ar.Write(m_lpszClassName, nLength);
}

// The schema is stored to pwSchemaNum before the length check, so the caller has it even when NULL
// comes back. NULL means an over-long name or no registered class of that name; ReadClass turns it
// into badClass.
CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLength = 0;
    ar >> wSchema >> nLength;
    *pwSchemaNum = wSchema;
    if (nLength >= nMaxClassName) {
        TRACE("CRuntimeClass::Load: a class name of %u characters\n", nLength);
        return NULL;
    }
    char szClassName[nMaxClassName];
    if (ar.Read(szClassName, nLength) != nLength)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    szClassName[nLength] = 0;
    CRuntimeClass* pClass = FromName(szClassName);
    if (pClass == NULL)
        TRACE("CRuntimeClass::Load: no registered class is named \"%s\"\n", szClassName);
    return pClass;
}

// The first time a class appears, the 0xFFFF tag and its description are written and it takes the
// next index; afterwards only its index is written.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    ASSERT(pClassRef != NULL);
    CheckStoring();
    if (pClassRef->m_wSchema == nNotSerializable) {
        TRACE("CArchive::WriteClass: %s is not serializable\n", pClassRef->m_lpszClassName);
        AfxThrowNotSupportedException();
    }
    CArchiveMaps& maps = Maps();
    auto found = maps.storeMap.find(pClassRef);
    if (found != maps.storeMap.end()) {
        WriteIndex(*this, found->second, true);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    maps.EnterStored(pClassRef);
}

// The class is written first and takes its index, then the object takes the next one, matching
// ReadObject's order: the first object of a new class gets class 1 and object 2. The object is
// entered before Serialize runs, so a reference back to it writes an index instead of recursing.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == NULL) {
        *this << wNullTag;
        return;
    }
    CArchiveMaps& maps = Maps();
    auto found = maps.storeMap.find(pOb);
    if (found != maps.storeMap.end()) {
        WriteIndex(*this, found->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    maps.EnterStored(pOb);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Gives an object an index without writing it. Storing and loading must call this in the same
// order so both sides count alike; on loading every call appends a new entry.
void CArchive::MapObject(const CObject* pOb)
{
    if (pOb == NULL)
        return;
    CArchiveMaps& maps = Maps();
    if (IsStoring()) {
        if (maps.storeMap.find(pOb) == maps.storeMap.end())
            maps.EnterStored(pOb);
    } else {
        maps.EnterLoaded(CArchiveMaps::LoadEntry{ false, NULL, const_cast<CObject*>(pOb), 0 });
    }
}

// A short tag's 0x8000 bit is moved to 0x80000000: 0x8003 becomes 0x80000003, and 0xFFFF becomes
// 0x80007FFF, which the wTag test below still recognizes as a new class. An object tag returns
// NULL with the tag in pObTag; without pObTag it throws badIndex.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    CArchiveMaps& maps = Maps();

    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // An object reference (or NULL) where a class was expected.
        if (pObTag == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef = NULL;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL)
            AfxThrowArchiveException(CArchiveException::badClass);
        if (pClassRef->m_wSchema == nNotSerializable)
            AfxThrowNotSupportedException();
        // A class without VERSIONABLE_SCHEMA needs an exact schema match; a versionable class
        // accepts any stored schema, which is handed on so Serialize can read older layouts.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
            TRACE("CArchive::ReadClass: %s has schema %u, the archive holds %u\n", pClassRef->m_lpszClassName,
                  pClassRef->m_wSchema, nSchema);
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
        maps.EnterLoaded(CArchiveMaps::LoadEntry{ true, pClassRef, NULL, nSchema });
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= maps.loadArray.size() || !maps.loadArray[nClassIndex].bIsClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pClassRef = maps.loadArray[nClassIndex].pClass;
        nSchema = maps.loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass);
    // The schema goes to the caller when asked for, else to m_nObjectSchema for GetObjectSchema.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// A reference returns the object already read under that index, and may be NULL if loading it
// failed earlier. The outer m_nObjectSchema is saved and restored, so a nested ReadObject inside
// Serialize does not leave the caller with the wrong schema.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    CArchiveMaps& maps = Maps();

    if (pClassRef == NULL) {
        if (obTag == wNullTag)
            return NULL;
        if (obTag >= maps.loadArray.size() || maps.loadArray[obTag].bIsClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CObject* pOb = maps.loadArray[obTag].pObject;
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    // Entered before its contents are read, so that they may refer back to it.
    DWORD nIndex = 0;
    UINT nSchemaSave = m_nObjectSchema;
    try {
        // EnterLoaded can throw; nIndex then stays 0 and no entry is cleared.
        nIndex = maps.EnterLoaded(CArchiveMaps::LoadEntry{ false, NULL, pOb, 0 });
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    } catch (...) {
        // The caller never sees a half-read object; the archive is not used after an exception.
        if (nIndex != 0)
            maps.loadArray[nIndex].pObject = NULL;
        m_nObjectSchema = nSchemaSave;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

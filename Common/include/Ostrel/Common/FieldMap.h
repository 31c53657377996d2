#pragma once

#include <Ostrel/Common/Export.h>

#include <map>
#include <set>

namespace Ostrel::Common {

class CField;

// The table of the fields a class of data objects declares, chained to the table of its base class
// (the parent), which is searched when a field id is not declared here.
//
// A class fills its map once: the constructor (with the base class's map as parent), one AddField per
// field, and optionally InitHash after the last one. The map owns the fields it accepted; it never
// owns its parent.
//
// Every map looks its fields up in a hash table kept beside the ordered one. InitHash fixes the
// fields a lookup finds to those present at InitHash: a field added later is owned and listed, but
// GetField does not find it. Negative ids are the exception; they are always looked up among all the
// map's fields.
//
// No lock: filled before use, then only read, possibly by several threads at once. A map that changes
// at run time is guarded by its owner.
class OSTREL_API CFieldMap
{
public:
    CFieldMap();
    explicit CFieldMap(CFieldMap* parent);
    virtual ~CFieldMap();

    // Files field under fid and takes it. False (the field stays the caller's) for a null field or an
    // id this map already holds; the parent is not consulted.
    bool AddField(long fid, CField* field) { return InternalAddField(fid, field); }

    // This map's field for fid, else the parent's answer, else null.
    CField* GetField(long fid) const;
    // Adds the fields of this map only, not the parent's.
    void GetAllFields(std::set<CField*>& fields) const;
    // Fixes the fields that lookups find, once, when the map holds fields.
    void InitHash();

    CFieldMap* GetParentMap();
    const CFieldMap* GetParentMap() const;

private:
    // Data objects walk a map's own fields, by id, without copying them into a set first, and their
    // typed accesses read the map's lookup table in place.
    friend class CDataObject;
    const std::map<long, CField*>& GetOwnFields() const;

    CFieldMap(const CFieldMap&) = delete;
    CFieldMap& operator=(const CFieldMap&) = delete;

    bool InternalAddField(long fid, CField* field);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::Common

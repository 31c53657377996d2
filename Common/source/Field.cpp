/*
 * Describes one field: its id, name, value type and owned format, and optionally a typed getter
 * and setter with their names. The three name texts live in heap strings that the field owns,
 * allocated by the default constructor or by Init, so assignment can copy into them. The format is
 * cloned on copy and deleted with the field. Each accessor-taking constructor sets the type that
 * matches its accessor's kind.
 */
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/Format.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// A host spells "no text" as a null pointer, an empty text or a text starting with the digit 0.
StlString* NewText(const TCHAR* text)
{
    // Each call allocates a new string that the caller owns; both "0" and "07" give an empty
    // string.
    if (!text || text[0] == 0 || text[0] == _T('0'))
        return new StlString();
    return new StlString(text);
}

}  // namespace

CField::CField()
    : m_fid(FidNone),
      m_pName(new StlString()),
      m_type(TypeEmpty),
      m_pFormat(nullptr),
      m_pGetName(new StlString()),
      m_pSetName(new StlString()),
      m_getter(),
      m_setter(),
      m_hasGetter(false),
      m_hasSetter(false)
{
}

// Delegating to the default constructor first allocates the three strings that operator= copies
// into.
CField::CField(const CField& other)
    : CField()
{
    *this = other;
}

// The pointers start null, so Init makes the only allocations; a field built this way has no
// accessors.
CField::CField(long fid, const TCHAR* name, EnType type, CFormat* format)
    : m_pName(nullptr),
      m_pFormat(nullptr),
      m_pGetName(nullptr),
      m_pSetName(nullptr),
      m_getter(),
      m_setter(),
      m_hasGetter(false),
      m_hasSetter(false)
{
    Init(fid, name, type, format, nullptr, nullptr);
}

// The flags record which accessors are non-null, each accessor goes into the union member for its
// type, and Init fixes the type to the one that matches that member.
#define OSTREL_FIELD_CONSTRUCTOR(Name, Member, Type)                                                            \
    CField::CField(long fid, const TCHAR* name, Get##Name##Method getter, Set##Name##Method setter,              \
                   CFormat* format, const TCHAR* getterName, const TCHAR* setterName)                            \
        : m_pName(nullptr),                                                                                      \
          m_pFormat(nullptr),                                                                                    \
          m_pGetName(nullptr),                                                                                   \
          m_pSetName(nullptr),                                                                                   \
          m_getter(),                                                                                            \
          m_setter(),                                                                                            \
          m_hasGetter(getter != nullptr),                                                                        \
          m_hasSetter(setter != nullptr)                                                                         \
    {                                                                                                            \
        m_getter.Member = getter;                                                                                \
        m_setter.Member = setter;                                                                                \
        Init(fid, name, Type, format, getterName, setterName);                                                   \
    }
OSTREL_FIELD_CONSTRUCTOR(MfcString, mfcString, TypeMfcString)
OSTREL_FIELD_CONSTRUCTOR(StlString, stlString, TypeStlString)
OSTREL_FIELD_CONSTRUCTOR(Char, charValue, TypeChar)
OSTREL_FIELD_CONSTRUCTOR(UChar, ucharValue, TypeUChar)
OSTREL_FIELD_CONSTRUCTOR(Short, shortValue, TypeShort)
OSTREL_FIELD_CONSTRUCTOR(UShort, ushortValue, TypeUShort)
OSTREL_FIELD_CONSTRUCTOR(Long, longValue, TypeLong)
OSTREL_FIELD_CONSTRUCTOR(ULong, ulongValue, TypeULong)
OSTREL_FIELD_CONSTRUCTOR(Int64, int64Value, TypeInt64)
OSTREL_FIELD_CONSTRUCTOR(Bool, boolValue, TypeBool)
OSTREL_FIELD_CONSTRUCTOR(Float, floatValue, TypeFloat)
OSTREL_FIELD_CONSTRUCTOR(Double, doubleValue, TypeDouble)
OSTREL_FIELD_CONSTRUCTOR(ObjectPtr, objectPtr, TypeObjectPtr)
#undef OSTREL_FIELD_CONSTRUCTOR

void CField::Init(long fid, const TCHAR* name, EnType type, CFormat* format, const TCHAR* getterName,
                  const TCHAR* setterName)
{
    m_fid = fid;
    m_type = type;
    m_pFormat = format;
    // Each text passes through NewText, so a missing text becomes an empty string, never null.
    m_pName = NewText(name);
    m_pGetName = NewText(getterName);
    m_pSetName = NewText(setterName);
}

CField::~CField()
{
    delete m_pName;
    delete m_pGetName;
    delete m_pSetName;
    // The field owns its format and frees it here, so one format must not be shared by two fields.
    delete m_pFormat;
}

CField& CField::operator=(const CField& other)
{
    // Self-assignment returns early; otherwise the format below would be deleted before it is
    // cloned.
    if (this == &other)
        return *this;
    m_fid = other.m_fid;
    m_type = other.m_type;
    *m_pName = *other.m_pName;
    *m_pGetName = *other.m_pGetName;
    *m_pSetName = *other.m_pSetName;
    m_getter = other.m_getter;
    m_setter = other.m_setter;
    m_hasGetter = other.m_hasGetter;
    m_hasSetter = other.m_hasSetter;
    // The old format is freed and this field gets its own clone, so each field deletes only what
    // it owns.
    delete m_pFormat;
    m_pFormat = nullptr;
    m_pFormat = other.m_pFormat ? other.m_pFormat->Clone() : nullptr;
    return *this;
}

CField* CField::Clone() const
{
    // The copy gets its own name strings and its own format clone.
    return new CField(*this);
}

StlString CField::GetName() const
{
    return *m_pName;
}

StlString CField::GetPfnGetName() const
{
    return *m_pGetName;
}

StlString CField::GetPfnSetName() const
{
    return *m_pSetName;
}

}  // namespace Ostrel::Common

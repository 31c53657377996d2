/*
 * CValue is a tagged union in which m_type says which payload member is live. Strings are kept as
 * heap objects that the value owns, while scalars and an object pointer are stored inline. An
 * empty value takes the type of its first typed assignment. After that, assigning another type is
 * ignored, and reading a mismatched type gives zero or an empty string. Comparisons first classify
 * how two operands stand to each other as an Order and then test that. Serialize writes the
 * version, a type tag and the payload, and loading rebuilds the value through typed assignment.
 */
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <cstdint>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// The build fails where long or __int64 has another width, so long and unsigned long payloads stay
// 32-bit.
static_assert(sizeof(long) == 4 && sizeof(__int64) == 8, "long is 32-bit, __int64 64-bit");

// One shared empty standard string, returned by reference to readers whose value holds no such
// string.
const StlString& GetEmptyString()
{
    static const StlString empty;
    return empty;
}

namespace {

// Made while the library loads, so that it outlives every user until the library unloads.
[[maybe_unused]] const StlString& g_emptyStringAtLoad = GetEmptyString();

// How one value stands to another.
enum Order
{
    OrderLess,
    OrderEqual,
    OrderGreater,
    OrderNone,        // different types, or a NaN: only != holds
    OrderBothEmpty    // two empty values: equal, yet neither <= nor >= holds
};

// Integers and bool by their own width and signedness; floating values by IEEE rules, where every
// comparison with a NaN is false.
template <typename T>
int OrderOf(T a, T b)
{
    // With a NaN both tests fail and so does ==, giving OrderNone: NaN against 1.0 is neither
    // less, greater nor equal.
    if (a < b)
        return OrderLess;
    if (b < a)
        return OrderGreater;
    return a == b ? OrderEqual : OrderNone;
}

int OrderOf(CDataObject* a, CDataObject* b)
{
    // Pointers are compared by address as unsigned integers, which orders even unrelated objects.
    return OrderOf(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b));
}

int OrderOf(const CString& a, const CString& b)
{
    // CString::Compare is case-sensitive and returns only a sign, which is mapped to the three
    // orders.
    const int compared = a.Compare(b);
    return compared < 0 ? OrderLess : compared > 0 ? OrderGreater : OrderEqual;
}

int OrderOf(const StlString& a, const StlString& b)
{
    const int compared = a.compare(b);
    return compared < 0 ? OrderLess : compared > 0 ? OrderGreater : OrderEqual;
}

// != is defined as not equal, so it holds for OrderNone, while every other test fails for it.
bool IsEqual(int order) { return order == OrderEqual || order == OrderBothEmpty; }
bool IsLess(int order) { return order == OrderLess; }
// OrderNone and OrderBothEmpty both fail here, so mismatched types make <, <=, > and >= all false.
bool IsLessOrEqual(int order) { return order == OrderLess || order == OrderEqual; }
bool IsGreater(int order) { return order == OrderGreater; }
bool IsGreaterOrEqual(int order) { return order == OrderGreater || order == OrderEqual; }

}  // namespace

CValue::CValue()
    : m_type(TypeEmpty)
{
    // Zeroing i64 also clears the string pointers that share the union, so they read as null until
    // they are set.
    m_payload.i64 = 0;
}

CValue::CValue(const CValue& other)
    : m_type(TypeEmpty)
{
    m_payload.i64 = 0;
    // CopyFrom expects an empty value, which the initializer and the zeroed payload provide.
    CopyFrom(other);
}

CValue::CValue(const CString& value)
    : m_type(TypeMfcString)
{
    m_payload.i64 = 0;
    // The type is set and the pointer is null, so SetMfcString allocates the string.
    SetMfcString(value);
}

CValue::CValue(const StlString& value)
    : m_type(TypeStlString)
{
    m_payload.i64 = 0;
    SetStlString(value);
}

CValue::~CValue()
{
    Reset();
}

void CValue::Reset()
{
    // Only the two string types own heap memory; the other payloads need no release.
    if (m_type == TypeMfcString)
        delete m_payload.mfc;
    else if (m_type == TypeStlString)
        delete m_payload.stl;
    // Clearing both members leaves a valid empty value, so a second Reset frees nothing.
    m_payload.i64 = 0;
    m_type = TypeEmpty;
}

// Expects an empty value.
void CValue::CopyFrom(const CValue& other)
{
    // Strings are copied deeply so each value owns its own. Every other type copies the union as
    // it is, so two values then hold the same object pointer.
    if (other.m_type == TypeMfcString)
        m_payload.mfc = new CString(*other.m_payload.mfc);
    else if (other.m_type == TypeStlString)
        m_payload.stl = new StlString(*other.m_payload.stl);
    else
        m_payload = other.m_payload;
    // The type is set only after the allocation, so a throwing new leaves this value empty.
    m_type = other.m_type;
}

CValue& CValue::operator=(const CValue& other)
{
    if (this != &other) {
        CValue copy(other);   // an allocation failure leaves this value as it was
        Reset();
        // This value takes over the copy's payload, and the copy is then emptied so that its
        // destructor frees nothing this value now owns.
        m_payload = copy.m_payload;
        m_type = copy.m_type;
        copy.m_payload.i64 = 0;
        copy.m_type = TypeEmpty;
    }
    return *this;
}

void CValue::SetStlString(const StlString& value)
{
    // The call is ignored unless the value already holds this type. The constructors and typed
    // assignment set m_type first when the value starts empty.
    if (m_type != TypeStlString)
        return;
    // An existing string is reused; a new one is allocated only while the pointer is null, as
    // after construction.
    if (m_payload.stl)
        *m_payload.stl = value;
    else
        m_payload.stl = new StlString(value);
}

void CValue::SetMfcString(const CString& value)
{
    if (m_type != TypeMfcString)
        return;
    if (m_payload.mfc)
        *m_payload.mfc = value;
    else
        m_payload.mfc = new CString(value);
}

CValue& CValue::operator=(const CString& value)
{
    // An empty value takes the CString type. A value of any other non-string type keeps its type,
    // and the assignment changes nothing.
    if (m_type == TypeEmpty) {
        m_type = TypeMfcString;
        try {
            SetMfcString(value);
        } catch (...) {
            // If the allocation throws, the value goes back to empty, so the type never claims a
            // null string.
            m_type = TypeEmpty;
            throw;
        }
    } else {
        SetMfcString(value);
    }
    return *this;
}

CValue& CValue::operator=(const StlString& value)
{
    if (m_type == TypeEmpty) {
        m_type = TypeStlString;
        try {
            SetStlString(value);
        } catch (...) {
            m_type = TypeEmpty;
            throw;
        }
    } else {
        SetStlString(value);
    }
    return *this;
}

CValue::operator const CString&() const
{
    // A mismatched type reads as an empty string that stays alive until the library unloads.
    return m_type == TypeMfcString ? *m_payload.mfc : GetEmptyMfcString();
}

CValue::operator const StlString&() const
{
    return m_type == TypeStlString ? *m_payload.stl : GetEmptyStlString();
}

EnType CValue::GetType() const
{
    return m_type;
}

// Construction, typed assignment and typed read of the scalar types and the object pointer.
#define OSTREL_VALUE_SCALAR(Type, Tag, Field)                                \
    CValue::CValue(Type value)                                               \
        : m_type(Tag)                                                        \
    {                                                                        \
        m_payload.i64 = 0;                                                   \
        m_payload.Field = value;                                             \
    }                                                                        \
    CValue& CValue::operator=(Type value)                                    \
    {                                                                        \
        if (m_type == TypeEmpty)                                             \
            m_type = Tag;                                                    \
        if (m_type == Tag)                                                   \
            m_payload.Field = value;                                         \
        return *this;                                                        \
    }                                                                        \
    CValue::operator Type() const { return m_type == Tag ? m_payload.Field : static_cast<Type>(0); }

// Each line defines the constructor, assignment and read for one type. An empty value takes the
// type, a value of a different type ignores the assignment, and a mismatched read gives 0, null or
// false.
OSTREL_VALUE_SCALAR(char, TypeChar, c)
OSTREL_VALUE_SCALAR(unsigned char, TypeUChar, uc)
OSTREL_VALUE_SCALAR(short, TypeShort, s)
OSTREL_VALUE_SCALAR(unsigned short, TypeUShort, us)
OSTREL_VALUE_SCALAR(long, TypeLong, l)
OSTREL_VALUE_SCALAR(unsigned long, TypeULong, ul)
OSTREL_VALUE_SCALAR(__int64, TypeInt64, i64)
OSTREL_VALUE_SCALAR(bool, TypeBool, b)
OSTREL_VALUE_SCALAR(float, TypeFloat, f)
OSTREL_VALUE_SCALAR(double, TypeDouble, d)
OSTREL_VALUE_SCALAR(CDataObject*, TypeObjectPtr, object)
#undef OSTREL_VALUE_SCALAR

int CValue::OrderWith(const CValue& other) const
{
    // Different types never order, even numerically equal ones. A long 1 against an __int64 1
    // gives OrderNone, so == is false and != is true.
    if (m_type != other.m_type)
        return OrderNone;
    switch (m_type) {
    // Two empty values give OrderBothEmpty, which only == accepts.
    case TypeEmpty: return OrderBothEmpty;
    case TypeMfcString: return OrderOf(*m_payload.mfc, *other.m_payload.mfc);
    case TypeStlString: return OrderOf(*m_payload.stl, *other.m_payload.stl);
    case TypeChar: return OrderOf(m_payload.c, other.m_payload.c);
    case TypeUChar: return OrderOf(m_payload.uc, other.m_payload.uc);
    case TypeShort: return OrderOf(m_payload.s, other.m_payload.s);
    case TypeUShort: return OrderOf(m_payload.us, other.m_payload.us);
    case TypeLong: return OrderOf(m_payload.l, other.m_payload.l);
    case TypeULong: return OrderOf(m_payload.ul, other.m_payload.ul);
    case TypeInt64: return OrderOf(m_payload.i64, other.m_payload.i64);
    case TypeBool: return OrderOf(m_payload.b, other.m_payload.b);
    case TypeFloat: return OrderOf(m_payload.f, other.m_payload.f);
    case TypeDouble: return OrderOf(m_payload.d, other.m_payload.d);
    case TypeObjectPtr: return OrderOf(m_payload.object, other.m_payload.object);
    }
    // Reached only for a type code that the switch doesn't list.
    return OrderNone;
}

// The six comparisons against one operand type, given how the value stands to the operand.
#define OSTREL_VALUE_COMPARE(Operand, OrderExpression)                                                \
    bool CValue::operator==(Operand operand) const { return IsEqual(OrderExpression); }              \
    bool CValue::operator!=(Operand operand) const { return !IsEqual(OrderExpression); }             \
    bool CValue::operator<(Operand operand) const { return IsLess(OrderExpression); }                \
    bool CValue::operator<=(Operand operand) const { return IsLessOrEqual(OrderExpression); }        \
    bool CValue::operator>(Operand operand) const { return IsGreater(OrderExpression); }             \
    bool CValue::operator>=(Operand operand) const { return IsGreaterOrEqual(OrderExpression); }

// A typed operand is compared only with a value of the same tag. A long value against char 'a'
// gives OrderNone, so of the six tests only != holds.
#define OSTREL_VALUE_COMPARE_TYPED(Operand, Tag, Payload) \
    OSTREL_VALUE_COMPARE(Operand, (m_type == Tag ? OrderOf(Payload, operand) : OrderNone))

// Comparing a value with a value goes through OrderWith, which checks both types.
OSTREL_VALUE_COMPARE(const CValue&, OrderWith(operand))
OSTREL_VALUE_COMPARE_TYPED(const CString&, TypeMfcString, *m_payload.mfc)
OSTREL_VALUE_COMPARE_TYPED(const StlString&, TypeStlString, *m_payload.stl)
OSTREL_VALUE_COMPARE_TYPED(char, TypeChar, m_payload.c)
OSTREL_VALUE_COMPARE_TYPED(unsigned char, TypeUChar, m_payload.uc)
OSTREL_VALUE_COMPARE_TYPED(short, TypeShort, m_payload.s)
OSTREL_VALUE_COMPARE_TYPED(unsigned short, TypeUShort, m_payload.us)
OSTREL_VALUE_COMPARE_TYPED(long, TypeLong, m_payload.l)
OSTREL_VALUE_COMPARE_TYPED(unsigned long, TypeULong, m_payload.ul)
OSTREL_VALUE_COMPARE_TYPED(__int64, TypeInt64, m_payload.i64)
OSTREL_VALUE_COMPARE_TYPED(bool, TypeBool, m_payload.b)
OSTREL_VALUE_COMPARE_TYPED(float, TypeFloat, m_payload.f)
OSTREL_VALUE_COMPARE_TYPED(double, TypeDouble, m_payload.d)
OSTREL_VALUE_COMPARE_TYPED(CDataObject*, TypeObjectPtr, m_payload.object)
#undef OSTREL_VALUE_COMPARE_TYPED
#undef OSTREL_VALUE_COMPARE

unsigned char CValue::GetSerializeVertion()
{
    // Serialize writes this version. On load, a stored 0 leaves the value empty.
    return 1;
}

namespace {

template <typename T>
void RestorePayload(CSerializer& serializer, CValue& value)
{
    // Value-initialized, so a type whose read fails to fill it still assigns a zero or an empty
    // string.
    T payload{};
    serializer >> payload;
    // Typed assignment on the reset, empty value sets both the type and the payload.
    value = payload;
}

}  // namespace

void CValue::Serialize(CSerializer& serializer)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        // The version and then the type tag, each written as one byte.
        serializer << GetSerializeVertion() << static_cast<unsigned char>(m_type);
        switch (m_type) {
        case TypeMfcString: serializer << *m_payload.mfc; break;
        case TypeStlString: serializer << *m_payload.stl; break;
        case TypeChar: serializer << m_payload.c; break;
        case TypeUChar: serializer << m_payload.uc; break;
        case TypeShort: serializer << m_payload.s; break;
        case TypeUShort: serializer << m_payload.us; break;
        case TypeLong: serializer << m_payload.l; break;
        case TypeULong: serializer << m_payload.ul; break;
        case TypeInt64: serializer << m_payload.i64; break;
        case TypeBool: serializer << m_payload.b; break;
        case TypeFloat: serializer << m_payload.f; break;
        case TypeDouble: serializer << m_payload.d; break;
        case TypeEmpty:
        case TypeObjectPtr: break;   // an address means nothing in another process
        }
        return;
    }

    // Loading starts from empty: anything held is freed, and typed assignment in RestorePayload
    // can then take the stored type.
    Reset();
    unsigned char version = 0;
    serializer >> version;
    // Version 0 reads no tag and leaves the value empty. Any other version reads the tag as
    // version 1 does.
    if (version == 0)
        return;
    unsigned char tag = 0;
    serializer >> tag;
    switch (tag) {
    // An unknown or empty tag leaves the value empty, as an object pointer does, since it was
    // stored with no payload.
    case TypeMfcString: RestorePayload<CString>(serializer, *this); break;
    case TypeStlString: RestorePayload<StlString>(serializer, *this); break;
    case TypeChar: RestorePayload<char>(serializer, *this); break;
    case TypeUChar: RestorePayload<unsigned char>(serializer, *this); break;
    case TypeShort: RestorePayload<short>(serializer, *this); break;
    case TypeUShort: RestorePayload<unsigned short>(serializer, *this); break;
    case TypeLong: RestorePayload<long>(serializer, *this); break;
    case TypeULong: RestorePayload<unsigned long>(serializer, *this); break;
    case TypeInt64: RestorePayload<__int64>(serializer, *this); break;
    case TypeBool: RestorePayload<bool>(serializer, *this); break;
    case TypeFloat: RestorePayload<float>(serializer, *this); break;
    case TypeDouble: RestorePayload<double>(serializer, *this); break;
    default: break;   // empty, object pointers and unknown tags carry no payload
    }
}

const StlString& CValue::GetEmptyStlString()
{
    // Both empty-string readers return statics, so references handed out stay valid after the
    // value is gone.
    return GetEmptyString();
}

const CString& CValue::GetEmptyMfcString()
{
    // Made on the first call. The standard empty string, in contrast, is made while the library
    // loads.
    static const CString empty;
    return empty;
}

}  // namespace Ostrel::Common

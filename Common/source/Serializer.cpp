/*
 * Serializes values into and out of a byte buffer owned by a private CImpl. A store-mode
 * serializer appends each primitive as its memory image, and a restore-mode one reads them back in
 * the same order from a position that advances past each value. Strings travel as an int length
 * followed by their characters and terminator, while values call back into these operators through
 * their own Serialize. The mode is fixed at construction and checked on the write and read paths,
 * which throw SerializationException on a mismatch; reads also throw when too few bytes are left.
 * SaveToBuffer and LoadFromBuffer move the whole stream in and out as raw bytes.
 */
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <climits>
#include <cstring>
#include <new>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// The stream's primitives are written as their memory images; these widths are the stream layout.
static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(long) == 4 && sizeof(__int64) == 8,
              "stream widths");
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE widths");

namespace {

const char kOpenedForRestore[] = "Serializer was opened for restore operations";
const char kOpenedForStore[] = "Serializer was opened for store operations";
const char kNotEnoughSpace[] = "Not enough space to restore the value";
const char kSaveInRestore[] = "Serializer was opened for the restore operation";
const char kLoadInStore[] = "Serializer was opened for the store operation";

}  // namespace

// Holds the stream bytes, the read position into them and the mode; each serializer owns one and
// its destructor deletes it.
struct CSerializer::CImpl
{
    explicit CImpl(Mode m)
        : mode(m)
    {
    }

    std::vector<unsigned char> buffer;
    int position = 0;   // bytes already read; the buffer never exceeds INT_MAX bytes
    Mode mode;
};

CSerializer::SerializationException::SerializationException(const char* message)
    : CommonException(message)
{
}

CSerializer::BadVersionException::BadVersionException(const char* message)
    : SerializationException(message)
{
}

CSerializer::CSerializer(Mode mode)
    : m_pImpl(new CImpl(mode))
{
}

// The copy takes the bytes and the mode but starts reading at position 0, whatever the source had
// already read.
CSerializer::CSerializer(const CSerializer& other)
    : m_pImpl(new CImpl(other.m_pImpl->mode))
{
    m_pImpl->buffer = other.m_pImpl->buffer;
}

// Assignment likewise rewinds, so a restoring copy reads the stream again from its first byte.
CSerializer& CSerializer::operator=(const CSerializer& other)
{
    if (this != &other) {
        m_pImpl->buffer = other.m_pImpl->buffer;
        m_pImpl->mode = other.m_pImpl->mode;
        m_pImpl->position = 0;
    }
    return *this;
}

CSerializer::~CSerializer()
{
    delete m_pImpl;
}

void CSerializer::CheckStore() const
{
    if (m_pImpl->mode == ModeRestore)
        throw SerializationException(kOpenedForRestore);
}

bool CSerializer::Write(const void* data, int len)
{
    CheckStore();
    // A null pointer or a length of 0 or less writes nothing and answers false instead of
    // throwing.
    if (!data || len <= 0)
        return false;
    std::vector<unsigned char>& buffer = m_pImpl->buffer;
    // GetSavingSize answers an int: the stream cannot grow past that.
    if (static_cast<__int64>(buffer.size()) + len > INT_MAX)
        throw std::bad_alloc();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + len);
    return true;
}

void CSerializer::CheckRestore() const
{
    if (m_pImpl->mode == ModeStore)
        throw SerializationException(kOpenedForStore);
}

bool CSerializer::Read(void* data, int len)
{
    CheckRestore();
    // Bytes not yet read, counted in 64 bits. Example: a 12-byte buffer read up to position 8
    // leaves 4, so a read of 4 succeeds and a read of 5 throws without copying anything.
    const __int64 left = static_cast<__int64>(m_pImpl->buffer.size()) - m_pImpl->position;
    if (!data || len <= 0 || len > left)
        throw SerializationException(kNotEnoughSpace);
    std::memcpy(data, m_pImpl->buffer.data() + m_pImpl->position, static_cast<size_t>(len));
    // The position moves only after a full copy, so a read that throws leaves it where it was.
    m_pImpl->position += len;
    return true;
}

// Lengths read from the stream are checked here, in 64 bits, before anything is sized for them.
void CSerializer::RequireLeft(__int64 bytes) const
{
    const __int64 left = static_cast<__int64>(m_pImpl->buffer.size()) - m_pImpl->position;
    // Zero or negative requests throw too; this is how a negative stored length is refused for the
    // standard string, since its count, length + 1, is then 0 or less.
    if (bytes <= 0 || bytes > left)
        throw SerializationException(kNotEnoughSpace);
}

// A stored string is read with its terminating character, which is forced to zero whatever was
// stored; the text ends at the first zero character. A count of 0 is the empty string. A negative
// count is the empty string for CString and cannot be met (throws) for the standard string.
template <typename Text>
void CSerializer::ReadText(Text& value, bool negativeIsEmpty)
{
    int length = 0;
    *this >> length;
    if (length == 0 || (length < 0 && negativeIsEmpty)) {
        value = Text();
        return;
    }
    // Example with a two-byte TCHAR: a stored length of 3 gives a count of 4 characters, so 8
    // bytes must remain and 8 are read, the fourth character being the terminator.
    const __int64 count = static_cast<__int64>(length) + 1;
    // Checked before the vector is sized, so a huge corrupt length throws instead of allocating
    // for it.
    RequireLeft(count * static_cast<__int64>(sizeof(TCHAR)));
    std::vector<TCHAR> characters(static_cast<size_t>(count));
    Read(characters.data(), static_cast<int>(count * sizeof(TCHAR)));
    characters.back() = 0;
    value = characters.data();
}

namespace {

// Writes the value's bytes as they lie in memory, in the machine's own byte order, with the width
// sizeof(T) that the asserts above fix for the wider types.
template <typename T>
CSerializer& WriteValue(CSerializer& serializer, T value)
{
    serializer.Write(&value, sizeof(T));
    return serializer;
}

template <typename T>
CSerializer& ReadValue(CSerializer& serializer, T& value)
{
    // Read throws on any shortage or wrong mode, so its result needs no check here.
    serializer.Read(&value, sizeof(T));
    return serializer;
}

// Layout: the length as an int, then, for a positive length, length + 1 characters including the
// terminator; an empty text is the int 0 alone.
template <typename Char>
void WriteText(CSerializer& serializer, const Char* text, int length)
{
    serializer << length;
    if (length > 0)
        serializer.Write(text, static_cast<int>((length + 1) * sizeof(Char)));
}

}  // namespace

CSerializer& CSerializer::operator<<(char value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(unsigned char value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(short value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(unsigned short value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(long value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(unsigned long value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(int value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(unsigned int value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(__int64 value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(float value) { return WriteValue(*this, value); }
CSerializer& CSerializer::operator<<(double value) { return WriteValue(*this, value); }

CSerializer& CSerializer::operator<<(bool value)
{
    // A bool takes one byte holding 1 or 0; operator>> reads any nonzero byte as true.
    return WriteValue(*this, static_cast<unsigned char>(value ? 1 : 0));
}

CSerializer& CSerializer::operator<<(const StlString& value)
{
    CheckStore();
    // The limit keeps length + 1, the character count written with the terminator, inside int; a
    // longer text throws std::bad_alloc.
    if (value.size() > static_cast<size_t>(INT_MAX - 1))
        throw std::bad_alloc();
    WriteText(*this, value.c_str(), static_cast<int>(value.size()));
    return *this;
}

CSerializer& CSerializer::operator<<(const CString& value)
{
    CheckStore();
    WriteText(*this, value.GetString(), value.GetLength());
    return *this;
}

// A value's Serialize follows the serializer's mode, as the operators of data objects and formats do,
// with one refusal: a restoring serializer must never read into the constant value handed to <<.
CSerializer& CSerializer::operator<<(const CValue& value)
{
    CheckStore();
    const_cast<CValue&>(value).Serialize(*this);
    return *this;
}

CSerializer& CSerializer::operator>>(char& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(unsigned char& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(short& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(unsigned short& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(long& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(unsigned long& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(int& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(unsigned int& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(__int64& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(float& value) { return ReadValue(*this, value); }
CSerializer& CSerializer::operator>>(double& value) { return ReadValue(*this, value); }

CSerializer& CSerializer::operator>>(bool& value)
{
    unsigned char byte = 0;
    ReadValue(*this, byte);
    value = byte != 0;
    return *this;
}

CSerializer& CSerializer::operator>>(StlString& value)
{
    ReadText(value, false);
    return *this;
}

CSerializer& CSerializer::operator>>(CString& value)
{
    ReadText(value, true);
    return *this;
}

// On a storing serializer this writes the value, which is harmless: it follows the mode.
CSerializer& CSerializer::operator>>(CValue& value)
{
    value.Serialize(*this);
    return *this;
}

int CSerializer::SaveToBuffer(void* out) const
{
    // A null destination answers 0 before the mode is checked; otherwise the whole buffer is
    // copied, so the caller must provide GetSavingSize() bytes.
    if (!out)
        return 0;
    if (m_pImpl->mode == ModeRestore)
        throw SerializationException(kSaveInRestore);
    const std::vector<unsigned char>& buffer = m_pImpl->buffer;
    if (!buffer.empty())
        std::memcpy(out, buffer.data(), buffer.size());
    return static_cast<int>(buffer.size());
}

void CSerializer::LoadFromBuffer(const void* data, int len)
{
    // Null data or a length of 0 or less returns quietly, keeping the bytes and read position held
    // before.
    if (!data || len <= 0)
        return;
    if (m_pImpl->mode == ModeStore)
        throw SerializationException(kLoadInStore);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Replaces any bytes held before and rewinds, so reading starts at the first loaded byte.
    m_pImpl->buffer.assign(bytes, bytes + len);
    m_pImpl->position = 0;
}

int CSerializer::GetSavingSize() const
{
    // Write and LoadFromBuffer keep the buffer within INT_MAX bytes, so the cast keeps the size
    // intact.
    return static_cast<int>(m_pImpl->buffer.size());
}

CSerializer::Mode CSerializer::GetMode() const
{
    return m_pImpl->mode;
}

void CSerializer::Clear()
{
    // Empties the stream and rewinds but keeps the mode, so the serializer can be reused in the
    // same direction.
    m_pImpl->buffer.clear();
    m_pImpl->position = 0;
}

}  // namespace Ostrel::Common

#pragma once

#include <Ostrel/Common/CommonException.h>
#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CValue;
class CDataObject;
class CFormat;

// The library's in-memory byte stream. A serializer works in one direction, fixed at construction: a
// storing one only appends, a restoring one only reads, from the start, the bytes handed to
// LoadFromBuffer. The stream holds the raw little-endian images of the values with nothing between
// them (no header, no type codes, no alignment); every class that writes itself puts its own version
// first. Strings are a signed 32-bit character count n followed, when n > 0, by the n characters and
// a terminating zero at the build's character width, so a stream with strings does not cross widths.
//
// Restoring serializers read bytes that may come from another process: every length is checked
// against what is left before anything is allocated or copied.
//
// Not thread-safe: one thread at a time.
class OSTREL_API CSerializer
{
public:
    enum Mode
    {
        ModeStore = 0,
        ModeRestore = 1
    };

    // Thrown for a misuse of the stream's direction and for a read past its end.
    struct OSTREL_API SerializationException : public CommonException
    {
        explicit SerializationException(const char* message);
    };

    // Thrown by a format's Serialize when the stored version is newer than the format's own.
    struct OSTREL_API BadVersionException : public SerializationException
    {
        explicit BadVersionException(const char* message);
    };

    explicit CSerializer(Mode mode);
    // A copy takes the other's bytes and mode and reads again from the first byte.
    CSerializer(const CSerializer& other);
    CSerializer& operator=(const CSerializer& other);
    ~CSerializer();

    // Appends len bytes; false (nothing appended) for null data or len <= 0.
    bool Write(const void* data, int len);
    // Copies the next len bytes to data; throws when fewer are left. Never returns false.
    bool Read(void* data, int len);

    CSerializer& operator<<(char value);
    CSerializer& operator<<(unsigned char value);
    CSerializer& operator<<(short value);
    CSerializer& operator<<(unsigned short value);
    CSerializer& operator<<(long value);
    CSerializer& operator<<(unsigned long value);
    CSerializer& operator<<(int value);
    CSerializer& operator<<(unsigned int value);
    CSerializer& operator<<(__int64 value);
    CSerializer& operator<<(float value);
    CSerializer& operator<<(double value);
    CSerializer& operator<<(bool value);
    CSerializer& operator<<(const StlString& value);
    CSerializer& operator<<(const CString& value);
    CSerializer& operator<<(const CValue& value);
    // These two call the object's virtual Serialize, on a storing serializer only (a restoring one
    // throws as for every <<); they are defined with CDataObject and CFormat.
    CSerializer& operator<<(const CDataObject& object);
    CSerializer& operator<<(const CFormat& format);
    // A string literal would otherwise be written as a bool.
    CSerializer& operator<<(const char* value) = delete;
    CSerializer& operator<<(const wchar_t* value) = delete;

    CSerializer& operator>>(char& value);
    CSerializer& operator>>(unsigned char& value);
    CSerializer& operator>>(short& value);
    CSerializer& operator>>(unsigned short& value);
    CSerializer& operator>>(long& value);
    CSerializer& operator>>(unsigned long& value);
    CSerializer& operator>>(int& value);
    CSerializer& operator>>(unsigned int& value);
    CSerializer& operator>>(__int64& value);
    CSerializer& operator>>(float& value);
    CSerializer& operator>>(double& value);
    CSerializer& operator>>(bool& value);   // any byte but 0 reads as true
    CSerializer& operator>>(StlString& value);
    CSerializer& operator>>(CString& value);
    // The value, data object and format operators follow the serializer's mode (>> of a value on a
    // storing serializer writes it); only their << refuses a restoring serializer, as every << does,
    // for it would read into the constant operand.
    CSerializer& operator>>(CValue& value);
    CSerializer& operator>>(CDataObject& object);
    CSerializer& operator>>(CFormat& format);

    // Copies the whole buffer to out (sized by the caller from GetSavingSize) and returns the count;
    // 0 for a null out.
    int SaveToBuffer(void* out) const;
    // Replaces the buffer and reads again from its start; null data or len <= 0 changes nothing.
    void LoadFromBuffer(const void* data, int len);
    // The size of the whole buffer, in either mode (in restore mode what was loaded, not what is left).
    int GetSavingSize() const;
    Mode GetMode() const;
    // Empties the buffer and rewinds, in either mode.
    void Clear();

private:
    struct CImpl;

    void CheckStore() const;
    void CheckRestore() const;
    void RequireLeft(__int64 bytes) const;
    template <typename Text> void ReadText(Text& value, bool negativeIsEmpty);

    CImpl* m_pImpl;
};

}  // namespace Ostrel::Common

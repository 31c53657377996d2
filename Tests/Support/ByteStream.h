#pragma once

// Bytes of the library's two kinds of stream, for byte-exact tests: what a storing archive (CArchive
// over memory) or a storing serializer (CSerializer) wrote, and loading archives and restoring
// serializers over given bytes. Bytes print as hex in failure messages.
//
//   Bytes bytes = Store([&](CArchive& ar) { header.Serialize(ar); });
//   EXPECT_EQ(Hex("01 00 00 00 'abc'") + Int32Bytes(7), bytes);
//   LoadBytes(restore, BytesOf(store));
#include <Ostrel/Common/Serializer.h>

#include <afx.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace OstrelTest {

// A byte vector of the test support's own type, so that its printer is found for it.
struct Bytes : std::vector<unsigned char>
{
    using std::vector<unsigned char>::vector;
    Bytes() = default;
    Bytes(std::vector<unsigned char> bytes) : std::vector<unsigned char>(std::move(bytes)) {}
};

// "02 61 62" or "ff fe"; text in single quotes adds its characters: "07 00 'CHeader'".
Bytes Hex(const char* text);
// The bytes of a 32-bit little-endian number.
Bytes Int32Bytes(int value);
Bytes operator+(const Bytes& a, const Bytes& b);
// "{ 02 61 62 }".
void PrintTo(const Bytes& bytes, std::ostream* os);

// The bytes a storing serializer holds; a restoring serializer over the given bytes.
Bytes BytesOf(const Ostrel::Common::CSerializer& store);
void LoadBytes(Ostrel::Common::CSerializer& restore, const Bytes& bytes);

// What write(CArchive&) stores through an archive with a buffer of nBufSize bytes.
template <typename Writer>
Bytes Store(Writer write, int nBufSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        write(ar);
        ar.Close();
    }
    size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pBlock = file.Detach();
    Bytes bytes(pBlock, pBlock + nLength);
    std::free(pBlock);
    return bytes;
}

// Runs read(CArchive&) on a loading archive over the bytes.
template <typename Reader>
void Load(const Bytes& bytes, Reader read, int nBufSize = 4096)
{
    static BYTE empty = 0;
    CMemFile file(bytes.empty() ? &empty : const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, nBufSize);
    read(ar);
}

// The cause of the CArchiveException that loading throws; -1 if it throws none.
template <typename Reader>
int LoadFailure(const Bytes& bytes, Reader read)
{
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

}  // namespace OstrelTest

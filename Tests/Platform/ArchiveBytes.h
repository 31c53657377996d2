#pragma once

// Helpers for byte-exact archive tests: write through a storing archive into memory, read a byte
// vector back through a loading archive, and spell bytes as hex text.
#include <afx.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ArchiveBytes {

typedef std::vector<BYTE> Bytes;

// "02 61 62" or "ff fe"; text in single quotes adds its characters: "07 00 'CHeader'".
inline Bytes Hex(const char* text)
{
    Bytes bytes;
    for (const char* p = text; *p != 0;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\'') {
            for (++p; *p != 0 && *p != '\''; ++p)
                bytes.push_back(static_cast<BYTE>(*p));
            if (*p == '\'')
                ++p;
        } else {
            bytes.push_back(static_cast<BYTE>(std::strtoul(std::string(p, 2).c_str(), NULL, 16)));
            p += 2;
        }
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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

template <typename Reader>
void Load(const Bytes& bytes, Reader read, int nBufSize = 4096)
{
    static BYTE empty = 0;
    CMemFile file(bytes.empty() ? &empty : const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, nBufSize);
    read(ar);
}

// The cause of the CArchiveException that reading throws; -1 if it throws none.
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

}  // namespace ArchiveBytes

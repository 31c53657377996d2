// CArchive: strings in both widths.
#include <afx.h>

#include <climits>
#include <vector>

namespace {

// Strings are read in pieces of this many characters, so that a forged length costs no more memory
// than the data that is really there.
const ULONGLONG kReadPiece = 64 * 1024;

// The length counts characters; the byte count is that times the character width, so a wide string
// of 3 writes 6 bytes.
template <typename XCHAR>
void WriteString(CArchive& ar, const CStringT<XCHAR>& str, BOOL bUnicode)
{
    UINT nLength = static_cast<UINT>(str.GetLength());
    AfxWriteStringLength(ar, nLength, bUnicode);
    ar.Write(str.GetString(), nLength * static_cast<UINT>(sizeof(XCHAR)));
}

// Reads nLength characters of the stored width YCHAR into a string of width XCHAR.
template <typename YCHAR, typename XCHAR>
void ReadCharacters(CArchive& ar, ULONGLONG nLength, CStringT<XCHAR>& str)
{
    // The vector grows one piece at a time, so a length with no data behind it fails at the first
    // missing piece, having allocated at most 64K characters beyond what was read.
    std::vector<YCHAR> chars;
    ULONGLONG nDone = 0;
    while (nDone < nLength) {
        ULONGLONG nPiece = nLength - nDone < kReadPiece ? nLength - nDone : kReadPiece;
        chars.resize(static_cast<size_t>(nDone + nPiece));
        UINT nBytes = static_cast<UINT>(nPiece * sizeof(YCHAR));
        if (ar.Read(&chars[static_cast<size_t>(nDone)], nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nDone += nPiece;
    }
    if (nLength == 0)
        str.Empty();
    else
        str = CStringT<XCHAR>(chars.data(), static_cast<int>(nLength));
}

// Lengths above INT_MAX / 2 are refused, which keeps the int cast in ReadCharacters and the byte
// count of a wide piece in range.
template <typename XCHAR>
void ReadString(CArchive& ar, CStringT<XCHAR>& str)
{
    int nCharSize = 1;
    ULONGLONG nLength = AfxReadStringLength(ar, nCharSize);
    if (nLength > static_cast<ULONGLONG>(INT_MAX / 2))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (nCharSize == 2)
        ReadCharacters<wchar_t>(ar, nLength, str);
    else
        ReadCharacters<char>(ar, nLength, str);
}

}  // namespace

// Each size tries the next escape: 200 writes the byte 0xC8; 300 writes 0xFF then the WORD 0x012C;
// 70000 writes 0xFF, 0xFFFF, then the DWORD. A wide string is prefixed with 0xFF and 0xFFFE, which
// the reader takes as a width marker.
void AFXAPI AfxWriteStringLength(CArchive& ar, ULONGLONG nLength, BOOL bUnicode)
{
    if (bUnicode)
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else if (nLength < 0xFFFFFFFF) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF) << nLength;
    }
}

// After the wide marker the loop reads the length afresh, now with nCharSize 2; each escape value
// (0xFF, 0xFFFF, 0xFFFFFFFF) means a wider field follows.
ULONGLONG AFXAPI AfxReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    for (;;) {
        BYTE bLength = 0;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        WORD wLength = 0;
        ar >> wLength;
        if (wLength == 0xFFFE) {
            // The wide-string marker; the length follows. A second marker is not a string.
            if (nCharSize == 2)
                AfxThrowArchiveException(CArchiveException::genericException);
            nCharSize = 2;
            continue;
        }
        if (wLength < 0xFFFF)
            return wLength;
        DWORD dwLength = 0;
        ar >> dwLength;
        if (dwLength < 0xFFFFFFFF)
            return dwLength;
        ULONGLONG qwLength = 0;
        ar >> qwLength;
        return qwLength;
    }
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str)
{
    WriteString(ar, str, FALSE);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str)
{
    WriteString(ar, str, TRUE);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str)
{
    ReadString(ar, str);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str)
{
    ReadString(ar, str);
    return ar;
}

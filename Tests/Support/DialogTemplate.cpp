/*
 * Lays out an in-memory dialog template as a vector of 16-bit words. The constructor writes the
 * header with an item count of zero, and each AddItem appends one control and increments that
 * count in place. AddString and AddDword write the variable-length and 32-bit fields, and
 * AlignToDword pads before each item.
 */
#include "DialogTemplate.h"

namespace OstrelTest {

namespace {

// Word offsets of the header fields of a DLGTEMPLATE.
const size_t kItemCountWord = 4;

}  // namespace

DialogTemplate::DialogTemplate(const wchar_t* pszTitle, DWORD dwStyle, int x, int y, int cx, int cy, DWORD dwExStyle)
{
    // Style and extended style fill words 0 to 3, which puts the item count at word 4.
    AddDword(dwStyle);
    AddDword(dwExStyle);
    m_words.push_back(0);  // item count
    m_words.push_back(static_cast<WORD>(x));
    m_words.push_back(static_cast<WORD>(y));
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // the standard dialog class
    AddString(pszTitle);
}

void DialogTemplate::AddItem(const wchar_t* pszClass, const wchar_t* pszText, DWORD dwStyle, WORD nId, int x, int y,
                             int cx, int cy, DWORD dwExStyle)
{
    // Each item must start on a 4-byte boundary, so an odd word count gets one padding word first.
    AlignToDword();
    AddDword(dwStyle);
    AddDword(dwExStyle);
    m_words.push_back(static_cast<WORD>(x));
    m_words.push_back(static_cast<WORD>(y));
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(nId);
    AddString(pszClass);
    AddString(pszText);
    m_words.push_back(0);  // no creation data
    // Keeps the header's count in step with the items appended.
    ++m_words[kItemCountWord];
}

void DialogTemplate::AddString(const wchar_t* psz)
{
    for (; *psz != 0; ++psz)
        m_words.push_back(static_cast<WORD>(*psz));
    // Every string ends with a zero word, so an empty string is written as a single zero.
    m_words.push_back(0);
}

void DialogTemplate::AddDword(DWORD dw)
{
    m_words.push_back(LOWORD(dw));
    m_words.push_back(HIWORD(dw));
}

void DialogTemplate::AlignToDword()
{
    if (m_words.size() % 2 != 0)
        m_words.push_back(0);
}

}  // namespace OstrelTest

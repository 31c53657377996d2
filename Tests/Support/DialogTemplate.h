#pragma once

// A dialog template built in memory for tests: the classic DLGTEMPLATE form without a font, items on
// 4-byte boundaries, classes and texts by name.
//
//   OstrelTest::DialogTemplate t(L"Title", WS_POPUP | WS_CAPTION, CRect(0, 0, 120, 80));
//   t.AddItem(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 10, 10, 60, 12);
//   dlg.InitModalIndirect(t.Get());
#include <windows.h>

#include <string>
#include <vector>

namespace OstrelTest {

class DialogTemplate
{
public:
    // Position and size in dialog units.
    DialogTemplate(const wchar_t* pszTitle, DWORD dwStyle, int x, int y, int cx, int cy, DWORD dwExStyle = 0);

    void AddItem(const wchar_t* pszClass, const wchar_t* pszText, DWORD dwStyle, WORD nId, int x, int y, int cx,
                 int cy, DWORD dwExStyle = 0);

    // Valid until the next AddItem or the template's end.
    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }
    size_t GetByteCount() const { return m_words.size() * sizeof(WORD); }

private:
    void AddString(const wchar_t* psz);
    void AddDword(DWORD dw);
    void AlignToDword();

    std::vector<WORD> m_words;
};

}  // namespace OstrelTest

#include <Ostrel/GUI/NumericEdit.h>

#include "Edit/NumericEditText.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The characters a type allows besides the decimal digits; null for the types without a character
// test.
LPCTSTR ExtraCharacters(CNumericEdit::Type type)
{
    switch (type) {
    case CNumericEdit::TypeDecimal: return _T("");
    case CNumericEdit::TypeHex: return _T("abcdefABCDEFxX");
    case CNumericEdit::TypeFloat: return _T(".,edED-+");
    case CNumericEdit::TypeTime: return _T(":");
    // The blank separates days from the time of day ("1 01:00:00.000"); without it the two numbers
    // would run together and read back as another duration.
    case CNumericEdit::TypeTimeMsec: return _T(":., ");
    default: return nullptr;
    }
}

// Whether the character is one of the set's (the 8-bit builds have no plain character search).
bool IsOneOf(LPCTSTR set, TCHAR ch)
{
    for (; *set != 0; ++set) {
        if (*set == ch)
            return true;
    }
    return false;
}

int CountOf(const CString& text, TCHAR ch)
{
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        count += text[i] == ch ? 1 : 0;
    return count;
}

}  // namespace

bool NumericEditAccepts(CNumericEdit::Type type, const CString& text)
{
    // One leading minus sign is always allowed.
    const CString rest = !text.IsEmpty() && text[0] == _T('-') ? text.Mid(1) : text;
    const int points = CountOf(rest, _T('.')), commas = CountOf(rest, _T(','));
    if (points > 1 || commas > 1 || (points > 0 && commas > 0))
        return false;
    if (type == CNumericEdit::TypeChar)
        return rest.GetLength() <= 1;
    if (LPCTSTR extra = ExtraCharacters(type)) {
        for (int i = 0; i < rest.GetLength(); ++i) {
            const TCHAR ch = rest[i];
            if (!(ch >= _T('0') && ch <= _T('9')) && !IsOneOf(extra, ch))
                return false;
        }
    }
    return true;
}

IMPLEMENT_DYNAMIC(CNumericEdit, CEdit)

BEGIN_MESSAGE_MAP(CNumericEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_UPDATE, &ThisClass::OnEnUpdate)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CNumericEdit::CNumericEdit(Type type) : m_savedSelection(0), m_type(type) {}

CNumericEdit::~CNumericEdit() {}

bool CNumericEdit::IsAcceptable(const CString& text) const { return NumericEditAccepts(m_type, text); }

void CNumericEdit::SaveState()
{
    m_savedSelection = GetSel();
    GetWindowText(m_savedText);
}

BOOL CNumericEdit::OnEnUpdate()
{
    CString text;
    GetWindowText(text);
    if (IsAcceptable(text)) {
        m_savedText = text;
    } else {
        // Setting the saved text notifies again, and the saved text passes.
        SetWindowText(m_savedText);
        SetSel(m_savedSelection, TRUE);
    }
    return FALSE;
}

void CNumericEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    SaveState();
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// A character box ends up holding the last character typed: the update check puts this one-character
// text back when the box would hold two.
void CNumericEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_type == TypeChar && nChar >= 0x20 && nChar <= 0x7F)
        m_savedText = CString(static_cast<TCHAR>(nChar));
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// The edit box in which numbers, single characters and durations are edited in place: an ordinary
// edit control that undoes at once any change of its text that would leave characters outside its
// type's set or a malformed decimal separator, by putting back the last accepted text and selection.
// Where a sign or an exponent stands, how many digits there are and whether the value is in range is
// not checked here: whether the text parses is decided when it is written back.
class OSTREL_API CNumericEdit : public CEdit
{
    DECLARE_DYNAMIC(CNumericEdit)

public:
    // The characters allowed besides the decimal digits (32-bit).
    enum Type
    {
        TypeAnyText = 0,   // no character test (the separator rules only)
        TypeDecimal = 1,   // none
        TypeHex = 2,       // "abcdefABCDEFxX"
        TypeChar = 3,      // no character test; at most one character
        TypeFloat = 4,     // ".,edED-+"
        TypeTime = 5,      // ":"
        TypeTimeMsec = 6   // ":.," and the blank between days and the time of day
    };

    explicit CNumericEdit(Type type);
    ~CNumericEdit() override;

protected:
    // After each change of the text, before it is shown; answers false so that the parent hears of
    // the change too.
    afx_msg BOOL OnEnUpdate();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    // Whether the text may stand in a box of this type.
    bool IsAcceptable(const CString& text) const;
    void SaveState();

    DWORD m_savedSelection;   // as GetSel answers: start in the low word, end in the high word
    CString m_savedText;      // the last accepted text
    Type m_type;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CPaletteWnd;

// Sent by a colour picker to its owner (the framework's owner, else its parent) whenever its colour
// is set and whenever its palette closes: wParam is the current COLORREF, lParam the picker's
// control id.
const UINT ColorPickerChangedMessage = WM_USER + 1001;

// A push button that shows a colour swatch and a drop-down arrow. A click opens a small palette under
// it with 40 fixed colours and, below them, a bar with the current colour that opens the system's
// colour dialog. A choice (a palette colour, the dialog's colour, or the unchanged colour when the
// dialog is cancelled or the palette loses the focus) becomes the current colour and closes the
// palette; the palette announces it to the picker with the registered message "Ostrel.ColorPicker"
// (wParam 0, lParam the colour), which a cell editor may watch for to end its edit.
//
// The picker turns itself owner-drawn when its window is made; it lives on one GUI thread with its
// palette.
class OSTREL_API CColorPicker : public CButton
{
    DECLARE_DYNAMIC(CColorPicker)

public:
    CColorPicker();
    ~CColorPicker() override;

    unsigned long GetCurrentColor() const;
    // Stores the colour; with a window, repaints and tells the owner.
    void SetCurrentColor(unsigned long color);
    // Opens the palette as a click would, when there is a window and no palette is open.
    void ExpandColorPalette();
    bool IsColorPaletteExpanded() const;
    // Closes an open palette and tells the owner; the picker counts as closed afterwards in any case.
    void ClosePalette();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;

    // A click or double click toggles the palette; answers false so that the parent hears of it too.
    afx_msg BOOL OnClick();
    // The palette's answer: the palette goes and its colour becomes the current one.
    afx_msg LRESULT OnPopupClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CColorPicker(const CColorPicker&) = delete;
    CColorPicker& operator=(const CColorPicker&) = delete;

    void OpenPalette();
    // Destroys the palette's window and lets the palette go; false when none was open.
    bool DiscardPalette();
    void NotifyOwner();

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// The drop-down list in which a cell's value is chosen in place. It behaves as a standard combo box
// (its user creates it, usually with the drop-down-list style, and fills it) but paints its visible
// part itself, flat and without the system's border, so that it sits in the cell like the cell's own
// text with a drop-down button at the right. The dropped list is drawn by the system.
class OSTREL_API CEmbeddedCombo : public CComboBox
{
    DECLARE_DYNAMIC(CEmbeddedCombo)

public:
    CEmbeddedCombo();
    ~CEmbeddedCombo() override;

    // The client area and the frame are painted by OnPaint alone, and the background is never erased
    // (the paint fills it).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // One paint of the whole control: the selection's text on the window colour (on the highlight
    // colour while focused) and the drop-down button.
    virtual void OnPaint();
    virtual void OnNcPaint();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    // Repaints the new selection; answers false so that the parent hears of the change too.
    afx_msg BOOL OnSelchange();

    DECLARE_MESSAGE_MAP()
};

}  // namespace Ostrel::GUI

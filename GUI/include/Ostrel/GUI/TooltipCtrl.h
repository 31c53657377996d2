#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGrid;
class CGridCell;
class ITooltip;

// A tooltip window of a grid: attached to one grid, shown for a cell, hidden, and the source of the
// text provider used when the grid has none.
//
// The order of the virtual operations is part of the interface; the names are spelt as they are.
class OSTREL_API ITooltipCtrl : public virtual IAutoDelete
{
public:
    ITooltipCtrl() {}
    ITooltipCtrl(const ITooltipCtrl& other) : IAutoDelete(other) {}
    ITooltipCtrl& operator=(const ITooltipCtrl& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~ITooltipCtrl() override;

    virtual bool Attach(CGrid& grid) = 0;
    virtual void Detach() = 0;
    virtual bool Activate(const CGrid& grid, CGridCell& cell) = 0;
    virtual void Desactivate() = 0;
    virtual const ITooltip& GetDefaultToolip() const = 0;
};

// A self-drawn pop-up window, owned by the grid, that shows a cell's text near the cursor.
//
// Text: the grid's ITooltip, else GetDefaultToolip (a shared CTooltip). Colours, margin and placement:
// always the grid's tooltip settings, whichever role the window plays. Life: detached (no window) ->
// Attach -> hidden -> Activate -> shown -> Desactivate -> hidden ... -> Detach -> detached.
// The destructor leaves a window that still exists to the framework window's destructor.
class OSTREL_API CTooltipCtrl : public CWnd, public ITooltipCtrl
{
public:
    explicit CTooltipCtrl(bool autoDelete);
    ~CTooltipCtrl() override;

    bool AutoDelete() const override;
    // Refused (false) while the window exists, while attached, and for a grid without window.
    bool Attach(CGrid& grid) override;
    void Detach() override;
    // Measures, places by the settings' position, keeps the window on the virtual screen and shows it
    // without activating it; true, unless the window was never attached (no window to show).
    bool Activate(const CGrid& grid, CGridCell& cell) override;
    void Desactivate() override;
    const ITooltip& GetDefaultToolip() const override;

    // The text being shown.
    virtual CString GetCurrentText();
    // The window's size for the cell's text: the text measured in the window's font, plus the
    // settings' margin on each side; (0, 0) without a device context.
    virtual CSize GetSize(const CGrid& grid, const CGridCell& cell);

protected:
    const CGrid* GetGrid() const;
    // The text provider for the grid: its own, else this window's default.
    ITooltip& TextProvider(const CGrid& grid) const;
    // Stores the text shown by this class's paint.
    void SetCurrentText(const CString& text);
    // The window's own font, else the preferences' font.
    CFont* GetOwnFont() const;
    // Draws the frame, the fill and the text with the font given, by the grid's tooltip settings.
    void PaintTooltip(CDC& dc, CFont* font);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CTooltipCtrl(const CTooltipCtrl&);
    CTooltipCtrl& operator=(const CTooltipCtrl&);

    struct Data;
    Data* m_data;
};

// The in-place tooltip: a truncated cell's whole text laid over the cell's text rectangle, in the
// grid's font. Activate answers false, and shows nothing, when the text is empty, the cell has no
// text rectangle or the text fits in it.
class OSTREL_API CInPlaceTooltipCtrl : public CTooltipCtrl
{
public:
    explicit CInPlaceTooltipCtrl(bool autoDelete);
    ~CInPlaceTooltipCtrl() override;

    bool Activate(const CGrid& grid, CGridCell& cell) override;
    CString GetCurrentText() override;
    // Measured in the grid's device context and font; at least as high as the cell's row.
    CSize GetSize(const CGrid& grid, const CGridCell& cell) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CString m_currentText;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

namespace Ostrel::GUI {

// The text provider of HTML tooltips: the cell's formatted text, with &, <, > and " escaped, in a fixed
// HTML frame. Every cell with a row and a column has one, an empty cell included.
class OSTREL_API CHtmlTooltip : public CTooltip
{
public:
    explicit CHtmlTooltip(bool autoDelete);
    CHtmlTooltip(const CHtmlTooltip& other);
    CHtmlTooltip& operator=(const CHtmlTooltip& other);
    ~CHtmlTooltip() override;

    Common::StlString GetText(const CGrid& grid, const CGridCell& cell) override;
};

// A tooltip window of a fixed size that shows its text as an HTML page in the system's browser
// control, loaded from memory. Plug it in with CGrid::SetTooltipCtrl; its default provider is a shared
// CHtmlTooltip.
//
// Attach fails, and leaves no window, when the browser control cannot be made. A browser without its
// automation interface, without a document or refusing the page leaves the window shown with the
// browser's previous page, silently.
class OSTREL_API CHtmlTooltipCtrl : public CTooltipCtrl
{
public:
    CHtmlTooltipCtrl(CSize size, bool autoDelete);
    ~CHtmlTooltipCtrl() override;

    bool Attach(CGrid& grid) override;
    void Detach() override;
    bool Activate(const CGrid& grid, CGridCell& cell) override;
    const ITooltip& GetDefaultToolip() const override;
    // The HTML text last shown.
    CString GetCurrentText() override;
    // Always the size given to the constructor.
    CSize GetSize(const CGrid& grid, const CGridCell& cell) override;

private:
    CHtmlTooltipCtrl(const CHtmlTooltipCtrl&) = delete;
    CHtmlTooltipCtrl& operator=(const CHtmlTooltipCtrl&) = delete;

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

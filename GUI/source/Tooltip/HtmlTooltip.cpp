#include <Ostrel/GUI/HtmlTooltip.h>

#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>

#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The frame is kept exactly as hosts have always received it: the body opened twice, the style's
// quotes written as backslashes and the paragraph left open.
const Common::StlString& HtmlPrefix()
{
    static const Common::StlString prefix(_T("<body><body style=\\overflow:hidden\\><p>"));
    return prefix;
}

const Common::StlString& HtmlSuffix()
{
    static const Common::StlString suffix(_T("</body>"));
    return suffix;
}

// A cell's text is text, not markup.
Common::StlString EscapeHtml(const Common::StlString& text)
{
    Common::StlString escaped;
    escaped.reserve(text.size());
    for (TCHAR c : text) {
        switch (c) {
        case _T('&'):
            escaped += _T("&amp;");
            break;
        case _T('<'):
            escaped += _T("&lt;");
            break;
        case _T('>'):
            escaped += _T("&gt;");
            break;
        case _T('"'):
            escaped += _T("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

CHtmlTooltip::CHtmlTooltip(bool autoDelete) : CTooltip(autoDelete) {}
CHtmlTooltip::CHtmlTooltip(const CHtmlTooltip& other) : CTooltip(other) {}

CHtmlTooltip& CHtmlTooltip::operator=(const CHtmlTooltip& other)
{
    CTooltip::operator=(other);
    return *this;
}

CHtmlTooltip::~CHtmlTooltip() {}

Common::StlString CHtmlTooltip::GetText(const CGrid&, const CGridCell& cell)
{
    if (cell.GetColumn() == NULL || cell.GetGridLine().GetItem() == NULL)
        return Common::StlString();
    return HtmlPrefix() + EscapeHtml(cell.GetFormattedStlString()) + HtmlSuffix();
}

}  // namespace Ostrel::GUI

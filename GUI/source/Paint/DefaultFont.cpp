#include "DefaultFont.h"

#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::DefaultFont {

namespace {

// A copy of the system's default GUI font; null when it or its description cannot be had.
CFont* CopyDefaultGuiFont()
{
    LOGFONT description;
    const HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (stock == NULL || ::GetObject(stock, sizeof description, &description) != sizeof description)
        return nullptr;
    CFont* font = new CFont;
    if (!font->CreateFontIndirect(&description)) {
        delete font;
        return nullptr;
    }
    return font;
}

struct HeldFont
{
    HeldFont() : font(CopyDefaultGuiFont()) {}
    ~HeldFont() { delete font; }
    HeldFont(const HeldFont&) = delete;
    HeldFont& operator=(const HeldFont&) = delete;

    CFont* font;
};

HeldFont& Held()
{
    static HeldFont held;
    return held;
}

}  // namespace

CFont* Get() { return Held().font; }
void Set(CFont* font) { Held().font = font; }

void Delete()
{
    HeldFont& held = Held();
    delete held.font;
    held.font = nullptr;
}

}  // namespace Ostrel::GUI::DefaultFont

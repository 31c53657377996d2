#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/TextClipboardFormat.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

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

// The preferences' data, in construction order; destroyed in reverse when the library unloads, after
// the font.
struct Holder
{
    Holder() : font(CopyDefaultGuiFont())
    {
        // Inside the process the rows themselves come first; text is for other applications.
        copyPaste.RegisterFormat(new CLocalDataFormat);
        copyPaste.RegisterFormat(new CTextClipboardFormat);
        dragDrop.RegisterFormat(new CLocalDataFormat);
        dragDrop.RegisterFormat(new CTextClipboardFormat);
    }
    ~Holder() { delete font; }

    CFont* font;
    CCustomDraw customDraw{false};
    CLinePaintFormat linePaintFormat;
    CCellPaintFormat cellPaintFormat;
    CHeaderPaintFormat headerPaintFormat;
    CColumnPaintFormat columnPaintFormat;
    CDragDrop dragDrop{false};
    CCopyPaste copyPaste{false};
    CEditInPlace editInPlace{false};
    CKeyManager keyManager{false};
    CAppearance appearance;
    CPreferences::ThreadingMode threadingMode = CPreferences::DirectAccess;
};

Holder& GetHolder()
{
    static Holder holder;
    return holder;
}

}  // namespace

CPreferences::ThreadingMode CPreferences::GetThreadingMode() { return GetHolder().threadingMode; }
void CPreferences::SetThreadingMode(ThreadingMode mode) { GetHolder().threadingMode = mode; }
CFont* CPreferences::GetFont() { return GetHolder().font; }
void CPreferences::SetFont(CFont* font) { GetHolder().font = font; }
CAppearance& CPreferences::GetDefaultAppearance() { return GetHolder().appearance; }
void CPreferences::SetDefaultAppearance(CAppearance& appearance) { GetHolder().appearance = appearance; }
ICustomDraw& CPreferences::GetDefaultCustomDraw() { return GetHolder().customDraw; }
ILinePaintFormat& CPreferences::GetDefaultLinePaintFormat() { return GetHolder().linePaintFormat; }
ICellPaintFormat& CPreferences::GetDefaultCellPaintFormat() { return GetHolder().cellPaintFormat; }
IHeaderPaintFormat& CPreferences::GetDefaultHeaderPaintFormat() { return GetHolder().headerPaintFormat; }
IColumnPaintFormat& CPreferences::GetDefaultColumnPaintFormat() { return GetHolder().columnPaintFormat; }
IDragDrop& CPreferences::GetDefaultDragDrop() { return GetHolder().dragDrop; }
ICopyPaste& CPreferences::GetDefaultCopyPaste() { return GetHolder().copyPaste; }
IEditInPlace& CPreferences::GetDefaultEditInPlace() { return GetHolder().editInPlace; }
IKeyManager& CPreferences::GetDefaultKeyManager() { return GetHolder().keyManager; }

ITooltipCtrl* CPreferences::CreateDefaultTooltipCtrl() { return new CTooltipCtrl(true); }
ITooltipCtrl* CPreferences::CreateDefaultInPlaceTooltipCtrl() { return new CInPlaceTooltipCtrl(true); }

}  // namespace Ostrel::GUI

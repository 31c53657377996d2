#include <Ostrel/GUI/Preferences.h>

#include "Appearance/DefaultAppearance.h"
#include "Edit/EditDefaults.h"
#include "Exchange/ExchangeDefaults.h"
#include "Input/InputDefaults.h"
#include "Paint/DefaultFont.h"
#include "Paint/PaintDefaults.h"
#include "Registry/ThreadingMode.h"
#include "Tooltip/TooltipDefaults.h"

#include <Ostrel/GUI/Appearance.h>

namespace Ostrel::GUI {

static_assert(static_cast<int>(CPreferences::DirectAccess) == static_cast<int>(Threading::DirectAccess) &&
                  static_cast<int>(CPreferences::MemorizedValues) == static_cast<int>(Threading::MemorizedValues),
              "the preferences' threading modes are the registry's");

namespace {

// Each default belongs to the component that uses it and is made on its first use. The first call of
// any member of the preferences asks for all of them in this order, so that wherever the preferences
// come first the defaults are made in it and destroyed in reverse when the library unloads; the font
// held then is deleted before all of them, when this holder goes (it was made after them).
struct PreferencesHolder
{
    PreferencesHolder()
    {
        DefaultFont::Get();
        PaintDefaults::GetCustomDraw();
        PaintDefaults::GetLinePaintFormat();
        PaintDefaults::GetCellPaintFormat();
        PaintDefaults::GetHeaderPaintFormat();
        PaintDefaults::GetColumnPaintFormat();
        ExchangeDefaults::GetDragDrop();
        ExchangeDefaults::GetCopyPaste();
        EditDefaults::GetEditInPlace();
        InputDefaults::GetKeyManager();
        DefaultAppearance::Get();
        Threading::GetMode();
    }
    ~PreferencesHolder() { DefaultFont::Delete(); }
    PreferencesHolder(const PreferencesHolder&) = delete;
    PreferencesHolder& operator=(const PreferencesHolder&) = delete;
};

void MakePreferences()
{
    static PreferencesHolder holder;
}

// Makes the preferences on the first call of any of their members, then answers what the call asks.
template <class Ask>
decltype(auto) WithPreferences(Ask ask)
{
    MakePreferences();
    return ask();
}

}  // namespace

CPreferences::ThreadingMode CPreferences::GetThreadingMode()
{
    return static_cast<ThreadingMode>(WithPreferences(Threading::GetMode));
}

void CPreferences::SetThreadingMode(ThreadingMode mode)
{
    WithPreferences([mode] { Threading::SetMode(static_cast<Threading::Mode>(mode)); });
}

CFont* CPreferences::GetFont() { return WithPreferences(DefaultFont::Get); }
void CPreferences::SetFont(CFont* font) { WithPreferences([font] { DefaultFont::Set(font); }); }
CAppearance& CPreferences::GetDefaultAppearance() { return WithPreferences(DefaultAppearance::Get); }

void CPreferences::SetDefaultAppearance(CAppearance& appearance)
{
    WithPreferences([&appearance] { DefaultAppearance::Get() = appearance; });
}

ICustomDraw& CPreferences::GetDefaultCustomDraw() { return WithPreferences(PaintDefaults::GetCustomDraw); }

ILinePaintFormat& CPreferences::GetDefaultLinePaintFormat()
{
    return WithPreferences(PaintDefaults::GetLinePaintFormat);
}

ICellPaintFormat& CPreferences::GetDefaultCellPaintFormat()
{
    return WithPreferences(PaintDefaults::GetCellPaintFormat);
}

IHeaderPaintFormat& CPreferences::GetDefaultHeaderPaintFormat()
{
    return WithPreferences(PaintDefaults::GetHeaderPaintFormat);
}

IColumnPaintFormat& CPreferences::GetDefaultColumnPaintFormat()
{
    return WithPreferences(PaintDefaults::GetColumnPaintFormat);
}

IDragDrop& CPreferences::GetDefaultDragDrop() { return WithPreferences(ExchangeDefaults::GetDragDrop); }
ICopyPaste& CPreferences::GetDefaultCopyPaste() { return WithPreferences(ExchangeDefaults::GetCopyPaste); }
IEditInPlace& CPreferences::GetDefaultEditInPlace() { return WithPreferences(EditDefaults::GetEditInPlace); }
IKeyManager& CPreferences::GetDefaultKeyManager() { return WithPreferences(InputDefaults::GetKeyManager); }

// Not among the preferences' data: a new window on every call.
ITooltipCtrl* CPreferences::CreateDefaultTooltipCtrl() { return TooltipDefaults::CreateTooltipCtrl(); }
ITooltipCtrl* CPreferences::CreateDefaultInPlaceTooltipCtrl() { return TooltipDefaults::CreateInPlaceTooltipCtrl(); }

}  // namespace Ostrel::GUI

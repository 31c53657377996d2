#pragma once

// The grid's keyboard: the key manager that decides what a key does, the contexts the keys may
// reach, and the type-ahead search in the navigation column.
//
// It owns the plugged-in key manager (not its life: the grid releases it), the navigable contexts
// and the type-ahead's text and timeout. The window's key pre-translation hands every key of the
// grid window to GetActiveKeyManager; a key the manager left alone feeds the type-ahead
// (FeedTypeAhead); the host's navigation calls and the type-ahead run as key commands (KeyCommand).
// The public methods of the keyboard name its members directly.
#include "Input/KeyCommand.h"
#include "Rows/TypeAhead.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CRowModel;
class CRowSelection;
class IKeyboardHost;
class IKeyManager;

class OSTREL_API CKeyboardInput final
{
public:
    // What the grid stores in its archive.
    struct CSettings
    {
        int navigableContexts = AllContexts;
        int typeAheadTimeout = 1000;   // milliseconds
    };

    // The host, the rows and their selection must outlive the keyboard.
    CKeyboardInput(IKeyboardHost& host, IGridView& view, CRowModel& rows, CRowSelection& selection);

    // --- the key manager ---
    // Null returns to the preferences' default; the previous one is answered, not deleted.
    IKeyManager* SetKeyManager(IKeyManager* keyManager);
    // The plugged-in one, NULL while the default is used.
    IKeyManager* GetKeyManager() { return m_keyManager; }
    IKeyManager& GetActiveKeyManager();
    // The plugged-in key manager leaves: deleted when it asks for it.
    void ReleaseKeyManager();

    // --- settings ---
    void AllowNavigation(ContextType contexts) { m_navigableContexts = contexts; }
    // Whether the given bits meet the navigable contexts.
    bool CanNavigate(ContextType contexts) { return (contexts & m_navigableContexts) != 0; }
    CSettings GetSettings() const { return CSettings{m_navigableContexts, m_typeAhead.GetTimeout()}; }
    // As loaded: nothing else happens.
    void TakeSettings(const CSettings& settings);

    // --- keys ---
    // A navigation slot of the key manager (commands 0 to 5) or the type-ahead search; nothing while
    // the scrollable rows are empty or the left mouse button is down.
    void KeyCommand(const CKeyCommand& command);
    // A key pressed in the grid that the key manager did not take: letters and digits typed without
    // Shift and Ctrl (the keypad's digits as digits) search.
    void FeedTypeAhead(UINT key);

private:
    CKeyboardInput(const CKeyboardInput&) = delete;
    CKeyboardInput& operator=(const CKeyboardInput&) = delete;

    // One more typed character: the first row whose text in the navigation column starts with the
    // text typed so far becomes the only selected row, focused and in view.
    void TypeAhead(TCHAR character);

    IKeyboardHost& m_host;
    IGridView& m_view;
    CRowModel& m_rows;
    CRowSelection& m_selection;
    IKeyManager* m_keyManager = nullptr;   // plug-in
    int m_navigableContexts = AllContexts;
    CTypeAhead m_typeAhead;
};

}  // namespace Ostrel::GUI

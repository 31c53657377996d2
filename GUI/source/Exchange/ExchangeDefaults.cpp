#include "ExchangeDefaults.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::ExchangeDefaults {

namespace {

// In construction order; destroyed in reverse. The drag-and-drop handler deletes the objects it
// imported for rows of another process when it goes.
struct SharedHandlers
{
    SharedHandlers()
    {
        // Inside the process the rows themselves come first; text is for other applications.
        copyPaste.RegisterFormat(new CLocalDataFormat);
        copyPaste.RegisterFormat(new CTextClipboardFormat);
        dragDrop.RegisterFormat(new CLocalDataFormat);
        dragDrop.RegisterFormat(new CTextClipboardFormat);
    }

    CDragDrop dragDrop{false};
    CCopyPaste copyPaste{false};
};

SharedHandlers& Handlers()
{
    static SharedHandlers handlers;
    return handlers;
}

}  // namespace

IDragDrop& GetDragDrop() { return Handlers().dragDrop; }
ICopyPaste& GetCopyPaste() { return Handlers().copyPaste; }

}  // namespace Ostrel::GUI::ExchangeDefaults

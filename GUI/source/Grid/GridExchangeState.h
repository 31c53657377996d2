#pragma once

#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropPosition.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;
class ICopyPaste;
class IDragDrop;

// Copy, paste, drag and drop.
struct CGridExchangeState
{
    ICopyPaste* copyPaste = nullptr;   // plug-in; null: the preferences' default
    CCopyPasteSettings copyPasteSettings;
    bool copyPasteAllowed = true;
    IDragDrop* dragDrop = nullptr;     // plug-in; null: the preferences' default
    CDragDropSettings dragDropSettings;
    bool dragAndDropAllowed = false;
    std::unique_ptr<std::vector<CGridItem*>> draggedRows;   // the rows of a drag started from this grid
    std::unique_ptr<CDragSource> dragSource;                 // refers to draggedRows; released first
    bool dragOver = false;
    CDropPosition dropPosition;
};

}  // namespace Ostrel::GUI

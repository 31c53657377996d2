#pragma once

#include "Header/ListenerList.h"

#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/Column.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

// The column's record. The property lock guards every field but the field id and the image
// alignment; the listener list has its own lock.
struct CColumn::Impl
{
    Impl();
    // A deep copy of the other's properties (formats cloned), without listeners.
    explicit Impl(const Impl& other);
    // Frees the text format, the cell painter and the column painter, in that order.
    ~Impl();

    // The caption is handed out by reference to painters on the grid's thread while a setter may run on
    // another: a caption once shown is never freed before the column, so a reader never holds a freed
    // string. Equal texts share one entry, so the pool grows only with distinct captions.
    const Common::StlString& Caption(const Common::StlString& text);

    long fid;
    const Common::StlString* name;
    int width;
    const ICellPaintFormat* cellPaintFormat;
    const IColumnPaintFormat* columnPaintFormat;
    Alignment alignment;
    int cellImageId;
    int columnImageId;
    const Common::CFormat* textFormat;
    bool visible;
    bool editable;
    Common::StlString description;
    ImageAlignment imageAlignment;
    CListenerList<INotify> listeners;
    mutable Common::CSyncObject propertyLock;
    std::vector<std::unique_ptr<const Common::StlString>> captions;
};

}  // namespace Ostrel::GUI

#pragma once

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CGrid;
class CGridItem;

// The host's callback for a walk over rows (CGrid::ForEach, CGrid::ForEachVisible). The grid does not
// own it and never deletes it.
class IForEach
{
public:
    IForEach() {}
    IForEach(const IForEach&) {}
    IForEach& operator=(const IForEach&) { return *this; }

    // Called for each row of the walk; false stops the walk.
    virtual bool Process(CGrid& grid, CGridItem* item, Common::CDataObject* object) = 0;

protected:
    ~IForEach() {}
};

}  // namespace Ostrel::GUI

#pragma once

namespace Ostrel::GUI {

class CHeader;
class ICustomDraw;

// The plugged-in header and drawing strategy.
struct CGridHeaderState
{
    CHeader* header = nullptr;           // plug-in
    bool headerVisible = true;
    ICustomDraw* customDraw = nullptr;   // plug-in; null: the preferences' default
};

}  // namespace Ostrel::GUI

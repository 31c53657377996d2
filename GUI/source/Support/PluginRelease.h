#pragma once

namespace Ostrel::GUI {

// A plug-in leaves the grid that held it: deleted when it asks for it (IAutoDelete::AutoDelete), else
// left to its owner; the holder's pointer is cleared either way.
template <typename Plugin>
void ReleasePlugin(Plugin*& plugin)
{
    if (plugin && plugin->AutoDelete())
        delete plugin;
    plugin = nullptr;
}

}  // namespace Ostrel::GUI

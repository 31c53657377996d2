#pragma once

// The formats that a copy-paste or drag-drop handler offers and reads rows in, in the order they were
// registered: the handler owns them and deletes them when it goes. A null format is not registered.
#include <Ostrel/GUI/ClipboardFormat.h>

#include <vector>

namespace Ostrel::GUI {

class CFormatList
{
public:
    CFormatList() = default;
    CFormatList(const CFormatList&) = delete;
    CFormatList& operator=(const CFormatList&) = delete;
    ~CFormatList()
    {
        for (IClipboardFormat* format : m_formats)
            delete format;
    }

    void Register(IClipboardFormat* format)
    {
        if (format != nullptr)
            m_formats.push_back(format);
    }
    // The list itself, which the handler's public GetFormats hands out as it is.
    std::vector<IClipboardFormat*>& Get() { return m_formats; }

private:
    std::vector<IClipboardFormat*> m_formats;
};

}  // namespace Ostrel::GUI

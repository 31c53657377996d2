#pragma once

#include <Ostrel/GUI/ClipboardFormat.h>

#include <afx.h>

namespace Ostrel::GUI {

// Rows as plain text for other applications (CF_TEXT): one line per row, separated by CR LF, the
// texts of the visible columns in visible order separated by TAB, ended by one NUL. Write-only.
//
// In UTF-16 builds the prepared text (GetText) is UTF-16, which the handlers also offer as
// CF_UNICODETEXT beside it; the 8-bit text converts through the ANSI code page, with '?' for a
// character it cannot show, so that no character ends the text early.
class OSTREL_API CTextClipboardFormat : public IClipboardFormat
{
public:
    CTextClipboardFormat();
    ~CTextClipboardFormat() override;

    void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) override;
    long GetSerializationSize() const override;
    void Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const override;
    void Clear() override;
    int GetFormatId() const override;
    bool Deserialize(const void* data, long size, const IObjectImporter* importer, RestoredInfo& info) override;

    // The prepared text at the build's width, NUL included; empty when nothing was prepared.
    const std::vector<TCHAR>& GetText() const;

private:
    CTextClipboardFormat(const CTextClipboardFormat&);
    CTextClipboardFormat& operator=(const CTextClipboardFormat&);

    std::vector<TCHAR>* m_pText;
};

}  // namespace Ostrel::GUI

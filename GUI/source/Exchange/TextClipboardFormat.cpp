/*
 * Builds plain text from rows, one line per row and one tab-separated field per visible column,
 * and hands it out as CF_TEXT bytes; reading it back is refused. Prepare fills the owned buffer,
 * clearing the previous text first. GetSerializationSize and Serialize then read that buffer.
 */
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CTextClipboardFormat::CTextClipboardFormat() : m_pText(new std::vector<TCHAR>) {}

CTextClipboardFormat::~CTextClipboardFormat() { delete m_pText; }

void CTextClipboardFormat::Prepare(const std::vector<CGridItem*>& handles, const CHeader& header)
{
    Clear();
    const long count = header.GetVisibleColumnCount();
    // With no rows or no visible columns the text stays empty, so the size is 0 and Serialize
    // writes nothing.
    if (handles.empty() || count <= 0)
        return;
    // The columns once, not per row: each index keeps its column (none when the header gives none).
    std::vector<std::pair<long, const Common::CFormat*>> columns;
    std::vector<bool> present;
    for (long i = 0; i < count; ++i) {
        const CColumn* column = header.GetVisibleColumnByIndex(static_cast<int>(i));
        present.push_back(column != nullptr);
        columns.emplace_back(column != nullptr ? column->GetFid() : Common::FidNone,
                             column != nullptr ? column->GetTextFormat() : nullptr);
    }
    std::vector<TCHAR>& text = *m_pText;
    for (size_t row = 0; row < handles.size(); ++row) {
        const CGridItem* handle = handles[row];
        for (long i = 0; i < count; ++i) {
            // A column the header gave no object for adds neither a cell nor a tab.
            if (!present[i])
                continue;
            // A null row still gets its tabs, so its line holds empty fields.
            if (handle != nullptr) {
                const Common::StlString cell = handle->GetFormattedStlString(columns[i].first, columns[i].second);
                text.insert(text.end(), cell.begin(), cell.end());
            }
            // For example, two rows and three columns give "a\tb\tc\r\nd\te\tf" and a terminator,
            // with no line break after the last row.
            if (i != count - 1)
                text.push_back(_T('\t'));
        }
        if (row + 1 != handles.size()) {
            text.push_back(_T('\r'));
            text.push_back(_T('\n'));
        }
    }
    // The terminator is added only when something was written, and the size counts it.
    if (!text.empty())
        text.push_back(_T('\0'));
}

long CTextClipboardFormat::GetSerializationSize() const { return static_cast<long>(m_pText->size()); }

void CTextClipboardFormat::Serialize(void* buffer, const CGrid&, ContextType, long) const
{
    if (buffer == nullptr || m_pText->empty())
        return;
    char* out = static_cast<char*>(buffer);
    // The size is a count of characters, and each one is written as one byte.
    const int length = static_cast<int>(m_pText->size());
#ifdef _UNICODE
    // One byte per character through the ANSI code page, its default character for what it cannot
    // show; a code page of several bytes per character goes character by character.
    if (::WideCharToMultiByte(CP_ACP, 0, m_pText->data(), length, out, length, NULL, NULL) == length)
        return;
    // The per-character pass writes '?' where a character does not become a single byte.
    for (int i = 0; i < length; ++i) {
        const wchar_t character = (*m_pText)[i];
        if (::WideCharToMultiByte(CP_ACP, 0, &character, 1, out + i, 1, NULL, NULL) != 1)
            out[i] = '?';
    }
#else
    memcpy(out, m_pText->data(), length);
#endif
}

void CTextClipboardFormat::Clear() { m_pText->clear(); }

int CTextClipboardFormat::GetFormatId() const { return CF_TEXT; }

// Returns false: text is only written out, never read back into rows.
bool CTextClipboardFormat::Deserialize(const void*, long, const IObjectImporter*, RestoredInfo&) { return false; }

const std::vector<TCHAR>& CTextClipboardFormat::GetText() const { return *m_pText; }

}  // namespace Ostrel::GUI

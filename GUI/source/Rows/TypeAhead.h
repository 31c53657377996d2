#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {
class CFormat;
}

namespace Ostrel::GUI {

class CGridItem;
class CRowModel;

// The incremental search of the keyboard: letters and digits typed in quick succession form a text,
// and the first row whose shown text of the navigation column starts with it is wanted.
class OSTREL_API CTypeAhead
{
public:
    // Adds a typed character; the text starts anew with it when more than the timeout has passed
    // since the previous one (ticks from the library's tick source). Answers the text.
    const Common::StlString& Type(TCHAR character);
    const Common::StlString& GetText() const { return m_text; }
    // Milliseconds.
    int GetTimeout() const { return m_timeout; }
    void SetTimeout(int timeout) { m_timeout = timeout; }

    // The row whose text of the field (made with the format) starts with the text, compared without
    // regard to case; a number's text is compared without its blanks and tabs (thousands separators).
    // Rows are visited in display order across the two contexts: from the focused row itself to the
    // last row when the focused row has one after it, then from the first row up to the focused row.
    // NULL when none matches.
    static CGridItem* Find(const CRowModel& model, const Common::StlString& text, long fid, const Common::CFormat* format);

private:
    Common::StlString m_text;
    unsigned long m_lastTick = 0;
    int m_timeout = 1000;
};

}  // namespace Ostrel::GUI

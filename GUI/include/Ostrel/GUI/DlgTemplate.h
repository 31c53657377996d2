#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// One control of a dialog template built in memory: its title, window class by name, styles,
// position and size in dialog units, and id. Null texts are empty.
class OSTREL_API CDlgItem
{
public:
    CDlgItem(int id, LPCTSTR className, const CRect& rect, LPCTSTR text, DWORD style, DWORD exStyle);

    const CString& GetText() const { return m_text; }
    const CString& GetWindowClass() const { return m_className; }
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    short GetX() const { return m_x; }
    short GetY() const { return m_y; }
    short GetCx() const { return m_cx; }
    short GetCy() const { return m_cy; }
    int GetId() const { return m_id; }

private:
    CString m_text;
    CString m_className;
    DWORD m_style;
    DWORD m_exStyle;
    short m_x;
    short m_y;
    short m_cx;
    short m_cy;
    int m_id;
};

// A dialog template assembled in memory, so that the library's dialogs need no resources. The
// classic layout, little-endian, in one block of movable local memory:
//   DWORD style, DWORD extended style, WORD item count, WORD x, y, cx, cy,
//   WORD 0 (no menu), WORD 0 (the standard dialog class), the caption in UTF-16 with its zero;
//   each item from the next 4-byte boundary: DWORD style, DWORD extended style, WORD x, y, cx, cy,
//   WORD id, the class name and the title in UTF-16 with their zeros, WORD 0 (no creation data).
// No font is given: the style must not hold DS_SETFONT, and the dialog uses the system font. Texts of
// the 8-bit builds are converted from the ANSI code page.
//
// The template lives as long as the object; the dialog must be created and run meanwhile.
class OSTREL_API CDlgTemplate
{
public:
    // Builds the template at once; when memory runs out the template stays empty.
    CDlgTemplate(const CString& caption, const CRect& rect, DWORD style, DWORD exStyle, const CDlgItem* items,
                 UINT count);
    ~CDlgTemplate();

    // Null when the template could not be built.
    const DLGTEMPLATE* GetTemplate() const;

private:
    struct Block;

    CDlgTemplate(const CDlgTemplate&) = delete;
    CDlgTemplate& operator=(const CDlgTemplate&) = delete;

    void Build(const CString& caption, const CRect& rect, DWORD style, DWORD exStyle, const CDlgItem* items,
               UINT count);

    Block* m_block;
};

}  // namespace Ostrel::GUI

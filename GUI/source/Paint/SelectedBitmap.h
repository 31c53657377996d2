#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// A memory device context like another one, with a bitmap (and a font) selected for the life of the
// scope; not ready (and nothing selected) without a bitmap or when the context cannot be made.
class CSelectedBitmap
{
public:
    CSelectedBitmap(CDC& like, CBitmap* bitmap, CFont* font = nullptr)
    {
        if (bitmap == nullptr || !m_dc.CreateCompatibleDC(&like))
            return;
        m_oldBitmap = m_dc.SelectObject(bitmap);
        if (font)
            m_oldFont = m_dc.SelectObject(font);
        m_ready = true;
    }
    ~CSelectedBitmap()
    {
        if (!m_ready)
            return;
        if (m_oldFont)
            m_dc.SelectObject(m_oldFont);
        m_dc.SelectObject(m_oldBitmap);
    }
    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;

    bool IsReady() const { return m_ready; }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CBitmap* m_oldBitmap = nullptr;
    CFont* m_oldFont = nullptr;
    bool m_ready = false;
};

}  // namespace Ostrel::GUI

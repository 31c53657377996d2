/*
 * Makes and frees the buffer's bitmap and memory context, and brackets one pass's use of the
 * context with SaveDC and RestoreDC. Release raises the generation each use compares, so a use
 * whose buffer was remade or released skips its restore.
 */
#include "Paint/BackBuffer.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

bool CBackBuffer::Create(CDC& like, CSize size)
{
    Release();
    if (size.cx <= 0 || size.cy <= 0 || !m_bitmap.CreateCompatibleBitmap(&like, size.cx, size.cy))
        return false;
    if (!m_dc.CreateCompatibleDC(&like)) {
        VERIFY(m_bitmap.DeleteObject());
        return false;
    }
    // Kept so Release can put it back before deleting the context and the bitmap.
    m_oldBitmap = m_dc.SelectObject(&m_bitmap);
    m_ready = true;
    return true;
}

void CBackBuffer::Release()
{
    if (m_ready) {
        m_dc.SelectObject(m_oldBitmap);
        VERIFY(m_dc.DeleteDC());
        VERIFY(m_bitmap.DeleteObject());
        ++m_generation;
    }
    m_oldBitmap = nullptr;
    m_ready = false;
}

CBackBuffer::CUse::CUse(CBackBuffer& buffer, CFont* font)
    : m_buffer(buffer), m_generation(buffer.m_generation), m_saved(0)
{
    if (!m_buffer.m_ready)
        return;
    m_saved = m_buffer.m_dc.SaveDC();
    if (m_saved != 0 && font != nullptr)
        m_buffer.m_dc.SelectObject(font);
}

CBackBuffer::CUse::~CUse()
{
    if (IsReady())
        VERIFY(m_buffer.m_dc.RestoreDC(m_saved));
}

}  // namespace Ostrel::GUI

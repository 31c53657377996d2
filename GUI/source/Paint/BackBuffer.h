#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// The paint pass's back buffer: a bitmap like the window's surface, selected into a memory device
// context of its own for the buffer's whole life.
//
// Why kept selected: under Wine selecting a bitmap into a fresh memory DC costs about a tenth of a
// millisecond, as much as painting two rows; made for every pass, it was a third of a one-row scroll.
// A pass uses the context through a CUse, which puts its state (font, colours, clipping the painters
// changed) back as the pass found it, so that every pass starts from the same context. A host's painter
// may resize the window or destroy it in the middle of a pass, which makes the buffer anew or releases
// it: the use then no longer stands for the buffer there is (IsReady), and leaves it alone.
class CBackBuffer
{
public:
    CBackBuffer() = default;
    ~CBackBuffer() { Release(); }
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // A buffer of that size, like the device context; false, and no buffer, when it cannot be made.
    bool Create(CDC& like, CSize size);
    void Release();
    bool IsReady() const { return m_ready; }

    // The context for one pass, with the font selected; not ready without a buffer.
    class CUse
    {
    public:
        CUse(CBackBuffer& buffer, CFont* font);
        ~CUse();
        CUse(const CUse&) = delete;
        CUse& operator=(const CUse&) = delete;

        // A buffer to paint into: made when the use began, and not released since.
        bool IsReady() const { return m_saved != 0 && m_buffer.m_generation == m_generation; }
        CDC& DC() { return m_buffer.m_dc; }

    private:
        CBackBuffer& m_buffer;
        unsigned m_generation;
        int m_saved;
    };

private:
    CBitmap m_bitmap;
    CDC m_dc;
    CBitmap* m_oldBitmap = nullptr;
    bool m_ready = false;
    unsigned m_generation = 0;   // buffers released: a use tells by it whether the buffer is still its own
};

}  // namespace Ostrel::GUI

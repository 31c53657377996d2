// The dialog template in memory: a size pass, one zero-filled block of movable local memory, and a
// fill pass that never writes past the block's end.
#include <Ostrel/GUI/DlgTemplate.h>

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

constexpr size_t kHeaderBytes = 18;       // style, extended style, count, x, y, cx, cy
constexpr size_t kItemHeaderBytes = 18;   // style, extended style, x, y, cx, cy, id

size_t RoundUp4(size_t bytes) { return (bytes + 3) & ~static_cast<size_t>(3); }

// Bytes of a text in UTF-16 with its terminating zero.
size_t TextBytes(const CStringW& text) { return 2 * (static_cast<size_t>(text.GetLength()) + 1); }

// Writes at a position of the block; what would pass its end is left out.
class CBlockWriter
{
public:
    CBlockWriter(BYTE* block, size_t size) : m_block(block), m_size(size) {}

    void Bytes(const void* data, size_t count)
    {
        if (m_position >= m_size)
            return;
        const size_t room = m_size - m_position;
        std::memcpy(m_block + m_position, data, count < room ? count : room);
        m_position += count;
    }
    void Word(WORD value) { Bytes(&value, sizeof value); }
    void Dword(DWORD value) { Bytes(&value, sizeof value); }
    void Text(const CStringW& text) { Bytes(static_cast<LPCWSTR>(text), TextBytes(text)); }
    // The block is zero-filled: aligning only moves on.
    void Align4() { m_position = RoundUp4(m_position); }

private:
    BYTE* m_block;
    size_t m_size;
    size_t m_position = 0;
};

}  // namespace

CDlgItem::CDlgItem(int id, LPCTSTR className, const CRect& rect, LPCTSTR text, DWORD style, DWORD exStyle)
    : m_text(text ? text : _T("")),
      m_className(className ? className : _T("")),
      m_style(style),
      m_exStyle(exStyle),
      m_x(static_cast<short>(rect.left)),
      m_y(static_cast<short>(rect.top)),
      m_cx(static_cast<short>(rect.Width())),
      m_cy(static_cast<short>(rect.Height())),
      m_id(id)
{
}

// The memory block and the template locked in it.
struct CDlgTemplate::Block
{
    HLOCAL handle = NULL;
    DLGTEMPLATE* locked = nullptr;
};

CDlgTemplate::CDlgTemplate(const CString& caption, const CRect& rect, DWORD style, DWORD exStyle,
                           const CDlgItem* items, UINT count)
    : m_block(new Block)
{
    ASSERT((style & DS_SETFONT) == 0);   // no font fields are written
    ASSERT(items != nullptr || count == 0);
    try {
        Build(caption, rect, style, exStyle, items, count);
    } catch (CMemoryException* e) {
        e->Delete();   // the template stays empty; GetTemplate answers null
    }
}

CDlgTemplate::~CDlgTemplate()
{
    try {
        if (m_block->handle) {
            if (m_block->locked)
                ::LocalUnlock(m_block->handle);
            ::LocalFree(m_block->handle);
        }
    } catch (CException* e) {
        e->Delete();
    }
    delete m_block;
}

const DLGTEMPLATE* CDlgTemplate::GetTemplate() const { return m_block->locked; }

void CDlgTemplate::Build(const CString& caption, const CRect& rect, DWORD style, DWORD exStyle,
                         const CDlgItem* items, UINT count)
{
    const CStringW title(caption);
    size_t size = RoundUp4(kHeaderBytes + 2 + 2 + TextBytes(title));
    for (UINT i = 0; i < count; ++i) {
        const size_t item = kItemHeaderBytes + 2 + TextBytes(CStringW(items[i].GetWindowClass())) +
                            TextBytes(CStringW(items[i].GetText()));
        size += i + 1 < count ? RoundUp4(item) : item;
    }

    m_block->handle = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size);
    if (!m_block->handle)
        AfxThrowMemoryException();
    BYTE* memory = static_cast<BYTE*>(::LocalLock(m_block->handle));
    if (!memory) {
        ::LocalFree(m_block->handle);
        m_block->handle = NULL;
        AfxThrowMemoryException();
    }

    CBlockWriter out(memory, size);
    out.Dword(style);
    out.Dword(exStyle);
    out.Word(static_cast<WORD>(count));
    out.Word(static_cast<WORD>(rect.left));
    out.Word(static_cast<WORD>(rect.top));
    out.Word(static_cast<WORD>(rect.Width()));
    out.Word(static_cast<WORD>(rect.Height()));
    out.Word(0);   // no menu
    out.Word(0);   // the standard dialog class
    out.Text(title);
    for (UINT i = 0; i < count; ++i) {
        const CDlgItem& item = items[i];
        out.Align4();
        out.Dword(item.GetStyle());
        out.Dword(item.GetExStyle());
        out.Word(static_cast<WORD>(item.GetX()));
        out.Word(static_cast<WORD>(item.GetY()));
        out.Word(static_cast<WORD>(item.GetCx()));
        out.Word(static_cast<WORD>(item.GetCy()));
        out.Word(static_cast<WORD>(item.GetId()));
        out.Text(CStringW(item.GetWindowClass()));
        out.Text(CStringW(item.GetText()));
        out.Word(0);   // no creation data
    }
    m_block->locked = reinterpret_cast<DLGTEMPLATE*>(memory);
}

}  // namespace Ostrel::GUI

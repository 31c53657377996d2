#include "Support/DeferredInvalidation.h"

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::DeferredInvalidation {

namespace {

// Rectangles a window gathers before they are handed over early, so that a batch that never ends
// (a handler that pumps messages for ever) keeps its memory bounded.
const size_t kMostGatheredRects = 4096;

thread_local CBatch* t_innermostBatch = nullptr;

bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// One request for the union of the rectangles: a region made from them in one call, else one request
// per rectangle.
void InvalidateUnion(HWND window, const std::vector<RECT>& rects)
{
    if (rects.empty() || !::IsWindow(window))
        return;
    if (rects.size() == 1) {
        ::InvalidateRect(window, &rects.front(), FALSE);
        return;
    }
    const DWORD bytes = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    std::vector<BYTE> buffer(bytes);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    RECT bounds = rects.front();
    for (const RECT& rect : rects) {
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    data->rdh.rcBound = bounds;
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(data->Buffer));
    if (HRGN region = ::ExtCreateRegion(NULL, bytes, data)) {
        ::InvalidateRgn(window, region, FALSE);
        ::DeleteObject(region);
        return;
    }
    for (const RECT& rect : rects)
        ::InvalidateRect(window, &rect, FALSE);
}

}  // namespace

void Invalidate(HWND window, const RECT& rect)
{
    if (window == NULL || ::IsRectEmpty(&rect))
        return;
    if (CBatch* batch = CBatch::Current())
        batch->Add(window, rect);
    else
        ::InvalidateRect(window, &rect, FALSE);
}

bool IsBatching()
{
    return t_innermostBatch != nullptr;
}

// Every batch, not only the innermost: an outer one (the drain slice around a nested drain) gathered
// its rectangles before the move too.
void HandOver(HWND window)
{
    for (CBatch* batch = t_innermostBatch; batch != nullptr; batch = batch->m_outer)
        batch->Flush(window);
}

CBatch::CBatch() : m_outer(t_innermostBatch)
{
    t_innermostBatch = this;
}

CBatch::~CBatch()
{
    ASSERT(t_innermostBatch == this);
    t_innermostBatch = m_outer;
    Flush();
}

CBatch* CBatch::Current()
{
    return t_innermostBatch;
}

// A rectangle within the last one gathered for the window adds nothing; one that holds it takes its
// place (a cell updated again, a row updated after its cell).
void CBatch::Add(HWND window, const RECT& rect)
{
    auto found = std::find_if(m_windows.begin(), m_windows.end(),
                              [window](const CWindowRects& entry) { return entry.window == window; });
    if (found == m_windows.end()) {
        m_windows.push_back(CWindowRects{window, {}});
        found = m_windows.end() - 1;
        // One pixel of the first rectangle now: the window needs painting from here on, so that a
        // handler's loop inside the batch (a notice's message box) paints it, and its paint hands
        // over what was gathered (HandOver, before the window takes its update region).
        const RECT pixel{rect.left, rect.top, rect.left + 1, rect.top + 1};
        ::InvalidateRect(window, &pixel, FALSE);
    }
    std::vector<RECT>& rects = found->rects;
    if (!rects.empty() && Contains(rects.back(), rect))
        return;
    if (!rects.empty() && Contains(rect, rects.back()))
        rects.back() = rect;
    else
        rects.push_back(rect);
    if (rects.size() >= kMostGatheredRects) {
        InvalidateUnion(window, rects);
        rects.clear();
    }
}

void CBatch::Flush()
{
    std::vector<CWindowRects> windows;
    windows.swap(m_windows);
    for (const CWindowRects& entry : windows)
        InvalidateUnion(entry.window, entry.rects);
}

void CBatch::Flush(HWND window)
{
    auto found = std::find_if(m_windows.begin(), m_windows.end(),
                              [window](const CWindowRects& entry) { return entry.window == window; });
    if (found == m_windows.end())
        return;
    std::vector<RECT> rects;
    rects.swap(found->rects);
    m_windows.erase(found);
    InvalidateUnion(window, rects);
}

}  // namespace Ostrel::GUI::DeferredInvalidation

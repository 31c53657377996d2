#pragma once

// A watch on the row handles that a step of the row structures goes on with after it has told the
// parent window something.
//
// Every notice to the parent window is sent synchronously, and its handler may delete any row: through
// the grid, or by pumping messages so that another thread's deletion of a data object (carried to the
// grids' thread and waited for) runs inside the notice. A step that keeps a handle across a notice
// therefore watches it: the destruction of a handle clears it from every watch of the destroying
// thread, and the step asks IsAlive after the notice and stops cleanly when what it goes on with is
// gone. Deletions are never deferred: a host that deletes a row in a handler finds it gone when its
// call returns.
//
//   CRowWatch watch{item, parent};
//   host.NotifyFilterChanged(item);
//   if (!watch.IsAlive())
//       return;                    // the handler deleted the row or its parent
//
// Watches are kept per thread, innermost first, and end in the reverse order of their making (they
// live on the stack). A handle is deleted on the thread whose step watches it: the grids' rows are
// changed on their own thread, and the rows of a grid without a window under its rows lock, which the
// watching step holds. A watch of a few handles lives on the stack and is searched through; one of many
// (a loop over rows, the rows a paste places) costs a copy when it is made, a sort when the first
// handle is destroyed while it is kept, and a halving search per destroyed handle and per question
// asked after one. A handle destroyed while no watch is kept costs one look at the thread's list.
#include <Ostrel/Common/Export.h>

#include <initializer_list>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;

class OSTREL_API CRowWatch
{
public:
    // Null handles are not watched (they count as alive).
    CRowWatch(std::initializer_list<CGridItem*> items);
    explicit CRowWatch(const std::vector<CGridItem*>& items);
    ~CRowWatch();

    // Every watched handle is alive.
    bool IsAlive() const { return m_gone == 0; }
    // The handle is alive: false when it is watched here and was destroyed; true for one not watched.
    bool IsAlive(const CGridItem* item) const;

    // The handle's destruction begins: it is gone for every watch of the calling thread.
    static void OnDestroyed(const CGridItem* item);

private:
    CRowWatch(const CRowWatch&) = delete;
    CRowWatch& operator=(const CRowWatch&) = delete;

    static constexpr size_t kInline = 4;

    template <typename Iterator>
    void Open(Iterator first, Iterator last);
    // Orders the many watched handles for the halving search; made before any of them is marked.
    void SortMany();
    // The index of the handle among the watched ones, or Count().
    size_t Find(const CGridItem* item) const;
    size_t Count() const { return m_many.empty() ? m_fewCount : m_many.size(); }
    bool IsDestroyed(size_t index) const { return m_many.empty() ? m_fewDestroyed[index] : m_manyDestroyed[index]; }
    void MarkDestroyed(size_t index);

    // A few handles in place, in their order; more in a sorted vector.
    const CGridItem* m_few[kInline] = {};
    bool m_fewDestroyed[kInline] = {};
    size_t m_fewCount = 0;
    std::vector<const CGridItem*> m_many;
    std::vector<bool> m_manyDestroyed;
    bool m_manySorted = false;
    size_t m_gone = 0;
    CRowWatch* m_pOuter = nullptr;
};

}  // namespace Ostrel::GUI

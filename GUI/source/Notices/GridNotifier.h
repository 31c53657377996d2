#pragma once

// What a grid tells its owner window (else its parent): one WM_NOTIFY per event, the record filled on
// the stack and sent on the grid's thread. The target's answer is not used, so a notification cannot
// veto anything. The notifier owns the grid-wide switch; the rows (through the row host), the
// selection (through its view), the header binding, editing and the drag and drop of the grid call
// its sending operations, one per record.
//
// Nothing is sent while the switch is off or the grid has no window, and nothing to a missing or dead
// target. A row is reported only when it lies in a real context and is not a context's root.
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/GridNotification.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CColumn;
class CDragSource;
class CDropTarget;
class CEmbeddedControlAdapter;
class CGrid;
class CGridItem;
class CHeader;
class CRowSelection;

class OSTREL_API CGridNotifier final
{
public:
    // The notices of that grid; the selection answers which row has the focus (the ItemFocused bit).
    // Both must outlive every notice sent.
    CGridNotifier(CGrid& grid, const CRowSelection& selection) : m_grid(grid), m_selection(selection) {}

    // The grid-wide switch, on by default. Switching it on again sends nothing for what happened
    // meanwhile.
    void AllowNotifications(bool allow) { m_allowed = allow; }
    bool IsNotificationsAllowed() const { return m_allowed; }

    void NotifyItem(GridNotification code, CGridItem* item);
    // Each row of the subtree, children before parents, last child first.
    void NotifyItemTree(GridNotification code, CGridItem* item);
    void NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect);
    void NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column, CEmbeddedControlAdapter* adapter,
                    IEditInPlace::StartReason start, IEditInPlace::StopReason stop);
    void NotifyColumn(GridNotification code, CHeader* header, CColumn* column);
    void NotifySort(GridNotification code, CHeader* header);

private:
    CGridNotifier(const CGridNotifier&) = delete;
    CGridNotifier& operator=(const CGridNotifier&) = delete;

    // Sends a filled record to the owner, else the parent, while notifications are allowed.
    void Send(NMHDR& header, GridNotification code);
    unsigned int ItemStateOf(CGridItem* item) const;

    CGrid& m_grid;
    const CRowSelection& m_selection;
    bool m_allowed = true;
};

}  // namespace Ostrel::GUI

#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CColumn;
class CHeader;

// The grid window (window class "Ostrel.Grid"). A thin shell: all state and behaviour live in its
// private implementation, made by the constructor and deleted by the destructor.
//
// Threads: a grid belongs to the thread that created its window (for a subclassed dialog control, the
// thread that subclassed it); before that every thread counts as its own. A public method called on
// another thread is carried to the grid's thread with the registered message "Ostrel.Grid.SyncMessage"
// and waits for its result; without a window such a call runs nothing and answers its empty result.
//
// Ownership: plugged-in objects (the header, ...) are handed back by their setters and deleted by
// nobody then; when the grid is destroyed it deletes each one whose AutoDelete answers true.
class OSTREL_API CGrid : public CWnd
{
    DECLARE_SERIAL(CGrid)

public:
    class CGridImpl;

    CGrid();
    virtual ~CGrid();

    // Stored: the version (1), then the grid's settings with its header (its class and its own layout).
    void Serialize(CArchive& ar) override;
    static int GetSerializeVertion();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    // Header. SetHeader answers the previous header, which the grid no longer listens to and does not
    // delete; NULL removes the header.
    CHeader* SetHeader(CHeader* header);
    CHeader* GetHeader();
    const CHeader* GetHeader() const;
    // The header's hierarchical column, sort levels (0 without a header) and sort level (field id -2
    // beyond the levels).
    const CColumn* GetHierarchicalColumn() const;
    int GetSortLevels() const;
    CSortInfo GetSort(int level);

    // The rows in the row list of FixedContext or ScrollableContext; 0 for any other value.
    unsigned int GetRowCount(ContextType context) const;

    // Whether the expand box is drawn for every row of the hierarchical column. Run on the calling
    // thread; nothing is repainted.
    void ShowAlwaysPlusMinus(bool show);
    bool IsPlusMinusAlwaysVisible() const;

    // Whether cells updated from data objects are highlighted; false until the host allows it.
    void AllowHighlight(bool allow);
    bool CanHighlight() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDispatchTSMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A copy is a new, empty grid; assignment does nothing.
    CGrid(const CGrid& other);
    CGrid& operator=(const CGrid& other);

    // Registers the window class "Ostrel.Grid" unless a class of that name exists already.
    bool RegisterWindowClass();

    CGridImpl* m_pImpl;
};

}  // namespace Ostrel::GUI

#pragma once

// The selection and the focus of one grid's rows: the one place that decides which rows may be
// selected, selects and deselects them (single rows, ranges, all, none), keeps the focus, and tells
// the window what to repaint and the parent what changed. It works on the rows of a row model and
// reaches the window through ISelectionView; without a window it runs with a fake view.
//
// The selected state itself stays with the rows, as data: each handle's selected bit and each
// context's set of selected handles. Only this component changes them (CRowNode::SetSelected is
// private to it and to the handle, whose destructor deselects it); a handle changes contexts or dies
// with its bit and sets kept in step by the rows.
//
// The rule (MaySelect), checked in this order: the row's context is in the selectable mask, the grid
// allows selection, several rows may be selected or none is selected yet, and the row is shown.
// Deselecting is never refused. Every road that selects asks it: the row-selection core, ranges,
// all rows, a handle, and the rows a paste or a drop placed.
//
// Every notice to the parent runs the parent's handler inside the step, which may delete, add or
// move rows: a step that goes on after a notice takes its rows again by their handles (watched, so
// that a handle deleted meanwhile, or a new row made at its address, is never taken for the old one)
// and finds their rows again; it never goes on with a row index read before the notice.
//
// Call flow:
//   SelectRow   -> NoContext, rule, row shown -> same state: true -> flag, set, notice -> repaint
//                  of the row where the notice left it, with the borders it shares with selected
//                  neighbours (across the band between the contexts, too)
//   SelectRange -> the range's handles, ascending, per selectable context -> SelectListed -> across
//                  the contexts also the band over the separator
//   SelectListed -> per handle still there: SelectRow at the row it has then
//   SelectItem  -> shown: SelectRow; hidden: flag only, as the rule says, no repaint
//   SelectAll   -> selection and multi-selection allowed -> per selectable context, every shown row,
//                  then the context's area once
//   ClearSelection -> per context, fixed first, each selected handle deselected; those shown repainted
//   MoveFocus   -> refusals -> old row repainted -> focusable mask -> focus set, new row repainted
//                  -> notices for the rows at the old and at the new focus
//   FollowFocusedRow (the rows, as their list changes) -> the focus's index, nothing else
#include "Rows/RowHost.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

#include <vector>

namespace Ostrel::GUI {

class CGridContext;
class CGridItem;
class CRowModel;
class ISelectionView;

class OSTREL_API CRowSelection final : public IRowFocus
{
public:
    // The settings that a grid stores in its archive, as they are kept (masks as ContextType bits).
    struct CSettings
    {
        bool selectionAllowed = true;
        bool multiSelectionAllowed = true;
        int selectableContexts = AllContexts;
        bool mouseTrackSelectionAllowed = true;   // kept and stored; nothing acts on it
        int focusableContexts = AllContexts;
    };

    // The selection of the model's rows; the contexts' own selection operations reach it from now
    // on. The model and the view must outlive it.
    CRowSelection(CRowModel& rows, ISelectionView& view);
    ~CRowSelection();

    // --- settings ------------------------------------------------------------------------------------
    // Turning selection or multi-selection off clears the selection; turning it on selects nothing.
    void AllowSelection(bool allow);
    bool CanSelect() const { return m_settings.selectionAllowed; }
    void AllowMultiSelection(bool allow);
    bool CanMultiSelect() const { return m_settings.multiSelectionAllowed; }
    // The contexts that leave the mask lose their selection, and the whole window is repainted once.
    void AllowSelectContext(ContextType contexts);
    // Whether the given bits meet the mask.
    bool CanSelectContext(ContextType contexts) const { return (contexts & m_settings.selectableContexts) != 0; }
    void AllowMouseTrackSelection(bool allow) { m_settings.mouseTrackSelectionAllowed = allow; }
    bool CanMouseTrackSelection() const { return m_settings.mouseTrackSelectionAllowed; }
    // The focus leaves a context that may no longer hold it.
    void AllowFocusContext(ContextType contexts);
    bool CanFocusContext(ContextType contexts) const { return (contexts & m_settings.focusableContexts) != 0; }
    const CSettings& GetSettings() const { return m_settings; }
    // Takes the settings over as they are (a loaded archive): nothing a setter does besides storing
    // happens.
    void TakeSettings(const CSettings& settings) { m_settings = settings; }

    // --- the rule ------------------------------------------------------------------------------------
    // Whether the row of that context may become selected now; false for NULL.
    bool MaySelect(ContextType context, const CGridItem* item) const;

    // --- selecting -----------------------------------------------------------------------------------
    // The row-selection core: false for NoContext, for a select the rule refuses, and for a row that
    // is not shown; a row already in the asked state answers true and changes nothing.
    bool SelectRow(int row, ContextType context, bool select);
    // Every row between the two through SelectRow, ascending, in the selectable contexts; across the
    // contexts the fixed row runs to the last fixed row and the scrollable one from row 0. Nothing
    // when a row lies outside its context's row list.
    void SelectRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext, bool select);
    // The selection becomes the range: both contexts' selections are cleared, then the rows that were
    // in the range before the clear and are still there are selected.
    void SelectRangeAlone(int fromRow, ContextType fromContext, int toRow, ContextType toContext);
    // The listed handles go through SelectRow in their turn, at the row each has then: those to
    // deselect first, then those to select. A handle that a notice's handler deleted, or took out of
    // its context's row list, is passed over.
    void SelectListed(const std::vector<CGridItem*>& deselect, const std::vector<CGridItem*>& select);
    // A handle of this grid: a shown one goes through SelectRow; a hidden one keeps the selected bit
    // only as the rule says (so it is cleared when selected), without repaint, and answers true.
    // False for a handle that is not of this grid.
    bool SelectItem(CGridItem* item, bool select);
    // Every shown row of each selectable context, while selection and multi-selection are allowed.
    void SelectAll();
    // The selection of both contexts, fixed first.
    void ClearSelection();
    // One context's own operations: every shown row that the rule lets through (so only the first
    // while several may not be selected), then the context's area repainted; every selected handle
    // deselected, the shown ones repainted.
    void SelectAll(ContextType context);
    void ClearSelection(ContextType context);

    // --- answers -------------------------------------------------------------------------------------
    // Selected handles of both contexts, shown or not.
    int GetSelectedCount() const;
    bool IsSelected(int row, ContextType context) const;
    // False for a handle that is not of this grid.
    bool IsSelected(CGridItem* item) const;
    // The shown selected rows of the fixed context (bit 1), then of the scrollable one (bit 2), each
    // in row order.
    std::vector<CGridItem*> GetSelection(ContextType contexts) const;

    // --- focus ---------------------------------------------------------------------------------------
    int GetFocusedRow() override { return m_focusedRow; }
    ContextType GetFocusedContext() override { return m_focusedContext; }
    // The focus core: refused for NoContext with a row, for a row beyond its context's rows, and
    // (after repainting the row that had it) for a context outside the focusable mask. The parent
    // hears of the row at the old focus and of the row at the new one.
    bool MoveFocus(int row, ContextType context, bool repaint) override;
    // The rows keep the focus on its row while the row list changes around it: no repaint, no notice.
    void FollowFocusedRow(int row) override;
    // MoveFocus with repaint, for rows of -1 and above; answers whether the focus is now there.
    bool SetFocusedRow(int row, ContextType context);
    // The handle at the focused row, NULL when no row has it.
    CGridItem* GetFocusedItem() const;
    // The focus goes without repaint or notice: the rows went with the window, or a load begins.
    void ForgetFocus();

private:
    CRowSelection(const CRowSelection&) = delete;
    CRowSelection& operator=(const CRowSelection&) = delete;

    // Sets or clears the row's bit (and its context's set) and tells the parent; nothing when it is
    // already so.
    void Apply(CGridItem& item, bool selected);
    // The row's band with the borders it shares with selected neighbours, invalidated.
    void RepaintRow(ContextType context, int row);
    void ClearContext(CGridContext& context, bool repaint);
    // Both rows of a range lie in their contexts' row lists.
    bool IsRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext) const;
    // The handles of a range's rows in the selectable contexts, in the order SelectRange takes them.
    std::vector<CGridItem*> RangeItems(int fromRow, ContextType fromContext, int toRow, ContextType toContext) const;
    // A range across the contexts: the frame of its block runs on across the band between them.
    void InvalidateSeparatorBand();
    void InvalidateFocusedRow();

    CRowModel& m_rows;
    ISelectionView& m_view;
    CSettings m_settings;
    int m_focusedRow = -1;
    ContextType m_focusedContext = NoContext;
};

}  // namespace Ostrel::GUI

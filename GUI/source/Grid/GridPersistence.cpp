// The grid's archive after the CGrid version (little-endian; "raw" items are the member's bytes as they
// are, flags one byte 0 or 1):
//   int version of the implementation (1),
//   BYTE header present [the header's class as WriteClass writes it, then CHeader::Serialize],
//   BYTE header visible, the fixed context, the scrollable context, int focusable contexts,
//   the appearance, raw paint filter (4 bytes), BYTE flicker-free drawing,
//   int font present [the LOGFONT of the build's character type, raw: 60 or 92 bytes],
//   int stretch images in cells (0 or 1), BYTE mouse-track selection, BYTE selection,
//   BYTE multiple selection, raw selectable contexts, BYTE highlighting, the highlight settings,
//   BYTE context separator, raw separator height, the copy-and-paste settings, BYTE copy and paste,
//   the drag-and-drop settings, BYTE drag and drop, raw sorted contexts, raw navigable contexts,
//   raw type-ahead timeout, the edit-in-place settings, the tooltip settings, the in-place tooltip
//   settings.
// Each nested record writes its own version and layout. Not stored: rows, selection, focus, scroll
// position, image list, background image, tooltip switches, and every plugged-in object.
//
// A load is read whole into a record of its own before the grid takes any of it over, so an archive
// refused half-way (a newer version, a foreign class, damaged or missing bytes) leaves the grid as it
// was.
#include "GridImpl.h"
#include "Rows/RowSelection.h"
#include "Support/ArchiveSupport.h"

#include <Ostrel/GUI/GridContext.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

constexpr int kImplementationVersion = 1;

template <typename T>
void WriteRaw(CArchive& ar, const T& value)
{
    ar.Write(&value, sizeof value);
}

template <typename T>
T ReadRaw(CArchive& ar)
{
    T value{};
    if (ar.Read(&value, sizeof value) != sizeof value)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return value;
}

// A context's record read beside the grid's context; the height it holds unless the record says
// otherwise (an older record reads nothing).
int ReadDefaultRowHeight(CArchive& ar, ContextType type, int current)
{
    CGridContext scratch(nullptr, type);
    scratch.SetRowHeight(current, false);
    scratch.Serialize(ar);
    return scratch.GetRowHeight();
}

// Hands the columns and settings of one header to another of the same class through the header's own
// archive, so that the receiving object (and every pointer to it) stays.
void CopyHeader(CHeader& from, CHeader& into)
{
    CMemFile buffer;
    {
        CArchive out(&buffer, CArchive::store);
        from.Serialize(out);
        out.Close();
    }
    buffer.SeekToBegin();
    CArchive in(&buffer, CArchive::load);
    into.Serialize(in);
}

}  // namespace

// Everything a load read, in the grid's own terms, before the grid takes it over.
struct Impl::CLoadedArchive
{
    explicit CLoadedArchive(const Impl& grid)
        : look(grid.m_look.GetSettings()),
          paint(grid.m_paint.GetSettings()),
          highlight(grid.m_highlight.GetSettings()),
          exchange(grid.m_exchange.GetSettings()),
          editSettings(grid.m_editing.GetSettings()),
          tooltipSettings(grid.m_tooltips.GetSettings())
    {
    }

    bool hasHeader = false;
    CRuntimeClass* headerClass = nullptr;
    std::unique_ptr<CHeader> header;   // read into a header of the stored class
    bool headerVisible = true;
    int fixedRowHeight = 0;
    int scrollableRowHeight = 0;
    int focusableContexts = AllContexts;
    CGridLook::CSettings look;
    CGridPaint::CSettings paint;
    CGridHighlight::CSettings highlight;
    bool mouseTrackSelection = true;
    bool selection = true;
    bool multiSelection = true;
    int selectableContexts = AllContexts;
    CGridExchange::CSettings exchange;   // copy and paste, drag and drop: their settings and switches
    int sortedContexts = AllContexts;
    int navigableContexts = AllContexts;
    int typeAheadTimeout = 1000;
    CEditInPlaceSettings editSettings;
    CCellTooltips::CSettings tooltipSettings;
};

void Impl::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreArchive(ar);
    else
        LoadArchive(ar);
}

void Impl::StoreArchive(CArchive& ar)
{
    ar << kImplementationVersion;
    CHeader* header = m_header.GetHeader();
    ArchiveSupport::WriteFlag(ar, header != nullptr);
    if (header) {
        ar.WriteClass(header->GetRuntimeClass());
        header->Serialize(ar);
    }
    ArchiveSupport::WriteFlag(ar, m_header.IsHeaderVisible());
    m_rows.fixedContext->Serialize(ar);
    m_rows.scrollableContext->Serialize(ar);
    const CRowSelection::CSettings& selection = m_selection.rows->GetSettings();
    ar << selection.focusableContexts;
    CGridLook::CSettings look = m_look.GetSettings();
    look.appearance.Serialize(ar);
    WriteRaw(ar, look.paintFilter);
    ArchiveSupport::WriteFlag(ar, m_paint.GetSettings().flickerFree);

    if (look.hasFont) {
        ar << 1;
        WriteRaw(ar, look.font);
    } else {
        ar << 0;
    }

    ar << (look.stretchImageInCell ? 1 : 0);
    ArchiveSupport::WriteFlag(ar, selection.mouseTrackSelectionAllowed);
    ArchiveSupport::WriteFlag(ar, selection.selectionAllowed);
    ArchiveSupport::WriteFlag(ar, selection.multiSelectionAllowed);
    WriteRaw(ar, selection.selectableContexts);
    CGridHighlight::CSettings highlight = m_highlight.GetSettings();
    ArchiveSupport::WriteFlag(ar, highlight.allowed);
    highlight.settings.Serialize(ar);
    ArchiveSupport::WriteFlag(ar, look.drawContextSeparator);
    WriteRaw(ar, look.contextSeparatorHeight);
    m_exchange.GetCopyPasteSettings().Serialize(ar);
    ArchiveSupport::WriteFlag(ar, m_exchange.IsCopyPasteAllowed());
    m_exchange.GetDragDropSettings().Serialize(ar);
    ArchiveSupport::WriteFlag(ar, m_exchange.IsDragAndDropAllowed());
    WriteRaw(ar, m_sorting->GetSettings().sortedContexts);
    const CKeyboardInput::CSettings keyboard = m_keyboard->GetSettings();
    WriteRaw(ar, keyboard.navigableContexts);
    WriteRaw(ar, keyboard.typeAheadTimeout);
    m_editing.GetEditInPlaceSettings().Serialize(ar);
    CCellTooltips::CSettings tooltips = m_tooltips.GetSettings();
    tooltips.tooltip.Serialize(ar);
    tooltips.inPlace.Serialize(ar);
}

void Impl::LoadArchive(CArchive& ar)
{
    if (ArchiveSupport::ReadVersion(ar, kImplementationVersion) >= 1) {
        CLoadedArchive loaded(*this);
        ReadArchive(ar, loaded);
        TakeOver(loaded);
    }
    FinishLoad();
}

void Impl::ReadArchive(CArchive& ar, CLoadedArchive& loaded)
{
    loaded.hasHeader = ArchiveSupport::ReadFlag(ar);
    if (loaded.hasHeader) {
        // Only header classes: ReadClass refuses any other, and a null class reference is refused too.
        DWORD tag = 0;
        loaded.headerClass = ar.ReadClass(RUNTIME_CLASS(CHeader), nullptr, &tag);
        if (!loaded.headerClass)
            AfxThrowArchiveException(CArchiveException::badClass);
        std::unique_ptr<CObject> object(loaded.headerClass->CreateObject());
        if (!object || !object->IsKindOf(RUNTIME_CLASS(CHeader)))
            AfxThrowArchiveException(CArchiveException::badClass);
        loaded.header.reset(static_cast<CHeader*>(object.release()));
        loaded.header->Serialize(ar);
    }
    loaded.headerVisible = ArchiveSupport::ReadFlag(ar);
    loaded.fixedRowHeight = ReadDefaultRowHeight(ar, FixedContext, m_rows.fixedContext->GetRowHeight());
    loaded.scrollableRowHeight =
        ReadDefaultRowHeight(ar, ScrollableContext, m_rows.scrollableContext->GetRowHeight());
    ar >> loaded.focusableContexts;
    loaded.look.appearance.Serialize(ar);
    loaded.look.paintFilter = ReadRaw<unsigned int>(ar);
    loaded.paint.flickerFree = ArchiveSupport::ReadFlag(ar);

    int fontPresent;
    ar >> fontPresent;
    loaded.look.hasFont = fontPresent != 0;
    if (loaded.look.hasFont) {
        loaded.look.font = ReadRaw<LOGFONT>(ar);
        loaded.look.font.lfFaceName[LF_FACESIZE - 1] = 0;   // a stored name may fill its buffer
    }

    int stretch;
    ar >> stretch;
    loaded.look.stretchImageInCell = stretch != 0;
    loaded.mouseTrackSelection = ArchiveSupport::ReadFlag(ar);
    loaded.selection = ArchiveSupport::ReadFlag(ar);
    loaded.multiSelection = ArchiveSupport::ReadFlag(ar);
    loaded.selectableContexts = ReadRaw<int>(ar);
    loaded.highlight.allowed = ArchiveSupport::ReadFlag(ar);
    loaded.highlight.settings.Serialize(ar);
    loaded.look.drawContextSeparator = ArchiveSupport::ReadFlag(ar);
    loaded.look.contextSeparatorHeight = ReadRaw<int>(ar);
    loaded.exchange.copyPaste.Serialize(ar);
    loaded.exchange.copyPasteAllowed = ArchiveSupport::ReadFlag(ar);
    loaded.exchange.dragDrop.Serialize(ar);
    loaded.exchange.dragAndDropAllowed = ArchiveSupport::ReadFlag(ar);
    loaded.sortedContexts = ReadRaw<int>(ar);
    loaded.navigableContexts = ReadRaw<int>(ar);
    loaded.typeAheadTimeout = ReadRaw<int>(ar);
    loaded.editSettings.Serialize(ar);
    loaded.tooltipSettings.tooltip.Serialize(ar);
    loaded.tooltipSettings.inPlace.Serialize(ar);
}

// The values go straight into the members: none of the setters runs, so nothing a setter does besides
// storing (clearing a selection, moving the focus) happens here. The header comes last, so that a new
// header is fitted to the loaded font.
void Impl::TakeOver(CLoadedArchive& loaded)
{
    // The archive replaces the header's columns and the edit settings: an edit ends first, with
    // nothing written back.
    m_editing.StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    m_header.TakeHeaderVisible(loaded.headerVisible);
    m_rows.fixedContext->SetRowHeight(loaded.fixedRowHeight, false);
    m_rows.scrollableContext->SetRowHeight(loaded.scrollableRowHeight, false);
    CRowSelection::CSettings selection;
    selection.focusableContexts = loaded.focusableContexts;
    selection.mouseTrackSelectionAllowed = loaded.mouseTrackSelection;
    selection.selectionAllowed = loaded.selection;
    selection.multiSelectionAllowed = loaded.multiSelection;
    selection.selectableContexts = loaded.selectableContexts;
    m_selection.rows->TakeSettings(selection);
    m_look.TakeSettings(loaded.look);
    m_paint.TakeSettings(loaded.paint);
    m_highlight.TakeSettings(loaded.highlight);
    m_exchange.TakeSettings(loaded.exchange);
    m_sorting->TakeSettings(CSortControl::CSettings{loaded.sortedContexts});
    m_keyboard->TakeSettings(CKeyboardInput::CSettings{loaded.navigableContexts, loaded.typeAheadTimeout});
    m_editing.TakeSettings(loaded.editSettings);
    m_tooltips.TakeSettings(loaded.tooltipSettings);

    CHeader* released = nullptr;
    CHeader* header = m_header.GetHeader();
    if (!loaded.hasHeader)
        released = m_header.SetHeader(nullptr);
    else if (header && header->GetRuntimeClass() == loaded.headerClass)
        CopyHeader(*loaded.header, *header);   // the grid keeps listening to the same header
    else
        released = m_header.SetHeader(loaded.header.release());
    if (released && released->AutoDelete())
        delete released;
}

// Also after an archive of an older version that held nothing to take over.
void Impl::FinishLoad()
{
    m_selection.rows->ForgetFocus();
    m_mouse->CancelTrackSelection();
    m_sorting->UpdateSort();
    m_look.PrepareBackground();   // the picture and the back buffer, at the loaded settings
    if (GetWindow()) {
        m_layout.RecalcLayout();
        m_paint.Repaint();
    }
}

}  // namespace Ostrel::GUI

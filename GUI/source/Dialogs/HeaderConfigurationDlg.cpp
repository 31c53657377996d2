// The header configuration dialog: its template, the list of columns (a grid of its own, whose
// editing protocol and drawing strategy are the dialog's private part), the buttons that move the
// selected rows, the up-down control of the fixed count, and OK, which hands the list's order and
// visibility to the header.
#include <Ostrel/GUI/HeaderConfigurationDlg.h>

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CheckBoxReflector.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DlgTemplate.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxcmn.h>

#include <memory>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The controls of the dialog.
enum ControlId
{
    IdOk = 1000,
    IdCancel = 1001,
    IdTop = 1002,
    IdUp = 1003,
    IdDown = 1004,
    IdBottom = 1005,
    IdFixedLabel = 1006,
    IdList = 1007,
    IdSpin = 1008,
    IdFixedCount = 1009
};

// The fields of a row of the list: one row per column of the header.
enum RowField : long
{
    FieldVisible = 0,   // bool
    FieldName = 1,      // the column's name
    FieldColumn = 2     // the column's field id
};

constexpr DWORD kDialogStyle = 0x90C80080;   // pop-up, visible, caption, system menu, modal frame
constexpr DWORD kChildStyle = 0x50000000;    // child, visible
constexpr DWORD kStaticEdge = 0x20000;

// How the rows of fixed columns look.
constexpr COLORREF kFixedText = 0x7F7F7F;
constexpr COLORREF kFixedTint = 0xD3FEF9;
constexpr unsigned char kFixedTintAlpha = 80;
constexpr LONG kFixedWeight = 600;

// The controls, made on the first run and kept until the library unloads.
const std::vector<CDlgItem>& DialogItems()
{
    static const std::vector<CDlgItem> items = {
        CDlgItem(IdOk, _T("Button"), CRect(31, 201, 81, 215), _T("OK"), kChildStyle | BS_DEFPUSHBUTTON, 0),
        CDlgItem(IdCancel, _T("Button"), CRect(87, 201, 137, 215), _T("Cancel"), kChildStyle, 0),
        CDlgItem(IdTop, _T("Button"), CRect(147, 15, 185, 29), _T("Top"), kChildStyle, 0),
        CDlgItem(IdUp, _T("Button"), CRect(147, 33, 185, 47), _T("Up"), kChildStyle, 0),
        CDlgItem(IdDown, _T("Button"), CRect(147, 51, 185, 65), _T("Down"), kChildStyle, 0),
        CDlgItem(IdBottom, _T("Button"), CRect(147, 69, 185, 83), _T("Bottom"), kChildStyle, 0),
        CDlgItem(IdFixedLabel, _T("Static"), CRect(141, 103, 187, 111), _T("Fixed columns"), kChildStyle, 0),
        CDlgItem(IdList, _T("Ostrel.Grid"), CRect(7, 7, 137, 195), nullptr, kChildStyle, kStaticEdge),
        CDlgItem(IdSpin, _T("msctls_updown32"), CRect(178, 113, 189, 125), nullptr, kChildStyle, 0),
        CDlgItem(IdFixedCount, _T("Edit"), CRect(148, 113, 175, 125), nullptr,
                 kChildStyle | ES_RIGHT | ES_AUTOHSCROLL | ES_READONLY | ES_NUMBER, kStaticEdge),
    };
    return items;
}

// The list's drawing: the rows of the columns the header fixes now are greyed, italic and tinted.
// Visible columns only are fixed, so a hidden column listed among the first rows never looks fixed.
class CFixedRowsDraw final : public CCustomDraw
{
public:
    explicit CFixedRowsDraw(const CHeader& header) : CCustomDraw(false), m_header(header) {}

    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override;

private:
    // The row font made heavier and italic; made again when the rows' font changes.
    CFont* FixedFont(CFont* rowFont);

    const CHeader& m_header;
    std::unique_ptr<CFont> m_fixedFont;
    HFONT m_fixedFontBase = NULL;
};

void CFixedRowsDraw::DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags)
{
    const Common::CDataObject* row = line.GetDataObject();
    if (row && m_header.IsFixed(row->GetLong(FieldColumn))) {
        CPaintInfo& paint = line.GetPaintInfo();
        paint.SetForeColor(kFixedText);
        if (CFont* font = FixedFont(paint.GetFont()))
            paint.SetFont(font);
        paint.SetBackColor(CMsImg32::AlphaBlend(kFixedTint, paint.GetBackColor(), kFixedTintAlpha));
    }
    CCustomDraw::DrawLine(line, context, flags);
}

CFont* CFixedRowsDraw::FixedFont(CFont* rowFont)
{
    if (!rowFont || !rowFont->GetSafeHandle())
        return nullptr;
    const HFONT base = static_cast<HFONT>(rowFont->GetSafeHandle());
    if (m_fixedFont && m_fixedFontBase == base)
        return m_fixedFont.get();
    LOGFONT description;
    if (!rowFont->GetLogFont(&description))
        return nullptr;
    description.lfWeight = kFixedWeight;
    description.lfItalic = TRUE;
    std::unique_ptr<CFont> font(new CFont);
    if (!font->CreateFontIndirect(&description))
        return nullptr;
    m_fixedFont = std::move(font);
    m_fixedFontBase = base;
    return m_fixedFont.get();
}

}  // namespace

// The list of columns and what the dialog does to it. It is the list grid's editing protocol (the
// visibility column is the only editable one) and holds the list's drawing strategy apart: the
// protocol and the strategy each bring an ownership flag, and one object deriving from both would
// hold two that no call could tell apart.
class CHeaderConfigurationDlg::Impl final : public CEditInPlace
{
public:
    explicit Impl(CHeader& header)
        : CEditInPlace(false), m_header(&header), m_draw(header), m_checkBox(CCheckBoxReflector::CheckBoxCenter)
    {
    }
    ~Impl() override { Empty(); }

    CGrid& List() { return m_list; }
    CHeader* Header() const { return m_header; }

    // The list's own header, settings and one row per column of the edited header, in its order.
    void Fill();
    // Deletes the rows and their objects.
    void Empty();

    void MoveToTop();
    void MoveUp();
    void MoveDown();
    void MoveToBottom();
    // The header takes the list's order and visibility.
    void Apply();

    // The visibility column toggles as a check box; no other cell is edited.
    IControlReflector* GetReflector(const CGrid&, CGridItem*, const Common::CDataObject*, const CColumn* column,
                                    const Common::CFormat*) override
    {
        return column && column->GetFid() == FieldVisible ? &m_checkBox : nullptr;
    }

private:
    long ColumnOf(CGridItem* row) { return static_cast<long>(m_list.GetValue(row, FieldColumn)); }

    CHeader* m_header;                             // the caller's
    CFixedRowsDraw m_draw;                         // outlives the list, which asks it on leaving
    CCheckBoxReflector m_checkBox;                 // outlives the list, whose edit may hold it
    CGrid m_list;
    std::vector<Common::CDynamicObject*> m_rows;   // owned
};

void CHeaderConfigurationDlg::Impl::Fill()
{
    Empty();

    CHeader* listHeader = new CHeader(true);
    listHeader->Add(new CColumn(FieldVisible, Common::StlString(), 16, CColumn::AlignLeft, true, -1, -1,
                                new Common::CEmptyFormat(Common::TypeBool), nullptr, nullptr, Common::StlString()));
    listHeader->Add(new CColumn(FieldName, Common::StlString(), 160, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                                nullptr, Common::StlString()));
    CHeader* previous = m_list.SetHeader(listHeader);
    if (previous && previous->AutoDelete())
        delete previous;   // the header of an earlier run

    m_list.AllowCopyPaste(false);
    m_list.AllowDragAndDrop(true);
    CDragDropSettings& drag = m_list.GetDragDropSettings();
    drag.EnableDragFromScrollableContext(true);
    drag.EnableDropToScrollableContext(true);
    drag.EnableLocalGridMove(true);
    drag.EnableLocalGridCopy(false);
    drag.EnableRemoteGridCopy(false);
    drag.EnableRemoteGridMove(false);
    drag.EnableImportDataFromAnotherApplication(false);
    drag.EnableGenerateDragImage(false);
    drag.EnableHierarchicalDrop(false);
    CAppearance& appearance = m_list.GetAppearance();
    appearance.SetTextEvenColor(0x000000);
    appearance.SetTextOddColor(0x000000);
    appearance.SetBackEvenColor(0xFFF0F0);
    appearance.SetBackOddColor(0xFFFFFF);
    m_list.SetFlickerFreeDrawing(true);
    m_list.SetPaintFilter(m_list.GetPaintFilter() & ~static_cast<unsigned int>(PaintHierarchy));
    m_list.SetEditInPlace(this);
    m_list.AllowHighlight(false);
    m_list.HideHeader();
    m_list.SetSortedContext(NoContext);
    m_list.SetCustomDraw(&m_draw);

    const int count = m_header->GetColumnCount();
    for (int index = 0; index < count; ++index) {
        const CColumn* column = m_header->GetColumnByIndex(index);
        if (!column)
            continue;
        std::unique_ptr<Common::CDynamicObject> row(new Common::CDynamicObject(false));
        row->SetBool(FieldVisible, column->IsVisible());
        row->SetStlString(FieldName, column->GetName());
        row->SetLong(FieldColumn, column->GetFid());
        m_rows.push_back(row.get());
        Common::CDynamicObject* object = row.release();
        m_list.Add(object, ScrollableRootHandle, LastPositionHandle);
    }
}

void CHeaderConfigurationDlg::Impl::Empty()
{
    m_list.DeleteAll(AllContexts);
    for (Common::CDynamicObject* row : m_rows)
        delete row;
    m_rows.clear();
}

void CHeaderConfigurationDlg::Impl::MoveToTop()
{
    const std::vector<CGridItem*> selection = m_list.GetSelection(AllContexts);
    for (auto row = selection.rbegin(); row != selection.rend(); ++row)
        m_list.MoveAfter(*row, nullptr, FirstPositionHandle);
}

// A selected row that cannot move stops the others, so the selection keeps its spacing.
void CHeaderConfigurationDlg::Impl::MoveUp()
{
    for (CGridItem* row : m_list.GetSelection(AllContexts)) {
        CGridItem* before = m_list.GetPreviousItem(row, true);
        if (!before)
            return;
        m_list.MoveBefore(row, nullptr, before);
    }
}

void CHeaderConfigurationDlg::Impl::MoveDown()
{
    const std::vector<CGridItem*> selection = m_list.GetSelection(AllContexts);
    for (auto row = selection.rbegin(); row != selection.rend(); ++row) {
        CGridItem* after = m_list.GetNextItem(*row, true);
        if (!after)
            return;
        m_list.MoveAfter(*row, nullptr, after);
    }
}

void CHeaderConfigurationDlg::Impl::MoveToBottom()
{
    for (CGridItem* row : m_list.GetSelection(AllContexts))
        m_list.MoveAfter(row, nullptr, LastPositionHandle);
}

void CHeaderConfigurationDlg::Impl::Apply()
{
    const std::vector<CGridItem*> rows = m_list.GetChildren(ScrollableRootHandle, false);
    for (size_t i = 1; i < rows.size(); ++i)
        m_header->MoveAfter(ColumnOf(rows[i]), ColumnOf(rows[i - 1]));
    for (CGridItem* row : rows) {
        const long fid = ColumnOf(row);
        if (static_cast<bool>(m_list.GetValue(row, FieldVisible)))
            m_header->ShowColumn(fid);
        else
            m_header->HideColumn(fid);
    }
}

// --- the dialog ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHeaderConfigurationDlg, CDialog)
    ON_BN_CLICKED(IdOk, &ThisClass::OnBtnOK)
    ON_BN_CLICKED(IdCancel, &ThisClass::OnBtnCancel)
    ON_BN_CLICKED(IdTop, &ThisClass::OnTop)
    ON_BN_CLICKED(IdUp, &ThisClass::OnUp)
    ON_BN_CLICKED(IdDown, &ThisClass::OnDown)
    ON_BN_CLICKED(IdBottom, &ThisClass::OnBottom)
    ON_NOTIFY(UDN_DELTAPOS, IdSpin, &ThisClass::OnSpinFixedCount)
END_MESSAGE_MAP()

CHeaderConfigurationDlg::CHeaderConfigurationDlg(CHeader& header, CWnd* parent)
    : m_fixedCount(0), m_pImpl(new Impl(header))
{
    m_pParentWnd = parent;
}

CHeaderConfigurationDlg::~CHeaderConfigurationDlg() { delete m_pImpl; }

INT_PTR CHeaderConfigurationDlg::DoModal()
{
    const std::vector<CDlgItem>& items = DialogItems();
    const CDlgTemplate dialogTemplate(_T("Header configuration dialog"), CRect(0, 0, 194, 222), kDialogStyle, 0,
                                      items.data(), static_cast<UINT>(items.size()));
    if (!dialogTemplate.GetTemplate())
        return -1;
    InitModalIndirect(dialogTemplate.GetTemplate(), m_pParentWnd, nullptr);
    return CDialog::DoModal();
}

BOOL CHeaderConfigurationDlg::OnInitDialog()
{
    m_fixedCount = m_pImpl->Header()->GetFixedColumnsCount();
    CDialog::OnInitDialog();
    m_pImpl->Fill();
    return TRUE;
}

void CHeaderConfigurationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdList, m_pImpl->List());
    DDX_Text(pDX, IdFixedCount, m_fixedCount);
}

void CHeaderConfigurationDlg::OnOK()
{
    m_pImpl->Apply();
    CDialog::OnOK();
}

void CHeaderConfigurationDlg::OnCancel() { CDialog::OnCancel(); }

void CHeaderConfigurationDlg::OnBtnOK() { OnOK(); }
void CHeaderConfigurationDlg::OnBtnCancel() { OnCancel(); }
void CHeaderConfigurationDlg::OnTop() { m_pImpl->MoveToTop(); }
void CHeaderConfigurationDlg::OnUp() { m_pImpl->MoveUp(); }
void CHeaderConfigurationDlg::OnDown() { m_pImpl->MoveDown(); }
void CHeaderConfigurationDlg::OnBottom() { m_pImpl->MoveToBottom(); }

// The count moves by one per notice, up to the number of visible columns (hidden columns are never
// fixed), and reaches the header at once.
void CHeaderConfigurationDlg::OnSpinFixedCount(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    CHeader* header = m_pImpl->Header();
    const int delta = reinterpret_cast<NMUPDOWN*>(notify)->iDelta;
    if (delta < 1) {
        if (m_fixedCount < header->GetVisibleColumnCount())
            ++m_fixedCount;
    } else if (m_fixedCount > 0) {
        --m_fixedCount;
    }
    header->SetFixedColumnsCount(m_fixedCount);
    m_pImpl->List().Invalidate(FALSE);
    UpdateData(FALSE);
}

}  // namespace Ostrel::GUI

// The control classes: each made by its Create and driven through its wrappers, and their
// notifications reflected to their own maps before (or instead of) the parent's.
#include <afxcmn.h>

#include "WindowTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Control ID given to each control under test. CountHostNotifications and CNotifiedParent's map
// both match on it, so the buddy, the icon and the scroll bar take kId + 1 and kId + 2 to stay
// apart.
const UINT kId = 300;

// An item data value above 4 GiB, where a pointer squeezed into 32 bits would show.
int g_staticDatum = 0;
// The address is only carried as item data and compared. SetItemData and GetItemData must
// round-trip it through the full DWORD_PTR width.
const DWORD_PTR kFarData = reinterpret_cast<DWORD_PTR>(&g_staticDatum);

class ControlTest : public OstrelTest::WindowTest
{
protected:
    // Counts the entries of HostNotifications() with the given message and code that came from
    // control kId. Traffic from the host's other children is ignored.
    int CountHostNotifications(UINT message, int nCode) const
    {
        const std::vector<OstrelTest::HostNotification>& all = HostNotifications();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const OstrelTest::HostNotification& n) {
            return n.message == message && n.nCode == nCode && n.nID == kId;
        }));
    }
};

TEST_F(ControlTest, EditWrappers)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), Host(), kId));
    edit.SetWindowText(_T("hello"));
    edit.SetSel(1, 3);
    int nStart = 0;
    int nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(3, nEnd);
    // Without arguments, GetSel packs the start into the low word and the end into the high word,
    // so selection 1..3 gives MAKELONG(1, 3).
    EXPECT_EQ(MAKELONG(1, 3), static_cast<LONG>(edit.GetSel()));
    // Replaces the selected characters 1 and 2 ("el") of "hello", giving "h" + "XY" + "lo".
    edit.ReplaceSel(_T("XY"));
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(CString(_T("hXYlo")), strText);
    edit.SetLimitText(4);
    EXPECT_EQ(4u, edit.GetLimitText());
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(0u, edit.GetStyle() & ES_READONLY);
    edit.SetModify(TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(1, edit.GetLineCount());
}

TEST_F(ControlTest, ComboBoxWrappers)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 150, 200), Host(), kId));
    // Without CBS_SORT, AddString appends and InsertString(0) pushes the others down, so the list
    // becomes zero, one, two.
    EXPECT_EQ(0, combo.AddString(_T("one")));
    EXPECT_EQ(1, combo.AddString(_T("two")));
    EXPECT_EQ(0, combo.InsertString(0, _T("zero")));
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    EXPECT_EQ(2, combo.SetCurSel(2));
    EXPECT_EQ(2, combo.GetCurSel());
    CString strItem;
    combo.GetLBText(1, strItem);
    EXPECT_EQ(CString(_T("one")), strItem);
    EXPECT_EQ(3, combo.GetLBTextLen(2));
    // Index 7 is past the three items. The out-parameter is expected to be emptied rather than
    // left holding "one".
    combo.GetLBText(7, strItem);
    EXPECT_TRUE(strItem.IsEmpty());
    EXPECT_NE(CB_ERR, combo.SetItemData(1, kFarData));
    EXPECT_EQ(kFarData, combo.GetItemData(1));
    EXPECT_EQ(2, combo.FindStringExact(-1, _T("two")));
    // SelectString matches a prefix from the start, so "on" picks index 1, "one".
    EXPECT_EQ(1, combo.SelectString(-1, _T("on")));
    EXPECT_GT(combo.GetItemHeight(-1), 0);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    // DeleteString answers the count left: 3 - 1 = 2.
    EXPECT_EQ(2, combo.DeleteString(0));
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(ControlTest, ListBoxWrappers)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 200), Host(), kId));
    EXPECT_EQ(0, list.AddString(_T("alpha")));
    EXPECT_EQ(1, list.AddString(_T("beta")));
    EXPECT_EQ(2, list.GetCount());
    CString strItem;
    list.GetText(1, strItem);
    EXPECT_EQ(CString(_T("beta")), strItem);
    EXPECT_NE(LB_ERR, list.SetItemData(0, kFarData));
    EXPECT_EQ(kFarData, list.GetItemData(0));
    EXPECT_EQ(1, list.SetCurSel(1));
    EXPECT_EQ(1, list.GetCurSel());
    CRect rcItem;
    ASSERT_NE(LB_ERR, list.GetItemRect(1, &rcItem));
    BOOL bOutside = TRUE;
    // MFC splits the LB_ITEMFROMPOINT answer into the index and bOutside. The centre of item 1's
    // rectangle gives 1 and FALSE.
    EXPECT_EQ(1u, list.ItemFromPoint(rcItem.CenterPoint(), bOutside));
    EXPECT_FALSE(bOutside);
    EXPECT_EQ(0, list.FindString(-1, _T("al")));
}

TEST_F(ControlTest, ButtonStaticScrollBarWrappers)
{
    CButton check;
    ASSERT_TRUE(check.Create(_T("Check"), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 100, 20), Host(), kId));
    EXPECT_EQ(static_cast<UINT>(BS_AUTOCHECKBOX), check.GetButtonStyle());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());

    CStatic icon;
    ASSERT_TRUE(icon.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_ICON, CRect(0, 30, 32, 62), Host(), kId + 1));
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    icon.SetIcon(hIcon);
    EXPECT_EQ(hIcon, icon.GetIcon());

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 70, 200, 86), Host(), kId + 2));
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 10;
    info.nPos = 30;
    bar.SetScrollInfo(&info);
    EXPECT_EQ(30, bar.GetScrollPos());
    // The limit is nMax - nPage + 1 = 100 - 10 + 1 = 91, the last position at which a whole page
    // still fits. SetScrollPos(95) below is clamped to it.
    EXPECT_EQ(91, bar.GetScrollLimit());
    bar.SetScrollPos(95);
    EXPECT_EQ(91, bar.GetScrollPos());
    int nMin = -1;
    int nMax = -1;
    // The range stays 0..100 despite the page; only the position is limited.
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(100, nMax);
}

TEST_F(ControlTest, SpinButtonWrappers)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 24), Host(), kId + 1));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the spin write its position into the buddy's text, which the "7" check
    // below reads.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 0, 80, 24), Host(), kId));
    spin.SetBuddy(&buddy);
    EXPECT_EQ(&buddy, spin.GetBuddy());
    spin.SetRange32(-5, 50);
    int nLower = 0;
    int nUpper = 0;
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-5, nLower);
    EXPECT_EQ(50, nUpper);
    spin.SetPos32(7);
    EXPECT_EQ(7, spin.GetPos32());
    CString strBuddy;
    buddy.GetWindowText(strBuddy);
    EXPECT_EQ(CString(_T("7")), strBuddy);
    // The 16-bit SetRange replaces the 32-bit range set above.
    spin.SetRange(1, 9);
    spin.GetRange(nLower, nUpper);
    EXPECT_EQ(1, nLower);
    EXPECT_EQ(9, nUpper);
    // No base was set, so the default decimal base is expected.
    EXPECT_EQ(10u, spin.GetBase());
}

TEST_F(ControlTest, MonthCalendarTakesItsSmallestSizeAndTheDay)
{
    CMonthCalCtrl calendar;
    // Created from a point only. The control is expected to size itself to GetMinReqRect, which is
    // checked by converting its screen rectangle into the host's client coordinates.
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CPoint(5, 6), Host(), kId));
    CRect rcMin;
    ASSERT_TRUE(calendar.GetMinReqRect(&rcMin));
    CRect rcWindow;
    calendar.GetWindowRect(&rcWindow);
    Host()->ScreenToClient(&rcWindow);
    EXPECT_EQ(CRect(5, 6, 5 + rcMin.Width(), 6 + rcMin.Height()), rcWindow);

    // The time of day is dropped: 15:30 on the 29th comes back as midnight of the same day.
    ASSERT_TRUE(calendar.SetCurSel(CTime(2024, 2, 29, 15, 30, 0)));
    CTime day;
    ASSERT_TRUE(calendar.GetCurSel(day));
    EXPECT_EQ(CTime(2024, 2, 29, 0, 0, 0), day);
    SYSTEMTIME st = {};
    ASSERT_TRUE(calendar.GetCurSel(&st));
    EXPECT_EQ(2024, st.wYear);
    EXPECT_EQ(2, st.wMonth);
    EXPECT_EQ(29, st.wDay);
}

// --- reflection ---------------------------------------------------------------------------------------

// Every control below answers FALSE from its reflected handler, so the parent hears the notification
// as well; a plain reflection handler keeps it from the parent.
class CReflectingEdit : public CEdit
{
public:
    int m_nUpdates = 0;

protected:
    // Returning FALSE from an ON_CONTROL_REFLECT_EX handler lets the notification go on to the
    // parent's map as well.
    afx_msg BOOL OnUpdate()
    {
        ++m_nUpdates;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_UPDATE, &ThisClass::OnUpdate)
END_MESSAGE_MAP()

class CReflectingCombo : public CComboBox
{
public:
    int m_nSelChanges = 0;

protected:
    // A handler under plain ON_CONTROL_REFLECT ends the notification here, so the parent's
    // OnComboSelChange is never reached.
    afx_msg void OnSelChange() { ++m_nSelChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &ThisClass::OnSelChange)
END_MESSAGE_MAP()

class CReflectingSpin : public CSpinButtonCtrl
{
public:
    std::vector<int> m_deltas;

protected:
    // Records the iDelta of each UDN_DELTAPOS. A pResult of 0 lets the position change go ahead,
    // and FALSE passes the notification on to the parent.
    afx_msg BOOL OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_deltas.push_back(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
        *pResult = 0;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, &ThisClass::OnDeltaPos)
END_MESSAGE_MAP()

class COwnerDrawnButton : public CButton
{
public:
    // Control IDs of the DRAWITEMSTRUCTs this button was given, in order.
    std::vector<UINT> m_drawnItems;

    // The parent's WM_DRAWITEM for a BS_OWNERDRAW button is reflected here. The black fill gives
    // the paint some output.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_drawnItems.push_back(lpDrawItemStruct->CtlID);
        ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
};

// The parent's own handlers of the same notifications.
class CNotifiedParent : public CWnd
{
public:
    // Counts of the notifications that got past the controls to the parent, one per handler below.
    // The tests compare them with the controls' own counts.
    int m_nUpdates = 0;
    int m_nSelChanges = 0;
    int m_nDeltas = 0;

protected:
    afx_msg void OnEditUpdate() { ++m_nUpdates; }
    afx_msg void OnComboSelChange() { ++m_nSelChanges; }
    afx_msg void OnSpinDelta(NMHDR*, LRESULT* pResult)
    {
        ++m_nDeltas;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
    ON_EN_UPDATE(kId, &ThisClass::OnEditUpdate)
    ON_CBN_SELCHANGE(kId, &ThisClass::OnComboSelChange)
    ON_NOTIFY(UDN_DELTAPOS, kId, &ThisClass::OnSpinDelta)
END_MESSAGE_MAP()

class ReflectionToControlsTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The parent sits inside the host as child ID 1, so the controls' notifications reach its
        // message map rather than the host's.
        ASSERT_TRUE(m_parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), Host(), 1));
    }

    CNotifiedParent m_parent;
};

TEST_F(ReflectionToControlsTest, EditUpdateReachesTheEditAndItsParent)
{
    CReflectingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 24), &m_parent, kId));
    // Setting the text raises one EN_UPDATE. The edit sees it by reflection, and the parent then
    // sees it too.
    edit.SetWindowText(_T("12"));
    EXPECT_EQ(1, edit.m_nUpdates);
    EXPECT_EQ(1, m_parent.m_nUpdates);
}

TEST_F(ReflectionToControlsTest, ComboSelectionChangeIsTheCombosOwn)
{
    CReflectingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_parent, kId));
    combo.AddString(_T("a"));
    combo.AddString(_T("b"));
    combo.SetCurSel(0);
    // The down arrow on a drop-down list moves the selection from 0 to 1 and raises CBN_SELCHANGE,
    // which the combo's plain reflection consumes.
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(1, combo.m_nSelChanges);
    EXPECT_EQ(0, m_parent.m_nSelChanges);
}

TEST_F(ReflectionToControlsTest, SpinClickReachesTheSpinAndItsParent)
{
    CReflectingSpin spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(0, 0, 20, 40), &m_parent, kId));
    spin.SetRange32(0, 10);
    spin.SetPos32(5);
    // A press on the upper half, the up arrow.
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    // One press and release gives a single step: delta +1 to the spin, one notification to the
    // parent, and position 5 + 1 = 6.
    EXPECT_EQ(std::vector<int>{ 1 }, spin.m_deltas);
    EXPECT_EQ(1, m_parent.m_nDeltas);
    EXPECT_EQ(6, spin.GetPos32());
}

TEST_F(ControlTest, OwnerDrawnButtonDrawsItself)
{
    COwnerDrawnButton button;
    ASSERT_TRUE(button.Create(_T(""), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), Host(), kId));
    // CWnd::RedrawWindow's default flags include RDW_UPDATENOW, so the paint and its DrawItem call
    // happen before it returns.
    button.RedrawWindow();
    ASSERT_FALSE(button.m_drawnItems.empty());
    // The DRAWITEMSTRUCT carries the button's own control ID.
    EXPECT_EQ(kId, button.m_drawnItems.back());
}

TEST_F(ControlTest, MonthCalendarClickSelectsTheDayForItsParent)
{
    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CPoint(0, 0), Host(), kId));
    // Selecting the 1st of March puts March on display, so its 15th is there to be found.
    calendar.SetCurSel(CTime(2024, 3, 1, 0, 0, 0));
    // Look for the 15th of the month shown.
    CRect rcClient;
    calendar.GetClientRect(&rcClient);
    CPoint ptDay(-1, -1);
    // Scans the client area in 2-pixel steps until a hit test lands on March 15. The outer
    // condition stops the scan once the inner loop has found it.
    for (int y = rcClient.top; y < rcClient.bottom && ptDay.x < 0; y += 2)
    {
        for (int x = rcClient.left; x < rcClient.right; x += 2)
        {
            MCHITTESTINFO hit = {};
            hit.pt = CPoint(x, y);
            // The month is checked too, so that a 15 from any other month shown does not count.
            if (calendar.HitTest(&hit) == MCHT_CALENDARDATE && hit.st.wMonth == 3 && hit.st.wDay == 15)
            {
                ptDay = CPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(ptDay.x, 0) << "no day 15 found in the calendar";
    // Cleared so that only the notifications caused by the click below are counted.
    ClearHostNotifications();
    calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDay.x, ptDay.y));
    calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDay.x, ptDay.y));
    // At least one MCN_SELECT is accepted, rather than exactly one.
    EXPECT_GE(CountHostNotifications(WM_NOTIFY, MCN_SELECT), 1);
    CTime day;
    ASSERT_TRUE(calendar.GetCurSel(day));
    EXPECT_EQ(15, day.GetDay());
}

}  // namespace

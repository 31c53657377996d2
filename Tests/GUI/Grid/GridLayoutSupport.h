#pragma once

// A grid window on the test host with a header of columns and rows of dynamic objects, readers of what
// the layout left in the window (scroll bars, the update region), and the user's wheel setting.
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <tchar.h>

#include <memory>
#include <vector>

namespace GridLayoutTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

// A context's default row height: the rows' height unless a test gives the fixture another.
const int kRowHeight = 14;

struct ScrollState
{
    int min, max, page, position;

    bool operator==(const ScrollState& other) const
    {
        return min == other.min && max == other.max && page == other.page && position == other.position;
    }
};

inline void PrintTo(const ScrollState& state, std::ostream* os)
{
    *os << "{range " << state.min << ".." << state.max << ", page " << state.page << ", at " << state.position << "}";
}

inline ScrollState ReadScroll(CWnd& window, int bar)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!window.GetScrollInfo(bar, &info, SIF_ALL))
        return ScrollState{0, 0, 0, 0};
    return ScrollState{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
}

// What is invalid in the window now, as the bounding rectangle of its update region; empty when none.
inline CRect UpdateBounds(CWnd& window)
{
    CRect bounds(0, 0, 0, 0);
    window.GetUpdateRect(&bounds, FALSE);
    return bounds;
}

inline bool IsInvalid(CWnd& window, const CRect& rect)
{
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    window.GetUpdateRgn(&region, FALSE);
    return region.RectInRegion(&rect) != FALSE;
}

// Gives the user's value for the time of a test, in a registry of this process's own: the current
// user's root is redirected to a scratch key named after the process. The test programs of the four
// configurations run side by side in one prefix and share the user's registry, and a grid reads the
// value when it is made: a value written there would reach the grids another program makes meanwhile.
class WheelSetting
{
public:
    WheelSetting()
    {
        m_scratch.Format(_T("Software\\Ostrel.Tests\\WheelSetting.%lu"), ::GetCurrentProcessId());
        ::RegCreateKeyEx(HKEY_CURRENT_USER, m_scratch, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &m_root, NULL);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
        ::RegCreateKeyEx(HKEY_CURRENT_USER, kPath, 0, NULL, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, NULL, &m_key,
                         NULL);
    }
    ~WheelSetting()
    {
        ::RegCloseKey(m_key);
        ::RegDeleteKey(m_root, kPath);
        ::RegDeleteKey(m_root, _T("Control Panel"));
        ::RegOverridePredefKey(HKEY_CURRENT_USER, NULL);
        ::RegCloseKey(m_root);
        ::RegDeleteKey(HKEY_CURRENT_USER, m_scratch);
    }
    WheelSetting(const WheelSetting&) = delete;
    WheelSetting& operator=(const WheelSetting&) = delete;

    void Write(DWORD type, const void* data, DWORD size)
    {
        ::RegSetValueEx(m_key, kName, 0, type, static_cast<const BYTE*>(data), size);
    }
    void WriteText(const TCHAR* text)
    {
        Write(REG_SZ, text, static_cast<DWORD>((_tcslen(text) + 1) * sizeof(TCHAR)));
    }
    void Remove() { ::RegDeleteValue(m_key, kName); }

private:
    static constexpr const TCHAR* kPath = _T("Control Panel\\Desktop");
    static constexpr const TCHAR* kName = _T("WheelScrollLines");
    CString m_scratch;
    HKEY m_root = NULL;
    HKEY m_key = NULL;
};

class GridFixture : public OstrelTest::WindowTest
{
protected:
    // The height of the rows the test adds: kRowHeight unless the test sets m_rowHeight before
    // MakeGrid, which makes it both contexts' default.
    int RowHeight() const { return m_rowHeight; }

    // A grid of that client size (scroll bars come and go with the content), with a header of columns
    // 1.. of the given widths, the first fixedColumns of them fixed, at the header's own height of 20.
    void MakeGrid(CSize client, std::vector<int> widths, int fixedColumns = 0)
    {
        CRect frame(0, 0, client.cx, client.cy);
        ASSERT_TRUE(m_grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, frame, Host(), 7));
        m_header = new CHeader;
        long fid = 1;
        for (int width : widths)
            m_header->Add(new CColumn(fid++, StlString(_T("Column")), width, CColumn::AlignLeft, false, -1, -1,
                                      nullptr, nullptr, nullptr, StlString()));
        m_header->SetFixedColumnsCount(fixedColumns);
        m_grid.SetHeader(m_header);
        m_header->SetHeaderHeight(20);
        m_grid.SetOptimalRowHeight(AllContexts, m_rowHeight);
    }

    CGridItem* AddRow(CGridItem* parent = ScrollableRootHandle)
    {
        m_objects.emplace_back(new CDynamicObject(false));
        m_objects.back()->SetLong(1, static_cast<long>(m_objects.size() - 1));
        return m_grid.Add(m_objects.back().get(), parent, LastPositionHandle);
    }

    // count scrollable rows, laid out from the first.
    void AddRows(int count, CGridItem* parent = ScrollableRootHandle)
    {
        for (int i = 0; i < count; ++i)
            AddRow(parent);
        m_grid.ResetScroll();
        m_grid.SetFirstVisibleRow(0);
    }

    // Paints what is invalid, so that the window is valid and the grid knows it was painted.
    void Validate()
    {
        m_grid.UpdateWindow();
        m_grid.ValidateRect(NULL);
    }

    std::vector<std::unique_ptr<CDynamicObject>> m_objects;   // outlive the grid's rows
    CGrid m_grid;
    CHeader* m_header = nullptr;   // the grid's
    int m_rowHeight = kRowHeight;
};

// The same at each height of the parameter: tests of the layout run at the default height and at
// others, so that a constant standing in for the rows' heights shows.
class GridFixtureAtHeight : public GridFixture, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        m_rowHeight = GetParam();
    }
};

}  // namespace GridLayoutTest

#pragma once

// A grid window with a header of two columns (a name and a number) and named rows, for the tests of
// selection, sorting, keys and the mouse: rows by name, the selection and the focus as names, the
// notices of the focus and the selection in order, modifier keys through the thread's keyboard state,
// keys through the grid's pre-translation and window procedure, and mouse messages sent to the
// window.
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace GridTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

typedef std::vector<std::string> Names;

class Interaction : public OstrelTest::WindowTest
{
public:
    static constexpr long kName = 1;
    static constexpr long kNumber = 2;

    static std::string NameOf(const Ostrel::Common::CDataObject* object)
    {
        if (object == nullptr)
            return "-";
        const Ostrel::Common::StlString name = object->GetStlString(kName);
        return std::string(name.begin(), name.end());
    }

protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY) {
                const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
                if (record.hdr.code == NotifyFocusChanged || record.hdr.code == NotifySelectionChanged)
                    notices.push_back((record.hdr.code == NotifyFocusChanged ? "focus " : "selection ") +
                                      NameOf(record.object));
            }
            return false;
        });
        header = new CHeader(true);
        header->Add(new CColumn(kName, _T("Name"), 100, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                                Ostrel::Common::StlString()));
        header->Add(new CColumn(kNumber, _T("Number"), 80, CColumn::AlignRight, false, -1, -1,
                                new Ostrel::Common::CLongFormat(), nullptr, nullptr, Ostrel::Common::StlString()));
        header->AllowSort(true);
        header->AllowMultiSort(true);
        grid.SetHeader(header);
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 300, 200),
                                Host(), 7));
        OstrelTest::PumpPending();
    }

    void TearDown() override
    {
        SetModifiers(false, false);
        grid.DestroyWindow();
        OstrelTest::WindowTest::TearDown();
    }

    CGridItem* Add(const std::string& name, CGridItem* parent = ScrollableRootHandle, long number = 0)
    {
        objects.emplace_back(false);
        objects.back().SetStlString(kName, Ostrel::Common::StlString(name.begin(), name.end()));
        objects.back().SetLong(kNumber, number);
        return grid.Add(&objects.back(), parent, LastPositionHandle);
    }

    // Rows f0..f<fixed-1> in the fixed context and s0..s<scrollable-1> in the scrollable one.
    void AddRows(int fixed, int scrollable)
    {
        for (int row = 0; row < fixed; ++row)
            Add("f" + std::to_string(row), FixedRootHandle);
        for (int row = 0; row < scrollable; ++row)
            Add("s" + std::to_string(row));
    }

    CGridItem* Row(const std::string& name)
    {
        for (const Ostrel::Common::CDynamicObject& object : objects)
            if (NameOf(&object) == name)
                return grid.GetItem(&object);
        return nullptr;
    }

    Names Selection() { return NamesOf(grid.GetSelection(AllContexts)); }
    std::string Focus() { return NameOf(grid.GetDataObject(grid.GetFocusedRow(), grid.GetFocusedContext())); }

    static Names NamesOf(const std::vector<CGridItem*>& items)
    {
        Names names;
        for (CGridItem* item : items)
            names.push_back(NameOf(item->GetDataObject()));
        return names;
    }

    // Selects exactly these rows, by name, and focuses the first one named.
    void SelectOnly(const Names& names, const std::string& focus)
    {
        grid.ClearSelection();
        for (const std::string& name : names)
            grid.Select(Row(name), true);
        if (!focus.empty()) {
            CGridItem* row = Row(focus);
            grid.SetFocusedRow(grid.GetRow(row), grid.GetContextType(row));
        } else {
            grid.SetFocusedRow(-1, NoContext);
        }
    }

    static void SetModifiers(bool shift, bool ctrl)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_LBUTTON] = 0;
        ::SetKeyboardState(keys);
    }

    // A key as the message loop hands it over: the grid's pre-translation first, then its window.
    void Press(UINT key)
    {
        MSG message = {grid.GetSafeHwnd(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        if (!grid.PreTranslateMessage(&message))
            grid.SendMessage(WM_KEYDOWN, key, 1);
        MSG up = {grid.GetSafeHwnd(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), 0, {0, 0}};
        if (!grid.PreTranslateMessage(&up))
            grid.SendMessage(WM_KEYUP, key, 0xC0000001);
    }

    void Mouse(UINT message, CPoint point, UINT flags = 0)
    {
        grid.SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }

    std::deque<CDynamicObject> objects;   // outlive the window's rows
    CGrid grid;
    CHeader* header = nullptr;             // the grid's, deleted with it
    std::vector<std::string> notices;
};

}  // namespace GridTest

#pragma once

// A grid window with a header of two columns (a name and a number) and named rows, for the tests of
// selection, sorting, keys and the mouse: rows by name, the selection and the focus as names, the
// notices of the focus and the selection in order, modifier keys through the thread's keyboard state,
// keys through the grid's pre-translation and window procedure, and mouse messages sent to the
// window.
//
// A parent whose handler changes what the grid works on: ActAt arms the handler to act once, at one
// notice, and the actions a host may take there are the fixture's (delete a row or its object, add a
// row above, remove a column, take the header away or delete it); ActingDraw is a custom draw that acts
// so inside one of its calls, as a host's plug-in may. The data objects, the columns and
// the header are poisoned once deleted, and the grid's deleted rows are kept filled with a pattern, so
// that an operation going on with any of them reads the pattern and fails. ReentrancyCase and
// RunReentrancyCase make a table of such handlers for one kind of operation.
#include "Poisoned.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace GridTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

typedef std::vector<std::string> Names;

// A custom draw that draws as the library's and acts once inside one of its calls, after doing its
// part, as a host's plug-in may.
class ActingDraw : public CCustomDraw
{
public:
    enum Call
    {
        InDrawHeader,
        InOptimalHeaderHeight,
        InOptimalCellWidth,
        InDrawLine
    };

    ActingDraw() : CCustomDraw(false) {}

    void ActIn(Call call, std::function<void()> action)
    {
        m_call = call;
        m_action = std::move(action);
    }
    bool IsArmed() const { return static_cast<bool>(m_action); }

    void DrawHeader(CHeaderPaintInfo& info, const CPaintContext& context, unsigned int flags) override
    {
        CCustomDraw::DrawHeader(info, context, flags);
        Fire(InDrawHeader);
    }
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        CCustomDraw::DrawLine(line, context, flags);
        Fire(InDrawLine);
    }
    int GetOptimalHeaderHeight(CHeaderPaintInfo& info, const CPaintContext& context, unsigned int flags) const override
    {
        const int height = CCustomDraw::GetOptimalHeaderHeight(info, context, flags);
        Fire(InOptimalHeaderHeight);
        return height;
    }
    int GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override
    {
        const int width = CCustomDraw::GetOptimalCellWidth(cell, context, flags);
        Fire(InOptimalCellWidth);
        return width;
    }

private:
    void Fire(Call call) const
    {
        if (!m_action || call != m_call)
            return;
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        action();
    }

    Call m_call = InDrawHeader;
    mutable std::function<void()> m_action;
};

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
                if (record.hdr.code == NotifySortChanged)
                    ++sortNotices;
                OnNotice(record);
            }
            return false;
        });
        header = new PoisonedHeader(true);
        header->Add(new PoisonedColumn(kName, _T("Name"), 100, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                                       nullptr, Ostrel::Common::StlString()));
        header->Add(new PoisonedColumn(kNumber, _T("Number"), 80, CColumn::AlignRight, false, -1, -1,
                                       new Ostrel::Common::CLongFormat(), nullptr, nullptr,
                                       Ostrel::Common::StlString()));
        header->AllowSort(true);
        header->AllowMultiSort(true);
        grid.SetHeader(header);
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 300, 200),
                                Host(), 7));
        OstrelTest::PumpPending();
    }

    void TearDown() override
    {
        m_action = nullptr;
        SetModifiers(false, false);
        grid.DestroyWindow();
        for (CDynamicObject* object : objects)
            delete object;
        objects.clear();
        taken.clear();
        OstrelTest::WindowTest::TearDown();
        PoisonedObject::FreePoisoned();
        PoisonedColumn::FreePoisoned();
        PoisonedHeader::FreePoisoned();
    }

public:
    // A new object of the test, named.
    CDynamicObject* NewObject(const std::string& name, long number = 0)
    {
        objects.push_back(new PoisonedObject(false));
        objects.back()->SetStlString(kName, Ostrel::Common::StlString(name.begin(), name.end()));
        objects.back()->SetLong(kNumber, number);
        return objects.back();
    }

    CGridItem* Add(const std::string& name, CGridItem* parent = ScrollableRootHandle, long number = 0)
    {
        return grid.Add(NewObject(name, number), parent, LastPositionHandle);
    }

    // A second grid, in a window of its own between it and the host that the host's code may destroy
    // (and the grid's window with it): a header of the name, rows r0..r<count-1> of the test's objects,
    // painted by the acting custom draw.
    void MakeGridInParent(CWnd& parent, CGrid& inner, int count)
    {
        ASSERT_TRUE(parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 9));
        CHeader* own = new CHeader(true);
        own->Add(new CColumn(kName, _T("Name"), 100, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                             Ostrel::Common::StlString()));
        inner.SetHeader(own);
        ASSERT_TRUE(inner.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), &parent, 8));
        for (int row = 0; row < count; ++row)
            inner.Add(NewObject("r" + std::to_string(row)), ScrollableRootHandle, LastPositionHandle);
        inner.SetCustomDraw(&draw);
        inner.UpdateWindow();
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
        CDynamicObject* object = Object(name);
        return object != nullptr ? grid.GetItem(object) : nullptr;
    }

    CDynamicObject* Object(const std::string& name)
    {
        for (CDynamicObject* object : objects)
            if (NameOf(object) == name)
                return object;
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

    // --- a parent that changes the grid in a notice's handler ---------------------------------------
    // The handler acts once, at the first notice of that code about the row named heard (about any row
    // when heard is empty; a notice of a column, the sort or a drag names none).
    void ActAt(GridNotification code, const std::string& heard, std::function<void()> action)
    {
        m_code = code;
        m_heard = heard;
        m_action = std::move(action);
        acted = false;
    }

    // What a host may do there. The object of the row goes, and with it its rows.
    void DeleteObject(const std::string& name)
    {
        CDynamicObject* object = Object(name);
        ASSERT_NE(nullptr, object) << name;
        objects.erase(std::find(objects.begin(), objects.end(), object));
        delete object;
    }
    // The row goes; its object stays.
    void DeleteRow(const std::string& name) { EXPECT_TRUE(grid.Delete(Row(name))) << name; }
    // A new row above every scrollable row: each row below moves one index down.
    void AddFirst(const std::string& name) { grid.Add(NewObject(name), ScrollableRootHandle, FirstPositionHandle); }
    void RemoveColumn(long fid) { EXPECT_TRUE(header->Remove(fid)); }
    // The grid lets go of its header, which the test deletes at its end.
    void TakeHeader()
    {
        taken.emplace_back(grid.SetHeader(nullptr));
        header = nullptr;
    }
    // The grid lets go of its header, which goes at once.
    void DeleteHeader()
    {
        delete grid.SetHeader(nullptr);
        header = nullptr;
    }

    using PoisonedObject = OstrelTest::CPoisoned<CDynamicObject>;
    using PoisonedColumn = OstrelTest::CPoisoned<CColumn>;
    using PoisonedHeader = OstrelTest::CPoisoned<CHeader>;

    std::vector<CDynamicObject*> objects;   // owned; poisoned once deleted
    ActingDraw draw;                        // the grid's custom draw where a test plugs it in
    CGrid grid;
    CHeader* header = nullptr;              // the grid's, deleted with it
    std::vector<std::unique_ptr<CHeader>> taken;   // headers the grid let go of
    std::vector<std::string> notices;   // of the focus and the selection, in order
    int sortNotices = 0;
    bool acted = false;

private:
    void OnNotice(const NM_GRIDITEM& record)
    {
        if (!m_action || static_cast<int>(record.hdr.code) != m_code)
            return;
        if (!m_heard.empty() && (record.hdr.code > NotifyItemUpdated || NameOf(record.object) != m_heard))
            return;
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        acted = true;
        action();
    }

    int m_code = -1;
    std::string m_heard;
    std::function<void()> m_action;
};

// Where the host's code acts: at a notice to the parent, or inside a call of the grid's custom draw
// (which the case's set-up plugs in).
typedef std::function<void(Interaction&, std::function<void()>)> Arm;

inline Arm AtNotice(GridNotification code, const char* heard)
{
    return [code, heard](Interaction& t, std::function<void()> action) { t.ActAt(code, heard, std::move(action)); };
}

inline Arm InCustomDraw(ActingDraw::Call call)
{
    return [call](Interaction& t, std::function<void()> action) {
        t.acted = false;
        t.draw.ActIn(call, [&t, action] {
            t.acted = true;
            action();
        });
    };
}

// One row of a table of host's code for one kind of operation: what the operation starts from, where
// the host's code acts and what it does, the operation, and the check of what it left.
template <typename Fixture>
struct ReentrancyCase
{
    const char* title;
    std::function<void(Fixture&)> setUp;
    Arm arm;
    std::function<void(Fixture&)> act;
    std::function<void(Fixture&)> run;
    std::function<void(Fixture&)> check;
};

template <typename Fixture>
void PrintTo(const ReentrancyCase<Fixture>& c, std::ostream* out)
{
    *out << c.title;
}

// Scrollable rows s0..s<count-1>, and this selection and focus ("": none).
template <typename Fixture>
std::function<void(Fixture&)> ScrollableRows(int count, const Names& selection, const std::string& focus)
{
    return [count, selection, focus](Fixture& t) {
        t.AddRows(0, count);
        t.SelectOnly(selection, focus);
    };
}

// The check that the selection and the focus are these ("-": no focus).
template <typename Fixture>
std::function<void(Fixture&)> Leaves(const Names& selection, const std::string& focus)
{
    return [selection, focus](Fixture& t) {
        EXPECT_EQ(selection, t.Selection());
        EXPECT_EQ(focus, t.Focus());
    };
}

// Runs the case: the host's code must have acted, and the operation went on only with what was left.
template <typename Fixture>
void RunReentrancyCase(Fixture& fixture, const ReentrancyCase<Fixture>& c)
{
    c.setUp(fixture);
    OstrelTest::PumpPending();
    fixture.notices.clear();
    c.arm(fixture, [&fixture, &c] { c.act(fixture); });
    c.run(fixture);
    EXPECT_TRUE(fixture.acted) << "the host's code ran";
    c.check(fixture);
}

}  // namespace GridTest

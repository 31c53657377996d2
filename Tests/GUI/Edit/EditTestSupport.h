#pragma once

// The grid of the editing tests: a grid window on the host with a header of columns and rows of
// dynamic objects, and the editing notifications its parent received.
#include "GUI/Grid/GridTestSupport.h"
#include "Poisoned.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ControlReflector.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace EditTest {

using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;
using namespace Ostrel::GUI;

// The field of the single-column grids.
constexpr long kFid = 1;

// A dynamic object with declared fields (a formatted text is written into declared fields only);
// those in the read-only set have a getter but no setter.
class CEditSample : public CDynamicObject
{
public:
    CEditSample() : CDynamicObject(false)
    {
        for (long fid = 1; fid <= 9; ++fid)
            DeclareField(new Ostrel::Common::CField(fid, _T("f"), Ostrel::Common::TypeEmpty, nullptr));
    }
    bool HasSetMethod(long fid) const override
    {
        return m_readOnly.count(fid) == 0 && CDynamicObject::HasSetMethod(fid);
    }
    void SetReadOnly(long fid) { m_readOnly.insert(fid); }

private:
    std::set<long> m_readOnly;
};

inline StlString Text(const char* text)
{
    const std::string narrow(text);
    return StlString(narrow.begin(), narrow.end());
}

inline std::string Narrow(const StlString& text)
{
    std::string narrow;
    for (TCHAR ch : text)
        narrow += static_cast<char>(ch);
    return narrow;
}

inline std::string WindowText(const CWnd* window)
{
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
        return "<no window>";
    CString text;
    window->GetWindowText(text);
    return Narrow(StlString(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())));
}

// The library's protocol with one value editor of the host's ahead of the factory's list, as a host
// installs the editors that are not in the default list.
class CProtocolWith : public CEditInPlace
{
public:
    explicit CProtocolWith(IControlReflector& reflector) : m_reflector(reflector) {}

    IControlReflector* GetReflector(const CGrid& grid, CGridItem* item, const Ostrel::Common::CDataObject* object,
                                    const CColumn* column, const Ostrel::Common::CFormat* format) override
    {
        if (format != nullptr && m_reflector.Match(format))
            return &m_reflector;
        return CEditInPlace::GetReflector(grid, item, object, column, format);
    }

private:
    IControlReflector& m_reflector;
};

// The number of child windows of a window.
inline int ChildCount(HWND parent)
{
    int count = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

// An editable column of the field id, poisoned once deleted when asked, so that a column read after it
// went fails at once; and a header of such columns.
inline CColumn* NewEditableColumn(long fid, bool poisoned)
{
    if (poisoned)
        return new OstrelTest::CPoisoned<CColumn>(fid, Text("c"), 60, CColumn::AlignAuto, true, -1, -1, nullptr,
                                                  nullptr, nullptr, StlString());
    return new CColumn(fid, Text("c"), 60, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr, StlString());
}

inline CHeader* NewHeader(const std::vector<long>& fids, bool poisoned)
{
    CHeader* header = new CHeader;
    for (long fid : fids)
        header->Add(NewEditableColumn(fid, poisoned));
    return header;
}

// What the host's code called inside a step of the grid (a handler of a notice, a plug-in) does to a
// cell of the grid: its row, the row's data object (the test's own, made with new and poisoned,
// deleted by resetting it) and its column of kFid; whether the cell is gone afterwards, and whether an
// edit running then ends. A replaced header holds poisoned columns of kFid and 2.
struct CellAction
{
    const char* name;
    std::function<void(CGrid& grid, CGridItem* row, std::unique_ptr<CDynamicObject>& object)> act;
    bool cellGoes;
    bool endsEdit;   // an edit the grid runs ends (of the cell, or any)
};

inline const std::vector<CellAction>& CellActions()
{
    static const std::vector<CellAction> actions = {
        {"the row deleted", [](CGrid& grid, CGridItem* row, std::unique_ptr<CDynamicObject>&) { grid.Delete(row); },
         true, true},
        {"its data object deleted", [](CGrid&, CGridItem*, std::unique_ptr<CDynamicObject>& object) { object.reset(); },
         true, true},
        {"its column removed",
         [](CGrid& grid, CGridItem*, std::unique_ptr<CDynamicObject>&) { grid.GetHeader()->Remove(kFid); },
         true, true},
        {"the header replaced",
         [](CGrid& grid, CGridItem*, std::unique_ptr<CDynamicObject>&) {
             delete grid.SetHeader(NewHeader({kFid, 2}, true));
         },
         true, true},
        {"another row of its object added",
         [](CGrid& grid, CGridItem*, std::unique_ptr<CDynamicObject>& object) {
             grid.Add(object.get(), ScrollableRootHandle, LastPositionHandle);
         },
         false, false},
        {"an edit of its other cell started",
         [](CGrid& grid, CGridItem* row, std::unique_ptr<CDynamicObject>&) {
             grid.StartEditInPlace(row, 2, IEditInPlace::StartOnNavigation);
         },
         false, false},
        {"the grid's edit stopped",
         [](CGrid& grid, CGridItem*, std::unique_ptr<CDynamicObject>&) {
             grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
         },
         false, true},
    };
    return actions;
}

// The host's code that a plug-in of a test runs once, at the call the test armed it for (the plug-in
// tells each of its calls to At). At answers whether it ran the action.
template <typename Call>
class COnceAt
{
public:
    void Arm(Call call, std::function<void()> act)
    {
        m_call = call;
        m_act = std::move(act);
    }
    bool At(Call call) const
    {
        if (!m_act || !(call == m_call))
            return false;
        const std::function<void()> once = std::move(m_act);
        m_act = nullptr;
        once();
        return true;
    }

private:
    Call m_call{};
    mutable std::function<void()> m_act;
};

// One editing notification the parent received.
struct EditNotice
{
    UINT code;
    const void* item;
    long fid;
    int startReason;
    int stopReason;
    bool controlAlive;   // the control window existed when the notification arrived
    bool operator==(const EditNotice& other) const
    {
        return code == other.code && item == other.item && fid == other.fid && startReason == other.startReason &&
               stopReason == other.stopReason && controlAlive == other.controlAlive;
    }
};

inline void PrintTo(const EditNotice& notice, std::ostream* os)
{
    *os << "{code " << notice.code << " row " << notice.item << " fid " << notice.fid << " start " << notice.startReason << " stop "
        << notice.stopReason << (notice.controlAlive ? " alive" : " gone") << "}";
}

// A grid of the host with columns of the given field ids (all editable and visible) and a record of
// the editing notifications.
class EditGridTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY)
                RecordNotice(*reinterpret_cast<const NMHDR*>(lParam));
            return false;
        });
    }

    // An editing notification goes to m_notices.
    void RecordNotice(const NMHDR& header)
    {
        if (header.code != NotifyEditStarted && header.code != NotifyEditStopped)
            return;
        const NM_GRIDEDIT& record = reinterpret_cast<const NM_GRIDEDIT&>(header);
        m_notices.push_back(EditNotice{record.hdr.code, record.item, record.column ? record.column->GetFid() : 0,
                                       record.startReason, record.stopReason,
                                       record.control != nullptr && ::IsWindow(record.control->GetSafeHwnd())});
    }

    void TearDown() override
    {
        DropGrids();
        OstrelTest::WindowTest::TearDown();
        OstrelTest::CPoisoned<CEditSample>::FreePoisoned();
        OstrelTest::CPoisoned<CColumn>::FreePoisoned();
    }

    // The grids go, then the poisoned objects still owned.
    void DropGrids()
    {
        for (CGrid* grid : m_grids)
            if (::IsWindow(grid->GetSafeHwnd()))
                grid->DestroyWindow();
        for (CGrid* grid : m_grids)
            delete grid;
        m_grids.clear();
        m_owned.clear();
    }

    // A grid window with a header of editable columns of the field ids.
    CGrid& MakeGrid(const std::vector<long>& fids, UINT id = 7)
    {
        CGrid* grid = new CGrid;
        m_grids.push_back(grid);
        EXPECT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), Host(), id));
        CHeader* header = new CHeader;
        for (long fid : fids)
            header->Add(new CColumn(fid, Text("c"), 60, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr,
                                    StlString()));
        grid->SetHeader(header);
        return *grid;
    }

    CEditSample& Object()
    {
        m_objects.emplace_back();
        return m_objects.back();
    }

    // An object poisoned once deleted, owned by the test until its entry is reset or the grids go.
    CEditSample& PoisonedObject()
    {
        CEditSample* object = new OstrelTest::CPoisoned<CEditSample>;
        m_owned.emplace_back(object);
        return *object;
    }

    CGridItem* AddRow(CGrid& grid, CEditSample& object, CGridItem* root = ScrollableRootHandle)
    {
        return grid.Add(&object, root, LastPositionHandle);
    }

    std::vector<EditNotice> m_notices;
    std::deque<CEditSample> m_objects;
    std::vector<std::unique_ptr<CDynamicObject>> m_owned;
    std::vector<CGrid*> m_grids;
};

}  // namespace EditTest

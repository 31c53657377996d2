#pragma once

// The grid of the editing tests: a grid window on the host with a header of columns and rows of
// dynamic objects, and the editing notifications its parent received.
#include "GUI/Grid/GridTestSupport.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ControlReflector.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>

#include <deque>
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
            if (message == WM_NOTIFY) {
                const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
                if (header.code == NotifyEditStarted || header.code == NotifyEditStopped) {
                    const NM_GRIDEDIT& record = *reinterpret_cast<const NM_GRIDEDIT*>(lParam);
                    m_notices.push_back(EditNotice{record.hdr.code, record.item, record.column ? record.column->GetFid() : 0,
                                                   record.startReason, record.stopReason,
                                                   record.control != nullptr && ::IsWindow(record.control->GetSafeHwnd())});
                }
            }
            return false;
        });
    }

    void TearDown() override
    {
        for (CGrid* grid : m_grids)
            if (::IsWindow(grid->GetSafeHwnd()))
                grid->DestroyWindow();
        for (CGrid* grid : m_grids)
            delete grid;
        m_grids.clear();
        OstrelTest::WindowTest::TearDown();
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

    CGridItem* AddRow(CGrid& grid, CEditSample& object, CGridItem* root = ScrollableRootHandle)
    {
        return grid.Add(&object, root, LastPositionHandle);
    }

    std::vector<EditNotice> m_notices;
    std::deque<CEditSample> m_objects;
    std::vector<CGrid*> m_grids;
};

}  // namespace EditTest

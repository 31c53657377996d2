#pragma once

// A row model over two contexts and a recording host, with data objects named by the test, and the
// selection of its rows, which keeps the focus the rows move.
#include "RecordingHost.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowChecker.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowSelection.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace RowsTesting {

using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::GUI::CRowModel;
using Ostrel::GUI::CRowNode;
using Ostrel::GUI::CRowSelection;

// The fields of the test objects.
constexpr long kName = 1;   // the name the recorded lines use
constexpr long kKey = 2;    // a long the sorted tests order by
constexpr long kKey2 = 3;

class RowsTest : public testing::Test
{
protected:
    RowsTest();
    ~RowsTest() override;

    // A new object with that name (and key, when given).
    CDynamicObject* Object(const std::string& name);
    CDynamicObject* Object(const std::string& name, long key);
    // Adds a new object as a row; the row is named after it.
    CGridItem* Add(const std::string& name, CGridItem* parent = Ostrel::GUI::ScrollableRootHandle,
                   CGridItem* position = Ostrel::GUI::LastPositionHandle);
    CGridItem* AddKeyed(const std::string& name, long key, CGridItem* parent = Ostrel::GUI::ScrollableRootHandle);
    CGridItem* Row(const std::string& name) const;

    // The rows of the context as names, top to bottom.
    std::string Rows(ContextType context) const;
    // The names of the handles.
    std::string Names(const std::vector<CGridItem*>& items) const;
    std::string NameOf(CGridItem* item) const;
    // Names given to the rows are kept per data object.
    void SetKey(const std::string& name, long fid, const CValue& value);

    CRecordingHost m_host;
    std::deque<CDynamicObject> m_objects;
    std::map<std::string, CDynamicObject*> m_byName;
    CGridContext m_fixed;
    CGridContext m_scrollable;
    CRowModel m_model;
    CRowSelection m_selection;
};

// The rows of another grid.
struct OtherGrid
{
    OtherGrid()
    {
        host.model = &model;
        host.focus = &selection;
    }

    CRecordingHost host;
    CGridContext fixed{nullptr, Ostrel::GUI::FixedContext};
    CGridContext scrollable{nullptr, Ostrel::GUI::ScrollableContext};
    CRowModel model{host, fixed, scrollable};
    CRowSelection selection{model, host};
};

// The consistency checkers after a step: the rows, then the selection.
#define EXPECT_ROWS_CONSISTENT()                                             \
    do {                                                                     \
        EXPECT_EQ(std::string(), Ostrel::GUI::CheckRows(m_model));           \
        EXPECT_EQ(std::string(), Ostrel::GUI::CheckSelection(m_selection));  \
    } while (false)

}  // namespace RowsTesting

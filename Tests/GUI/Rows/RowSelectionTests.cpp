// Ranges of rows selected in the row model: within one context and across the two, only in the
// selectable contexts, and nothing for a row outside its context.
#include "RowTestSupport.h"

namespace {

using namespace RowsTesting;
using Ostrel::GUI::FixedContext;
using Ostrel::GUI::NoContext;
using Ostrel::GUI::ScrollableContext;

class RowSelection : public RowsTest
{
protected:
    RowSelection()
    {
        for (const char* name : {"f0", "f1", "f2"})
            Add(name, Ostrel::GUI::FixedRootHandle);
        for (const char* name : {"s0", "s1", "s2"})
            Add(name);
    }

    std::string Selected() { return Names(m_model.GetSelection(Ostrel::GUI::AllContexts)); }
};

struct RangeCase
{
    const char* name;
    int fromRow;
    ContextType fromContext;
    int toRow;
    ContextType toContext;
    int selectable;
    bool result;
    std::string selected;
};

TEST_F(RowSelection, RangesAsTheTableSays)
{
    const std::vector<RangeCase> cases = {
        {"within one context, either way", 2, ScrollableContext, 0, ScrollableContext, Ostrel::GUI::AllContexts, true,
         "s0 s1 s2"},
        {"from a fixed row down across", 1, FixedContext, 1, ScrollableContext, Ostrel::GUI::AllContexts, true,
         "f1 f2 s0 s1"},
        {"from a scrollable row up across", 0, ScrollableContext, 2, FixedContext, Ostrel::GUI::AllContexts, true,
         "f2 s0"},
        {"only in the selectable contexts", 1, FixedContext, 1, ScrollableContext, ScrollableContext, true,
         "s0 s1"},
        {"a row outside its context", 1, FixedContext, 3, ScrollableContext, Ostrel::GUI::AllContexts, false, ""},
        {"no context", 0, NoContext, 1, ScrollableContext, Ostrel::GUI::AllContexts, false, ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.ClearSelection();
        m_host.selectableContexts = c.selectable;
        EXPECT_EQ(c.result, m_model.SelectRange(c.fromRow, c.fromContext, c.toRow, c.toContext, true));
        EXPECT_EQ(c.selected, Selected());
        EXPECT_ROWS_CONSISTENT();
    }
}

TEST_F(RowSelection, DeselectingARangeIsNeverRefused)
{
    m_model.SelectAll();
    m_host.canSelect = false;
    EXPECT_TRUE(m_model.SelectRange(2, FixedContext, 0, ScrollableContext, false));
    EXPECT_EQ("f0 f1 s1 s2", Selected());
}

}  // namespace

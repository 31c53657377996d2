/*
 * Builds the fixture the row tests share: two contexts without a parent, a row model over them and
 * the recording host, and a selection over that model. The host is wired back to the model and the
 * selection and given callbacks, so its recorded lines name rows by their data objects and it can
 * ask for row counts. Rows are added through named data objects. Row finds a row again by its
 * name, and NameOf, Names and Rows turn handles back into the names the tests compare.
 */
#include "RowTestSupport.h"

#include "Registry/ObjectReferences.h"

#include <sstream>

namespace RowsTesting {

using namespace Ostrel::GUI;
using Ostrel::Common::StlString;

namespace {

std::string Narrow(const StlString& text)
{
    return std::string(text.begin(), text.end());
}

StlString Widen(const std::string& text)
{
    return StlString(text.begin(), text.end());
}

}  // namespace

// The members are built in their declared order, so the contexts exist before the model that takes
// them, and the model exists before the selection.
RowsTest::RowsTest()
    : m_fixed(nullptr, FixedContext)
    , m_scrollable(nullptr, ScrollableContext)
    , m_model(m_host, m_fixed, m_scrollable)
    , m_selection(m_model, m_host)
{
    m_host.model = &m_model;
    m_host.focus = &m_selection;
    // These callbacks capture this, so they hold only while the fixture lives.
    m_host.name = [this](CGridItem* item) { return NameOf(item); };
    m_host.rowCount = [this](ContextType context) { return static_cast<int>(m_model.GetRowCount(context)); };
}

RowsTest::~RowsTest() = default;

std::string RowsTest::NameOf(CGridItem* item) const
{
    // Sentinel handles are named before any data object is read, since they carry none.
    if (item == nullptr)
        return "null";
    if (item == FirstPositionHandle)
        return "first";
    if (item == LastPositionHandle)
        return "last";
    if (item == ScrollableRootHandle || item == FixedRootHandle)
        return "top";
    if (item == m_fixed.GetRoot() || item == m_scrollable.GetRoot())
        return "root";
    const Ostrel::Common::CDataObject* object = item->GetDataObject();
    return object != nullptr ? Narrow(object->GetStlString(kName)) : "-";
}

CDynamicObject* RowsTest::Object(const std::string& name)
{
    // A deque keeps earlier objects in place as new ones are appended, so the pointers held in
    // m_byName and by the model stay valid; a name used twice maps to the newest object.
    m_objects.emplace_back(false);
    CDynamicObject* object = &m_objects.back();
    object->SetStlString(kName, Widen(name));
    m_byName[name] = object;
    return object;
}

CDynamicObject* RowsTest::Object(const std::string& name, long key)
{
    CDynamicObject* object = Object(name);
    object->SetLong(kKey, key);
    return object;
}

CGridItem* RowsTest::Add(const std::string& name, CGridItem* parent, CGridItem* position)
{
    return m_model.Add(Object(name), parent, position, nullptr, false);
}

CGridItem* RowsTest::AddKeyed(const std::string& name, long key, CGridItem* parent)
{
    return m_model.Add(Object(name, key), parent, LastPositionHandle, nullptr, false);
}

CGridItem* RowsTest::Row(const std::string& name) const
{
    // An unknown name gives nullptr without asking the model.
    auto found = m_byName.find(name);
    return found != m_byName.end() ? m_model.GetItem(found->second) : nullptr;
}

void RowsTest::SetKey(const std::string& name, long fid, const CValue& value)
{
    m_byName.at(name)->SetValue(fid, value);
}

std::string RowsTest::Rows(ContextType context) const
{
    std::vector<CGridItem*> rows;
    for (unsigned row = 0; row < m_model.GetRowCount(context); ++row)
        rows.push_back(m_model.GetItem(static_cast<int>(row), context));
    return Names(rows);
}

std::string RowsTest::Names(const std::vector<CGridItem*>& items) const
{
    std::ostringstream text;
    // Names are joined by single spaces with none leading, so f0 and s1 give "f0 s1" and an empty
    // list gives an empty string.
    for (size_t i = 0; i < items.size(); ++i)
        text << (i ? " " : "") << NameOf(items[i]);
    return text.str();
}

}  // namespace RowsTesting

#include "FormatSupport.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/Common/Value.h>

#include <algorithm>
#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CLongEnumFormat, "Common::CLongEnumFormat")

// The texts by value and the values in the order they were added. Every operation but restoring
// keeps the two in step: each value stands once in each.
struct CLongEnumFormat::Impl
{
    std::map<long, StlString> texts;
    std::vector<long> order;
    // Handed out by operator[] for a value that could not be added; it belongs to no value.
    StlString spare;

    // Adds the value at the end unless it has a text already.
    bool Add(long value, const StlString& text)
    {
        if (!texts.emplace(value, text).second)
            return false;
        order.push_back(value);
        return true;
    }

    // The text of a value that is in the order; a value without an entry in the texts (only a restored
    // stream makes one) has the empty text. Looking up never inserts.
    const StlString& TextOf(long value) const
    {
        auto found = texts.find(value);
        return found == texts.end() ? GetEmptyString() : found->second;
    }
};

CLongEnumFormat::CLongEnumFormat()
    : CFormat(TypeLong)
    , m_pImpl(new Impl)
{
}

CLongEnumFormat::CLongEnumFormat(const ItemPairs& items)
    : CLongEnumFormat()
{
    for (const ItemPair& item : items)
        m_pImpl->Add(item.first, item.second);
}

CLongEnumFormat::CLongEnumFormat(const Item* items, long count)
    : CLongEnumFormat()
{
    if (items && count > 0) {
        const bool unique = CreateLongEnumFormat(items, count);
        ASSERT(unique);
        (void)unique;
    }
}

CLongEnumFormat::CLongEnumFormat(const CLongEnumFormat& other)
    : CFormat(other)
    , m_pImpl(new Impl)
{
    m_pImpl->texts = other.m_pImpl->texts;
    m_pImpl->order = other.m_pImpl->order;
}

CLongEnumFormat::~CLongEnumFormat()
{
    delete m_pImpl;
}

bool CLongEnumFormat::CreateLongEnumFormat(const Item* items, long count)
{
    bool unique = true;
    for (long i = 0; i < count; ++i) {
        const StlString text = items[i].text ? StlString(items[i].text) : StlString();
        if (!m_pImpl->Add(items[i].value, text))
            unique = false;
    }
    return unique;
}

bool CLongEnumFormat::IsEnum() const { return true; }

OSTREL_FORMAT_MFC_FORWARDING(CLongEnumFormat, long, long)

StlString CLongEnumFormat::FormatStl(long value, const CDataObject*) const
{
    auto found = m_pImpl->texts.find(value);
    return found == m_pImpl->texts.end() ? StlString() : found->second;
}

bool CLongEnumFormat::ParseStl(const StlString& text, long& value, const CDataObject*) const
{
    for (long candidate : m_pImpl->order) {
        if (m_pImpl->TextOf(candidate) == text) {
            value = candidate;
            return true;
        }
    }
    return false;
}

bool CLongEnumFormat::GetItems(ItemPairs& items) const
{
    for (long value : m_pImpl->order)
        items.emplace_back(value, m_pImpl->TextOf(value));
    return !m_pImpl->order.empty();
}

bool CLongEnumFormat::AddItem(long value, const StlString& text)
{
    return m_pImpl->Add(value, text);
}

bool CLongEnumFormat::RemoveItem(long value)
{
    std::vector<long>& order = m_pImpl->order;
    auto inOrder = std::find(order.begin(), order.end(), value);
    if (inOrder != order.end())
        order.erase(inOrder);
    return m_pImpl->texts.erase(value) != 0;
}

StlString& CLongEnumFormat::operator[](long value)
{
    auto found = m_pImpl->texts.find(value);
    if (found != m_pImpl->texts.end())
        return found->second;
    AddItem(value, StlString());
    found = m_pImpl->texts.find(value);
    if (found != m_pImpl->texts.end())
        return found->second;
    m_pImpl->spare.clear();
    return m_pImpl->spare;
}

void CLongEnumFormat::Serialize(CSerializer& serializer)
{
    std::map<long, StlString>& texts = m_pImpl->texts;
    std::vector<long>& order = m_pImpl->order;
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, GetSerializeVertion());
        serializer << static_cast<int>(order.size());
        for (long value : order)
            serializer << value;
        serializer << static_cast<int>(texts.size());
        for (const auto& entry : texts)
            serializer << entry.first << entry.second;
        return;
    }
    if (!FormatSupport::RestoreVersion(serializer, GetSerializeVertion(),
                                       "CLongEnumFormat doesn't support current version and can't be deserialized."))
        return;
    texts.clear();
    order.clear();
    // The counts come from the stream: each element is read on its own, so a count larger than what
    // is left ends in the serializer's exception, not in a large allocation.
    int count = 0;
    serializer >> count;
    for (int i = 0; i < count; ++i) {
        long value = 0;
        serializer >> value;
        order.push_back(value);
    }
    serializer >> count;
    for (int i = 0; i < count; ++i) {
        long value = 0;
        StlString text;
        serializer >> value >> text;
        texts[value] = text;
    }
}

}  // namespace Ostrel::Common

#pragma once

#include <Ostrel/Common/Format.h>

#include <utility>
#include <vector>

namespace Ostrel::Common {

// The format of TypeLong values that stand for named choices: a list of (value, text) items, in the
// order they were added, one text per value. A value shows as its text (the empty text when it is not
// in the list); a text reads back as the first value added whose text equals it exactly (whole text,
// case-sensitive). The grid's editors offer the items as a drop-down list (IsEnum).
//
// Stream after the version: the count of values in their order and the values (signed 32-bit), then
// the count of texts and the (value, text) entries in ascending order of value. A stream restored from
// elsewhere may disagree between its halves: a value only in the order lists and formats with the
// empty text, a value only among the texts formats with its text but is neither listed nor parsed.
//
// Not locked: the editing operations and restoring must not overlap any other use of the format.
class OSTREL_API CLongEnumFormat : public CFormat
{
public:
    typedef std::pair<long, StlString> ItemPair;
    typedef std::vector<ItemPair> ItemPairs;

    // One item of the array constructor; a null text counts as the empty text.
    struct Item
    {
        long value;
        const TCHAR* text;
    };

    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // The items in the vector's order; a value already present is skipped (the first text wins).
    explicit CLongEnumFormat(const ItemPairs& items);
    // The same from an array; debug builds assert when a value repeats.
    CLongEnumFormat(const Item* items, long count);
    CLongEnumFormat(const CLongEnumFormat& other);
    ~CLongEnumFormat() override;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(long value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, long& value, const CDataObject* pObject) const override;
    StlString FormatStl(long value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, long& value, const CDataObject* pObject) const override;

    bool IsEnum() const override;
    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    // Appends every item in the order they were added, without clearing items first; false when the
    // list is empty.
    virtual bool GetItems(ItemPairs& items) const;
    // False, and nothing changes, when the value is present.
    virtual bool AddItem(long value, const StlString& text);
    // False when the value has no text.
    virtual bool RemoveItem(long value);
    // The text of the value, to read or change. A value not in the list is added first with the empty
    // text (through the virtual AddItem). Should an override refuse it, the reference is to a spare
    // string of this format, emptied at each such call, which belongs to no value.
    virtual StlString& operator[](long value);

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CLongEnumFormat"
    static int GetSerializeVertion();

private:
    // An empty list, for CreateFormat.
    CLongEnumFormat();

    // Adds the items in array order; false when a value was already present (that item is skipped).
    bool CreateLongEnumFormat(const Item* items, long count);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::Common

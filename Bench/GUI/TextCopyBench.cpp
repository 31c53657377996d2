// Copying 100,000 rows of 10 fields as text: the text format's preparation and its bytes, against
// formatting the same fields with the same format objects into one string with the same separators.
#include "Benchmark.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace TextCopyBench {

constexpr int kRows = 100000;
constexpr long kColumns = 10;

// Free rows of dynamic objects holding numbers and texts, and a header of ten columns.
struct Fixture
{
    Fixture()
    {
        for (long fid = 1; fid <= kColumns; ++fid)
            header.Add(new CColumn(fid, StlString(_T("Column")), 70, CColumn::AlignAuto, false, -1, -1, nullptr,
                                   nullptr, nullptr, StlString()));
        for (int row = 0; row < kRows; ++row) {
            objects.emplace_back(new CDynamicObject(false));
            for (long fid = 1; fid <= kColumns; ++fid) {
                if (fid % 2 == 0)
                    objects.back()->SetLong(fid, row * 1000 + fid);
                else
                    objects.back()->SetStlString(fid, StlString(_T("Text ")) + StlString(1, TCHAR('A' + fid)));
            }
            rows.push_back(IClipboardFormat::CreateHandle(objects.back().get(), nullptr));
        }
    }

    ~Fixture()
    {
        for (CGridItem* row : rows)
            delete row;
    }

    CGrid grid;   // makes the registry the rows enter
    CHeader header;
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    std::vector<CGridItem*> rows;
    std::vector<char> bytes;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void FormatIntoOneString()
{
    Fixture& f = Get();
    StlString text;
    for (size_t row = 0; row < f.rows.size(); ++row) {
        const Ostrel::Common::CDataObject* object = f.rows[row]->GetDataObject();
        for (long i = 0; i < kColumns; ++i) {
            const CColumn* column = f.header.GetVisibleColumnByIndex(static_cast<int>(i));
            text += object->GetFormattedStlString(column->GetFid(), column->GetTextFormat());
            if (i != kColumns - 1)
                text += _T('\t');
        }
        if (row + 1 != f.rows.size())
            text += _T("\r\n");
    }
    f.bytes.assign(text.begin(), text.end());
}

void CopyAsText()
{
    Fixture& f = Get();
    CTextClipboardFormat format;
    format.Prepare(f.rows, f.header);
    f.bytes.resize(static_cast<size_t>(format.GetSerializationSize()));
    format.Serialize(f.bytes.data(), f.grid, ScrollableContext, 1);
}

OstrelBench::Registration copy({"copy 100,000 rows of 10 fields as text", &FormatIntoOneString, &CopyAsText, 1.5});

}  // namespace TextCopyBench

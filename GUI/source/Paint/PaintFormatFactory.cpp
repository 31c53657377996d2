#include <Ostrel/GUI/PaintFormatFactory.h>

#include <map>

namespace Ostrel::GUI {

namespace {

struct Registry
{
    std::map<CString, CPaintFormatFactory::CellCreateFunction> cell;
    std::map<CString, CPaintFormatFactory::LineCreateFunction> line;
    std::map<CString, CPaintFormatFactory::ColumnCreateFunction> column;
    std::map<CString, CPaintFormatFactory::HeaderCreateFunction> header;
};

// Made by the first registration, while the library loads; destroyed when it unloads.
Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

template <typename Creator>
bool Register(std::map<CString, Creator>& creators, const CString& name, Creator creator)
{
    return creators.emplace(name, creator).second;
}

template <typename Creator>
auto Create(const std::map<CString, Creator>& creators, const CString& name) -> decltype(Creator()())
{
    auto found = creators.find(name);
    if (found == creators.end() || !found->second)
        return nullptr;
    return found->second();
}

}  // namespace

bool CPaintFormatFactory::RegisterCellFormat(const CString& name, CellCreateFunction creator)
{
    const bool registered = InternalRegisterCellPaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterLineFormat(const CString& name, LineCreateFunction creator)
{
    const bool registered = InternalRegisterLinePaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterColumnFormat(const CString& name, ColumnCreateFunction creator)
{
    const bool registered = InternalRegisterColumnPaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterHeaderFormat(const CString& name, HeaderCreateFunction creator)
{
    const bool registered = InternalRegisterHeaderPaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::InternalRegisterCellPaintFormat(const CString& name, CellCreateFunction creator)
{
    return Register(GetRegistry().cell, name, creator);
}

bool CPaintFormatFactory::InternalRegisterLinePaintFormat(const CString& name, LineCreateFunction creator)
{
    return Register(GetRegistry().line, name, creator);
}

bool CPaintFormatFactory::InternalRegisterColumnPaintFormat(const CString& name, ColumnCreateFunction creator)
{
    return Register(GetRegistry().column, name, creator);
}

bool CPaintFormatFactory::InternalRegisterHeaderPaintFormat(const CString& name, HeaderCreateFunction creator)
{
    return Register(GetRegistry().header, name, creator);
}

ICellPaintFormat* CPaintFormatFactory::CreateCellPaintFormat(const CString& name)
{
    return Create(GetRegistry().cell, name);
}

ILinePaintFormat* CPaintFormatFactory::CreateLinePaintFormat(const CString& name)
{
    return Create(GetRegistry().line, name);
}

IColumnPaintFormat* CPaintFormatFactory::CreateColumnPaintFormat(const CString& name)
{
    return Create(GetRegistry().column, name);
}

IHeaderPaintFormat* CPaintFormatFactory::CreateHeaderPaintFormat(const CString& name)
{
    return Create(GetRegistry().header, name);
}

}  // namespace Ostrel::GUI

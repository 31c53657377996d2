#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/CopyPaste.h>

#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;
class CHeader;
class IClipboardFormat;

// What a copy or a cut writes: the source grid, its header, the copied contexts, the rows (the
// caller's vector, referenced, not copied), the formats to write through and the operation.
class OSTREL_API CCutCopySource
{
public:
    CCutCopySource(const CGrid& grid, const CHeader* header, ContextType context, std::vector<CGridItem*>& handles,
                   const std::vector<IClipboardFormat*>& formats, ICopyPaste::OperationType operation);
    ~CCutCopySource();

    const CGrid& GetGrid() const;
    const CHeader* GetHeader() const;
    ContextType GetContextType() const;
    std::vector<CGridItem*>& GetHandles();
    std::vector<IClipboardFormat*>& GetFormats();
    ICopyPaste::OperationType GetOperationType() const;

    void SetHeader(const CHeader* header);
    void SetContextType(ContextType context);
    void SetOperationType(ICopyPaste::OperationType operation);

private:
    CCutCopySource();
    CCutCopySource(const CCutCopySource&);
    CCutCopySource& operator=(const CCutCopySource&);

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

/*
 * Holds what one cut or copy carries: the grid, the header, the context, the rows, the clipboard
 * formats and the operation, kept in a Data block that the constructor allocates and the
 * destructor frees. The grid and the row vector are held by reference, so both must outlive this
 * object, and changes made through GetHandles reach the caller's vector. The format list is a copy
 * of pointers that this object does not own.
 */
#include <Ostrel/GUI/CutCopySource.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CCutCopySource::Data
{
    const CGrid& grid;
    const CHeader* header;
    ContextType context;
    std::vector<CGridItem*>& handles;
    std::vector<IClipboardFormat*> formats;
    ICopyPaste::OperationType operation;
};

CCutCopySource::CCutCopySource(const CGrid& grid, const CHeader* header, ContextType context,
                               std::vector<CGridItem*>& handles, const std::vector<IClipboardFormat*>& formats,
                               ICopyPaste::OperationType operation)
    : m_data(new Data{grid, header, context, handles, formats, operation})
{
}

CCutCopySource::~CCutCopySource() { delete m_data; }

const CGrid& CCutCopySource::GetGrid() const { return m_data->grid; }
const CHeader* CCutCopySource::GetHeader() const { return m_data->header; }
ContextType CCutCopySource::GetContextType() const { return m_data->context; }
std::vector<CGridItem*>& CCutCopySource::GetHandles() { return m_data->handles; }
// Returns this object's own copy of the list, so changes here never reach the vector given to the
// constructor.
std::vector<IClipboardFormat*>& CCutCopySource::GetFormats() { return m_data->formats; }
ICopyPaste::OperationType CCutCopySource::GetOperationType() const { return m_data->operation; }

void CCutCopySource::SetHeader(const CHeader* header) { m_data->header = header; }
void CCutCopySource::SetContextType(ContextType context) { m_data->context = context; }
void CCutCopySource::SetOperationType(ICopyPaste::OperationType operation) { m_data->operation = operation; }

}  // namespace Ostrel::GUI

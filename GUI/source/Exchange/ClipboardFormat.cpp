/*
 * Default state of a restored record, out-of-line destructors of the interfaces, and the making of
 * row handles for restored data.
 */
#include "Rows/RowNode.h"

#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/ObjectImporter.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

IClipboardFormat::RestoredInfo::RestoredInfo()
    : m_pSourceGrid(nullptr)
    , m_contextType(NoContext)
    , m_bNewHandles(false)
    , m_nFormatId(0)
    , m_nOperation(0)
{
}

IClipboardFormat::RestoredInfo::~RestoredInfo() {}

IClipboardFormat::~IClipboardFormat() {}

IObjectImporter::~IObjectImporter() {}

CGridItem* IClipboardFormat::CreateHandle(Common::CDataObject* data, CGridItem* parent)
{
    // Made in the detached context, so the handle belongs to no grid. When there is a parent, it
    // is appended after the parent's last child (-1).
    CGridItem* handle = CRowNode::Make(CGridContext::GetDetachedContext(), data);
    if (parent != nullptr)
        CRowNode(*parent).AddChild(handle, -1, false);
    return handle;
}

}  // namespace Ostrel::GUI

/*
 * Gives the four paint format interfaces their base behaviour: an empty virtual destructor body,
 * an IsSerializableType of 0, an empty format name, and a Serialize that leaves the archive
 * untouched. A format that overrides none of these is reported as not serializable and writes
 * nothing.
 */
#include <Ostrel/GUI/PaintFormat.h>

namespace Ostrel::GUI {

ICellPaintFormat::~ICellPaintFormat() {}
int ICellPaintFormat::IsSerializableType() const { return 0; }
CString ICellPaintFormat::GetFormatName() { return CString(); }
void ICellPaintFormat::Serialize(CArchive&) {}

IColumnPaintFormat::~IColumnPaintFormat() {}
int IColumnPaintFormat::IsSerializableType() const { return 0; }
CString IColumnPaintFormat::GetFormatName() { return CString(); }
void IColumnPaintFormat::Serialize(CArchive&) {}

IHeaderPaintFormat::~IHeaderPaintFormat() {}
int IHeaderPaintFormat::IsSerializableType() const { return 0; }
CString IHeaderPaintFormat::GetFormatName() { return CString(); }
void IHeaderPaintFormat::Serialize(CArchive&) {}

ILinePaintFormat::~ILinePaintFormat() {}
int ILinePaintFormat::IsSerializableType() const { return 0; }
CString ILinePaintFormat::GetFormatName() { return CString(); }
void ILinePaintFormat::Serialize(CArchive&) {}

}  // namespace Ostrel::GUI

// The stored form of a column (little-endian; strings in the framework's CString archive form):
//   int version (1), long fid, CString name, int width, unsigned alignment, int cell image id,
//   int column image id, BYTE visible, BYTE editable, CString description,
//   BYTE text format present [CString format name, int byte count n, n bytes of the format's own
//   CSerializer stream],
//   int cell painter present [CString painter name, the painter's Serialize],
//   int column painter present [CString painter name, the painter's Serialize].
// Note the widths: the text-format flag is one byte, the painter flags are four. The image alignment
// and the listeners are not stored.
#include "ColumnImpl.h"
#include "Support/ArchiveSupport.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/GUI/PaintFormat.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using namespace ArchiveSupport;
using Common::CFormat;
using Common::CLock;
using Common::CSerializer;

namespace {

// The painter interfaces take no const in their naming and storing operations.
template <typename Painter>
void StorePainter(CArchive& ar, const Painter* painter)
{
    const int present = painter && painter->IsSerializableType() ? 1 : 0;
    ar << present;
    if (!present)
        return;
    Painter* stored = const_cast<Painter*>(painter);
    ar << stored->GetFormatName();
    stored->Serialize(ar);
}

// A painter whose name is not registered fails the load with the bad-schema cause.
template <typename Painter>
Painter* LoadPainter(CArchive& ar, Painter* (*create)(const CString&))
{
    int present;
    ar >> present;
    if (!present)
        return nullptr;
    CString name;
    ar >> name;
    std::unique_ptr<Painter> painter(create(name));
    if (!painter)
        AfxThrowArchiveException(CArchiveException::badSchema);
    painter->Serialize(ar);
    return painter.release();
}

}  // namespace

void CColumn::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CLock lock(m_pImpl->propertyLock);
        ar << GetSerializeVersion();
        ar << m_pImpl->fid;
        ar << ToCString(*m_pImpl->name);
        ar << m_pImpl->width;
        ar << static_cast<unsigned>(m_pImpl->alignment);
        ar << m_pImpl->cellImageId;
        ar << m_pImpl->columnImageId;
        ar << m_pImpl->visible;
        ar << m_pImpl->editable;
        ar << ToCString(m_pImpl->description);

        const CFormat* format = m_pImpl->textFormat;
        const bool formatStored = format && format->IsSerializableType();
        ar << formatStored;
        if (formatStored) {
            ar << ToCString(format->GetFormatName());
            CSerializer stream(CSerializer::ModeStore);
            stream << *format;
            const int count = stream.GetSavingSize();
            ar << count;
            if (count > 0) {
                std::vector<BYTE> bytes(static_cast<size_t>(count));
                stream.SaveToBuffer(bytes.data());
                ar.Write(bytes.data(), static_cast<UINT>(count));
            }
        }
        StorePainter(ar, m_pImpl->cellPaintFormat);
        StorePainter(ar, m_pImpl->columnPaintFormat);
        return;
    }

    if (ReadVersion(ar, GetSerializeVersion()) < 1)
        return;
    ar >> m_pImpl->fid;
    CString name;
    ar >> name;
    m_pImpl->name = &m_pImpl->Caption(ToStl(name));
    ar >> m_pImpl->width;
    unsigned alignment;
    ar >> alignment;
    m_pImpl->alignment = static_cast<Alignment>(alignment);
    ar >> m_pImpl->cellImageId;
    ar >> m_pImpl->columnImageId;
    m_pImpl->visible = ReadFlag(ar);
    m_pImpl->editable = ReadFlag(ar);
    CString description;
    ar >> description;
    m_pImpl->description = ToStl(description);
    LoadTextFormat(ar);
    LoadPaintFormats(ar);
}

// A format whose name is not registered is skipped over: the column is left without a text format.
void CColumn::LoadTextFormat(CArchive& ar)
{
    delete m_pImpl->textFormat;
    m_pImpl->textFormat = nullptr;
    if (!ReadFlag(ar))
        return;
    CString name;
    ar >> name;
    std::unique_ptr<CFormat> format(Common::CFormatFactory::Create(ToStl(name)));
    int count;
    ar >> count;
    const std::vector<BYTE> bytes = ReadBytes(ar, count);
    if (!format)
        return;
    CSerializer stream(CSerializer::ModeRestore);
    stream.LoadFromBuffer(bytes.data(), count);
    // The format reads its own stream; whatever it throws fails the load as an archive exception.
    try {
        stream >> *format;
    } catch (const CSerializer::BadVersionException&) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    } catch (const std::exception&) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    m_pImpl->textFormat = format.release();
}

void CColumn::LoadPaintFormats(CArchive& ar)
{
    delete m_pImpl->cellPaintFormat;
    m_pImpl->cellPaintFormat = nullptr;
    m_pImpl->cellPaintFormat = LoadPainter(ar, &CPaintFormatFactory::CreateCellPaintFormat);
    delete m_pImpl->columnPaintFormat;
    m_pImpl->columnPaintFormat = nullptr;
    m_pImpl->columnPaintFormat = LoadPainter(ar, &CPaintFormatFactory::CreateColumnPaintFormat);
}

}  // namespace Ostrel::GUI

#include "BlockHeader.h"
#include "KnownGrids.h"
#include "ObjectWatch.h"
#include "RowTransfer.h"
#include "Registry/ObjectReferences.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/ObjectImporter.h>
#include <Ostrel/GUI/RemoteDataFormat.h>

#include <exception>
#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Addresses in the stream: 32 bits in 32-bit builds, 64 bits in 64-bit builds.
#ifdef _WIN64
typedef __int64 StreamAddress;
#else
typedef long StreamAddress;
#endif
static_assert(sizeof(StreamAddress) == sizeof(void*), "an address fits its stream field");

StreamAddress AddressOf(const void* pointer) { return static_cast<StreamAddress>(reinterpret_cast<INT_PTR>(pointer)); }

// Gives up the rows and objects a failed read made, so that nothing of it stays behind.
}  // namespace

struct CRemoteDataFormat::Data
{
    Common::CSerializer stream{Common::CSerializer::ModeStore};
    std::map<CGridItem*, CGridItem*> newHandles;   // written row address -> the row made for it
};

CRemoteDataFormat::CRemoteDataFormat() : m_data(new Data) {}

CRemoteDataFormat::~CRemoteDataFormat()
{
    Clear();
    delete m_data;
}

int CRemoteDataFormat::RemoteClipboardFormatId()
{
    static const int id = static_cast<int>(::RegisterClipboardFormat(_T("Ostrel.RemoteDataFormat")));
    return id;
}

void CRemoteDataFormat::Prepare(const std::vector<CGridItem*>& handles, const CHeader& header)
{
    Clear();
    if (handles.empty() || header.GetVisibleColumnCount() == 0)
        return;
    Common::CSerializer& stream = m_data->stream;
    stream << static_cast<int>(handles.size());
    for (CGridItem* handle : handles) {
        Common::CDataObject* object = handle != nullptr ? handle->GetDataObject() : nullptr;
        stream << AddressOf(handle) << AddressOf(handle != nullptr ? handle->GetParent() : nullptr) << AddressOf(object);
        if (object != nullptr)
            stream << object->GetSerializationName() << *object;
    }
}

long CRemoteDataFormat::GetSerializationSize() const
{
    const int length = m_data->stream.GetSavingSize();
    return length == 0 ? 0 : BlockFormat::kHeaderSize + length;
}

void CRemoteDataFormat::Serialize(void* buffer, const CGrid& grid, ContextType context, long operation) const
{
    const int length = m_data->stream.GetSavingSize();
    if (buffer == nullptr || length == 0)
        return;
    BYTE* out = static_cast<BYTE*>(buffer);
    BlockFormat::Write(out, &grid, context, static_cast<DWORD>(length), operation);
    m_data->stream.SaveToBuffer(out);
}

void CRemoteDataFormat::Clear()
{
    m_data->stream.Clear();
    m_data->newHandles.clear();
}

int CRemoteDataFormat::GetFormatId() const { return RemoteClipboardFormatId(); }

bool CRemoteDataFormat::Deserialize(const void* data, long size, const IObjectImporter* importer, RestoredInfo& info)
{
    m_data->newHandles.clear();
    if (data == nullptr || size <= BlockFormat::kRefusedSize)
        return false;
    info.m_nFormatId = GetFormatId();
    BlockFormat::Header header;
    // The stream must lie inside the block: a count beyond it comes from no writer of ours.
    if (!BlockFormat::Read(data, size, header) || header.count == 0 ||
        header.count > static_cast<DWORD>(size - BlockFormat::kHeaderSize))
        return false;
    const bool local = header.processId == ::GetCurrentProcessId();
    info.m_pSourceGrid = local ? FindKnownGrid(header.grid) : nullptr;
    info.m_contextType = header.context;
    info.m_nOperation = header.operation;
    // The importer, and each object's reading of its data, are the host's code (the type factory, the
    // object's class), which may delete objects this read made before: the record goes on without
    // them, and their rows stay behind unbound (no grid takes them, and they are given up with the
    // record's other unplaced rows). They leave the record before the next object is made, which may
    // come at the address of one of them.
    CObjectWatch made;
    const auto leaveOutDeleted = [&made, &info] {
        if (!made.AnyDeleted())
            return;
        info.m_importedObjects = made.Alive(info.m_importedObjects);
        made.ForgetDeleted();
    };
    try {
        Common::CSerializer stream(Common::CSerializer::ModeRestore);
        stream.LoadFromBuffer(static_cast<const BYTE*>(data) + BlockFormat::kHeaderSize, static_cast<int>(header.count));
        int count = 0;
        stream >> count;
        CObjectReferences& registry = CObjectReferences::Instance();
        for (int i = 0; i < count; ++i) {
            StreamAddress handle = 0, parent = 0, object = 0;
            stream >> handle >> parent >> object;
            if (object == 0)
                continue;
            Common::StlString name;
            stream >> name;
            if (local) {
                // The rows themselves: compared with the registry, never followed unless found there.
                Common::CDynamicObject skipped(false);
                stream >> skipped;
                CGridItem* row = reinterpret_cast<CGridItem*>(static_cast<INT_PTR>(handle));
                if (registry.Contains(reinterpret_cast<const Common::CDataObject*>(static_cast<INT_PTR>(object)), row))
                    info.m_handles.push_back(row);
                continue;
            }
            Common::CDataObject* imported = importer != nullptr ? importer->ImportObject(name) : nullptr;
            leaveOutDeleted();
            if (imported == nullptr) {
                Common::CDynamicObject skipped(false);
                stream >> skipped;
                continue;
            }
            info.m_importedObjects.push_back(imported);
            made.Watch({imported});
            stream >> *imported;
            leaveOutDeleted();
            if (info.m_importedObjects.empty() || info.m_importedObjects.back() != imported) {
                // The object's own reading deleted it.
                continue;
            }
            const auto written = m_data->newHandles.find(reinterpret_cast<CGridItem*>(static_cast<INT_PTR>(parent)));
            CGridItem* newParent = written != m_data->newHandles.end() ? written->second : nullptr;
            CGridItem* made = CreateHandle(imported, newParent);
            info.m_handles.push_back(made);
            m_data->newHandles[reinterpret_cast<CGridItem*>(static_cast<INT_PTR>(handle))] = made;
        }
    } catch (CException* e) {
        e->Delete();
        leaveOutDeleted();
        return Refuse(info, !local);
    } catch (...) {
        leaveOutDeleted();
        return Refuse(info, !local);
    }
    m_data->newHandles.clear();
    info.m_bNewHandles = !local;
    return true;
}

bool CRemoteDataFormat::Refuse(RestoredInfo& info, bool madeRows)
{
    m_data->newHandles.clear();
    info.m_bNewHandles = madeRows;
    RowTransfer::DiscardMade(info);
    return false;
}

}  // namespace Ostrel::GUI

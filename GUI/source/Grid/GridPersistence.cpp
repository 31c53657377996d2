// The grid's archive after the CGrid version (little-endian):
//   int version of the implementation (1),
//   BYTE header present [the header's class as WriteClass writes it, then CHeader::Serialize],
//   then the grid's own settings, which are added here in their stored order as they come to the grid.
#include "GridImpl.h"
#include "Support/ArchiveSupport.h"

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CGrid::CGridImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << 1;
        ar << (m_header.header != nullptr);
        if (m_header.header) {
            ar.WriteClass(m_header.header->GetRuntimeClass());
            m_header.header->Serialize(ar);
        }
        return;
    }

    if (ArchiveSupport::ReadVersion(ar, 1) >= 1) {
        CHeader* released = nullptr;
        if (ArchiveSupport::ReadFlag(ar)) {
            // Only header classes are accepted; a NULL class is refused with the bad-class cause too.
            DWORD tag = 0;
            CRuntimeClass* headerClass = ar.ReadClass(RUNTIME_CLASS(CHeader), nullptr, &tag);
            if (!headerClass)
                AfxThrowArchiveException(CArchiveException::badClass);
            if (m_header.header && m_header.header->IsKindOf(headerClass)) {
                m_header.header->Serialize(ar);   // read in place: the grid keeps listening to the same header
            } else {
                std::unique_ptr<CObject> object(headerClass->CreateObject());
                if (!object)
                    AfxThrowArchiveException(CArchiveException::badClass);
                object->Serialize(ar);
                released = SetHeader(static_cast<CHeader*>(object.release()));
            }
        } else {
            released = SetHeader(nullptr);
        }
        if (released && released->AutoDelete())
            delete released;
    }
    ApplySortLevels();
    Repaint();
}

}  // namespace Ostrel::GUI

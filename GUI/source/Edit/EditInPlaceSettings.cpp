/*
 * Holds the grid's in-place editing options with their defaults, and writes or reads them to an
 * MFC archive as one versioned record. Storing writes a version number and then each field in a
 * fixed order. Loading checks the version first, then reads the fields into a fresh object that
 * replaces this one only once every field has been read.
 */
#include <Ostrel/GUI/EditInPlaceSettings.h>

#include "Support/ArchiveSupport.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CEditInPlaceSettings::CEditInPlaceSettings()
    : m_enabled(true),
      m_activationType(ActivateOnDoubleClick),
      m_activateOnThumbClick(true),
      m_frameColor(0x808080),
      m_drawHotFrame(true),
      m_drawHotThumb(true),
      m_drawThumbsAlways(false),
      m_useNavigation(true)
{
}

CEditInPlaceSettings& CEditInPlaceSettings::operator=(const CEditInPlaceSettings& other) = default;

int CEditInPlaceSettings::GetSerializeVertion() { return 1; }

void CEditInPlaceSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The fields follow the version in this exact order, and loading reads them back in the
        // same order, so the two blocks must change together.
        ar << GetSerializeVertion();
        ArchiveSupport::WriteFlag(ar, m_enabled);
        ar << static_cast<int>(m_activationType);
        ArchiveSupport::WriteFlag(ar, m_activateOnThumbClick);
        ar << static_cast<DWORD>(m_frameColor);
        ArchiveSupport::WriteFlag(ar, m_drawHotFrame);
        ArchiveSupport::WriteFlag(ar, m_drawHotThumb);
        ArchiveSupport::WriteFlag(ar, m_drawThumbsAlways);
        ArchiveSupport::WriteFlag(ar, m_useNavigation);
        return;
    }
    // A version below 1 returns before anything is read, leaving every field as it was.
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Read into a copy: a record cut short leaves this one as it was.
    CEditInPlaceSettings loaded;
    loaded.m_enabled = ArchiveSupport::ReadFlag(ar);
    int type;
    ar >> type;
    loaded.m_activationType = static_cast<ActivationType>(type);
    loaded.m_activateOnThumbClick = ArchiveSupport::ReadFlag(ar);
    DWORD color;
    ar >> color;
    loaded.m_frameColor = color;
    loaded.m_drawHotFrame = ArchiveSupport::ReadFlag(ar);
    loaded.m_drawHotThumb = ArchiveSupport::ReadFlag(ar);
    loaded.m_drawThumbsAlways = ArchiveSupport::ReadFlag(ar);
    loaded.m_useNavigation = ArchiveSupport::ReadFlag(ar);
    *this = loaded;
}

}  // namespace Ostrel::GUI

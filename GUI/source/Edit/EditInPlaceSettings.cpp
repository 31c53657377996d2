#include <Ostrel/GUI/EditInPlaceSettings.h>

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

}  // namespace Ostrel::GUI

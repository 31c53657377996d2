#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// The editing-in-place options of one grid, read at every use: whether editing is allowed at all,
// which start reasons start it, whether a click on a cell's thumb starts it, what the cell painter
// draws around editable cells (a hot frame under the cursor, the editors' thumbs), and whether
// editing moves on to the next cell after a stop. The setters only store; a grid sees a change at its
// next use of the record.
class OSTREL_API CEditInPlaceSettings
{
public:
    enum ActivationType
    {
        ActivateOnClick = 0,
        ActivateOnDoubleClick = 1,
        ActivateOnAny = 2  // any value above 1 acts the same
    };

    CEditInPlaceSettings();
    CEditInPlaceSettings(const CEditInPlaceSettings& other) = default;
    CEditInPlaceSettings& operator=(const CEditInPlaceSettings& other);

    bool IsEnabled() const { return m_enabled; }
    ActivationType GetActivationType() { return m_activationType; }
    bool CanActivateOnThumbClick() const { return m_activateOnThumbClick; }
    unsigned long GetFrameColor() const { return m_frameColor; }
    bool CanDrawHotFrame() const { return m_drawHotFrame; }
    bool CanDrawHotThumb() const { return m_drawHotThumb; }
    bool CanDrawThumbsAlways() const { return m_drawThumbsAlways; }
    bool CanUseNavigation() const { return m_useNavigation; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void SetActivationType(ActivationType type) { m_activationType = type; }
    void SetActivateOnThumbClick(bool activate) { m_activateOnThumbClick = activate; }
    void SetFrameColor(unsigned long color) { m_frameColor = color; }
    void SetDrawHotFrame(bool draw) { m_drawHotFrame = draw; }
    void SetDrawHotThumb(bool draw) { m_drawHotThumb = draw; }
    void SetDrawThumbsAlways(bool draw) { m_drawThumbsAlways = draw; }
    void SetUseNavigation(bool use) { m_useNavigation = use; }

    static int GetSerializeVertion();
    // The version, then the eight fields as raw bytes (a flag as one byte 0 or 1), 18 bytes in all. A
    // stored version newer than this one is the bad-schema exception and leaves the record as it
    // was; one below 1 reads nothing more.
    void Serialize(CArchive& ar);

private:
    bool m_enabled;
    ActivationType m_activationType;
    bool m_activateOnThumbClick;
    unsigned long m_frameColor;
    bool m_drawHotFrame;
    bool m_drawHotThumb;
    bool m_drawThumbsAlways;
    bool m_useNavigation;
};

}  // namespace Ostrel::GUI

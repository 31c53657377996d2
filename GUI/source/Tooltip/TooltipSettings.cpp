/*
 * Holds a grid tooltip's colours, delays, offset, margin, position and mode in a private block
 * behind one pointer, and writes them to an archive as a version number followed by eleven 4-byte
 * values. Copying duplicates the block, so two settings never share one. Colours start from the
 * system's info-tip colours, read whenever a block is made.
 */
#include <Ostrel/GUI/TooltipSettings.h>

#include "Support/ArchiveSupport.h"

#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The eleven 4-byte words of the stored layout, in their stored order.
struct CTooltipSettings::Data
{
    DWORD backColor = ::GetSysColor(COLOR_INFOBK);
    DWORD textColor = ::GetSysColor(COLOR_INFOTEXT);
    DWORD borderColor = ::GetSysColor(COLOR_ACTIVEBORDER);
    // Milliseconds: delay becomes the hover time asked of TrackMouse, disappearDelay the hide
    // timer's period; a disappearDelay of 0 or less makes the tracking kill the timer instead.
    int delay = 500;
    int disappearDelay = 10000;
    int offsetX = 0;
    int offsetY = 0;
    int marginX = 1;
    int marginY = 1;
    // Position and mode are kept as int, the stored width, and cast back by GetPosition and
    // GetMode.
    int position = PositionAbove;
    int mode = ModeDelayed;
};

CTooltipSettings::CTooltipSettings() : m_data(new Data) {}

CTooltipSettings::CTooltipSettings(const CTooltipSettings& other) : m_data(new Data(*other.m_data)) {}

CTooltipSettings::~CTooltipSettings()
{
    delete m_data;
}

// Copies the contents into the existing block, so the pointer itself never changes after
// construction.
CTooltipSettings& CTooltipSettings::operator=(const CTooltipSettings& other)
{
    *m_data = *other.m_data;
    return *this;
}

unsigned long CTooltipSettings::GetBackColor() const { return m_data->backColor; }
void CTooltipSettings::SetBackColor(unsigned long color) { m_data->backColor = color; }
unsigned long CTooltipSettings::GetTextColor() const { return m_data->textColor; }
void CTooltipSettings::SetTextColor(unsigned long color) { m_data->textColor = color; }
unsigned long CTooltipSettings::GetBorderColor() const { return m_data->borderColor; }
void CTooltipSettings::SetBorderColor(unsigned long color) { m_data->borderColor = color; }
int CTooltipSettings::GetDelay() const { return m_data->delay; }
void CTooltipSettings::SetDelay(int delay) { m_data->delay = delay; }
int CTooltipSettings::GetDisappearDelay() const { return m_data->disappearDelay; }
void CTooltipSettings::SetDisappearDelay(int delay) { m_data->disappearDelay = delay; }
CSize CTooltipSettings::GetToolTipOffset() const { return CSize(m_data->offsetX, m_data->offsetY); }

void CTooltipSettings::SetToolTipOffset(CSize offset)
{
    m_data->offsetX = offset.cx;
    m_data->offsetY = offset.cy;
}

CSize CTooltipSettings::GetTextMargin() const { return CSize(m_data->marginX, m_data->marginY); }

void CTooltipSettings::SetTextMargin(CSize margin)
{
    m_data->marginX = margin.cx;
    m_data->marginY = margin.cy;
}

CTooltipSettings::Position CTooltipSettings::GetPosition() const { return static_cast<Position>(m_data->position); }
void CTooltipSettings::SetPosition(Position position) { m_data->position = position; }
CTooltipSettings::Mode CTooltipSettings::GetMode() const { return static_cast<Mode>(m_data->mode); }
void CTooltipSettings::SetMode(Mode mode) { m_data->mode = mode; }

int CTooltipSettings::GetSerializeVertion() { return 1; }

// Storing writes version 1 and then the eleven values in the block's order. Loading gives
// ReadVersion the current version 1; an answer below 1 returns with the settings unchanged.
void CTooltipSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVertion();
        ar << m_data->backColor << m_data->textColor << m_data->borderColor << m_data->delay << m_data->disappearDelay;
        ar << m_data->offsetX << m_data->offsetY << m_data->marginX << m_data->marginY << m_data->position
           << m_data->mode;
        return;
    }
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Read into a copy, so that a short archive leaves the settings as they were.
    Data read;
    // A short archive makes operator>> throw endOfFile, so the assignment below is never reached.
    ar >> read.backColor >> read.textColor >> read.borderColor >> read.delay >> read.disappearDelay;
    ar >> read.offsetX >> read.offsetY >> read.marginX >> read.marginY >> read.position >> read.mode;
    *m_data = read;
}

}  // namespace Ostrel::GUI

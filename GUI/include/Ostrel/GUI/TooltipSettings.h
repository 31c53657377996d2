#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

// The options of one kind of tooltip of a grid: colours, hover delay, the time after which it hides,
// its place beside the cursor, the margin around its text and when it is shown. No setter checks its
// argument.
//
// Stored as: int version (1), then eleven 4-byte words in this order: back colour, text colour,
// border colour, delay, disappear delay, offset cx, offset cy, margin cx, margin cy, position, mode.
class OSTREL_API CTooltipSettings
{
public:
    // Where the window goes relative to the cursor; other values put it at the screen's origin.
    enum Position
    {
        PositionAbove = 0,
        PositionBelow = 1,
        PositionLeft = 2,
        PositionRight = 3
    };

    // When it is shown and hidden; other values act as delayed without timed hiding.
    enum Mode
    {
        ModeImmediate = 0,
        ModeDelayed = 1
    };

    // The colours are the system's tooltip colours at the time of construction.
    CTooltipSettings();
    CTooltipSettings(const CTooltipSettings& other);
    ~CTooltipSettings();
    CTooltipSettings& operator=(const CTooltipSettings& other);

    unsigned long GetBackColor() const;
    void SetBackColor(unsigned long color);
    unsigned long GetTextColor() const;
    void SetTextColor(unsigned long color);
    unsigned long GetBorderColor() const;
    void SetBorderColor(unsigned long color);
    // Milliseconds of hover before a delayed tooltip is shown (500).
    int GetDelay() const;
    void SetDelay(int delay);
    // Milliseconds after which a delayed tooltip hides (10000); 0 or less: it stays.
    int GetDisappearDelay() const;
    void SetDisappearDelay(int delay);
    CSize GetToolTipOffset() const;
    void SetToolTipOffset(CSize offset);
    CSize GetTextMargin() const;
    void SetTextMargin(CSize margin);
    Position GetPosition() const;
    void SetPosition(Position position);
    Mode GetMode() const;
    void SetMode(Mode mode);

    static int GetSerializeVertion();
    // Loading a newer version throws the bad-schema archive exception; a version below 1 reads
    // nothing more and changes nothing.
    void Serialize(CArchive& ar);

private:
    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

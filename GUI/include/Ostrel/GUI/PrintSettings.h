#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

// What CGrid::Print and CGrid::PrintPreview print and how: the header (once or on every page), the
// fixed and the scrollable rows, the zoom factor and the page margins in millimetres. Not persisted;
// no setter checks its value.
class OSTREL_API CPrintSettings
{
public:
    // Header on the first page only, both contexts, zoom 1, margins top 3, bottom 0, left and right 10.
    CPrintSettings();
    CPrintSettings(const CPrintSettings& other);
    ~CPrintSettings();
    CPrintSettings& operator=(const CPrintSettings& other);

    void SetPrintHeader(bool print);
    bool GetPrintHeader() const;
    void SetRepeatHeader(bool repeat);
    bool GetRepeatHeader() const;
    void SetPrintFixedRows(bool print);
    bool GetPrintFixedRows() const;
    void SetPrintScrollableRows(bool print);
    bool GetPrintScrollableRows() const;
    void SetZoomFactor(double zoom);
    double GetZoomFactor() const;
    void SetTopMargin(int millimetres);
    int GetTopMargin() const;
    void SetBottomMargin(int millimetres);
    int GetBottomMargin() const;
    void SetLeftMargin(int millimetres);
    int GetLeftMargin() const;
    void SetRightMargin(int millimetres);
    int GetRightMargin() const;

private:
    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI

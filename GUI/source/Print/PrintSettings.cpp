/*
 * Holds the print options in a private Data record behind a pointer, so the public class's layout
 * does not depend on its fields. Each accessor reads or writes one field of the record, and
 * copying makes a second, separate record. A new object prints the header once, both kinds of rows
 * and zoom 1, with margins in millimetres.
 */
#include <Ostrel/GUI/PrintSettings.h>

#include <afx.h>

#ifdef _DEBUG
// In debug builds this lets the MFC debug heap record the file and line of each allocation here,
// such as the new Data record.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// These defaults are what every newly constructed settings object prints with.
struct CPrintSettings::Data
{
    bool printHeader = true;
    bool repeatHeader = false;
    bool printFixedRows = true;
    bool printScrollableRows = true;
    // Stored as given; PageSize answers an empty page for a factor that is not above 0.
    double zoomFactor = 1.0;
    // The margins are millimetres; InsideMargins turns them into screen pixels.
    int topMargin = 3;
    int bottomMargin = 0;
    int leftMargin = 10;
    int rightMargin = 10;
};

CPrintSettings::CPrintSettings() : m_data(new Data) {}

// Copies the other record into a new one, so two settings objects never share or both delete the
// same Data.
CPrintSettings::CPrintSettings(const CPrintSettings& other) : m_data(new Data(*other.m_data)) {}

CPrintSettings::~CPrintSettings()
{
    delete m_data;
}

// Copies the field values into the record this object already owns, so nothing is allocated and
// self-assignment leaves the values as they were.
CPrintSettings& CPrintSettings::operator=(const CPrintSettings& other)
{
    *m_data = *other.m_data;
    return *this;
}

void CPrintSettings::SetPrintHeader(bool print) { m_data->printHeader = print; }
bool CPrintSettings::GetPrintHeader() const { return m_data->printHeader; }
void CPrintSettings::SetRepeatHeader(bool repeat) { m_data->repeatHeader = repeat; }
bool CPrintSettings::GetRepeatHeader() const { return m_data->repeatHeader; }
void CPrintSettings::SetPrintFixedRows(bool print) { m_data->printFixedRows = print; }
bool CPrintSettings::GetPrintFixedRows() const { return m_data->printFixedRows; }
void CPrintSettings::SetPrintScrollableRows(bool print) { m_data->printScrollableRows = print; }
bool CPrintSettings::GetPrintScrollableRows() const { return m_data->printScrollableRows; }
void CPrintSettings::SetZoomFactor(double zoom) { m_data->zoomFactor = zoom; }
double CPrintSettings::GetZoomFactor() const { return m_data->zoomFactor; }
void CPrintSettings::SetTopMargin(int millimetres) { m_data->topMargin = millimetres; }
int CPrintSettings::GetTopMargin() const { return m_data->topMargin; }
void CPrintSettings::SetBottomMargin(int millimetres) { m_data->bottomMargin = millimetres; }
int CPrintSettings::GetBottomMargin() const { return m_data->bottomMargin; }
void CPrintSettings::SetLeftMargin(int millimetres) { m_data->leftMargin = millimetres; }
int CPrintSettings::GetLeftMargin() const { return m_data->leftMargin; }
void CPrintSettings::SetRightMargin(int millimetres) { m_data->rightMargin = millimetres; }
int CPrintSettings::GetRightMargin() const { return m_data->rightMargin; }

}  // namespace Ostrel::GUI

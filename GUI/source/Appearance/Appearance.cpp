/*
 * Gives a grid's colour scheme its defaults and stores or loads it in an archive. The stored form
 * is an int version, the six colours as DWORDs, the four colour blends each in their own format,
 * then the two line switches as ints.
 */
#include <Ostrel/GUI/Appearance.h>

#include "Support/ArchiveSupport.h"

namespace Ostrel::GUI {

// Black text on white rows and grey line colours, with both kinds of lines switched off. Each
// blend pairs a colour with an opacity from 0 to 255, here 60, 30, 50 and 128.
CAppearance::CAppearance()
    : m_textEven(0x000000),
      m_textOdd(0x000000),
      m_backEven(0xFFFFFF),
      m_backOdd(0xFFFFFF),
      m_verticalLines(0x808080),
      m_horizontalLines(0x808080),
      m_selectedLine(0xB46464, 60),
      m_focusedLine(0xB46464, 30),
      m_sortedColumn(0xB496B4, 50),
      m_mouseSelection(0xB4B4B4, 128),
      m_verticalLinesEnabled(false),
      m_horizontalLinesEnabled(false)
{
}

CAppearance::CAppearance(const CAppearance& other) = default;

CAppearance& CAppearance::operator=(const CAppearance& other) = default;

int CAppearance::GetSerializeVertion()
{
    return 1;
}

void CAppearance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVertion();
        ar << static_cast<DWORD>(m_textEven) << static_cast<DWORD>(m_textOdd);
        ar << static_cast<DWORD>(m_backEven) << static_cast<DWORD>(m_backOdd);
        ar << static_cast<DWORD>(m_verticalLines) << static_cast<DWORD>(m_horizontalLines);
        m_selectedLine.Serialize(ar);
        m_focusedLine.Serialize(ar);
        m_sortedColumn.Serialize(ar);
        m_mouseSelection.Serialize(ar);
        // Each switch is written as 1 or 0; loading takes any non-zero int as on.
        ar << static_cast<int>(m_verticalLinesEnabled ? 1 : 0);
        ar << static_cast<int>(m_horizontalLinesEnabled ? 1 : 0);
        return;
    }
    // A version below 1 reads nothing more and leaves the scheme as it was.
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    // Read into a copy so that a failure half-way (a newer blend, the end of the data) changes nothing.
    CAppearance loaded(*this);
    // The colours are read in the stored order into DWORDs, the width at which they were written.
    DWORD colors[6] = {};
    for (DWORD& color : colors)
        ar >> color;
    loaded.m_textEven = colors[0];
    loaded.m_textOdd = colors[1];
    loaded.m_backEven = colors[2];
    loaded.m_backOdd = colors[3];
    loaded.m_verticalLines = colors[4];
    loaded.m_horizontalLines = colors[5];
    loaded.m_selectedLine.Serialize(ar);
    loaded.m_focusedLine.Serialize(ar);
    loaded.m_sortedColumn.Serialize(ar);
    loaded.m_mouseSelection.Serialize(ar);
    int vertical = 0, horizontal = 0;
    ar >> vertical >> horizontal;
    loaded.m_verticalLinesEnabled = vertical != 0;
    loaded.m_horizontalLinesEnabled = horizontal != 0;
    *this = loaded;
}

}  // namespace Ostrel::GUI

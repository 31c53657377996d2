#pragma once

namespace Ostrel::GUI {

class CGridItem;
class CHeader;

// In the memorized-values mode a row's snapshot texts are made by the field's own format on the
// thread that read the object; where a column of the grid has a text format of its own, the row's
// texts are made again by that format. fid FidAll or FidNone re-makes the texts of every column.
void RefreshColumnTexts(CGridItem& item, CHeader& header, long fid);

}  // namespace Ostrel::GUI

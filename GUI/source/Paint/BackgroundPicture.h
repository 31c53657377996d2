#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/BackgroundImage.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// Draws the host's background picture (selected into source, of sourceSize) into target at the
// client size, under the header strip of headerHeight pixels, as the mode says: centred in the area
// below the header at its own size, stretched over that area, or tiled from its top left corner.
// Answers the background rectangle: where the picture lies in client coordinates (the whole client
// area when stretched or tiled). The grid does this once per size and copies the result under the
// rows at every paint.
OSTREL_API CRect DrawBackgroundPicture(CDC& target, CDC& source, CSize sourceSize, CBackgroundImage::Mode mode,
                                       CSize client, int headerHeight);

}  // namespace Ostrel::GUI

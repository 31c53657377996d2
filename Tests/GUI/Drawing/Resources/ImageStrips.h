// Bitmap resources of the GUI test program.
#pragma once

#define IDB_STRIP_64X16 101  // four 16 x 16 images: red, green, blue, yellow; each one's top-left pixel magenta
#define IDB_TALL_16X32 102   // narrower than it is tall: no image

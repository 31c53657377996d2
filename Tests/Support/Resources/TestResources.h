// Resources of every test program: images to load and reference pictures to compare with. One list
// for all programs, so that ids never clash.
#pragma once

#define IDB_STRIP_64X16 101  // four 16 x 16 images: red, green, blue, yellow; each one's top-left pixel magenta
#define IDB_TALL_16X32 102   // narrower than it is tall: no image

// Reference pictures (PNG files stored as RCDATA), read with PixelImage::FromPngResource.
#define IDR_SHAPES_WINDOW_PNG 201  // the shapes window of the pixel support tests
#define IDR_PAINTED_GRID_PNG 202    // a grid window with a fixed column, a fixed row and a selected row

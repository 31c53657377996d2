#include <Ostrel/GUI/BackgroundImage.h>

namespace Ostrel::GUI {

CBackgroundImage::CBackgroundImage() : m_bitmap(NULL), m_opacity(0), m_mode(BackgroundStretch) {}

CBackgroundImage::CBackgroundImage(const CBackgroundImage& other) = default;

// The bitmap is the host's: nothing to free.
CBackgroundImage::~CBackgroundImage() {}

CBackgroundImage& CBackgroundImage::operator=(const CBackgroundImage& other) = default;

}  // namespace Ostrel::GUI

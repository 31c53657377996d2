#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// The picture behind a grid's rows. The bitmap belongs to the host: this record never deletes it, and
// the host keeps it alive while a grid shows it. Not persisted.
//
// The opacity is that of each cell's back colour painted over the picture: 0 leaves the picture fully
// visible, 255 hides it behind solid cells.
class OSTREL_API CBackgroundImage
{
public:
    enum Mode
    {
        BackgroundCenter = 0,
        BackgroundStretch = 1,
        BackgroundTile = 2
    };

    CBackgroundImage();
    CBackgroundImage(const CBackgroundImage& other);
    ~CBackgroundImage();
    CBackgroundImage& operator=(const CBackgroundImage& other);

    void SetBitmap(CBitmap* bitmap) { m_bitmap = bitmap; }
    void SetOpacity(BYTE opacity) { m_opacity = opacity; }
    void SetMode(Mode mode) { m_mode = mode; }
    CBitmap* GetBitmap() const { return m_bitmap; }
    BYTE GetOpacity() const { return m_opacity; }
    Mode GetMode() const { return m_mode; }

private:
    CBitmap* m_bitmap;  // not owned
    BYTE m_opacity;
    Mode m_mode;
};

}  // namespace Ostrel::GUI

#include <Ostrel/GUI/MsImg32.h>

#include <afxcmn.h>

#include <algorithm>

namespace Ostrel::GUI {

bool CMsImg32::Load32BitImage(CImageList& list, UINT bitmapId, bool mask, unsigned long maskColour)
{
    LPCTSTR name = MAKEINTRESOURCE(bitmapId);
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    if (module == NULL)
        return false;
    HBITMAP loaded = static_cast<HBITMAP>(::LoadImage(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (loaded == NULL)
        return false;
    CBitmap strip;
    strip.Attach(loaded);  // freed with strip
    BITMAP info = {};
    if (strip.GetBitmap(&info) == 0)
        return false;

    // Square images as high as the strip; a bitmap narrower than it is tall holds none.
    const int height = info.bmHeight;
    const int side = std::min(info.bmWidth, info.bmHeight);
    const int count = height > 0 ? side / height : 0;
    if (count == 0 || side == 0 || height == 0)
        return false;

    CImageList images;
    if (!images.Create(side, height, ILC_COLOR32 | (mask ? ILC_MASK : 0), count, 1))
        return false;
    if (images.Add(&strip, static_cast<COLORREF>(maskColour)) < 0)
        return false;
    // Only now does the caller's list give up what it held.
    list.DeleteImageList();
    list.Attach(images.Detach());
    return true;
}

}  // namespace Ostrel::GUI

#pragma once

// How the grid looks: the appearance, the paint filter, the grid font, the cell images, the context
// separator's settings and the background picture with its copy prepared at the client size. The
// paint pass (CGridPaint) paints with them; the layout, the mouse, the exchange side, printing, the
// tooltips and the grid's measurements read them here as well. It asks the grid through ILookHost for
// the window, the header strip, the posted rebuild of the picture and the repaints.
//
// Call flow:
//   a setter of the look -> stored; a change repaints the whole window (RepaintAll)
//   SetBackgroundImage -> PostBackgroundRebuild -> (later, on the window's message) PrepareBackground
//   window made, size, loaded archive -> PrepareBackground: the picture drawn once at the client size
//     -> OnBackgroundPrepared (the paint pass's back buffer follows, the window is repainted)
//   WM_SETFONT -> SetGridFont; WM_GETFONT -> GetFontHandle
#include "Paint/LookHost.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <afxwin.h>

#include <memory>

class CImageList;

namespace Ostrel::GUI {

class OSTREL_API CGridLook final
{
public:
    // The settings a grid stores in its archive. The font is kept as its description; none when the
    // grid paints with the preferences' font.
    struct CSettings
    {
        CAppearance appearance;
        unsigned int paintFilter = PaintAll;
        bool hasFont = false;
        LOGFONT font = {};
        bool stretchImageInCell = false;
        bool drawContextSeparator = true;
        int contextSeparatorHeight = 2;
    };

    // Looks like a copy of the default appearance, without font, images or picture. The host must
    // outlive the component.
    CGridLook(ILookHost& host, const CAppearance& defaults);

    // --- appearance and paint filter ------------------------------------------------------------------
    const CAppearance& GetAppearance() const { return m_appearance; }
    // The grid's own appearance, which the host may change in place (CGrid::GetAppearance): such a
    // change shows with the next paint.
    CAppearance& EditAppearance() { return m_appearance; }
    // Both repaint the whole window, changed or not.
    void SetAppearance(const CAppearance& appearance);
    void SetPaintFilter(unsigned int filter);
    unsigned int GetPaintFilter() const { return m_paintFilter; }

    // --- the grid font ----------------------------------------------------------------------------------
    // Made from each WM_SETFONT; nothing is repainted here (the grid measures its rows anew first).
    void SetGridFont(std::unique_ptr<CFont> font) { m_gridFont = std::move(font); }
    // The grid's own font, else the preferences' font.
    CFont* GetGridFont() const;
    // The grid's own font, NULL without one (WM_GETFONT).
    HFONT GetFontHandle() const;

    // --- the cell images --------------------------------------------------------------------------------
    // Answers the previous list; the list is the host's. Nothing is repainted.
    CImageList* SetImageList(CImageList* imageList, bool stretch);
    CImageList* GetImageList() const { return m_imageList; }
    void AllowStretchImageInCell(bool allow) { RepaintOnChange(m_stretchImageInCell, allow); }
    bool CanStretchImageInCell() const { return m_stretchImageInCell; }

    // --- the context separator between the fixed and the scrollable rows -----------------------------
    // Only a change repaints; the layout reads them at its next run.
    void AllowDrawContextSeparator(bool allow) { RepaintOnChange(m_drawContextSeparator, allow); }
    bool CanDrawContextSeparator() const { return m_drawContextSeparator; }
    void SetContextSeparatorHeight(int height) { RepaintOnChange(m_contextSeparatorHeight, height); }
    int GetContextSeparatorHeight() const { return m_contextSeparatorHeight; }

    // --- the background picture ---------------------------------------------------------------------------
    const CBackgroundImage& GetBackgroundImage() const { return m_backgroundImage; }
    // The bitmap is the host's. The prepared picture follows on a later message, once the caller's
    // work is done.
    void SetBackgroundImage(const CBackgroundImage& image);
    // The picture drawn once at the client size below the header strip (none without a window or a
    // bitmap, or when it cannot be drawn); then the paint pass's surfaces follow.
    void PrepareBackground();
    // The prepared picture, null without one, and where it lies in client coordinates.
    CBitmap* GetPreparedBackground() const { return m_preparedBackground.get(); }
    const CRect& GetBackgroundRect() const { return m_backgroundRect; }
    bool HasPreparedBackground() const { return m_preparedBackground != nullptr; }
    // The window went: the prepared picture goes with it.
    void OnWindowDestroyed() { ReleaseBackground(); }

    // --- the archive ----------------------------------------------------------------------------------
    CSettings GetSettings() const;
    // Takes the settings over as they are (a loaded archive): nothing a setter does besides storing
    // happens; a font that cannot be made leaves the grid without one.
    void TakeSettings(const CSettings& settings);

private:
    CGridLook(const CGridLook&) = delete;
    CGridLook& operator=(const CGridLook&) = delete;

    // Stores a setting; only a change repaints the whole window.
    template <typename T>
    void RepaintOnChange(T& setting, T value)
    {
        if (setting == value)
            return;
        setting = value;
        m_host.RepaintAll();
    }
    void ReleaseBackground();

    ILookHost& m_host;
    CAppearance m_appearance;                      // a copy of the preferences' default at first
    unsigned int m_paintFilter;
    std::unique_ptr<CFont> m_gridFont;             // null: the preferences' font
    CImageList* m_imageList;                       // the host's
    bool m_stretchImageInCell;
    bool m_drawContextSeparator;
    int m_contextSeparatorHeight;
    CBackgroundImage m_backgroundImage;            // the bitmap is the host's
    std::unique_ptr<CBitmap> m_preparedBackground; // the picture rendered at the client size
    CRect m_backgroundRect;                        // where it lies, client coordinates
};

}  // namespace Ostrel::GUI

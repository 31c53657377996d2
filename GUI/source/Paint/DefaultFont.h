#pragma once

// The font of grids, tooltips and editors without one of their own: a copy of the system's default GUI
// font, made on first use, or null when it cannot be had. The host replaces it through the
// preferences; a font set here belongs to the library, which deletes the one held when it unloads
// (the previous one is neither deleted nor handed back).
class CFont;

namespace Ostrel::GUI::DefaultFont {

CFont* Get();
void Set(CFont* font);

// Deletes the font held now and holds none: the preferences let go of it so, first of everything
// they hand out, when the library unloads. Without them the font goes with this file's own data.
void Delete();

}  // namespace Ostrel::GUI::DefaultFont

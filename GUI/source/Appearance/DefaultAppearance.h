#pragma once

// The colour scheme every new grid copies, and the painters read where a pass has no grid of its own:
// made on first use and destroyed when the library unloads. The host changes it through the
// preferences; a change reaches only grids constructed afterwards.
namespace Ostrel::GUI {

class CAppearance;

namespace DefaultAppearance {

CAppearance& Get();

}  // namespace DefaultAppearance

}  // namespace Ostrel::GUI

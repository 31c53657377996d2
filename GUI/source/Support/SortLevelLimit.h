#pragma once

namespace Ostrel::GUI {

// The most sort levels a header, and each row context that copies them, keeps; an archive may store
// more, which are read and dropped.
constexpr int kMaxSortLevels = 5;

}  // namespace Ostrel::GUI

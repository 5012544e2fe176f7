#pragma once

// The running indicator of a font-list tab while its scanning thread runs: eight frames of a
// turning ring, drawn by the program, shown one after the other by the thread-status timer.

#include <QIcon>

namespace app {

inline constexpr int kTabBusyFrameCount = 8;

// Frame 0..7 (other values wrap round), 16 x 16 pixels.
const QIcon& TabBusyFrame(int frame);

} // namespace app

#include "ScreenColormap.h"

namespace platform {

// Built without the X11 client library: Qt's own colormaps stay.
void UseScreenColormapForWindows(QCoreApplication&) {}

} // namespace platform

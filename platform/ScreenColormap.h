#pragma once

// The program's windows on X11 use the screen's default colormap when they have the screen's
// own visual. Qt gives every window a colormap of its own; screenshot tools that read the
// screen window by window (xwd, and the tools built on its reader) then take a window lying
// wholly inside a lower one of the same colormap from the lower window, which the server
// answers with black where it is covered: every dialog over the main window or the print
// preview came out black. With the default colormap such tools read the screen as it is. On
// other platforms (Wayland, offscreen) this does nothing.

class QCoreApplication;

namespace platform {

// For every window created from now on; call it once, right after the application object.
void UseScreenColormapForWindows(QCoreApplication& application);

} // namespace platform

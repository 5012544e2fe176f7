/*
 * Gives each X11 window, as its platform surface is created, the screen's default colormap. An
 * event filter on the application object meets each creation and fetches the window's attributes
 * and geometry over the xcb connection. The geometry's root identifies the screen. The colormap
 * changes only for a window with that screen's root visual that does not already use the default
 * colormap. The filter is installed only on the xcb platform.
 */
#include "ScreenColormap.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// xcb replies are allocated with malloc and owned by the caller, hence std::free as the deleter.
template <typename T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

const xcb_screen_t* ScreenOfRoot(xcb_connection_t* connection, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

void UseScreenColormap(QWindow& window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Both requests are sent before either reply is awaited, so a single round trip serves both.
    const auto attributesCookie = xcb_get_window_attributes(connection, id);
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const TXcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    const TXcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr),
                                                       &std::free);
    // A null reply, from an error or a window already gone, leaves the window unchanged.
    if (!attributes || !geometry)
        return;
    const xcb_screen_t* screen = ScreenOfRoot(connection, geometry->root);
    // A window of another visual (with alpha, for OpenGL) needs a colormap of that visual.
    if (!screen || attributes->visual != screen->root_visual || attributes->colormap == screen->default_colormap)
        return;
    const std::uint32_t colormap = screen->default_colormap;
    xcb_change_window_attributes(connection, id, XCB_CW_COLORMAP, &colormap);
    // Flushing sends the request now instead of leaving it in xcb's output buffer.
    xcb_flush(connection);
}

class TScreenColormapFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt creates a window again when its flags or parent change: each creation is met.
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            UseScreenColormap(*static_cast<QWindow*>(watched));
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

} // namespace

void UseScreenColormapForWindows(QCoreApplication& application)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The filter is parented to the application object, which deletes it.
    application.installEventFilter(new TScreenColormapFilter(&application));
}

} // namespace platform

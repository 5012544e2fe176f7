/*
 * Keeps room for the right dock area. Whenever a panel is docked, floated, shown or hidden, or the
 * main window is resized, panels docked on the left get a maximum width that leaves the client
 * dock's minimum plus two separators of the window's width free. The object is a child of the main
 * window and watches its resize events through an event filter. Apply also runs once at
 * construction, so the limit holds from the start.
 */
#include "app/ClientDockLimit.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QStyle>

#include <algorithm>

namespace app {

TClientDockLimit::TClientDockLimit(QMainWindow& window, const QList<QDockWidget*>& panels)
    : QObject(&window), FPanels(panels)
{
    for (QDockWidget* panel : FPanels) {
        connect(panel, &QDockWidget::dockLocationChanged, this, &TClientDockLimit::Apply);
        connect(panel, &QDockWidget::topLevelChanged, this, &TClientDockLimit::Apply);
        connect(panel, &QDockWidget::visibilityChanged, this, &TClientDockLimit::Apply);
    }
    window.installEventFilter(this);
    Apply();
}

bool TClientDockLimit::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the owning window matter; the event is never consumed, so the window still
    // handles it normally.
    if (watched == parent() && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}

void TClientDockLimit::Apply()
{
    // The panels report their hiding while the window is taken down; it is no main window then.
    auto* window = qobject_cast<QMainWindow*>(parent());
    if (!window)
        return;
    const auto docked = [window](QDockWidget* panel, Qt::DockWidgetArea area) {
        return !panel->isFloating() && !panel->isHidden() && window->dockWidgetArea(panel) == area;
    };
    const bool clientHeld = std::any_of(FPanels.begin(), FPanels.end(),
                                        [&](QDockWidget* panel) { return docked(panel, Qt::RightDockWidgetArea); });
    // The separators on both sides of the empty central placeholder take their width too.
    const int separators = 2 * window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
    const int room = window->width() - kClientDockMinimumWidth - separators;
    for (QDockWidget* panel : FPanels) {
        int maximum = QWIDGETSIZE_MAX;
        if (clientHeld && docked(panel, Qt::LeftDockWidgetArea))
            maximum = std::max(panel->minimumSizeHint().width(), room);
        // Only a changed value is written, so repeated calls leave untouched panels alone.
        if (panel->maximumWidth() != maximum)
            panel->setMaximumWidth(maximum);
    }
}

} // namespace app

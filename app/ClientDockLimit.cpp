#include "app/ClientDockLimit.h"

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>

namespace app {

TClientDockLimit::TClientDockLimit(QMainWindow& window, const QList<QDockWidget*>& panels)
    : QObject(&window), FPanels(panels)
{
    for (QDockWidget* panel : FPanels) {
        FOwnMinimumWidths << panel->widget()->minimumWidth();
        connect(panel, &QDockWidget::dockLocationChanged, this, &TClientDockLimit::Apply);
        connect(panel, &QDockWidget::topLevelChanged, this, &TClientDockLimit::Apply);
        connect(panel, &QDockWidget::visibilityChanged, this, &TClientDockLimit::Apply);
    }
    Apply();
}

void TClientDockLimit::Apply()
{
    // The panels report their hiding while the window is taken down; it is no main window then.
    auto* window = qobject_cast<QMainWindow*>(parent());
    if (!window)
        return;
    for (qsizetype i = 0; i < FPanels.size(); ++i) {
        QDockWidget* panel = FPanels[i];
        const bool inClientDock = !panel->isFloating() && !panel->isHidden()
                                  && window->dockWidgetArea(panel) == Qt::RightDockWidgetArea;
        const int minimum = inClientDock ? std::max(FOwnMinimumWidths[i], kClientDockMinimumWidth) : FOwnMinimumWidths[i];
        if (panel->widget()->minimumWidth() != minimum)
            panel->widget()->setMinimumWidth(minimum);
    }
}

} // namespace app

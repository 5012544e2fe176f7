#pragma once

// While the client dock (the right dock area) holds a panel, the panels there keep at least
// 160 pixels of the window's width: the left dock cannot be dragged over them.

#include <QList>
#include <QObject>

class QDockWidget;
class QMainWindow;

namespace app {

inline constexpr int kClientDockMinimumWidth = 160;

class TClientDockLimit : public QObject {
    Q_OBJECT
public:
    TClientDockLimit(QMainWindow& window, const QList<QDockWidget*>& panels);

    // Gives every visible panel docked in the client dock the limit as its minimum width,
    // and every other panel its own minimum back.
    void Apply();

private:
    QList<QDockWidget*> FPanels;
    QList<int> FOwnMinimumWidths;
};

} // namespace app

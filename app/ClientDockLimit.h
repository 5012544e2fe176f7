#pragma once

// While the client dock (the right dock area) holds a panel, the panels of the left dock
// cannot be made so wide that less than 160 pixels of the window's width remain for it.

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

    // Limits the width of every docked panel of the left dock while a visible panel is docked
    // in the client dock; lifts the limit otherwise.
    void Apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QDockWidget*> FPanels;
};

} // namespace app

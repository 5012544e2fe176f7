#include "AdvDrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace characters {

TAdvDrawGrid::TAdvDrawGrid(QWidget* parent)
    : QTableView(parent)
{
    setMouseTracking(true);
}

void TAdvDrawGrid::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TAdvDrawGrid::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

bool TAdvDrawGrid::FocusCell(int column, int row)
{
    if (!model())
        return false;
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    scrollTo(index);
    return currentIndex() == index;
}

bool TAdvDrawGrid::VerticalScrollBarShowing() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar && bar->maximum() > bar->minimum();
}

void TAdvDrawGrid::mousePressEvent(QMouseEvent* event)
{
    FLastKnownShift = event->modifiers();
    FButtonsDown = event->buttons();
    QTableView::mousePressEvent(event);
}

void TAdvDrawGrid::mouseReleaseEvent(QMouseEvent* event)
{
    FLastKnownShift = event->modifiers();
    FButtonsDown = event->buttons();
    QTableView::mouseReleaseEvent(event);
}

void TAdvDrawGrid::mouseMoveEvent(QMouseEvent* event)
{
    FLastKnownShift = event->modifiers();
    TrackCell(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

void TAdvDrawGrid::keyPressEvent(QKeyEvent* event)
{
    FLastKnownShift = Qt::NoModifier;
    QTableView::keyPressEvent(event);
}

void TAdvDrawGrid::enterEvent(QEnterEvent* event)
{
    FCellUnderMouse = QModelIndex();
    emit MouseEnter();
    QTableView::enterEvent(event);
}

void TAdvDrawGrid::leaveEvent(QEvent* event)
{
    if (FCellUnderMouse.isValid())
        emit MouseLeaveCell(FCellUnderMouse.column(), FCellUnderMouse.row());
    FCellUnderMouse = QModelIndex();
    emit MouseLeave();
    QTableView::leaveEvent(event);
}

void TAdvDrawGrid::TrackCell(const QPoint& position)
{
    const QModelIndex cell = indexAt(position);
    if (cell == FCellUnderMouse)
        return;
    if (FCellUnderMouse.isValid())
        emit MouseLeaveCell(FCellUnderMouse.column(), FCellUnderMouse.row());
    FCellUnderMouse = cell;
    if (cell.isValid())
        emit MouseEnterCell(cell.column(), cell.row());
}

} // namespace characters

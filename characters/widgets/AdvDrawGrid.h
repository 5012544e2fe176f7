#pragma once

// A draw grid on a table view: reports the pointer entering and leaving the grid and its
// cells, remembers the modifier keys of the last mouse event, repaints once when the
// outermost of nested updates ends, moves its current cell into view on request, and tells
// whether its vertical scroll bar is in use.

#include <QTableView>

namespace characters {

class TAdvDrawGrid : public QTableView {
    Q_OBJECT

public:
    explicit TAdvDrawGrid(QWidget* parent = nullptr);

    Qt::KeyboardModifiers LastKnownShift() const { return FLastKnownShift; }
    Qt::MouseButtons MouseButtonsDown() const { return FButtonsDown; }

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    // Makes (column, row) the current cell and scrolls it into view; false when the cell is
    // outside the grid.
    bool FocusCell(int column, int row);
    bool VerticalScrollBarShowing() const;

signals:
    void MouseEnter();
    void MouseLeave();
    void MouseEnterCell(int column, int row);
    void MouseLeaveCell(int column, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void TrackCell(const QPoint& position);

    Qt::KeyboardModifiers FLastKnownShift = Qt::NoModifier;
    Qt::MouseButtons FButtonsDown = Qt::NoButton;
    int FUpdateCount = 0;
    QModelIndex FCellUnderMouse;
};

} // namespace characters

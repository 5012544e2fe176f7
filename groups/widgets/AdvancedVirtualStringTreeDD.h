#pragma once

// A flat list whose rows the user reorders by dragging them within it: the first selected
// row is moved after the row under the mouse when it moves down, before it when it moves up,
// and OnSwapNodes reports each move. Drops from other controls are not taken.

#include <QTreeWidget>

#include <functional>

namespace groups {

class TAdvancedVirtualStringTreeDD : public QTreeWidget {
    Q_OBJECT
public:
    explicit TAdvancedVirtualStringTreeDD(QWidget* parent = nullptr);

    // Moves the first selected row onto target's place as a drop does; false when nothing moved.
    bool MoveSelectedOnto(QTreeWidgetItem* target);

    std::function<void(TAdvancedVirtualStringTreeDD& tree, QTreeWidgetItem* moved, QTreeWidgetItem* target)> OnSwapNodes;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace groups

#include "groups/widgets/AdvancedVirtualStringTreeDD.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QDropEvent>

namespace groups {

TAdvancedVirtualStringTreeDD::TAdvancedVirtualStringTreeDD(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

bool TAdvancedVirtualStringTreeDD::MoveSelectedOnto(QTreeWidgetItem* target)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty() || !target || selected.first() == target)
        return false;
    QTreeWidgetItem* moved = selected.first();
    const int from = indexOfTopLevelItem(moved);
    const int to = indexOfTopLevelItem(target);
    if (from < 0 || to < 0)
        return false;
    // Taking the row out shifts the rows below it up by one: the target's index then is the
    // place after it (moving down) or before it (moving up).
    takeTopLevelItem(from);
    insertTopLevelItem(to, moved);
    setCurrentItem(moved);
    if (OnSwapNodes)
        OnSwapNodes(*this, moved, target);
    return true;
}

void TAdvancedVirtualStringTreeDD::startDrag(Qt::DropActions)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // The drop moves the row itself; the view's own drag would remove it once more.
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(selected));
    drag->exec(Qt::MoveAction);
}

void TAdvancedVirtualStringTreeDD::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TAdvancedVirtualStringTreeDD::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this || !itemAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TAdvancedVirtualStringTreeDD::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    MoveSelectedOnto(itemAt(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

} // namespace groups

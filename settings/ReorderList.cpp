/*
 * Makes QListWidget drags only report a reorder: the list allows internal moves, but its drop
 * handler cancels Qt's own row move and passes the dragged and target rows to OnMove.
 */
#include "settings/ReorderList.h"

#include <QDropEvent>

namespace settings {

TReorderList::TReorderList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void TReorderList::dropEvent(QDropEvent* event)
{
    const int from = currentRow();
    // Drops from other sources, or with no current row, are refused.
    if (event->source() != this || from < 0 || count() == 0) {
        event->ignore();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    // A drop below the last item targets the last row.
    const int to = target.isValid() ? target.row() : count() - 1;
    // The rows stay where they are until the owner has moved its data.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from != to && OnMove)
        OnMove(from, to);
}

} // namespace settings

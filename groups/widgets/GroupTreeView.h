#pragma once

// The group tree (vstGroups, and the tree of the group selection dialog): one node per group,
// placed under the node of the folder that holds it; nodes of the first two levels start
// expanded. Sorted by name, or (the tree with three columns) by the column whose header was
// clicked: count then name, status then name. The nodes point at the TGroupItem of a TGroupList, which owns them.
//
// Font files dropped onto a node go to that group: Ctrl and Shift link, Ctrl copies, Shift
// moves, Alt links, otherwise copy; a drag with the right button copies. An effect the source
// does not offer becomes a copy. Dragging a node out offers the group's folder.

#include "groups/GroupFileDrop.h"
#include "groups/GroupItem.h"

#include <QTreeWidget>

#include <functional>

namespace groups {

class TGroupTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // columns: 3 (name, count, status) or 1 (name only).
    TGroupTreeView(const QString& objectName, int columns, QWidget* parent);

    // Takes the items whose path is not in the tree yet into list and adds their nodes; the
    // others are dropped. The node of selectPath is selected and shown. Sorts afterwards.
    void AddGroups(TGroupItems& items, TGroupList& list, const QString& selectPath);
    // A node for an item the caller keeps in its list.
    QTreeWidgetItem* AddGroupNode(TGroupItem* item);

    QTreeWidgetItem* NodeOf(const QString& path) const;
    QTreeWidgetItem* NodeOf(const TGroupItem* item) const;
    static TGroupItem* GroupOf(const QTreeWidgetItem* node);
    // The group of the current node when it is selected.
    TGroupItem* SelectedGroup() const;
    void SelectGroup(const TGroupItem* item);
    // Deletes the node (its children go with it) but not the item.
    void RemoveNode(const TGroupItem* item);
    // Shows the item's count and status again.
    void RefreshNode(const TGroupItem* item);

    // A click on a header: that column ascending, or the other direction when it already is
    // the sort column.
    void HeaderClick(int section);
    void SortBy(int column, Qt::SortOrder order);
    int SortColumn() const { return FSortColumn; }
    Qt::SortOrder SortOrder() const { return FSortOrder; }

    // Files dropped onto a group; the effect is the one the keys chose.
    std::function<void(const QStringList& files, TGroupItem& target, TDropEffect effect)> OnFilesDropped;

signals:
    // "&Columns..." of the header menu.
    void ColumnsRequested();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    void ShowTexts(QTreeWidgetItem* node) const;
    bool AcceptsDrag(QDropEvent* event) const;
    // The action the keys choose (copy for a right drag), within what the source offers.
    Qt::DropAction ActionFor(const QDropEvent& event) const;

    int FColumns;
    int FSortColumn = 0;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    TRightDragCountdown FRightDrag;
};

} // namespace groups

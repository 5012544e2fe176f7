/*
 * Implements the group tree. Each TGroupNode keeps a raw pointer to its TGroupItem in column 0
 * under kItemRole; GroupOf reads it back, and NodeOf finds a node by walking the whole tree.
 * AddGroups and AddGroupNode place each node under the node of its parent path. SortBy and
 * HeaderClick re-sort through TGroupNode's operator<, which compares items with CompareGroups on
 * the current sort column. Only the three-column tree gets a clickable header and a header context
 * menu. URL drags from other sources become drops: ActionFor turns the keys and mouse button into
 * an action the source offers, and dropEvent passes the local paths to OnFilesDropped.
 */
#include "groups/widgets/GroupTreeView.h"

#include "catalogue/FontOrdering.h"
#include "groups/GroupOrdering.h"
#include "groups/LocalFileUrls.h"
#include "settings/HeaderLook.h"
#include "settings/HeaderMenu.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

namespace groups {

namespace {

// The role in column 0 that holds the node's TGroupItem pointer, stored as void*.
constexpr int kItemRole = Qt::UserRole;

// Counts ancestors: a top-level node has depth 0 and its child has depth 1.
int Depth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++depth;
    return depth;
}

// A node orders by its group in the tree's sort column.
class TGroupNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // A node without an item sorts before one with an item, and two nodes without items compare
    // equal. For example, with a null and b not null, the result is true.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const TGroupItem* a = TGroupTreeView::GroupOf(this);
        const TGroupItem* b = TGroupTreeView::GroupOf(&other);
        if (!a || !b)
            return !a && b;
        // The tree lives on the main thread; one collator serves every comparison.
        static const catalogue::TFontCollator collator;
        // A node not yet in a tree sorts by group name.
        const int column = treeWidget() ? treeWidget()->sortColumn() : kGroupNameColumn;
        return CompareGroups(collator, *a, *b, column) < 0;
    }
};

} // namespace

TGroupTreeView::TGroupTreeView(const QString& objectName, int columns, QWidget* parent)
    : QTreeWidget(parent)
    , FColumns(columns)
{
    setObjectName(objectName);
    setColumnCount(columns);
    QStringList headers{QStringLiteral("Group Name")};
    // Any column count above one adds the Count and Status headers after Group Name.
    if (columns > 1)
        headers << QStringLiteral("Count") << QStringLiteral("Status");
    setHeaderLabels(headers);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's automatic sorting stays off; order changes only through the explicit sortItems calls in
    // SortBy, AddGroups and RefreshNode.
    setSortingEnabled(false);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    header()->setStretchLastSection(true);
    settings::FollowHeaderLook(*header());
    if (columns > 1) {
        // The first section starts 160 pixels wide; only a tree with more than one column gets the
        // clickable, sortable header.
        header()->resizeSection(0, 160);
        header()->setSectionsClickable(true);
        header()->setSortIndicatorShown(true);
        header()->setSortIndicator(FSortColumn, FSortOrder);
        connect(header(), &QHeaderView::sectionClicked, this, &TGroupTreeView::HeaderClick);
        header()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& position) {
            const int section = header()->logicalIndexAt(position);
            // A right-click beyond the last section gives -1 and opens no menu.
            if (section < 0)
                return;
            // The menu opens at the click, raised by the header's height.
            switch (settings::ExecHeaderMenu(this, section == FSortColumn, FSortOrder,
                                             header()->mapToGlobal(position - QPoint(0, header()->height())))) {
            case settings::THeaderMenuChoice::SortAscending: SortBy(section, Qt::AscendingOrder); break;
            case settings::THeaderMenuChoice::SortDescending: SortBy(section, Qt::DescendingOrder); break;
            case settings::THeaderMenuChoice::Columns: emit ColumnsRequested(); break;
            case settings::THeaderMenuChoice::None: break;
            }
        });
    }
}

void TGroupTreeView::HeaderClick(int section)
{
    if (section < 0)
        return;
    // For example, sorted by column 1 ascending, a click on 1 gives descending. A click on 2 gives
    // column 2 ascending, and a click on 1 while it is descending gives ascending again.
    SortBy(section, section == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                 : Qt::AscendingOrder);
}

void TGroupTreeView::SortBy(int column, Qt::SortOrder order)
{
    // An out-of-range column falls back to the name column; for example, SortBy(5, ...) on a
    // three-column tree sorts by name. The header indicator and the stored column then agree.
    FSortColumn = column >= 0 && column < FColumns ? column : kGroupNameColumn;
    FSortOrder = order;
    if (FColumns > 1)
        header()->setSortIndicator(FSortColumn, FSortOrder);
    sortItems(FSortColumn, FSortOrder);
}

TGroupItem* TGroupTreeView::GroupOf(const QTreeWidgetItem* node)
{
    // A node without stored data yields a null QVariant, whose void* value is nullptr, so such
    // nodes have no group.
    return node ? static_cast<TGroupItem*>(node->data(0, kItemRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TGroupTreeView::NodeOf(const QString& path) const
{
    // The wanted path is given a trailing slash before the exact, case-sensitive comparison, so
    // "Serif" and "Serif/" find the same node.
    const QString wanted = WithTrailingSlash(path);
    // The iterator needs a non-const tree; the search visits every node, so its cost grows with
    // the tree's size.
    for (QTreeWidgetItemIterator it(const_cast<TGroupTreeView*>(this)); *it; ++it)
        if (const TGroupItem* item = GroupOf(*it); item && item->Path == wanted)
            return *it;
    return nullptr;
}

QTreeWidgetItem* TGroupTreeView::NodeOf(const TGroupItem* item) const
{
    for (QTreeWidgetItemIterator it(const_cast<TGroupTreeView*>(this)); *it; ++it)
        if (GroupOf(*it) == item)
            return *it;
    return nullptr;
}

void TGroupTreeView::ShowTexts(QTreeWidgetItem* node) const
{
    const TGroupItem* item = GroupOf(node);
    // The node must carry an item; this is only called for nodes made by AddGroupNode.
    node->setText(0, item->Name);
    if (FColumns > 1) {
        // A negative count leaves the Count cell empty.
        node->setText(1, item->FontCount < 0 ? QString() : QString::number(item->FontCount));
        node->setText(2, item->Status);
    }
}

QTreeWidgetItem* TGroupTreeView::AddGroupNode(TGroupItem* item)
{
    // When the parent's node is not in the tree, the new node becomes top-level.
    QTreeWidgetItem* parentNode = item->IsRoot() ? nullptr : NodeOf(item->ParentPath());
    auto* node = parentNode ? new TGroupNode(parentNode) : new TGroupNode(this);
    node->setData(0, kItemRole, QVariant::fromValue(static_cast<void*>(item)));
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    ShowTexts(node);
    // The first two levels are open: a node of them shows its children as they come.
    if (!parentNode)
        node->setExpanded(true);
    else if (Depth(parentNode) <= 1)
        parentNode->setExpanded(true);
    return node;
}

void TGroupTreeView::AddGroups(TGroupItems& items, TGroupList& list, const QString& selectPath)
{
    QTreeWidgetItem* toSelect = nullptr;
    for (auto& owned : items) {
        // Null entries and paths already in the tree are skipped and stay in items; moved entries
        // are left null in the caller's vector.
        if (!owned || NodeOf(owned->Path))
            continue;
        QTreeWidgetItem* node = AddGroupNode(list.Add(std::move(owned)));
        // Both sides end with a slash, so selectPath matches whether or not it had one.
        if (!selectPath.isEmpty() && GroupOf(node)->Path == WithTrailingSlash(selectPath))
            toSelect = node;
    }
    // Sorts once after all nodes are added, rather than once per node.
    sortItems(FSortColumn, FSortOrder);
    if (toSelect) {
        setCurrentItem(toSelect);
        scrollToItem(toSelect);
    }
}

TGroupItem* TGroupTreeView::SelectedGroup() const
{
    QTreeWidgetItem* node = currentItem();
    // A current node that has been deselected counts as no selection.
    return node && node->isSelected() ? GroupOf(node) : nullptr;
}

void TGroupTreeView::SelectGroup(const TGroupItem* item)
{
    if (QTreeWidgetItem* node = NodeOf(item)) {
        setCurrentItem(node);
        scrollToItem(node);
    }
}

void TGroupTreeView::RemoveNode(const TGroupItem* item)
{
    // When no node shows the item, nothing is deleted. Otherwise the node and its child nodes
    // leave the tree, and the TGroupItems they point at stay with their list.
    delete NodeOf(item);
}

void TGroupTreeView::RefreshNode(const TGroupItem* item)
{
    if (QTreeWidgetItem* node = NodeOf(item)) {
        ShowTexts(node);
        // A new count or status moves the node when the tree is sorted by it.
        if (FSortColumn != kGroupNameColumn)
            sortItems(FSortColumn, FSortOrder);
    }
}

// --- Drag and drop

QStringList TGroupTreeView::mimeTypes() const
{
    // Only URL lists are offered and taken.
    return {QStringLiteral("text/uri-list")};
}

QMimeData* TGroupTreeView::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    QList<QUrl> urls;
    for (const QTreeWidgetItem* node : items)
        if (const TGroupItem* item = GroupOf(node))
            urls << UrlOfLocalPath(WithoutTrailingSlash(item->Path));
    // With no group among the dragged nodes, no drag data is produced and no drag starts.
    if (urls.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

Qt::DropAction TGroupTreeView::ActionFor(const QDropEvent& event) const
{
    const Qt::KeyboardModifiers keys = event.modifiers();
    Qt::DropAction wanted = Qt::CopyAction;
    // A drag with the right button copies.
    if (!FRightDrag.RightDrag()) {
        // Only Move and Link change the wanted action; any other effect DropEffectForKeys returns
        // keeps Copy.
        switch (DropEffectForKeys(keys & Qt::ControlModifier, keys & Qt::ShiftModifier, keys & Qt::AltModifier)) {
        case TDropEffect::Move: wanted = Qt::MoveAction; break;
        case TDropEffect::Link: wanted = Qt::LinkAction; break;
        default: break;
        }
    }
    // The keys never take more than the source offers: a file the system uses is not moved.
    return AllowedDropAction(wanted, event.possibleActions(), event.proposedAction());
}

bool TGroupTreeView::AcceptsDrag(QDropEvent* event) const
{
    // A group dragged within the tree is no font file; only files from elsewhere are taken.
    return event->source() != this && event->mimeData()->hasUrls()
        && itemAt(event->position().toPoint()) != nullptr;
}

void TGroupTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    // The enter event skips the node check, so the drag is still accepted before the pointer
    // reaches a node and later move events keep arriving. AcceptsDrag applies the full check on
    // every move and on the drop.
    if (event->source() == this || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    // Right-button tracking starts afresh with each drag entering the tree.
    FRightDrag.Reset();
    FRightDrag.DragOver(event->buttons().testFlag(Qt::RightButton));
    event->setDropAction(ActionFor(*event));
    event->accept();
}

void TGroupTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    FRightDrag.DragOver(event->buttons().testFlag(Qt::RightButton));
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionFor(*event));
    // No rectangle: the answer changes with the keys held, so every move is asked about.
    event->accept();
}

void TGroupTreeView::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    // AcceptsDrag has confirmed there is a node at this position, so node is not null.
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    TGroupItem* target = GroupOf(node);
    const QStringList files = LocalPathsOf(event->mimeData()->urls());
    const Qt::DropAction action = ActionFor(*event);
    FRightDrag.Reset();
    event->setDropAction(action);
    // The drop is accepted and its node expanded even when nothing is passed on, that is, when
    // there is no target, no local file or no callback.
    event->accept();
    node->setExpanded(true);
    if (!target || files.isEmpty() || !OnFilesDropped)
        return;
    // Maps the Qt action back to the tree's effect; any action other than Move or Link is reported
    // as Copy.
    const TDropEffect effect = action == Qt::MoveAction ? TDropEffect::Move
        : action == Qt::LinkAction                      ? TDropEffect::Link
                                                        : TDropEffect::Copy;
    OnFilesDropped(files, *target, effect);
}

} // namespace groups

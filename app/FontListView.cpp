/*
 * Shows its own TFontListModel in a flat tree view that selects whole rows, drags only, and paints
 * previews under a time budget per paint. When the model announces faces leaving, the view drops
 * their reference in FShownFaces and their waiting entry in the budget. Faces refused during a
 * paint start a zero-interval single-shot timer whose slot repaints just their rows that are still
 * on screen. Header clicks and the header menu sort through SortBy. Keyboard search collects keys
 * typed within the input interval, and startDrag hands the selected faces' files to a QDrag.
 */
#include "app/FontListView.h"

#include "app/FontFilesDrag.h"

#include "settings/FontListColumns.h"
#include "settings/HeaderLook.h"
#include "app/FontListDelegate.h"
#include "app/FontListModel.h"
#include "app/FontListPreviewSize.h"
#include "characters/PreviewTexts.h"
#include "catalogue/DisplaySettings.h"
#include "catalogue/FontItem.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegion>
#include <QSet>

#include <algorithm>

namespace app {

namespace {

constexpr int kEmptyTextTop = 4;
// Within a frame at 60 per second with the rest of the paint.
constexpr int kPreviewBudgetMs = 8;

} // namespace

TFontListView::TFontListView(const QString& objectName, QWidget* parent)
    : QTreeView(parent),
      FModel(new TFontListModel(this)),
      FPreviewBudget(kPreviewBudgetMs),
      FPreviewSizeIndex(kDefaultPreviewSizeIndex)
{
    setObjectName(objectName);
    setModel(FModel);
    // The model emits before the face can be freed, so the reference held for it is released while
    // it still exists.
    connect(FModel, &TFontListModel::FaceLeaving, this, [this](const catalogue::TFontItem* face) {
        FShownFaces.Forget(face);
        FPreviewBudget.Forget(face);
    });
    connect(FModel, &TFontListModel::AllFacesLeaving, this, [this] {
        FShownFaces.Clear();
        FPreviewBudget.Clear();
    });
    // After the events that came during the paint: a scroll or a key is not kept waiting.
    FWaitingPreviews.setSingleShot(true);
    FWaitingPreviews.setInterval(0);
    connect(&FWaitingPreviews, &QTimer::timeout, this, &TFontListView::PaintWaitingPreviews);
    setItemDelegate(new TFontListDelegate(*this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* head = header();
    settings::FollowHeaderLook(*head);
    head->setStretchLastSection(false);
    head->setSectionsMovable(true);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(true);
    // The indicator starts from the model's sort, which is column 0 ascending by default.
    head->setSortIndicator(FModel->SortColumn(), FModel->SortOrder());
    for (int column = 0; column < settings::kFontListColumnCount; ++column)
        head->resizeSection(column, settings::ColumnDefaultWidth(settings::ColumnKindOf(column)));
    // A double click does nothing more than its first click: the header reports a click
    // only for a release that follows a press, and the second half of a double click is a
    // double-click event and a release.
    connect(head, &QHeaderView::sectionClicked, this, &TFontListView::HeaderClick);
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(head, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& position) {
        // The menu opens at the click, raised by the header's height.
        ShowHeaderMenu(header()->logicalIndexAt(position),
                       header()->mapToGlobal(position - QPoint(0, header()->height())));
    });
    // Hiding or showing the preview column changes the row height.
    connect(head, &QHeaderView::sectionResized, this, [this](int column, int oldSize, int newSize) {
        // Only a change across zero counts: a preview column going from 200 to 150 pixels keeps
        // the row height, while going to 0 remeasures.
        if (column == 0 && (oldSize == 0) != (newSize == 0))
            RemeasureRows();
    });
}

void TFontListView::SetPreviewSizeIndex(int sizeIndex)
{
    // An index out of range falls back to the default size.
    FPreviewSizeIndex = sizeIndex >= 0 && sizeIndex < kPreviewSizeCount ? sizeIndex : kDefaultPreviewSizeIndex;
    RemeasureRows();
}

int TFontListView::PreviewPoints() const
{
    return PreviewPointSize(FPreviewSizeIndex);
}

bool TFontListView::PreviewColumnVisible() const
{
    // Hidden and zero-wide both count as not shown.
    return !header()->isSectionHidden(0) && header()->sectionSize(0) > 0;
}

int TFontListView::RowHeight() const
{
    return FontListRowHeight(PreviewColumnVisible(), FPreviewSizeIndex, catalogue::ScreenDpiY());
}

void TFontListView::RemeasureRows()
{
    // Uniform rows: the view asks the delegate for one height again.
    doItemsLayout();
    viewport()->update();
}

void TFontListView::FaceShown(catalogue::TFontItem& face) const
{
    // Three screens of rows: the one shown and some of either side for scrolling.
    constexpr int kScreens = 3;
    constexpr int kMinimumKept = 64;
    // Example: a viewport 600 high with rows of 40 fits 16 rows (the +1 is for a partly shown
    // one), so 48 would be kept, raised to the minimum of 64; max(1, ...) keeps a zero height from
    // dividing by zero.
    const int rowsPerScreen = viewport()->height() / std::max(1, RowHeight()) + 1;
    FShownFaces.Shown(face, std::max(kMinimumKept, kScreens * rowsPerScreen));
}

QString TFontListView::PreviewTextFor(const catalogue::TFontItem& face) const
{
    // Without preview texts set, the face's display name is the preview.
    return FPreviewTexts ? FPreviewTexts->TextFor(face) : face.DisplayName();
}

void TFontListView::SetEmptyListText(const QString& text)
{
    // Setting the same text again causes no repaint.
    if (FEmptyListText == text)
        return;
    FEmptyListText = text;
    viewport()->update();
}

int TFontListView::SelectedRowCount() const
{
    return selectionModel() ? static_cast<int>(selectionModel()->selectedRows().size()) : 0;
}

catalogue::TFontItem* TFontListView::FocusedFont() const
{
    const QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return nullptr;
    const QModelIndex current = selection->currentIndex();
    // The current row counts only while it is selected; otherwise the loop below takes the
    // smallest selected row, whatever order selectedRows gives.
    if (current.isValid() && selection->isRowSelected(current.row(), QModelIndex()))
        return FModel->ItemAt(current.row());
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    // The first selected row in list order.
    int first = rows.front().row();
    for (const QModelIndex& row : rows)
        first = std::min(first, row.row());
    return FModel->ItemAt(first);
}

void TFontListView::SelectOnly(const catalogue::TFontItem* face)
{
    const int row = FModel->RowOf(face);
    // The selection is cleared even when the face has no row, so nothing stays selected.
    selectionModel()->clearSelection();
    if (row < 0)
        return;
    const QModelIndex index = FModel->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TFontListView::SelectFirstRow()
{
    if (FModel->rowCount() == 0)
        return;
    selectionModel()->setCurrentIndex(FModel->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFontListView::HeaderClick(int section)
{
    if (section < 0)
        return;
    Qt::SortOrder order = Qt::AscendingOrder;
    // A click on the column sorted ascending turns it descending; any other click sorts ascending.
    if (FModel->SortColumn() == section && FModel->SortOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    SortBy(section, order);
}

void TFontListView::SortBy(int column, Qt::SortOrder order)
{
    FModel->sort(column, order);
    // The indicator is read back from the model, which turns an invalid column into unsorted (-1).
    header()->setSortIndicator(FModel->SortColumn(), FModel->SortOrder());
    // The sort has moved the current row, so it is brought back into view.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TFontListView::ShowHeaderMenu(int section, const QPoint& globalPosition)
{
    // A right click outside every section opens no menu.
    if (section < 0)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TBpmHeader"));
    const bool sortColumn = FModel->SortColumn() == section;
    QAction* ascending = menu.addAction(QStringLiteral("Sort &Ascending"));
    ascending->setObjectName(QStringLiteral("pmHeaderSortAscending"));
    ascending->setCheckable(true);
    // The checks show only on the column the list is sorted by.
    ascending->setChecked(sortColumn && FModel->SortOrder() == Qt::AscendingOrder);
    QAction* descending = menu.addAction(QStringLiteral("Sort &Descending"));
    descending->setObjectName(QStringLiteral("pmHeaderSortDescending"));
    descending->setCheckable(true);
    descending->setChecked(sortColumn && FModel->SortOrder() == Qt::DescendingOrder);
    menu.addSeparator();
    QAction* columns = menu.addAction(QStringLiteral("&Columns..."));
    columns->setObjectName(QStringLiteral("pmHeaderColumns"));

    // exec blocks until the menu closes and returns null when it is dismissed, which does nothing.
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == ascending)
        SortBy(section, Qt::AscendingOrder);
    else if (chosen == descending)
        SortBy(section, Qt::DescendingOrder);
    else if (chosen == columns)
        emit ColumnsRequested();
}

void TFontListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The hook sees each row's face before the row paints; rows removed in an ongoing update have
    // none and are skipped.
    if (OnBeforeItemPaint) {
        if (catalogue::TFontItem* face = FModel->ItemAt(index.row()))
            OnBeforeItemPaint(*face);
    }
    QTreeView::drawRow(painter, option, index);
}

void TFontListView::paintEvent(QPaintEvent* event)
{
    // The budget's clock covers just the painting of the rows, where previews are drawn.
    FPreviewBudget.BeginPaint();
    QTreeView::paintEvent(event);
    FPreviewBudget.EndPaint();
    // The timer starts once, however many paints refuse previews before it fires.
    if (FPreviewBudget.Waiting() && !FWaitingPreviews.isActive())
        FWaitingPreviews.start();
    // The empty list text is drawn over the viewport after the rows.
    if (FEmptyListText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    // One line of the view's font, kEmptyTextTop pixels down, centred across the whole width.
    const QRect area(0, kEmptyTextTop, viewport()->width(), fontMetrics().height());
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, FEmptyListText);
}

void TFontListView::PaintWaitingPreviews()
{
    // Only the rows of waiting faces still on screen are repainted; an empty region repaints
    // nothing.
    viewport()->update(TakeWaitingRows());
}

QRegion TFontListView::TakeWaitingRows()
{
    const QSet<const catalogue::TFontItem*> waiting = FPreviewBudget.TakeWaiting();
    QRegion rows;
    if (waiting.isEmpty())
        return rows;
    // Where the rows are now (the list may have scrolled meanwhile); a face scrolled away is
    // drawn when it comes back.
    const int width = viewport()->width();
    const int height = viewport()->height();
    // Walks the visible rows from the top until one starts below the viewport, adding each waiting
    // face's row at full viewport width; TakeWaiting emptied the set, so faces not found here are
    // no longer waited for.
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect cell = visualRect(index);
        if (cell.top() >= height)
            break;
        if (waiting.contains(FModel->ItemAt(index.row())))
            rows += QRect(0, cell.top(), width, cell.height());
    }
    return rows;
}

void TFontListView::keyPressEvent(QKeyEvent* event)
{
    // Plain F5 asks for a refresh; with any modifier the key goes to the base view.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        emit RefreshRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TFontListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // A key within the application's keyboard input interval of the last one extends the search;
    // the clock is invalid before the first search.
    const bool continued = FSearchClock.isValid() && FSearchClock.elapsed() <= QApplication::keyboardInputInterval();
    FSearchClock.start();
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    // A continued search starts at the current row, so it stays there while the longer text still
    // matches: typing a then r finds a row starting with a, then keeps it if it starts with ar.
    int start = current;
    if (continued) {
        FSearchText += search;
    } else {
        FSearchText = search;
        // A new search goes on from the row after the current one.
        if (currentIndex().isValid())
            start = current + 1 < FModel->rowCount() ? current + 1 : 0;
    }
    const int row = FModel->FindIncremental(FSearchText, start);
    if (row < 0)
        return;
    // The current column is kept, or column 0 when there is no current index.
    const QModelIndex index = FModel->index(row, currentIndex().isValid() ? currentIndex().column() : 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TFontListView::startDrag(Qt::DropActions)
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorted so the files come in list order, not selection order.
    std::sort(rows.begin(), rows.end());
    std::vector<const catalogue::TFontItem*> faces;
    for (int row : rows)
        faces.push_back(Model().ItemAt(row));
    const auto [actions, preferred] =
        DragEffects ? DragEffects() : std::pair{Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction};
    QMimeData* mime =
        FontFilesMimeData(faces, preferred == Qt::MoveAction ? TPreferredEffect::Move : TPreferredEffect::Copy);
    // No mime data means no drag.
    if (!mime)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks until the drop ends, so FDragging and OnDragging bracket the whole drag.
    FDragging = true;
    if (OnDragging)
        OnDragging(true);
    // The place the files are dropped on decides what happens to them.
    drag->exec(actions, preferred);
    FDragging = false;
    if (OnDragging)
        OnDragging(false);
}

} // namespace app

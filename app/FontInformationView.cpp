/*
 * The information tree widget. It owns the model and the delegate, keeps row visibility in step
 * with the model, and offers copying the selected row's value and opening link values. SetFace
 * passes a face to the model, hides or shows rows, lays out once, and refreshes the Copy item.
 * With mouse tracking, a hand cursor appears over a link's text. A link opens only when a left
 * press and release land on the same link. Without a face the tree stays blank, with a note drawn
 * over it.
 */
#include "FontInformationView.h"

#include "FontInformationDelegate.h"
#include "FontInformationLinks.h"
#include "FontInformationModel.h"

#include "platform/DesktopOpen.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace app {

namespace {

constexpr int kNameColumnWidth = 150;
constexpr int kValueColumnWidth = 150;
constexpr int kMinimumColumnWidth = 100;
// Pixels past a link's text width that still count as being on the link in LinkAt.
constexpr int kLinkSlack = 8;
constexpr int kEmptyTextTop = 4;

QString EscapedMnemonics(QString text)
{
    // The caption goes into a menu item's text, where a single & would mark a mnemonic and vanish;
    // doubled, it shows literally.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TFontInformationView::TFontInformationView(QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("vstFontInformation"));
    FModel = new TFontInformationModel(this);
    setModel(FModel);
    FDelegate = new TFontInformationDelegate(*this, *FModel);
    setItemDelegate(FDelegate);
    setFrameShape(QFrame::NoFrame);
    setUniformRowHeights(false);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hand over links follows the mouse without a button held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setWordWrap(true);

    QHeaderView* columns = header();
    columns->setMinimumSectionSize(kMinimumColumnWidth);
    columns->resizeSection(TFontInformationModel::kNameColumn, kNameColumnWidth);
    columns->resizeSection(TFontInformationModel::kValueColumn, kValueColumnWidth);
    columns->setStretchLastSection(true);
    columns->setSectionsMovable(false);
    // Wrapped values are as high as the Value column's width makes them.
    connect(columns, &QHeaderView::sectionResized, this, [this](int logicalIndex, int, int) {
        if (logicalIndex == TFontInformationModel::kValueColumn)
            scheduleDelayedItemsLayout();
    });

    BuildPopupMenu();
    // The first group is selected and open; the others start closed.
    expand(FModel->index(0, 0));
    setCurrentIndex(FModel->index(0, 0));
    // The Copy item's text and enabled state follow the selection; the menu also refreshes them
    // just before it shows.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFontInformationView::RefreshCopyItem);
    ApplyVisibility();
}

void TFontInformationView::BuildPopupMenu()
{
    pmInformation = new QMenu(this);
    pmInformation->setObjectName(QStringLiteral("pmInformation"));
    pmInformationCopyToClipboard = pmInformation->addAction(QStringLiteral("Copy Content to Clipboard"));
    pmInformationCopyToClipboard->setObjectName(QStringLiteral("pmInformationCopyToClipboard"));
    // The widget-with-children context, with the action added to the view, makes Ctrl+C work while
    // the tree has focus, not only from the open menu.
    pmInformationCopyToClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    pmInformationCopyToClipboard->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(pmInformationCopyToClipboard);
    connect(pmInformationCopyToClipboard, &QAction::triggered, this, &TFontInformationView::CopyValue);
    connect(pmInformation, &QMenu::aboutToShow, this, &TFontInformationView::RefreshCopyItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { pmInformation->popup(viewport()->mapToGlobal(point)); });
}

const catalogue::TFontItem* TFontInformationView::Face() const
{
    return FModel->Face();
}

void TFontInformationView::SetFace(const catalogue::TFontItem* face, const fontfile::TExtendedFontInfoRecord& extended)
{
    FModel->SetFace(face, extended);
    ApplyVisibility();
    RefreshCopyItem();
    viewport()->update();
}

void TFontInformationView::ApplyVisibility()
{
    // Each change of a row's visibility asks for a layout of its own; only changes are made.
    const auto show = [this](int row, const QModelIndex& parent, bool shown) {
        // isRowHidden equals shown exactly when the row's state is wrong; for example, a hidden
        // row that should show gives true == true, so it is unhidden.
        if (isRowHidden(row, parent) == shown)
            setRowHidden(row, parent, !shown);
    };
    for (int g = 0; g < FModel->rowCount(); ++g) {
        const QModelIndex group = FModel->index(g, 0);
        show(g, QModelIndex(), FModel->Shown(group));
        for (int r = 0; r < FModel->rowCount(group); ++r)
            show(r, group, FModel->Shown(FModel->index(r, 0, group)));
    }
    // Every row is measured again, once and before the next paint, so that the tree and its
    // scroll bars are painted once with the new rows.
    scheduleDelayedItemsLayout();
    executeDelayedItemsLayout();
}

QModelIndex TFontInformationView::FirstSelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows(TFontInformationModel::kNameColumn);
    // Single selection by rows gives at most one row; with none selected the index is invalid and
    // its value empty.
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

bool TFontInformationView::CanCopy() const
{
    return Face() && !FModel->ValueOf(FirstSelectedRow()).isEmpty();
}

void TFontInformationView::CopyValue()
{
    // An empty value would only clear what the user has on the clipboard.
    if (!CanCopy())
        return;
    QGuiApplication::clipboard()->setText(FModel->ValueOf(FirstSelectedRow()));
}

QString TFontInformationView::CopyItemText() const
{
    if (!CanCopy())
        return QStringLiteral("Copy Content to Clipboard");
    // Example: a row captioned "A & B" gives the item text "Copy A && B to Clipboard", shown as
    // "Copy A & B to Clipboard".
    return QStringLiteral("Copy %1 to Clipboard").arg(EscapedMnemonics(FModel->CaptionOf(FirstSelectedRow())));
}

void TFontInformationView::RefreshCopyItem()
{
    pmInformationCopyToClipboard->setText(CopyItemText());
    pmInformationCopyToClipboard->setEnabled(CanCopy());
}

QUrl TFontInformationView::LinkAt(const QPoint& point) const
{
    if (!Face())
        return {};
    const QModelIndex row = indexAt(point);
    if (!row.isValid() || FModel->IsGroup(row))
        return {};
    const QString value = FModel->ValueOf(row);
    const QUrl link = InformationLink(value);
    if (link.isEmpty())
        return {};
    // The link area starts past the inset at the Value column's left edge and ends kLinkSlack
    // pixels past the trimmed text's one-line width, so clicks in the empty part of a wide cell do
    // not open it.
    const int left = columnViewportPosition(TFontInformationModel::kValueColumn);
    if (point.x() <= left + TFontInformationDelegate::kInset
        || point.x() >= left + FDelegate->ValueTextWidth(value) + kLinkSlack)
        return {};
    return link;
}

void TFontInformationView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // With a face, the tree as painted is all; otherwise the note is drawn over the empty
    // viewport.
    if (Face())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(viewport()->rect().adjusted(0, kEmptyTextTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("No font selected."));
}

void TFontInformationView::mouseMoveEvent(QMouseEvent* event)
{
    if (LinkAt(event->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
    QTreeView::mouseMoveEvent(event);
}

void TFontInformationView::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a link arms it; any other press clears the remembered link.
    FPressedLink = event->button() == Qt::LeftButton ? LinkAt(event->position().toPoint()) : QUrl();
    QTreeView::mousePressEvent(event);
}

void TFontInformationView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // The remembered link is taken and cleared before any return, so a later release cannot reuse
    // a stale press.
    const QUrl pressed = std::exchange(FPressedLink, QUrl());
    // The release must land on the same link as the press; moving off it cancels the open.
    if (event->button() != Qt::LeftButton || pressed.isEmpty() || LinkAt(event->position().toPoint()) != pressed)
        return;
    const QString failure = platform::OpenWithDefaultProgram(pressed);
    if (failure.isEmpty())
        return;
    support::LogError(QStringLiteral("Opening a link of the information panel: %1").arg(failure));
    // The failure is logged first; the panel turns this signal into an error message box.
    emit LinkOpenFailed(failure);
}

void TFontInformationView::keyPressEvent(QKeyEvent* event)
{
    // The tree's own copy would put the current cell's text on the clipboard, a group's or an
    // empty row's caption included; copying is the Copy item's alone, which is disabled there.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    // Ctrl with the keypad's plus or minus belongs to the window, not to expanding all rows.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift is excluded, so Ctrl+Shift with keypad plus or minus still reaches the tree.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::KeypadModifier) && !(modifiers & Qt::ShiftModifier)
        && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace app

/*
 * Shows and edits the columns of one QHeaderView. The list has one row per column in display
 * order: its header caption with a visibility check box, and its width as text. The header's
 * column index is kept in a data role, so moving rows never loses which column a row stands for.
 * The constructor loads the rows from the header, and Reset reloads them. Every button, check or
 * selection change ends in UpdateButtons. The width edit is committed on editingFinished and again
 * in accept, and only accept writes the rows back to the header.
 */
#include "settings/ColumnsFrm.h"

#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/HelpTopics.h"
#include "support/WideMessageFrm.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace settings {

namespace {

// This role is stored on the caption cell and read back in Rows.
constexpr int kColumnRole = Qt::UserRole;
constexpr int kCaptionColumn = 0;
constexpr int kWidthColumn = 1;
constexpr int kWidthEditWidth = 50;
constexpr QSize kDesignSize{380, 360};

// With autoDefault off, giving one of these buttons focus does not make it the button that Enter
// presses.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TColumnsForm::TColumnsForm(QHeaderView& header, QWidget* parent)
    : QDialog(parent)
    , OnInvalidWidth([](const QString& message) {
        support::WideMessageBox(message, support::TMessageKind::Error, support::TMessageButtons::OK);
    })
    , FHeader(header)
{
    setObjectName(QStringLiteral("ColumnsForm"));
    setWindowTitle(QStringLiteral("Columns"));
    resize(kDesignSize);

    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Select all columns you want to see in the current view. Use the buttons "
                                           "Move Up and Move Down to change the order of the columns."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* middle = new QHBoxLayout;
    lvColumns = new QTreeWidget(this);
    lvColumns->setObjectName(QStringLiteral("lvColumns"));
    lvColumns->setHeaderLabels({QStringLiteral("Column"), QStringLiteral("Width")});
    lvColumns->setRootIsDecorated(false);
    lvColumns->setUniformRowHeights(true);
    lvColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are dragged to their new place; none can be dropped into another.
    lvColumns->setDragDropMode(QAbstractItemView::InternalMove);
    lvColumns->setDefaultDropAction(Qt::MoveAction);
    lvColumns->header()->resizeSection(kCaptionColumn, 180);
    middle->addWidget(lvColumns, 1);

    auto* side = new QVBoxLayout;
    btnShow = Button(this, "btnShow", QStringLiteral("&Show"));
    btnHide = Button(this, "btnHide", QStringLiteral("&Hide"));
    btnMoveUp = Button(this, "btnMoveUp", QStringLiteral("Move &Up"));
    btnMoveDown = Button(this, "btnMoveDown", QStringLiteral("Move &Down"));
    btnReset = Button(this, "btnReset", QStringLiteral("&Reset"));
    for (QPushButton* button : {btnShow, btnHide, btnMoveUp, btnMoveDown, btnReset})
        side->addWidget(button);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("The selected column has to be"), this));
    edWidth = new QLineEdit(this);
    edWidth->setObjectName(QStringLiteral("edWidth"));
    edWidth->setFixedWidth(kWidthEditWidth);
    widthRow->addWidget(edWidth);
    widthRow->addWidget(new QLabel(QStringLiteral("pixels wide."), this));
    widthRow->addStretch(1);
    layout->addLayout(widthRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] {
        const QString error = support::ShowHelpTopic(QStringLiteral("FM_Columns"));
        if (!error.isEmpty())
            support::WideMessageBox(error, support::TMessageKind::Error, support::TMessageButtons::OK);
    });
    connect(btnShow, &QPushButton::clicked, this, [this] { SetSelectedVisible(true); });
    connect(btnHide, &QPushButton::clicked, this, [this] { SetSelectedVisible(false); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    // The header is untouched until OK, so reloading from it discards every change made in the
    // dialog so far.
    connect(btnReset, &QPushButton::clicked, this, [this] { LoadRows(ReadHeaderColumns(FHeader)); });
    connect(edWidth, &QLineEdit::editingFinished, this, &TColumnsForm::CommitWidth);
    connect(lvColumns, &QTreeWidget::itemSelectionChanged, this, &TColumnsForm::SelectionChanged);
    // Caption-column changes come from the check box being clicked, so Show and Hide are
    // re-enabled to match. Width text changes arrive with column 1 and are ignored.
    connect(lvColumns, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == kCaptionColumn)
            UpdateButtons();
    });
    // A dragged row lands in a new place: the move buttons follow.
    connect(lvColumns->model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateButtons(); });

    LoadRows(ReadHeaderColumns(FHeader));
    settings::RememberDialogPosition(*this, TFontViewerRegistrySettings::ApplicationBaseKey()
                                                + QStringLiteral("\\Columns Window"));
}

QTreeWidgetItem* TColumnsForm::AddRow(const TColumnData& row)
{
    auto* item = new QTreeWidgetItem(lvColumns);
    // The flags leave out ItemIsDropEnabled, which is what keeps a dragged row from landing inside
    // another row.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setData(kCaptionColumn, kColumnRole, row.Column);
    // The caption comes from the header's model. Without a model, the row shows the bare column
    // number.
    item->setText(kCaptionColumn, FHeader.model() ? FHeader.model()->headerData(row.Column, Qt::Horizontal).toString()
                                                  : QString::number(row.Column));
    item->setCheckState(kCaptionColumn, row.Visible ? Qt::Checked : Qt::Unchecked);
    item->setText(kWidthColumn, QString::number(row.Width));
    return item;
}

void TColumnsForm::LoadRows(const THeaderData& rows)
{
    {
        // While blocked, clearing and refilling emit no selection or itemChanged signals. The
        // block ends before SelectRow, so the edit and buttons refresh once. With no rows,
        // topLevelItem(0) is null, the edit is emptied and every button is disabled.
        const QSignalBlocker quiet(lvColumns);
        lvColumns->clear();
        for (const TColumnData& row : rows)
            AddRow(row);
    }
    SelectRow(0);
}

THeaderData TColumnsForm::Rows() const
{
    THeaderData rows;
    for (int r = 0; r < lvColumns->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lvColumns->topLevelItem(r);
        // Width text is only ever set from QString::number, so toInt parses it back.
        rows.push_back({item->data(kCaptionColumn, kColumnRole).toInt(), item->text(kWidthColumn).toInt(),
                        item->checkState(kCaptionColumn) == Qt::Checked});
    }
    return rows;
}

int TColumnsForm::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = lvColumns->selectedItems();
    // Selection is single, so at most one item is selected. The −1 for no selection makes
    // topLevelItem return null for the callers below.
    return selected.isEmpty() ? -1 : lvColumns->indexOfTopLevelItem(selected.front());
}

void TColumnsForm::SelectRow(int row)
{
    if (QTreeWidgetItem* item = lvColumns->topLevelItem(row))
        lvColumns->setCurrentItem(item);
    SelectionChanged();
}

void TColumnsForm::SelectionChanged()
{
    // The edit mirrors the selected row's width, or goes empty when nothing is selected.
    const QTreeWidgetItem* item = lvColumns->topLevelItem(SelectedRow());
    edWidth->setText(item ? item->text(kWidthColumn) : QString());
    UpdateButtons();
}

void TColumnsForm::UpdateButtons()
{
    const int row = SelectedRow();
    const QTreeWidgetItem* item = lvColumns->topLevelItem(row);
    const bool visible = item && item->checkState(kCaptionColumn) == Qt::Checked;
    btnShow->setEnabled(item && !visible);
    btnHide->setEnabled(item && visible);
    btnMoveUp->setEnabled(item && row > 0);
    // With 5 rows and row 4 selected, 4 < 4 is false, so Move Down is disabled on the last row.
    btnMoveDown->setEnabled(item && row < lvColumns->topLevelItemCount() - 1);
    edWidth->setEnabled(item != nullptr);
}

void TColumnsForm::SetSelectedVisible(bool visible)
{
    if (QTreeWidgetItem* item = lvColumns->topLevelItem(SelectedRow()))
        item->setCheckState(kCaptionColumn, visible ? Qt::Checked : Qt::Unchecked);
    UpdateButtons();
}

void TColumnsForm::MoveSelected(int step)
{
    const int row = SelectedRow();
    const int target = row + step;
    // With row 0 and step −1, the target is −1, and nothing moves. A missing selection (row −1)
    // also returns here.
    if (row < 0 || target < 0 || target >= lvColumns->topLevelItemCount())
        return;
    QTreeWidgetItem* item = lvColumns->takeTopLevelItem(row);
    lvColumns->insertTopLevelItem(target, item);
    // Taking the item out of the list drops its selection, so the moved row is selected again at
    // its new place. This also refreshes the edit and the buttons.
    SelectRow(target);
}

bool TColumnsForm::CommitWidth()
{
    QTreeWidgetItem* item = lvColumns->topLevelItem(SelectedRow());
    if (!item)
        return true;
    // Surrounding spaces are trimmed, so " 120 " commits 120. "abc" and "-5" are both rejected.
    const QString text = edWidth->text().trimmed();
    bool number = false;
    const int width = text.toInt(&number);
    if (!number || width < 0) {
        // The row keeps its width.
        edWidth->setText(item->text(kWidthColumn));
        if (OnInvalidWidth)
            OnInvalidWidth(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return false;
    }
    item->setText(kWidthColumn, QString::number(width));
    // Clearing the modified flag keeps accept from committing the same text again.
    edWidth->setModified(false);
    return true;
}

void TColumnsForm::accept()
{
    // A width typed but not yet committed is committed here. If it is rejected, the dialog stays
    // open with the row's old width restored.
    if (edWidth->isModified() && !CommitWidth())
        return;
    ApplyHeaderRows(FHeader, Rows());
    QDialog::accept();
}

bool TColumnsForm::Execute(QHeaderView& header, QWidget* parent)
{
    // The form lives on the stack and is destroyed when exec returns. The result is true only for
    // OK.
    TColumnsForm form(header, parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace settings

/*
 * Shows a dialog for editing a list of favourite folders. The list is held only in the rows of a
 * single-column TAdvancedVirtualStringTreeDD. Rows are added, deleted and moved with the buttons
 * or by dragging within the list, and each change re-runs UpdateButtons so Delete, Move Up and
 * Move Down match the selected row. The caller reads the result through Folders after exec
 * returns; the dialog never writes to TFavorites. ChooseFolder is a replaceable hook that defaults
 * to a folder picker.
 */
#include "groups/widgets/FavoritesFrm.h"
#include "support/HelpKey.h"

#include "groups/Favorites.h"
#include "groups/widgets/AdvancedVirtualStringTreeDD.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace groups {

namespace {

constexpr int kMinimumWidth = 264;
constexpr int kMinimumHeight = 236;

} // namespace

TFavoritesForm::TFavoritesForm(const QStringList& folders, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFavoritesForm"));
    setWindowTitle(QStringLiteral("Favorites"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("To add a favorite folder, click on the Add button. To delete an item, select it and click Delete."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* middle = new QHBoxLayout;
    vstFavorites = new TAdvancedVirtualStringTreeDD(this);
    vstFavorites->setObjectName(QStringLiteral("vstFavorites"));
    vstFavorites->setColumnCount(1);
    vstFavorites->setHeaderHidden(true);
    middle->addWidget(vstFavorites, 1);
    auto* side = new QVBoxLayout;
    // The side buttons stack in creation order: Add, Delete, Move Up, Move Down.
    const auto addButton = [this, side](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        side->addWidget(button);
        return button;
    };
    QPushButton* add = addButton("btnAdd", QStringLiteral("&Add..."));
    btnDelete = addButton("btnDelete", QStringLiteral("&Delete"));
    btnUp = addButton("btnMoveUp", QStringLiteral("Move &Up"));
    btnDown = addButton("btnMoveDown", QStringLiteral("Move D&own"));
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);

    // OK and Cancel only close the dialog; the edited list stays in the rows until the caller
    // reads Folders.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { support::OpenHelpTopic(QStringLiteral("FM_Favorites")); });
    connect(add, &QPushButton::clicked, this, &TFavoritesForm::AddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFavoritesForm::DeleteClick);
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveClick(1); });
    connect(vstFavorites, &QTreeWidget::itemSelectionChanged, this, &TFavoritesForm::UpdateButtons);
    // A drag changes the selected row's position, which the move buttons depend on, so each drag
    // move re-runs UpdateButtons.
    vstFavorites->OnSwapNodes = [this](TAdvancedVirtualStringTreeDD&, QTreeWidgetItem*, QTreeWidgetItem*) {
        UpdateButtons();
    };

    ChooseFolder = [this] { return QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder")); };

    // Rows are added as given, without normalizing or dropping duplicates; the first row becomes
    // current so the dialog opens with a selection.
    for (const QString& folder : folders)
        AddRow(folder);
    if (QTreeWidgetItem* first = vstFavorites->topLevelItem(0))
        vstFavorites->setCurrentItem(first);
    UpdateButtons();
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The position is kept under the application's base key, in its own "Favorites Window"
    // sub-key.
    settings::RememberDialogPosition(*this, settings::TFontViewerRegistrySettings::ApplicationBaseKey()
                                                + QStringLiteral("\\Favorites Window"));
}

void TFavoritesForm::AddRow(const QString& folder)
{
    auto* row = new QTreeWidgetItem(vstFavorites);
    row->setText(0, folder);
    row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
}

QStringList TFavoritesForm::Folders() const
{
    QStringList folders;
    for (int i = 0; i < vstFavorites->topLevelItemCount(); ++i)
        folders << vstFavorites->topLevelItem(i)->text(0);
    return folders;
}

void TFavoritesForm::UpdateButtons()
{
    const QList<QTreeWidgetItem*> selected = vstFavorites->selectedItems();
    // row is -1 with no selection. E.g. with three rows, row 0 enables Delete and Move Down, and
    // row 2 enables Delete and Move Up.
    const int row = selected.isEmpty() ? -1 : vstFavorites->indexOfTopLevelItem(selected.first());
    btnDelete->setEnabled(row >= 0);
    btnUp->setEnabled(row > 0);
    btnDown->setEnabled(row >= 0 && row < vstFavorites->topLevelItemCount() - 1);
}

void TFavoritesForm::AddClick()
{
    const QString chosen = ChooseFolder();
    if (chosen.isEmpty())
        return;
    // Normalizing before the exact-text search in column 0 means a folder picked twice selects its
    // existing row instead of adding another.
    const QString folder = TFavorites::Normalized(chosen);
    QList<QTreeWidgetItem*> existing = vstFavorites->findItems(folder, Qt::MatchExactly);
    QTreeWidgetItem* row = nullptr;
    if (existing.isEmpty()) {
        AddRow(folder);
        // AddRow appends, so the new row is the last top-level item.
        row = vstFavorites->topLevelItem(vstFavorites->topLevelItemCount() - 1);
    } else {
        row = existing.first();
    }
    vstFavorites->setCurrentItem(row);
    UpdateButtons();
}

void TFavoritesForm::DeleteClick()
{
    const QList<QTreeWidgetItem*> selected = vstFavorites->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = vstFavorites->indexOfTopLevelItem(selected.first());
    // takeTopLevelItem hands the row back to the caller, so it is deleted here.
    delete vstFavorites->takeTopLevelItem(row);
    const int count = vstFavorites->topLevelItemCount();
    if (count > 0)
        vstFavorites->setCurrentItem(vstFavorites->topLevelItem(row < count ? row : count - 1));
    UpdateButtons();
}

void TFavoritesForm::MoveClick(int delta)
{
    const QList<QTreeWidgetItem*> selected = vstFavorites->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = vstFavorites->indexOfTopLevelItem(selected.first());
    const int target = row + delta;
    // Moves past either end are ignored, as at the first and last rows, where UpdateButtons
    // disables the matching button.
    if (target < 0 || target >= vstFavorites->topLevelItemCount())
        return;
    // Taking the row out and inserting it at row + delta swaps it with its neighbour;
    // setCurrentItem keeps it selected.
    QTreeWidgetItem* item = vstFavorites->takeTopLevelItem(row);
    vstFavorites->insertTopLevelItem(target, item);
    vstFavorites->setCurrentItem(item);
    UpdateButtons();
}

} // namespace groups

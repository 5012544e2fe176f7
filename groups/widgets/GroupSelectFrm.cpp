/*
 * Builds the "Select Group" dialog: a one-column TGroupTreeView holding copies of the main
 * window's groups, a Move/Copy/Shortcut choice, and New Group, OK, Cancel and Help buttons. The
 * constructor restores the last folder and operation from TFontViewerRegistrySettings, and accept
 * writes both back before closing. NewGroup asks for a name through AskGroupName and creates the
 * folder with CreateGroup under the selected group or FGroupsFolder. It then calls OnGroupsChanged
 * and adds a node whose item FOwnGroups owns. UpdateOk, run on every selection change, keeps OK
 * enabled only while a group is selected.
 */
#include "groups/widgets/GroupSelectFrm.h"
#include "support/HelpKey.h"

#include "groups/GroupFolders.h"
#include "groups/widgets/GroupFrm.h"
#include "groups/widgets/GroupTreeView.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace groups {

namespace {

constexpr int kMinimumWidth = 350;
constexpr int kMinimumHeight = 300;
constexpr int kExclamationSound = 48;

using operations::TFontOperation;
using settings::TFontViewerRegistrySettings;

} // namespace

TGroupSelectForm::TGroupSelectForm(const TGroupList& groups, const QString& groupsFolder, QWidget* parent)
    : QDialog(parent)
    , FGroups(groups)
    , FGroupsFolder(groupsFolder)
{
    setObjectName(QStringLiteral("TGroupSelectForm"));
    setWindowTitle(QStringLiteral("Select Group"));
    setWindowIcon(QIcon());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Add selected font(s) to group:"), this);
    vstGroups = new TGroupTreeView(QStringLiteral("vstGroups"), 1, this);
    // Fonts are added through OK here, not by dropping.
    vstGroups->setAcceptDrops(false);
    // Nodes cannot be dragged out of this tree either, so the dialog neither starts nor takes
    // drags.
    vstGroups->setDragEnabled(false);
    label->setBuddy(vstGroups);
    layout->addWidget(label);
    layout->addWidget(vstGroups, 1);

    auto* operation = new QGroupBox(QStringLiteral(" Add selected fonts operation  "), this);
    auto* radios = new QHBoxLayout(operation);
    rbMove = new QRadioButton(QStringLiteral("&Move"), operation);
    rbMove->setObjectName(QStringLiteral("rbMove"));
    rbCopy = new QRadioButton(QStringLiteral("&Copy"), operation);
    rbCopy->setObjectName(QStringLiteral("rbCopy"));
    rbShortcut = new QRadioButton(QStringLiteral("&Shortcut"), operation);
    rbShortcut->setObjectName(QStringLiteral("rbShortcut"));
    for (QRadioButton* radio : {rbMove, rbCopy, rbShortcut})
        radios->addWidget(radio);
    layout->addWidget(operation);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* newGroup = buttons->addButton(QStringLiteral("&New Group..."), QDialogButtonBox::ActionRole);
    newGroup->setObjectName(QStringLiteral("btnNewGroup"));
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TGroupSelectForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(newGroup, &QPushButton::clicked, this, &TGroupSelectForm::NewGroup);
    connect(help, &QPushButton::clicked, this,
            [] { support::OpenHelpTopic(QStringLiteral("FM_Font_Groups")); });
    // Enables or disables OK as the selection changes, including when the constructor sets the
    // current item.
    connect(vstGroups, &QTreeWidget::itemSelectionChanged, this, &TGroupSelectForm::UpdateOk);

    // The default prompt runs TGroupForm modally, parented to this dialog. On cancel it returns
    // false and leaves name untouched.
    AskGroupName = [this](QString& name) {
        TGroupForm form(QStringLiteral("New Group"), QString(), this);
        if (form.exec() != QDialog::Accepted)
            return false;
        name = form.GroupName();
        return true;
    };
    ShowMessage = [](const QString& message) {
        support::WideMessageBox(message, support::TMessageKind::Error, support::TMessageButtons::OK, kExclamationSound);
    };

    // Copies: the main window's list may be rebuilt while the dialog is open. Parents come
    // before their children (shorter paths first).
    TGroupItems copies;
    // Every item is copied by value. AddGroups moves the copies into FOwnGroups, so the tree's
    // nodes point at items this dialog owns, never at FGroups.
    for (const auto& item : FGroups.Items())
        copies.push_back(std::make_unique<TGroupItem>(*item));
    // AddGroupNode finds a node's parent by ParentPath, so a parent must already be in the tree
    // when its child is added. Otherwise the child would become a top-level node. Sorting by path
    // length does this: "A/" (2 characters) comes before "A/B/" (4). The sort is stable, so paths
    // of equal length keep their original order.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a->Path.size() < b->Path.size(); });
    QString lastFolder;
    // Copy is used when the settings cannot be read.
    int lastOperation = static_cast<int>(TFontOperation::Copy);
    // A failure to read settings is logged and the dialog opens with the defaults, without a
    // remembered folder.
    try {
        TFontViewerRegistrySettings& store = TFontViewerRegistrySettings::Instance();
        lastFolder = store.GetLastKnownAddToGroupFolder();
        lastOperation = store.GetLastKnownAddSelectedFontsOperation();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Select Group: ") + QString::fromUtf8(error.what()));
    }
    // An empty selectPath makes AddGroups select nothing; the initial node is chosen just below.
    vstGroups->AddGroups(copies, FOwnGroups, QString());
    // Falls back to the first top-level node when no folder was remembered or its group is not in
    // the tree. With an empty tree nothing is selected and OK stays disabled.
    QTreeWidgetItem* initial = lastFolder.isEmpty() ? nullptr : vstGroups->NodeOf(lastFolder);
    if (!initial)
        initial = vstGroups->topLevelItem(0);
    if (initial) {
        vstGroups->setCurrentItem(initial);
        initial->setExpanded(true);
        vstGroups->scrollToItem(initial);
    }
    // Any stored value other than Move or CreateShortcut, including an unreadable one, selects
    // Copy.
    switch (static_cast<TFontOperation>(lastOperation)) {
    case TFontOperation::Move: rbMove->setChecked(true); break;
    case TFontOperation::CreateShortcut: rbShortcut->setChecked(true); break;
    default: rbCopy->setChecked(true); break;
    }
    // Run explicitly so an empty tree, which fires no selection change, still starts with OK
    // disabled.
    UpdateOk();

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    settings::RememberDialogPosition(*this, TFontViewerRegistrySettings::ApplicationBaseKey()
                                                + QStringLiteral("\\Select Group Window"));
}

TGroupSelectForm::~TGroupSelectForm() = default;

void TGroupSelectForm::UpdateOk()
{
    // SelectedGroup also requires the current node to be selected, so a current but deselected
    // node disables OK.
    btnOK->setEnabled(vstGroups->SelectedGroup() != nullptr);
}

QString TGroupSelectForm::SelectedGroupPath() const
{
    const TGroupItem* group = vstGroups->SelectedGroup();
    return group ? group->Path : QString();
}

TFontOperation TGroupSelectForm::ChosenOperation() const
{
    // The constructor always checks one of the three buttons, so Move is returned only when rbMove
    // is checked.
    if (rbShortcut->isChecked())
        return TFontOperation::CreateShortcut;
    if (rbCopy->isChecked())
        return TFontOperation::Copy;
    return TFontOperation::Move;
}

void TGroupSelectForm::NewGroup()
{
    QString name;
    if (!AskGroupName(name))
        return;
    const TGroupItem* selected = vstGroups->SelectedGroup();
    // The new group goes inside the selected group's folder, or into FGroupsFolder when nothing is
    // selected.
    const QString parent = selected ? selected->Path : FGroupsFolder;
    const TGroupChange made = CreateGroup(parent, name);
    // When creation fails, CreateGroup's message is shown and neither the tree nor FOwnGroups
    // changes.
    if (!made.Ok) {
        ShowMessage(made.Message);
        return;
    }
    // The main window is told about the new group even when the tree already has a node for its
    // path.
    if (OnGroupsChanged)
        OnGroupsChanged();
    // When a node for the new path already exists, it is selected instead of adding a second node.
    if (QTreeWidgetItem* existing = vstGroups->NodeOf(made.Path)) {
        vstGroups->setCurrentItem(existing);
        return;
    }
    // A fresh group starts with a font count of 0, which the three-column tree would show as "0".
    auto item = std::make_unique<TGroupItem>();
    item->Path = made.Path;
    item->Name = name;
    item->FontCount = 0;
    // FOwnGroups takes ownership and the node keeps only the raw pointer. AddGroupNode does not
    // sort, so the node is appended at the end of its level.
    QTreeWidgetItem* node = vstGroups->AddGroupNode(FOwnGroups.Add(std::move(item)));
    if (node->parent())
        node->parent()->setExpanded(true);
    vstGroups->setCurrentItem(node);
    vstGroups->scrollToItem(node);
    vstGroups->setFocus();
}

void TGroupSelectForm::accept()
{
    const QString path = SelectedGroupPath();
    // With no selected group the dialog stays open and nothing is stored.
    if (path.isEmpty())
        return;
    // A failure to save settings is logged and does not stop the dialog from being accepted.
    try {
        TFontViewerRegistrySettings& store = TFontViewerRegistrySettings::Instance();
        store.SetLastKnownAddToGroupFolder(path);
        store.SetLastKnownAddSelectedFontsOperation(static_cast<int>(ChosenOperation()));
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Select Group: ") + QString::fromUtf8(error.what()));
    }
    QDialog::accept();
}

} // namespace groups

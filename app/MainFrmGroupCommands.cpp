// The group commands: New, Rename, Delete, Load, Unload and Refresh (File › Group, the Groups
// toolbar and the tree's popup), "Add to Group..." for the selected fonts, and files dropped
// onto a group.

#include "app/MainFrm.h"

#include "app/FontCommands.h"
#include "app/FontListView.h"
#include "catalogue/BrowseFontsThreadSlot.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/FontItem.h"
#include "groups/GroupFileDrop.h"
#include "groups/GroupFolders.h"
#include "groups/widgets/GroupFrm.h"
#include "groups/widgets/GroupSelectFrm.h"
#include "groups/widgets/GroupTreeView.h"
#include "operations/FileTransferThread.h"
#include "platform/FileOperations.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

#include <exception>

namespace app {

namespace {

// Sound code passed to GroupMessage with each error a group command reports; the refusal in
// DeleteSelectedGroup is informational and passes support::kNoSound instead.
constexpr int kExclamationSound = 48;

using groups::TGroupItem;
using settings::TFontViewerRegistrySettings;

// Creates an action owned by owner, so it is freed with the window, and sets its object name, by
// which it can later be found with findChild.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Creates the seven actions and connects each to its handler. The six group actions go into a File
// › Group submenu before Exit, onto tbGroups and into the tree's popup. Add to Group goes first in
// the Edit menu and in the fonts popup. It dereferences vstGroups, tbGroups and tbMenuBar, so it
// has to run after BuildGroupsPanel and BuildMenuBar have created them.
void TMainFormFM::BuildGroupCommands()
{
    miFileGroupNew = MakeAction(this, "miFileGroupNew", QStringLiteral("&New..."));
    miFileGroupRename = MakeAction(this, "miFileGroupRename", QStringLiteral("&Rename..."));
    miFileGroupDelete = MakeAction(this, "miFileGroupDelete", QStringLiteral("&Delete"));
    miFileGroupLoad = MakeAction(this, "miFileGroupLoad", QStringLiteral("&Load"));
    miFileGroupUnload = MakeAction(this, "miFileGroupUnload", QStringLiteral("&Unload"));
    miFileGroupRefresh = MakeAction(this, "miFileGroupRefresh", QStringLiteral("Re&fresh"));
    miEditAddToGroup = MakeAction(this, "miEditAddToGroup", QStringLiteral("&Add to Group..."));
    // Del and F2 in the group tree act on the group.
    miFileGroupDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    // WidgetShortcut makes Del and F2 fire only while vstGroups has focus, so the keys stay free
    // in the font lists. This works only because the two actions are also added to vstGroups just
    // below.
    miFileGroupDelete->setShortcutContext(Qt::WidgetShortcut);
    miFileGroupRename->setShortcut(QKeySequence(Qt::Key_F2));
    miFileGroupRename->setShortcutContext(Qt::WidgetShortcut);
    vstGroups->addAction(miFileGroupDelete);
    vstGroups->addAction(miFileGroupRename);

    connect(miFileGroupNew, &QAction::triggered, this, &TMainFormFM::NewGroup);
    connect(miFileGroupRename, &QAction::triggered, this, &TMainFormFM::RenameSelectedGroup);
    connect(miFileGroupDelete, &QAction::triggered, this, &TMainFormFM::DeleteSelectedGroup);
    // Load and Unload share one handler, and the flag chooses which operation runs.
    connect(miFileGroupLoad, &QAction::triggered, this, [this] { LoadSelectedGroup(true); });
    connect(miFileGroupUnload, &QAction::triggered, this, [this] { LoadSelectedGroup(false); });
    connect(miFileGroupRefresh, &QAction::triggered, this, &TMainFormFM::RefreshGroups);
    connect(miEditAddToGroup, &QAction::triggered, this, &TMainFormFM::AddSelectedFontsToGroup);

    const QList<QAction*> groupActions{miFileGroupNew, miFileGroupRename, miFileGroupDelete,
                                       miFileGroupLoad, miFileGroupUnload, miFileGroupRefresh};
    // The File menu and its Exit item, named TBItem10, come from BuildMenuBar. If Exit is not
    // found, the null before makes insertMenu append the submenu at the end.
    if (auto* file = tbMenuBar->findChild<QMenu*>(QStringLiteral("miFile"))) {
        auto* group = new QMenu(QStringLiteral("&Group"), file);
        group->setObjectName(QStringLiteral("miFileGroup"));
        group->addActions(groupActions);
        QAction* exit = file->findChild<QAction*>(QStringLiteral("TBItem10"));
        file->insertMenu(exit, group);
        // Separates the Group submenu from Exit.
        file->insertSeparator(exit);
    }
    // Add to Group goes first in Edit; on an empty menu the null before makes insertAction append
    // it. pmFonts gets the same first-position insert, but only when it exists.
    if (auto* edit = tbMenuBar->findChild<QMenu*>(QStringLiteral("miEdit")))
        edit->insertAction(edit->actions().isEmpty() ? nullptr : edit->actions().first(), miEditAddToGroup);
    tbGroups->addActions(groupActions);
    if (pmFonts)
        pmFonts->insertAction(pmFonts->actions().isEmpty() ? nullptr : pmFonts->actions().first(), miEditAddToGroup);

    // ActionsContextMenu builds the tree's popup from its own actions, in the order they were
    // added: Delete, Rename, New, Load, Unload and Refresh.
    vstGroups->setContextMenuPolicy(Qt::ActionsContextMenu);
    vstGroups->addAction(miFileGroupNew);
    vstGroups->addAction(miFileGroupLoad);
    vstGroups->addAction(miFileGroupUnload);
    vstGroups->addAction(miFileGroupRefresh);
    // Sets the enabled states at once. UpdateGroupCommands never touches New or Refresh, so those
    // two stay enabled.
    UpdateGroupCommands();
}

void TMainFormFM::UpdateGroupCommands()
{
    // Returns while the actions don't exist yet, because every line below dereferences them.
    if (!miFileGroupNew)
        return;
    // Rename and Delete need a selected group that is not the root.
    const bool changeable = FSelectedGroup && !FSelectedGroup->IsRoot();
    // Load and Unload also wait while a fonts thread or the scan of the selected group runs,
    // because they act on FGroupFamilies, which that scan fills.
    const bool idle = FSelectedGroup && !FActiveFontsThread && !GroupScanRunning();
    miFileGroupRename->setEnabled(changeable);
    miFileGroupDelete->setEnabled(changeable);
    miFileGroupLoad->setEnabled(idle);
    miFileGroupUnload->setEnabled(idle);
    // Add to Group needs at least one selected font and, like Load, no running fonts thread.
    const bool selection = FFontCommands && !FFontCommands->Selection().Items.empty();
    miEditAddToGroup->setEnabled(selection && !FActiveFontsThread);
}

// Creates the group under the selected one or, with none selected, under the groups folder. It
// leaves the tree alone: it only remembers the new path and raises GroupRootChanged, which
// PollGroupChanges turns into an incremental refresh. FLastSelectedGroupPath is handed to the tree
// as groups are added.
void TMainFormFM::NewGroup()
{
    QString name;
    if (!FGroupDialogs.AskGroupName(QStringLiteral("New Group"), name))
        return;
    // A group made while another is selected goes inside it.
    const QString parent = FSelectedGroup ? FSelectedGroup->Path : GroupsFolder();
    const groups::TGroupChange made = groups::CreateGroup(parent, name);
    // On failure the message is shown and neither the path nor the flag changes.
    if (!made.Ok) {
        GroupMessage(made.Message, support::TMessageKind::Error, kExclamationSound);
        return;
    }
    FLastSelectedGroupPath = made.Path;
    FFlags.GroupRootChanged = true;
}

void TMainFormFM::RenameSelectedGroup()
{
    TGroupItem* group = FSelectedGroup;
    if (!group || group->IsRoot())
        return;
    QString name = group->Name;
    if (!FGroupDialogs.AskGroupName(QStringLiteral("Rename Group"), name) || name == group->Name)
        return;
    // The dialog was modal: the group may have gone meanwhile.
    if (FSelectedGroup != group)
        return;
    // The scan reads files under the group's path, so it is stopped before the folder is renamed.
    FGroupScan->Stop();
    const groups::TGroupChange renamed = groups::RenameGroup(group->Path, name);
    if (!renamed.Ok) {
        GroupMessage(renamed.Message, support::TMessageKind::Error, kExclamationSound);
        // The scan was stopped above, so a failed rename asks for the folder to be rescanned at
        // the next poll.
        FFlags.GroupFolderChanged = true;
        return;
    }
    FLastSelectedGroupPath = renamed.Path;
    // The new path is kept in memory and also written to the registry, which BuildGroupsPanel
    // reads back into FLastSelectedGroupPath at startup.
    StoreLastSelectedGroup(renamed.Path);
    FFlags.GroupRootChanged = true;
}

// Refuses to delete when any file of the group is in use. Otherwise it asks first, unless the
// warning has been turned off, and then moves the folder to the Trash.
void TMainFormFM::DeleteSelectedGroup()
{
    TGroupItem* group = FSelectedGroup;
    if (!group || group->IsRoot())
        return;
    QStringList activeFiles;
    // Collects FontFile and SecondFile of every face in the active families, to test them against
    // the group's contents.
    for (int i = 0; i < FActiveFamilies->Count(); ++i)
        for (const catalogue::TFontItem* face : FActiveFamilies->Family(i)->Items())
            activeFiles << face->FontFile() << face->SecondFile();
    // Loads and installs of this moment, before the enumeration has seen them: the links in
    // the session font folder and among the installed fonts.
    for (const QString& folder : {platform::places::SessionFontFolder(),
                                  platform::places::UserFontFolder() + QStringLiteral("/Linked Fonts")})
        for (const platform::TFolderEntry& entry : platform::ReadFolder(folder))
            activeFiles << entry.Path;
    const QString name = group->Name;
    // The refusal is an information message with no sound, and nothing is deleted.
    if (groups::GroupHoldsActiveFonts(group->Path, activeFiles)) {
        GroupMessage(groups::DeleteRefusedMessage(name), support::TMessageKind::Information, support::kNoSound);
        return;
    }
    // If the setting can't be read, the question is still asked, because warn stays true.
    bool warn = true;
    try {
        warn = TFontViewerRegistrySettings::Instance().GetWarnFontOperationDeleteGroup();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Delete group: ") + QString::fromUtf8(error.what()));
    }
    const QString question =
        QStringLiteral("Are you sure you want to remove the group '%1' and all its contents to the Trash?").arg(name);
    if (warn && !FGroupDialogs.ConfirmDelete(question))
        return;
    // Checked again after the modal question, just as in RenameSelectedGroup.
    if (FSelectedGroup != group)
        return;
    const QString path = group->Path;
    // Clearing the shown group first stops its scan and its folder watch, so neither reads the
    // folder while it is removed. The path and name were copied above.
    ClearShownGroup();
    const groups::TGroupChange deleted = groups::DeleteGroupToTrash(path, name);
    if (!deleted.Ok)
        GroupMessage(deleted.Message, support::TMessageKind::Error, kExclamationSound);
    // GroupRootChanged is raised even after a failure, so the tree is checked again at the next
    // poll.
    FFlags.GroupRootChanged = true;
}

void TMainFormFM::LoadSelectedGroup(bool load)
{
    if (!FSelectedGroup || GroupScanRunning())
        return;
    // Runs the load or unload on the fonts that the scan of the selected group put in
    // FGroupFamilies, then writes the new status on the group's node.
    const QString path = FSelectedGroup->Path;
    FFontCommands->RunGroupOperation(load ? operations::TFontOperation::LoadGroup : operations::TFontOperation::UnloadGroup,
                                     *FGroupFamilies);
    // The tree may have been rebuilt while the task window was open.
    if (TGroupItem* group = FGroupList.Find(path)) {
        // The status text shows in the group's node, and RefreshNode redraws only that node.
        group->Status = load ? QStringLiteral("Loaded") : QStringLiteral("Unloaded");
        vstGroups->RefreshNode(group);
    }
}

void TMainFormFM::AddSelectedFontsToGroup()
{
    // Refreshes FFontCommands' selection before it is read.
    UpdateFontCommands();
    const std::vector<catalogue::TFontItem*> selected = FFontCommands->Selection().Items;
    if (selected.empty())
        return;
    // Groups created inside the dialog raise GroupRootChanged through OnGroupsChanged, so the tree
    // picks them up at a poll.
    groups::TGroupSelectForm form(FGroupList, GroupsFolder(), this);
    form.setWindowTitle(QStringLiteral("Add to Group"));
    form.OnGroupsChanged = [this] { FFlags.GroupRootChanged = true; };
    if (!FGroupDialogs.ExecSelectForm(form))
        return;
    const QString path = form.SelectedGroupPath();
    // A dialog accepted with no group chosen does nothing.
    if (path.isEmpty())
        return;
    if (TGroupItem* group = FGroupList.Find(path)) {
        // The fonts about to arrive make the count and status out of date, so FontCount is set to
        // -1 and the status is cleared until the next scan.
        group->FontCount = -1;
        group->Status.clear();
        vstGroups->RefreshNode(group);
    }
    // The faces may have left their list while the dialog was open.
    std::vector<const catalogue::TFontItem*> fonts;
    // The selection is read again instead of reusing selected. The earlier copy only decided
    // whether to open the dialog, and the operation gets just the faces still selected afterwards.
    for (catalogue::TFontItem* face : FFontCommands->Selection().Items)
        fonts.push_back(face);
    if (!fonts.empty())
        FFontCommands->RunOperation(form.ChosenOperation(), fonts, path);
}

// Files dropped on a node of the group tree take the way of every other copy, move or link of
// font files: progress, the question before a file is replaced, nothing lost half way.
void TMainFormFM::DropFilesOnGroup(const QStringList& files, TGroupItem& target, groups::TDropEffect effect)
{
    // Resets the target's count and status, as AddSelectedFontsToGroup does.
    target.FontCount = -1;
    target.Status.clear();
    vstGroups->RefreshNode(&target);
    // Maps the drop effect: Move and Link keep their kind, and any other effect becomes a copy.
    const operations::TTransferKind kind = effect == groups::TDropEffect::Move ? operations::TTransferKind::Move
        : effect == groups::TDropEffect::Link                                ? operations::TTransferKind::Link
                                                                              : operations::TTransferKind::Copy;
    RunFileTransfer(kind, files, target.Path);
    // Every drop makes the tree be checked again. The shown group's folder is rescanned only when
    // that group is the target.
    FFlags.GroupRootChanged = true;
    if (FSelectedGroup == &target)
        FFlags.GroupFolderChanged = true;
}

} // namespace app

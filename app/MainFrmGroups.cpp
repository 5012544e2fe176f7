// The Groups tab: the toolbar tbGroups, the group tree vstGroups above the fonts of the
// selected group (vstGroupFonts), the build of the group list in the background, the
// incremental refresh when folders below the groups folder change, and the scan of the
// selected group's folder.

#include "app/MainFrm.h"

#include "app/FontCommands.h"
#include "app/FontListBatches.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "catalogue/BrowseFontsThreadSlot.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/GlobalFontManagerEx.h"
#include "groups/BuildGroupsThread.h"
#include "groups/GroupsFolderRules.h"
#include "groups/widgets/GroupFrm.h"
#include "groups/widgets/GroupSelectFrm.h"
#include "groups/widgets/GroupTreeView.h"
#include "platform/FileOperations.h"
#include "platform/ShellNotify.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace app {

namespace {

// Starting height of the group tree in the splitter; the font list below starts twice as tall, 122
// against 244.
constexpr int kGroupTreeHeight = 122;
// Sound code for the error and warning boxes of this tab.
constexpr int kExclamationSound = 48;

// Registry key below the application's base key that holds the last selected group's path, under
// the value name kLastSelectedGroup.
QString FoldersKey()
{
    return settings::TFontViewerRegistrySettings::ApplicationBaseKey() + QStringLiteral("\\Options\\Folders");
}

const QString kLastSelectedGroup = QStringLiteral("LastSelectedGroup");

} // namespace

// Lays out the tab, creates the scan of the selected group and the two folder watchers, and puts
// the dialogs behind FGroupDialogs. Last, it reads the remembered group path. The watcher
// callbacks only raise flags; PollGroupChanges does the work later.
void TMainFormFM::BuildGroupsPanel(QWidget* sheet)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbGroups = new QToolBar(sheet);
    tbGroups->setObjectName(QStringLiteral("tbGroups"));
    layout->addWidget(tbGroups);

    auto* splitter = new QSplitter(Qt::Vertical, sheet);
    splitter->setObjectName(QStringLiteral("splGroups"));
    vstGroups = new groups::TGroupTreeView(QStringLiteral("vstGroups"), 3, splitter);
    vstGroups->setMinimumHeight(40);
    vstGroupFonts = new TFontListView(QStringLiteral("vstGroupFonts"), splitter);
    splitter->addWidget(vstGroups);
    splitter->addWidget(vstGroupFonts);
    // Only the font list grows when the window is resized.
    splitter->setSizes({kGroupTreeHeight, 2 * kGroupTreeHeight});
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    vstGroupFonts->SetEmptyListText(QStringLiteral("No group selected."));

    // The tab bar accepts drops, and its events pass through this window's eventFilter.
    tcFonts->tabBar()->setAcceptDrops(true);
    tcFonts->tabBar()->installEventFilter(this);

    // The scan fills the manager's GroupFileList, which ClearShownGroup empties again.
    FGroupScan = std::make_unique<catalogue::TBrowseScanSlot>(catalogue::TGlobalFontManagerEx::Instance().GroupFileList());
    // A link whose font went stays in the list, unreadable, so that it can be removed.
    FGroupScan->SetKeepDeadLinks(true);
    // Each batch of added or removed faces is applied to the Groups tab's list through
    // FGroupListBatches, and AfterBatch receives the outcome.
    FGroupScan->OnAdded = [this](catalogue::TFontItems& items, bool&, catalogue::TBaseFontsThreadEx&) {
        AfterBatch(kGroupsTab, FGroupListBatches->ApplyAdded(items));
    };
    FGroupScan->OnRemoved = [this](catalogue::TFontItems& items, bool&, catalogue::TBaseFontsThreadEx&) {
        AfterBatch(kGroupsTab, FGroupListBatches->ApplyRemoved(items));
    };
    FGroupScan->OnFinished = [this](bool completed) { GroupFontsFinished(completed); };

    // Watches only the shown group's folder; ShowGroup makes it non-recursive. A change only
    // raises GroupFolderChanged, and only while a group is shown.
    snGroup = std::make_unique<platform::TShellNotify>();
    snGroup->SetNotifyEvents(platform::TNotifyEvents::FolderContents());
    snGroup->OnNotify = [this](platform::TShellNotify&, platform::TNotifyEvent, const QString&, const QString&) {
        if (FSelectedGroup)
            FFlags.GroupFolderChanged = true;
    };
    // Watches the whole groups folder recursively, as set in WatchGroupsRoot. Any change raises
    // GroupRootChanged.
    snBuildGroups = std::make_unique<platform::TShellNotify>();
    snBuildGroups->SetNotifyEvents(platform::TNotifyEvents::FolderContents());
    snBuildGroups->OnNotify = [this](platform::TShellNotify&, platform::TNotifyEvent, const QString&, const QString&) {
        FFlags.GroupRootChanged = true;
    };

    connect(vstGroups, &QTreeWidget::itemSelectionChanged, this, &TMainFormFM::vstGroupsChange);
    vstGroups->OnFilesDropped = [this](const QStringList& files, groups::TGroupItem& target, groups::TDropEffect effect) {
        // The work waits until the drop has ended, so that the program the files came from is
        // not kept waiting by the progress and its questions. The group is found again by its
        // path: the tree may be rebuilt meanwhile.
        QTimer::singleShot(0, this, [this, files, path = target.Path, effect] {
            if (groups::TGroupItem* group = FGroupList.Find(path))
                DropFilesOnGroup(files, *group, effect);
        });
    };
    // name is both the starting text and the result. It changes only on OK, and a false return
    // means the dialog was cancelled.
    FGroupDialogs.AskGroupName = [this](const QString& title, QString& name) {
        groups::TGroupForm form(title, name, this);
        if (form.exec() != QDialog::Accepted)
            return false;
        name = form.GroupName();
        return true;
    };
    // Only a Yes stores the box's "show again" choice, which DeleteSelectedGroup reads as whether
    // to warn. A failed write is logged, and the delete still goes ahead.
    FGroupDialogs.ConfirmDelete = [this](const QString& message) {
        const support::TWarningBoxAnswer answer = support::WideWarningBox(
            this, QStringLiteral("Confirm delete group"), message, true, kExclamationSound, support::TMessageKind::Warning);
        if (answer.Result != support::TMessageResult::Yes)
            return false;
        try {
            settings::TFontViewerRegistrySettings::Instance().SetWarnFontOperationDeleteGroup(answer.ShowAgain);
        } catch (const std::exception& error) {
            support::LogError(QStringLiteral("Delete group: ") + QString::fromUtf8(error.what()));
        }
        return true;
    };
    // The commands reach every dialog through FGroupDialogs' function members, never directly.
    FGroupDialogs.ExecSelectForm = [](groups::TGroupSelectForm& form) { return form.exec() == QDialog::Accepted; };
    try {
        // A read error is logged and leaves FLastSelectedGroupPath as it was.
        FLastSelectedGroupPath = settings::ReadRegistryText(FoldersKey(), kLastSelectedGroup, QString());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Groups: ") + QString::fromUtf8(error.what()));
    }
}

// Returns the setting trimmed. If the setting can't be read, the error is logged and an empty
// string is returned.
QString TMainFormFM::GroupsFolder() const
{
    try {
        return settings::TFontViewerRegistrySettings::Instance().GetGroupsFolder().trimmed();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Groups folder: ") + QString::fromUtf8(error.what()));
        return QString();
    }
}

// A build counts as running while FBuildGroupsThread is set; OnFinished and StopBuildGroupsThread
// clear it.
bool TMainFormFM::GroupBuildRunning() const
{
    return !FBuildGroupsThread.isNull();
}

bool TMainFormFM::GroupScanRunning() const
{
    return FGroupScan && FGroupScan->Running();
}

// Does a full rebuild: it stops any build, empties the shown group, the tree and the list, then
// starts again. A pending GroupRootChanged is dropped because the rebuild covers it.
// FGroupSelectFirst makes the end of the build expand the top node.
void TMainFormFM::RefreshGroups()
{
    StopBuildGroupsThread();
    ClearShownGroup();
    vstGroups->clear();
    FGroupList.Clear();
    FGroupSelectFirst = true;
    FFlags.GroupRootChanged = false;
    // The watch starts before the build, so folders made while the build runs still raise
    // GroupRootChanged.
    WatchGroupsRoot();
    StartBuildGroupsThread();
    UpdateGroupCommands();
}

void TMainFormFM::WatchGroupsRoot()
{
    const QString folder = GroupsFolder();
    // The watch is stopped first, so a folder that GroupsFolderError rejects leaves nothing
    // watched.
    snBuildGroups->SetActive(false);
    if (!groups::GroupsFolderError(folder).isEmpty())
        return;
    // The program's own folder: made when missing, so that the first group is seen at once.
    if (platform::EntryKindOf(folder) == platform::TEntryKind::Missing) {
        if (const platform::TFileResult made = platform::MakeFolders(folder); !made.Ok())
            support::LogError(QStringLiteral("Groups folder: ") + made.Cause);
    }
    try {
        snBuildGroups->SetPath(groups::WithoutTrailingSlash(folder));
        snBuildGroups->SetRecursive(true);
        snBuildGroups->SetActive(true);
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Groups folder watch: ") + QString::fromUtf8(error.what()));
    }
}

void TMainFormFM::StartBuildGroupsThread()
{
    const QString folder = GroupsFolder();
    // A system-wide folder would be walked to its last corner; it is never a groups folder.
    if (const QString error = groups::GroupsFolderError(folder); !error.isEmpty()) {
        support::LogError(QStringLiteral("Groups: ") + error);
        return;
    }
    auto* thread = new groups::TBuildGroupsThread(folder);
    thread->OnGroupsFound = [this](groups::TGroupItems& items, groups::TBuildGroupsThread& from) {
        // A callback from a thread that is no longer FBuildGroupsThread, because it was stopped or
        // replaced, is ignored. Otherwise a stale build could add nodes to the new tree.
        if (&from != FBuildGroupsThread.data())
            return;
        // Repaints are off while a batch is added, so the tree redraws once per batch.
        vstGroups->setUpdatesEnabled(false);
        vstGroups->AddGroups(items, FGroupList, FLastSelectedGroupPath);
        vstGroups->setUpdatesEnabled(true);
    };
    thread->OnError = [this](const QString& text, catalogue::TBaseFontsThreadEx& from) {
        if (&from != FBuildGroupsThread.data())
            return;
        GroupMessage(QStringLiteral("An error occurred while retrieving groups: ") + text, support::TMessageKind::Error,
                     kExclamationSound);
    };
    thread->OnFinished = [this](catalogue::TBaseFontsThreadEx& from, bool) {
        if (&from != FBuildGroupsThread.data())
            return;
        FBuildGroupsThread.clear();  // the thread frees itself
        // Only the first build after RefreshGroups expands the top node; incremental builds keep
        // the user's expansion.
        if (FGroupSelectFirst) {
            FGroupSelectFirst = false;
            if (QTreeWidgetItem* top = vstGroups->topLevelItem(0))
                top->setExpanded(true);
        }
        UpdateGroupCommands();
    };
    // The thread is assigned before Resume, so the identity check in the callbacks passes from the
    // first event on.
    FBuildGroupsThread = thread;
    thread->Resume();
}

void TMainFormFM::StopBuildGroupsThread()
{
    // The pointer is cleared before Stop, so callbacks raised while the thread stops fail the
    // identity check and are ignored.
    groups::TBuildGroupsThread* thread = FBuildGroupsThread.data();
    if (!thread)
        return;
    FBuildGroupsThread.clear();
    thread->Stop();
    delete thread;
}

void TMainFormFM::IncrementalGroupRefresh()
{
    // Groups whose folder went (deleted or renamed, here or by another program) leave the
    // tree without a message; new folders come with the build.
    std::vector<const groups::TGroupItem*> vanished;
    // Vanished groups are collected first and removed afterwards, because FGroupList.Remove
    // changes the list being walked.
    for (const auto& item : FGroupList.Items())
        if (!item->IsRoot() && platform::EntryKindOf(item->Path) != platform::TEntryKind::Folder)
            vanished.push_back(item.get());
    {
        // The tree moves its selection to a neighbour of a removed node: that is no choice
        // of the user's, and the group to select again stays the one remembered.
        const QSignalBlocker quiet(vstGroups);
        for (const groups::TGroupItem* item : vanished) {
            // The shown group is cleared before its node goes, so FSelectedGroup is not left
            // naming a removed item.
            if (item == FSelectedGroup) {
                ClearShownGroup();
                vstGroups->setCurrentItem(nullptr);
            }
            vstGroups->RemoveNode(item);
            FGroupList.Remove(item);
        }
        if (!FSelectedGroup)
            vstGroups->clearSelection();
    }
    // The root watch restarts only when it is off, for example after WatchGroupsRoot gave up on
    // the folder.
    if (!snBuildGroups->Active())
        WatchGroupsRoot();
    // A fresh build over the folder brings in new groups; it adds to the existing FGroupList
    // instead of clearing it.
    StartBuildGroupsThread();
    UpdateGroupCommands();
}

void TMainFormFM::vstGroupsChange()
{
    groups::TGroupItem* group = vstGroups->SelectedGroup();
    // Reselecting the group already shown does nothing, so its scan is not restarted.
    if (group == FSelectedGroup)
        return;
    ShowGroup(group);
}

void TMainFormFM::ClearShownGroup()
{
    // Undoes ShowGroup: it stops the scan and the watch, drops a pending rescan, and empties the
    // tab's list, the families and the manager's group file list. The tab caption is refreshed
    // only if a group was shown.
    const bool wasShown = FSelectedGroup != nullptr;
    FGroupScan->Stop();
    FFlags.GroupFolderChanged = false;
    snGroup->SetActive(false);
    FSelectedGroup = nullptr;
    EmptyTabList(kGroupsTab);
    FGroupFamilies->Clear();
    catalogue::TGlobalFontManagerEx::Instance().GroupFileList().Clear();
    vstGroupFonts->SetEmptyListText(QStringLiteral("No group selected."));
    if (wasShown)
        RefreshTabCaption(kGroupsTab);
}

void TMainFormFM::ShowGroup(groups::TGroupItem* group)
{
    ClearShownGroup();
    if (!group) {
        UpdateGroupCommands();
        return;
    }
    // The path is remembered in memory and in the registry as soon as a group is shown.
    FSelectedGroup = group;
    FLastSelectedGroupPath = group->Path;
    StoreLastSelectedGroup(group->Path);
    vstGroupFonts->SetEmptyListText(QString());
    const QString folder = groups::WithoutTrailingSlash(group->Path);
    try {
        snGroup->SetPath(folder);
        snGroup->SetRecursive(false);
        snGroup->SetActive(true);
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Group folder watch: ") + QString::fromUtf8(error.what()));
    }
    FGroupScan->StartFresh(folder, false);
    RefreshTabCaption(kGroupsTab);
    UpdateGroupCommands();
}

void TMainFormFM::GroupFontsFinished(bool completed)
{
    // Sorting and refilling the family box wait for a completed scan. A stopped scan still updates
    // the node's count from what it found.
    if (completed) {
        FGroupFamilies->Sort();
        if (tcFonts->currentIndex() == kGroupsTab)
            RefillFamilyBox();
    }
    if (FSelectedGroup) {
        FSelectedGroup->FontCount = FGroupFamilies->CountableItems();
        vstGroups->RefreshNode(FSelectedGroup);
    }
    RefreshTabCaption(kGroupsTab);
    UpdateGroupCommands();
}

void TMainFormFM::PollGroupChanges()
{
    // Raised flags become work here: a tree refresh once no build runs, and a rescan of the shown
    // group once nothing else is busy with its files. A flag whose work can't run yet stays set
    // for a later poll.
    if (FFlags.GroupRootChanged && !GroupBuildRunning()) {
        FFlags.GroupRootChanged = false;
        IncrementalGroupRefresh();
    }
    // While a task window or the rename dialog is open the files under the group's fonts
    // change: the rescan waits for them.
    if (FFlags.GroupFolderChanged && FSelectedGroup && !GroupScanRunning() && !FTaskWindowOpen
        && !FFlags.FileRenameRunning) {
        // The flag is cleared before the rescan, so a change during the rescan raises it again.
        FFlags.GroupFolderChanged = false;
        FGroupScan->FolderChanged();
        FGroupScan->Poll();
    }
}

void TMainFormFM::StoreLastSelectedGroup(const QString& path)
{
    try {
        // A failed write is only logged; the remembered path in memory is unaffected.
        settings::WriteRegistryText(FoldersKey(), kLastSelectedGroup, path);
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Groups: ") + QString::fromUtf8(error.what()));
    }
}

void TMainFormFM::GroupMessage(const QString& message, support::TMessageKind kind, int sound)
{
    // The message goes to ShowMessage when one is set, otherwise to a message box with an OK
    // button.
    if (FGroupDialogs.ShowMessage)
        FGroupDialogs.ShowMessage(message, kind, sound);
    else
        support::WideMessageBox(message, kind, support::TMessageButtons::OK, sound);
}

} // namespace app

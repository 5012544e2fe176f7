// The commands that the feature files do not place themselves: Save Font As, the Tools and
// Help items, the View items whose dialogs come with their features, the toolbar buttons'
// names, and the one place where every command's enabled state follows its rule.

#include "app/MainFrm.h"

#include "app/CommandIcons.h"
#include "app/CommandRules.h"
#include "app/DesktopCommands.h"
#include "app/FontCommands.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/SaveFontAsCommand.h"
#include "catalogue/FontItem.h"
#include "platform/FileOperations.h"

#include <QAction>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

namespace app {

namespace {

// The object name set here is what findChild, ItemNamed, kButtonNames and UpdateCommandStates use
// to find the action later. The owner is its QObject parent.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

// findChild searches the menu bar's children recursively. It returns null when no menu has that
// name, and each caller then skips that menu.
QMenu* MenuOf(QMenuBar* bar, const char* name)
{
    return bar->findChild<QMenu*>(QLatin1String(name));
}

// The container's item named name; none (the end) when it has none.
QAction* ItemNamed(const QWidget* container, const char* name)
{
    // Walks the container's actions in display order and returns the first one whose object name
    // matches.
    for (QAction* action : container->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// The buttons of the Standard toolbar are named like the items they share an action with.
struct TButtonName {
    // Object name of the action that the toolbar button shows.
    const char* Action;
    // Object name given to the toolbar's widget for that action.
    const char* Button;
};

// BuildMainCommands reads this table. An entry is skipped when its action does not exist or is not
// on tbStandard.
constexpr TButtonName kButtonNames[] = {
    {"miFontInstall", "btnInstall"},
    {"miFontUninstall", "btnUninstall"},
    {"miFontLoad", "btnLoad"},
    {"miFontUnload", "btnUnload"},
    {"miFileSaveAs", "btnSave"},
    {"miEditAddToGroup", "btnAddToGroup"},
    {"miEditMoveSelectedFonts", "btnMoveSelectedFonts"},
    {"miEditCopySelectedFonts", "btnCopySelectedFonts"},
    {"miEditCut", "btnCut"},
    {"miEditCopy", "btnCopy"},
    {"miEditPaste", "btnPaste"},
    {"miEditDelete", "btnDelete"},
    {"tbFindCharacter", "btnFind"},
    {"tbmiViewLayout", "btnLayout"},
};

} // namespace

// Needs tbMenuBar, tbStandard, tcFonts and miViewSortBy built beforehand. miViewSortBy is
// dereferenced whenever a View menu exists. The Columns action created here has the name that
// BuildColumnCommands looks up, so that method reuses it instead of making its own.
void TMainFormFM::BuildMainCommands()
{
    FSaveFontAs = new TSaveFontAsCommand(this);
    FSaveFontAs->SelectedFont = [this] { return FSelectedFont; };
    FDesktopCommands = new TDesktopCommands(this);
    FDesktopCommands->SelectedSourceFiles = [this] {
        // Brings the font commands' selection up to date before reading it. For a face reached
        // through a shortcut, the list gets the shortcut's path instead of the font file.
        UpdateFontCommands();
        QStringList files;
        for (const catalogue::TFontItem* face : FFontCommands->Selection().Items)
            files << (face->ViaShortcut() ? face->ShortcutPath() : face->FontFile());
        return files;
    };
    // This one action goes into the File menu, the Standard toolbar and pmFonts, so all three
    // share its enabled state.
    QAction* saveAs = FSaveFontAs->Action();

    // Their dialogs arrive with their features, which connect them.
    QAction* columns = MakeAction(this, "tbmiViewColumns", QStringLiteral("&Columns..."));
    QAction* filter = MakeAction(this, "tbmiViewFilter", QStringLiteral("&Filter..."));
    QAction* options = MakeAction(this, "TBItem12", QStringLiteral("&Options..."));
    QAction* editPreviewText = MakeAction(this, "pmFontsEditPreviewText", QStringLiteral("&Edit Preview Text..."));
    QAction* about = MakeAction(this, "miHelpAbout", QStringLiteral("&About..."));

    if (QMenu* file = MenuOf(tbMenuBar, "miFile")) {
        QAction* print = ItemNamed(file, "miFilePrint");
        // When the menu has no Print item, print is null and Save As is appended at the end.
        file->insertAction(print, saveAs);
        file->insertSeparator(print);
    }
    if (QMenu* view = MenuOf(tbMenuBar, "miView")) {
        const QList<QAction*> items = view->actions();
        const qsizetype sortBy = items.indexOf(miViewSortBy->menuAction());
        // Inserts before the item that follows Sort By. With items [A, SortBy, B], sortBy is 1, so
        // the new items go before B. If Sort By is missing or last, they are appended.
        view->insertActions(sortBy >= 0 && sortBy + 1 < items.size() ? items[sortBy + 1] : nullptr, {columns, filter});
    }
    if (QMenu* tools = MenuOf(tbMenuBar, "miTools")) {
        tools->addAction(FDesktopCommands->ExploreFontsFolder());
        tools->addSeparator();
        tools->addAction(options);
    }
    if (QMenu* help = MenuOf(tbMenuBar, "miHelp")) {
        help->addAction(FDesktopCommands->HelpContents());
        help->addSeparator();
        help->addAction(FDesktopCommands->UserManual());
        help->addSeparator();
        help->addActions({FDesktopCommands->WebSite(), FDesktopCommands->OnlineSupport(),
                          FDesktopCommands->CheckForUpdates()});
        help->addSeparator();
        help->addAction(about);
    }

    // Save As goes before Print, and Add to Group before Move Selected Fonts. A null position
    // appends at the end.
    tbStandard->insertAction(ItemNamed(tbStandard, "miFilePrint"), saveAs);
    tbStandard->insertAction(ItemNamed(tbStandard, "miEditMoveSelectedFonts"), miEditAddToGroup);
    // Cut, Copy and Paste act where the focus is (MainFrmEditCommands.cpp).
    if (QAction* before = ItemNamed(tbStandard, "miEditAddToGroup")) {
        for (const char* name : {"miEditCut", "miEditCopy", "miEditPaste"})
            if (auto* edit = findChild<QAction*>(QLatin1String(name)))
                tbStandard->insertAction(before, edit);
        tbStandard->insertSeparator(before);
    }
    if (QAction* layout = findChild<QAction*>(QStringLiteral("tbmiViewLayout"))) {
        tbStandard->addSeparator();
        tbStandard->addAction(layout);
    }
    // Works only after every action has been placed on tbStandard, because widgetForAction returns
    // null for an action that is not there.
    for (const TButtonName& name : kButtonNames)
        if (auto* action = findChild<QAction*>(QLatin1String(name.Action)))
            if (QWidget* button = tbStandard->widgetForAction(action))
                button->setObjectName(QLatin1String(name.Button));

    for (int tab = 0; tab < tcFonts->count(); ++tab)
        tcFonts->setTabIcon(tab, FontTabIcon(tab));

    // pmFonts may not exist. Everything placed in it is guarded.
    if (pmFonts) {
        pmFonts->addSeparator();
        pmFonts->addAction(saveAs);
        pmFonts->addAction(FDesktopCommands->OpenWithGlyphwright());
        pmFonts->addSeparator();
        pmFonts->addAction(editPreviewText);
    }

    // Every menu shows its items in their current state.
    for (QMenu* menu : tbMenuBar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &TMainFormFM::UpdateCommandStates);
    // pmFonts is not a child of the menu bar, so the loop above misses it and it needs its own
    // connection.
    if (pmFonts)
        connect(pmFonts, &QMenu::aboutToShow, this, &TMainFormFM::UpdateCommandStates);
}

// Takes a snapshot of the facts that the command rules test, all read from the current tab and the
// selection.
TCommandState TMainFormFM::CommandState() const
{
    TCommandState state;
    const TFontListView* list = CurrentList();
    const int tab = tcFonts->currentIndex();
    state.CurrentList = list != nullptr;
    state.Sel = list && list->selectionModel() && !list->selectionModel()->selectedRows().isEmpty();
    state.Busy = FActiveFontsThread != nullptr;
    state.Cur = FSelectedFont != nullptr;
    if (FSelectedFont) {
        state.CurKind = FSelectedFont->FontKind();
        // The file counts as existing only when the path is non-empty and names a plain file.
        state.CurFileExists = !FSelectedFont->FontFile().isEmpty()
            && platform::EntryKindOf(FSelectedFont->FontFile()) == platform::TEntryKind::File;
    }
    // Rows is false while the current tab's own scan runs. For example, the Browse tab with 50
    // rows and a running browse thread gives Rows false.
    const bool scanning = (tab == kActiveTab && FActiveFontsThread) || (tab == kBrowseTab && FBrowseFontsThread)
        || (tab == kGroupsTab && GroupScanRunning());
    state.Rows = list && list->Model().rowCount() > 0 && !scanning;
    state.GroupSelected = FSelectedGroup != nullptr;
    // The root group is never changeable.
    state.GroupChangeable = FSelectedGroup && !FSelectedGroup->IsRoot();
    state.GroupScanRunning = GroupScanRunning();
    return state;
}

void TMainFormFM::UpdateCommandStates()
{
    // Menus can still emit aboutToShow while the window is being torn down.
    if (FDestroyed || !tcFonts)
        return;
    const TCommandState state = CommandState();
    // QHash::insert replaces an existing key, so a name listed under two commands takes the later
    // command's result.
    QHash<QString, bool> enabled;
    for (const TCommandItems& items : CommandItems())
        for (const char* name : items.Names)
            enabled.insert(QLatin1String(name), CommandEnabled(items.Command, state));
    // Items are found by name, so that the items of every feature follow the rules wherever
    // they were placed.
    for (QAction* action : findChildren<QAction*>()) {
        // Actions whose name is in no rule list keep the state they have.
        const auto found = enabled.constFind(action->objectName());
        if (found != enabled.constEnd())
            action->setEnabled(*found);
    }
    // A submenu is greyed out through its menuAction, so its entry in the parent menu follows the
    // rule.
    for (QMenu* menu : findChildren<QMenu*>()) {
        const auto found = enabled.constFind(menu->objectName());
        if (found != enabled.constEnd())
            menu->menuAction()->setEnabled(*found);
    }
}

} // namespace app

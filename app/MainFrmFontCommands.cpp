// The commands that start font operations and the layout commands, placed in the main
// window's menus, toolbar and list popups, and fed with the current list's selection.

#include "app/MainFrm.h"

#include "app/FontCommands.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "settings/LayoutFrm.h"
#include "settings/WindowLayout.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/FontItem.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace app {

namespace {

// Maps a Fonts tab index to the list kind that the font commands expect. Any other index, such as
// -1 when no tab is current, gives None.
TFontListKind KindOfTab(int tab)
{
    switch (tab) {
    case kActiveTab: return TFontListKind::Active;
    case kBrowseTab: return TFontListKind::Browse;
    case kGroupsTab: return TFontListKind::GroupFonts;
    default: return TFontListKind::None;
    }
}

// The selected rows' faces in row order.
std::vector<catalogue::TFontItem*> SelectedFaces(const TFontListView& list)
{
    // A list without a selection model gives an empty result. Rows whose model has no item give no
    // face, so the result can be shorter than the selection.
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = list.selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows.push_back(index.row());
    // selectedRows() lists rows in the order they were selected, so rows 7, 2 and 5 are sorted to
    // 2, 5 and 7 to match the list's order.
    std::sort(rows.begin(), rows.end());
    std::vector<catalogue::TFontItem*> faces;
    for (int row : rows)
        if (catalogue::TFontItem* face = list.Model().ItemAt(row))
            faces.push_back(face);
    return faces;
}

} // namespace

void TMainFormFM::BuildFontCommands()
{
    // The commands object is parented to the main window, and its actions are shared by the menus,
    // the toolbar, the popup and the lists below.
    FFontCommands = new TFontCommands(this);
    // Captures by reference, so it is only valid while this function runs.
    const auto action = [&](TFontCommand command) { return FFontCommands->Action(command); };

    if (auto* file = tbMenuBar->findChild<QMenu*>(QStringLiteral("miFile"))) {
        // Inserting before the File menu's first action puts the four commands at its top in the
        // loop's order. If the menu is empty, the null anchor appends them instead.
        QAction* first = file->actions().isEmpty() ? nullptr : file->actions().first();
        for (TFontCommand command : {TFontCommand::Install, TFontCommand::Uninstall, TFontCommand::Load,
                                     TFontCommand::Unload})
            file->insertAction(first, action(command));
        // Keeps the new commands apart from the entries the File menu already had.
        file->insertSeparator(first);
    }
    if (auto* edit = tbMenuBar->findChild<QMenu*>(QStringLiteral("miEdit"))) {
        for (TFontCommand command : {TFontCommand::MoveToFolder, TFontCommand::CopyToFolder, TFontCommand::Rename,
                                     TFontCommand::Delete})
            edit->addAction(action(command));
    }
    // The toolbar carries the file commands but not Rename, which stays reachable through Edit,
    // the popup and F2.
    tbStandard->addSeparator();
    for (TFontCommand command : {TFontCommand::Install, TFontCommand::Uninstall, TFontCommand::Load,
                                 TFontCommand::Unload, TFontCommand::MoveToFolder, TFontCommand::CopyToFolder,
                                 TFontCommand::Delete})
        tbStandard->addAction(action(command));

    pmFonts = new QMenu(this);
    pmFonts->setObjectName(QStringLiteral("pmFonts"));
    for (TFontCommand command : {TFontCommand::Install, TFontCommand::Uninstall, TFontCommand::Load,
                                 TFontCommand::Unload})
        pmFonts->addAction(action(command));
    pmFonts->addSeparator();
    for (TFontCommand command : {TFontCommand::MoveToFolder, TFontCommand::CopyToFolder, TFontCommand::Rename,
                                 TFontCommand::Delete})
        pmFonts->addAction(action(command));
    pmFonts->addSeparator();
    // The popup's own Refresh; F5 belongs to View › Refresh (two actions with one shortcut
    // would cancel each other), so the key is only shown.
    QAction* refresh = pmFonts->addAction(QStringLiteral("&Refresh\tF5"));
    refresh->setObjectName(QStringLiteral("pmFontsRefreshTree"));
    connect(refresh, &QAction::triggered, this, &TMainFormFM::tbmiViewRefreshClick);
    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts}) {
        // Del and F2 act in the list that has the focus.
        list->addAction(action(TFontCommand::Delete));
        list->addAction(action(TFontCommand::Rename));
        // The lists show no menu of their own. Each request shows the one shared pmFonts popup at
        // the click position, mapped from the viewport.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& position) {
            // Before the popup opens, the commands' enabled states are brought up to date with the
            // list's current selection.
            UpdateFontCommands();
            pmFonts->popup(list->viewport()->mapToGlobal(position));
        });
    }

    // Only a flag is set here. Whatever reacts to changed system fonts reads it later.
    FFontCommands->OnFontsChanged = [this] { FFlags.SystemFontsChanged = true; };
    FFontCommands->OnFileRenameRunning = [this](bool running) {
        FFlags.FileRenameRunning = running;
        // A rename gives the browse file list its new names: no scan may work on the list
        // meanwhile. The scan stops with what it found; a rescan afterwards adds the rest.
        if (running && FBrowseFontsThread) {
            // The stop button is disabled because the scan is already over. The
            // BrowseFolderChanged flag records that the folder needs a rescan.
            StopBrowseFontsThread();
            btnBrowseFontsStop->setEnabled(false);
            FFlags.BrowseFolderChanged = true;
        }
    };
    FFontCommands->OnFontFileRenamed = [this](const QString& oldFile, const QString& oldSecondFile,
                                              const QString& newFile, const QString& newSecondFile) {
        // Every face in the browse catalogue whose pair of files matches the old pair takes the
        // new pair. Both files must match, so a face that shares only its first file keeps its
        // names.
        for (int i = 0; i < FBrowseFamilies->Count(); ++i)
            for (catalogue::TFontItem* face : FBrowseFamilies->Family(i)->Items())
                if (face->FontFile() == oldFile && face->SecondFile() == oldSecondFile) {
                    face->SetFontFile(newFile);
                    face->SetSecondFile(newSecondFile);
                }
        // The faces change in place without any model signal, so the viewport is repainted to show
        // the new names.
        vstBrowseFonts->viewport()->update();
    };
    // The Rebuild source makes SelectFont also select that face alone in the current list.
    FFontCommands->OnSelectFont = [this](catalogue::TFontItem* face) { SelectFont(face, TSelectionSource::Rebuild); };
    FFontCommands->OnTaskWindowOpen = [this](bool open) { FTaskWindowOpen = open; };
}

void TMainFormFM::BuildLayoutCommands()
{
    // Sets the top pane of each named splitter and gives the rest of its total to the bottom pane.
    // For example, sizes 300 and 200 with browse 120 become 120 and 380. A splitter is left as it
    // is if it does not have exactly two panes or if its total does not exceed the requested top.
    FSplitterPanels.SetHeights = [this](int browse, int groups) {
        const auto setTop = [this](const char* name, int top) {
            if (auto* splitter = findChild<QSplitter*>(QLatin1String(name))) {
                const QList<int> sizes = splitter->sizes();
                int total = 0;
                for (int size : sizes)
                    total += size;
                if (sizes.size() == 2 && total > top)
                    splitter->setSizes({top, total - top});
            }
        };
        setTop("splBrowse", browse);
        setTop("splGroups", groups);
    };
    FSplitterPanels.Heights = [this] {
        const auto top = [this](const char* name) {
            const auto* splitter = findChild<QSplitter*>(QLatin1String(name));
            // A missing splitter, or one without panes, reports the default panel height.
            return splitter && !splitter->sizes().isEmpty() ? splitter->sizes().first()
                                                            : settings::kDefaultSplitterPanelHeight;
        };
        return QSize(top("splBrowse"), top("splGroups"));
    };
    // The layout actions read and restore the panel heights through the two functions set above,
    // so both must be assigned first.
    const settings::TLayoutActions layouts = settings::CreateLayoutActions(*this, FSplitterPanels);
    if (auto* view = tbMenuBar->findChild<QMenu*>(QStringLiteral("miView"))) {
        layouts.Dialog->setObjectName(QStringLiteral("tbmiViewLayout"));
        view->addAction(layouts.Dialog);
    }
}

void TMainFormFM::UpdateFontCommands()
{
    // Can be called before BuildFontCommands has run, and then does nothing.
    if (!FFontCommands)
        return;
    TFontSelection selection;
    // A running active-fonts thread is reported as an enumeration in progress.
    selection.EnumerationRunning = FActiveFontsThread != nullptr;
    selection.SelectedFont = FSelectedFont;
    if (TFontListView* list = CurrentList()) {
        // Only a current list gives a list kind, items and a focused font. With no current list
        // these keep the defaults of TFontSelection.
        selection.List = KindOfTab(tcFonts->currentIndex());
        selection.Items = SelectedFaces(*list);
        selection.FocusedFont = list->FocusedFont();
    }
    FFontCommands->SetSelection(selection);
    // The group commands are updated next, reading the same moment's state.
    UpdateGroupCommands();
    // Delete and Rename follow the focus beyond the font lists.
    UpdateEditCommands();
}

} // namespace app

// The Edit commands by focus (Cut, Copy, Paste, Delete, Rename, Select All, Invert Selection),
// font files on the clipboard, and font files dragged out of and dropped onto the font lists.

#include "app/MainFrm.h"

#include "app/EditCommands.h"
#include "app/FontCommands.h"
#include "app/FontFilesClipboard.h"
#include "app/FontFilesDrag.h"
#include "app/FontInformationPanel.h"
#include "app/FontInformationView.h"
#include "app/FontListDropTarget.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFormCharacters.h"
#include "app/MainFormSamples.h"
#include "catalogue/FontItem.h"
#include "characters/widgets/CharacterGrid.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/SamplePanel.h"
#include "groups/GroupFileDrop.h"
#include "groups/widgets/GroupTreeView.h"
#include "operations/FileTransferProgressFrm.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Passed to WideMessageBox as the sound of the message that reports failed transfers.
constexpr int kExclamationSound = 48;

using operations::TTransferKind;

// Maps the Fonts panel's tab index to the kind of list it shows; any other index, such as -1 while
// no tab is current, gives None.
TFontListKind KindOfTab(int tab)
{
    switch (tab) {
    case kActiveTab: return TFontListKind::Active;
    case kBrowseTab: return TFontListKind::Browse;
    case kGroupsTab: return TFontListKind::GroupFonts;
    default: return TFontListKind::None;
    }
}

// Row numbers are sorted so the faces come in list order, not in the order they were selected:
// selecting row 5 and then row 2 yields the faces of rows 2 and 5. Rows for which ItemAt gives
// null are skipped.
std::vector<const catalogue::TFontItem*> SelectedFacesOf(const TFontListView& list)
{
    std::vector<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<const catalogue::TFontItem*> faces;
    for (int row : rows)
        if (const catalogue::TFontItem* face = list.Model().ItemAt(row))
            faces.push_back(face);
    return faces;
}

// True as soon as one face is active; an empty selection gives false.
bool AnyActiveFont(const std::vector<const catalogue::TFontItem*>& faces)
{
    return std::any_of(faces.begin(), faces.end(), [](const catalogue::TFontItem* face) { return IsActiveFont(*face); });
}

// Walks up the parent chain from widget, so a widget counts as within itself and within each of
// its ancestors; a null widget or null ancestor gives false.
bool Within(const QWidget* widget, const QWidget* ancestor)
{
    for (; widget && ancestor; widget = widget->parentWidget())
        if (widget == ancestor)
            return true;
    return false;
}

// Menus, the menu bar and the toolbars take the focus only while they are used: the command
// then acts where the focus was before.
bool IsCommandControl(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)
            || qobject_cast<const QToolBar*>(widget))
            return true;
    return false;
}

// Reuses a panel's own menu item by its object name, so the Edit commands do what that panel's
// context menu does; a null panel or a name that is not found does nothing.
void TriggerPanelItem(QObject* panel, const char* name)
{
    if (auto* item = panel ? panel->findChild<QAction*>(QLatin1String(name)) : nullptr)
        item->trigger();
}

} // namespace

// Delete and Rename are the font commands' own actions handed to TEditCommands; only the other
// five are connected here. FFontCommands, tbMenuBar, the three lists and vstGroups must exist
// before this runs.
void TMainFormFM::BuildEditCommands()
{
    FEditCommands = new TEditCommands(this, FFontCommands->Action(TFontCommand::Delete),
                                      FFontCommands->Action(TFontCommand::Rename));
    const auto action = [this](TEditCommand command) { return FEditCommands->Action(command); };
    QAction* cut = action(TEditCommand::Cut);
    QAction* copy = action(TEditCommand::Copy);
    QAction* paste = action(TEditCommand::Paste);
    QAction* selectAll = action(TEditCommand::SelectAll);
    QAction* invert = action(TEditCommand::InvertSelection);
    connect(cut, &QAction::triggered, this, &TMainFormFM::EditCut);
    connect(copy, &QAction::triggered, this, &TMainFormFM::EditCopy);
    connect(paste, &QAction::triggered, this, &TMainFormFM::EditPaste);
    connect(selectAll, &QAction::triggered, this, &TMainFormFM::EditSelectAll);
    connect(invert, &QAction::triggered, this, &TMainFormFM::EditInvertSelection);

    // Cut, Copy, Paste and a separator go in front of the menu's first item, or at its end when it
    // is empty. Select All and Invert Selection are inserted just after Delete, or at the end when
    // Delete is missing or last.
    const auto placeAround = [&](QMenu* menu) {
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
        menu->insertActions(first, {cut, copy, paste});
        menu->insertSeparator(first);
        // Select All and Invert Selection follow Delete.
        const QList<QAction*> items = menu->actions();
        const qsizetype del = items.indexOf(FFontCommands->Action(TFontCommand::Delete));
        QAction* after = del >= 0 && del + 1 < items.size() ? items[del + 1] : nullptr;
        menu->insertActions(after, {selectAll, invert});
    };
    if (auto* edit = tbMenuBar->findChild<QMenu*>(QStringLiteral("miEdit")))
        placeAround(edit);
    if (pmFonts)
        placeAround(pmFonts);
    // The keys act in the lists and the group tree; the other controls have their own.
    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts})
        list->addActions({cut, copy, paste, selectAll});
    // The group tree takes only Copy and Paste; Cut and Select All do not reach it.
    vstGroups->addActions({copy, paste});

    // DispatchFontCommand returns false for commands other than Delete and Rename and while a font
    // list has the focus; otherwise it takes the command itself.
    FFontCommands->OnDispatch = [this](TFontCommand command) { return DispatchFontCommand(command); };
    // Both connections use this separate object as their context, so destroying it ends them
    // regardless of when the window itself goes.
    FApplicationWatch = std::make_unique<QObject>();
    connect(qApp, &QApplication::focusChanged, FApplicationWatch.get(),
            [this](QWidget*, QWidget* now) { EditFocusChanged(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, FApplicationWatch.get(),
            [this] { ClipboardChanged(); });
    // Read once now so that what is on the clipboard at start counts before the first change
    // signal.
    ClipboardChanged();
    BuildFontFilesDragAndDrop();
}

// Losing the focus, focus outside the window and focus on a menu or toolbar leave FEditFocus as it
// was. The areas are tested in order: sample editor, character grid, information view, group tree;
// any other widget in the window counts as the font list.
void TMainFormFM::EditFocusChanged(QWidget* now)
{
    if (!now || !Within(now, this) || IsCommandControl(now))
        return;
    TEditFocus focus = TEditFocus::FontList;
    if (FSampleViews && Within(now, FSampleViews->Panel()->Memo()))
        focus = TEditFocus::SampleEditor;
    else if (FCharacterViews && Within(now, FCharacterViews->Panel()->Grid()))
        focus = TEditFocus::CharacterGrid;
    else if (FInformationPanel && Within(now, FInformationPanel->View()))
        focus = TEditFocus::InformationPanel;
    else if (Within(now, vstGroups))
        focus = TEditFocus::GroupTree;
    FEditFocus = focus;
    UpdateEditCommands();
}

void TMainFormFM::ClipboardChanged()
{
    // Read once per change: asking another program's clipboard at every refresh would wait on it.
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    FClipboardHasFiles = OffersFiles(content);
    // Text that is present but empty does not count.
    FClipboardHasText = content && content->hasText() && !content->text().isEmpty();
    UpdateEditCommands();
}

// Builds a fresh TEditState from the window and hands it to FEditCommands, which decides what is
// enabled. Does nothing before BuildEditCommands has run. The list fields keep their defaults
// while there is no current list.
void TMainFormFM::UpdateEditCommands()
{
    if (!FEditCommands)
        return;
    TEditState state;
    state.Focus = FEditFocus;
    // Edit commands see the enumeration as running for as long as the active fonts thread object
    // exists.
    state.EnumerationRunning = FActiveFontsThread != nullptr;
    if (TFontListView* list = CurrentList()) {
        const std::vector<const catalogue::TFontItem*> faces = SelectedFacesOf(*list);
        state.List = KindOfTab(tcFonts->currentIndex());
        state.Rows = list->Model().rowCount();
        state.SelectedRows = static_cast<int>(faces.size());
        state.ActiveFontSelected = AnyActiveFont(faces);
    }
    state.GroupSelected = FSelectedGroup != nullptr;
    // The root group counts as selected but not as changeable.
    state.GroupChangeable = FSelectedGroup && !FSelectedGroup->IsRoot();
    if (FSampleViews) {
        const QPlainTextEdit* memo = FSampleViews->Panel()->Memo();
        state.EditorHasText = !memo->document()->isEmpty();
        state.EditorTextSelected = memo->textCursor().hasSelection();
    }
    if (FCharacterViews) {
        const characters::TCharactersPanel* panel = FCharacterViews->Panel();
        // A negative current code counts as no character.
        state.CharacterSelected = panel->Face() && panel->CurrentCode() >= 0;
    }
    state.InformationValueSelected = FInformationPanel && FInformationPanel->View()->CanCopy();
    state.ClipboardHasFiles = FClipboardHasFiles;
    state.ClipboardHasText = FClipboardHasText;
    FEditCommands->SetState(state);
}

// The state is refreshed first so the enabled test sees the current selection. With the group tree
// focused the command is taken even when disabled, so it never falls through to the fonts; in the
// sample editor only Delete has an effect and Rename is swallowed; the character grid and
// information panel swallow both.
bool TMainFormFM::DispatchFontCommand(TFontCommand command)
{
    if (command != TFontCommand::Delete && command != TFontCommand::Rename)
        return false;
    UpdateEditCommands();
    const TEditCommand edit = command == TFontCommand::Delete ? TEditCommand::Delete : TEditCommand::Rename;
    switch (FEditFocus) {
    case TEditFocus::FontList: return false;
    case TEditFocus::GroupTree:
        if (EditCommandEnabled(edit, FEditCommands->State()))
            command == TFontCommand::Delete ? DeleteSelectedGroup() : RenameSelectedGroup();
        return true;
    case TEditFocus::SampleEditor:
        if (command == TFontCommand::Delete)
            TriggerPanelItem(FSampleViews->Panel(), "pmSampleDelete");
        return true;
    case TEditFocus::CharacterGrid:
    case TEditFocus::InformationPanel: return true;
    }
    return true;
}

// Like each Edit handler, this refreshes the state and checks the command again, because a
// shortcut can fire while the last state is out of date. Cut acts only in the sample editor and
// the font lists.
void TMainFormFM::EditCut()
{
    UpdateEditCommands();
    if (!EditCommandEnabled(TEditCommand::Cut, FEditCommands->State()))
        return;
    if (FEditFocus == TEditFocus::SampleEditor)
        TriggerPanelItem(FSampleViews->Panel(), "pmSampleCut");
    else if (FEditFocus == TEditFocus::FontList)
        CopyFontFilesToClipboard(true);
}

// Copy in the group tree copies the selected files of the current font list, as in the lists
// themselves.
void TMainFormFM::EditCopy()
{
    UpdateEditCommands();
    if (!EditCommandEnabled(TEditCommand::Copy, FEditCommands->State()))
        return;
    switch (FEditFocus) {
    case TEditFocus::InformationPanel: FInformationPanel->View()->CopyValue(); break;
    case TEditFocus::CharacterGrid: FCharacterViews->Panel()->CopyToClipboard(); break;
    case TEditFocus::SampleEditor: TriggerPanelItem(FSampleViews->Panel(), "pmSampleCopy"); break;
    case TEditFocus::FontList:
    case TEditFocus::GroupTree: CopyFontFilesToClipboard(false); break;
    }
}

// Pasting in a list or the group tree places the clipboard's files in DropDestination.
void TMainFormFM::EditPaste()
{
    UpdateEditCommands();
    if (!EditCommandEnabled(TEditCommand::Paste, FEditCommands->State()))
        return;
    if (FEditFocus == TEditFocus::SampleEditor)
        TriggerPanelItem(FSampleViews->Panel(), "pmSamplePaste");
    else if (FEditFocus == TEditFocus::FontList || FEditFocus == TEditFocus::GroupTree)
        PasteFontFiles();
}

// Only the sample editor and the font lists select all; other focus areas do nothing here.
void TMainFormFM::EditSelectAll()
{
    UpdateEditCommands();
    if (!EditCommandEnabled(TEditCommand::SelectAll, FEditCommands->State()))
        return;
    if (FEditFocus == TEditFocus::SampleEditor)
        FSampleViews->Panel()->Memo()->selectAll();
    else if (TFontListView* list = CurrentList(); list && FEditFocus == TEditFocus::FontList)
        list->selectAll();
}

// One range covering every row and column is toggled by rows: with rows 1 and 3 of four selected,
// rows 0 and 2 end up selected.
void TMainFormFM::EditInvertSelection()
{
    UpdateEditCommands();
    TFontListView* list = CurrentList();
    if (!list || !EditCommandEnabled(TEditCommand::InvertSelection, FEditCommands->State()))
        return;
    const TFontListModel& model = list->Model();
    const QItemSelection all(model.index(0, 0), model.index(model.rowCount() - 1, model.columnCount() - 1));
    list->selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

// --- Font files on the clipboard

void TMainFormFM::CopyFontFilesToClipboard(bool cut)
{
    // Cut only marks the files with the Move effect; nothing moves until they are pasted. When
    // FontFilesMimeData returns null the clipboard keeps its content.
    TFontListView* list = CurrentList();
    if (!list)
        return;
    QMimeData* files = FontFilesMimeData(SelectedFacesOf(*list), cut ? TPreferredEffect::Move : TPreferredEffect::Copy);
    if (files)
        QGuiApplication::clipboard()->setMimeData(files);
}

// Browse tab: the cleaned path of the folder current in the folder tree; Groups tab: the selected
// group's folder; the Active tab or none gives an empty path, which makes paste and drop do
// nothing.
QString TMainFormFM::DropDestination() const
{
    switch (tcFonts->currentIndex()) {
    case kBrowseTab: {
        const QModelIndex node = vetBrowse->currentIndex();
        return node.isValid() ? QDir::cleanPath(FBrowseFolders->filePath(node)) : QString();
    }
    case kGroupsTab: return FSelectedGroup ? FSelectedGroup->Path : QString();
    default: return {};
    }
}

// The named paths are read before the transfer so that afterwards the clipboard is cleared only if
// it still offers the same files; content copied during the transfer is kept.
void TMainFormFM::PasteFontFiles()
{
    const TOfferedFiles offered = ReadOfferedFiles(QGuiApplication::clipboard()->mimeData());
    const QStringList named = OfferedPaths(QGuiApplication::clipboard()->mimeData());
    const QString destination = DropDestination();
    if (offered.Files.isEmpty() || destination.isEmpty())
        return;
    const bool move = offered.Effect == TPreferredEffect::Move;
    const bool placed = RunFileTransfer(move ? TTransferKind::Move : TTransferKind::Copy, offered.Files, destination);
    // Files that were cut are where they belong now: a second paste would find them gone.
    if (move && placed && OfferedPaths(QGuiApplication::clipboard()->mimeData()) == named)
        QGuiApplication::clipboard()->clear();
}

// --- Dragging font files out of and onto the lists

void TMainFormFM::BuildFontFilesDragAndDrop()
{
    // The menu offered after a right-button drop; each item carries its choice in its data, 0
    // copy, 1 move, 2 shortcuts, -1 cancel.
    TBpmFontsDragDrop = new QMenu(this);
    TBpmFontsDragDrop->setObjectName(QStringLiteral("TBpmFontsDragDrop"));
    const struct {
        const char* Name;
        const char* Caption;
        int Choice;
    } items[] = {
        {"TBpmFontsDragDropCopy", "&Copy Here", 0},
        {"TBpmFontsDragDropMove", "&Move Here", 1},
        {"TBpmFontsDragDropShortcuts", "Create &Shortcuts Here", 2},
        {"TBpmFontsDragDropCancel", "Cancel", -1},
    };
    for (const auto& item : items) {
        // Cancel is set apart from the three actions by a separator.
        if (item.Choice < 0)
            TBpmFontsDragDrop->addSeparator();
        QAction* entry = TBpmFontsDragDrop->addAction(QString::fromLatin1(item.Caption));
        entry->setObjectName(QLatin1String(item.Name));
        entry->setData(item.Choice);
    }

    const std::pair<TFontListView*, TFontListKind> lists[] = {{vstActiveFonts, TFontListKind::Active},
                                                              {vstBrowseFonts, TFontListKind::Browse},
                                                              {vstGroupFonts, TFontListKind::GroupFonts}};
    for (const auto& [listOfKind, kind] : lists) {
        // Structured bindings are not captured by lambdas in C++20.
        TFontListView* list = listOfKind;
        auto* target = new TFontListDropTarget(*list, kind);
        target->GroupSelected = [this] { return FSelectedGroup != nullptr; };
        target->OnDrop = [this](const TOfferedFiles& files, groups::TDropEffect effect, bool rightDrag, const QPoint& at) {
            FontFilesDropped(files.Files, static_cast<int>(effect), rightDrag, at);
        };
        const bool activeList = kind == TFontListKind::Active;
        // Gives the allowed drop actions and the default one. The Active list allows all three
        // with Copy as default; the other lists default to Move, or leave Move out when an active
        // font is among the selection.
        list->DragEffects = [list, activeList]() -> std::pair<Qt::DropActions, Qt::DropAction> {
            if (activeList)
                return {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction};
            // A file the system uses is not moved away by a drag.
            if (AnyActiveFont(SelectedFacesOf(*list)))
                return {Qt::CopyAction | Qt::LinkAction, Qt::CopyAction};
            return {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction};
        };
        // When the drag starts the focused font is made inactive; when it ends that font is made
        // active again, except in the Active list, where it stays inactive.
        list->OnDragging = [this, list, activeList](bool dragging) {
            if (dragging) {
                // The dragged file is not held open by the program while another one takes it.
                FDragReleasedFont = list->FocusedFont();
                if (FDragReleasedFont)
                    FDragReleasedFont->SetActive(false);
                return;
            }
            catalogue::TFontItem* face = std::exchange(FDragReleasedFont, nullptr);
            if (face && !activeList)
                face->SetActive(true);
        };
        // A face leaving the model is forgotten, so the end of the drag does not touch an item
        // that is gone.
        connect(&list->Model(), &TFontListModel::FaceLeaving, this, [this](const catalogue::TFontItem* face) {
            if (face == FDragReleasedFont)
                FDragReleasedFont = nullptr;
        });
        // All faces leaving only clears the pointer when this list is the one being dragged from.
        connect(&list->Model(), &TFontListModel::AllFacesLeaving, this, [this, list] {
            if (list->Dragging())
                FDragReleasedFont = nullptr;
        });
    }
}

// Each drop replaces the files of any earlier one; the effect is kept as an int and turned back
// into a TDropEffect when processed.
void TMainFormFM::FontFilesDropped(const QStringList& files, int effect, bool rightDrag, const QPoint& at)
{
    FDroppedFiles->Clear();
    for (const QString& file : files)
        FDroppedFiles->Add(file);
    FDropEffect = effect;
    FDropAsk = rightDrag;
    FDropPoint = at;
    // The work waits until the drop has ended, so that the program the files came from is not
    // kept waiting by the progress and its questions.
    QTimer::singleShot(0, this, &TMainFormFM::ProcessDroppedFiles);
}

// The files are taken and cleared first, so a second run finds nothing to do. A right drag asks
// for the action, through the ChooseDropAction hook when set or else the popup at the drop point;
// a dismissed menu or a negative choice cancels.
void TMainFormFM::ProcessDroppedFiles()
{
    const QStringList files = FDroppedFiles->Items();
    FDroppedFiles->Clear();
    const QString destination = DropDestination();
    if (files.isEmpty() || destination.isEmpty())
        return;
    auto effect = static_cast<groups::TDropEffect>(FDropEffect);
    if (FDropAsk) {
        int choice = -1;
        if (FTransferDialogs.ChooseDropAction) {
            choice = FTransferDialogs.ChooseDropAction(FDropPoint);
        } else if (QAction* chosen = TBpmFontsDragDrop->exec(FDropPoint)) {
            choice = chosen->data().toInt();
        }
        if (choice < 0)
            return;
        effect = choice == 0 ? groups::TDropEffect::Copy
            : choice == 1    ? groups::TDropEffect::Move
                             : groups::TDropEffect::Link;
    }
    // Any effect other than Move or Link is copied.
    const TTransferKind kind = effect == groups::TDropEffect::Move ? TTransferKind::Move
        : effect == groups::TDropEffect::Link                    ? TTransferKind::Link
                                                                  : TTransferKind::Copy;
    RunFileTransfer(kind, files, destination);
}

// Returns false without doing anything for no files or no destination. On the Groups tab the
// selected group's count and status are reset and its node redrawn before the transfer.
bool TMainFormFM::RunFileTransfer(TTransferKind kind, const QStringList& files, const QString& destination)
{
    if (files.isEmpty() || destination.isEmpty())
        return false;
    const bool toGroup = tcFonts->currentIndex() == kGroupsTab && FSelectedGroup;
    if (toGroup) {
        FSelectedGroup->FontCount = -1;
        FSelectedGroup->Status.clear();
        vstGroups->RefreshNode(FSelectedGroup);
    }
    // The selected font's file may be among those moved.
    catalogue::TFontItem* preview = kind == TTransferKind::Move ? FSelectedFont : nullptr;
    if (preview)
        preview->SetActive(false);
    std::vector<operations::TTransferOutcome> outcomes;
    {
        // The form lives only in this block, so it is gone before failures are reported.
        operations::TFileTransferProgressForm form(kind, files, destination, this);
        if (FTransferDialogs.AskReplace)
            form.AskReplace = FTransferDialogs.AskReplace;
        outcomes = form.Run();
    }
    // The font is made active again only if it is still the selected one after the transfer.
    if (preview && FSelectedFont == preview)
        preview->SetActive(true);
    const QString failures = operations::TransferFailureText(kind, outcomes);
    if (!failures.isEmpty()) {
        // Shortcuts that could not be made are passed over, as each file's own business.
        if (kind == TTransferKind::Link)
            support::LogError(QStringLiteral("Create shortcut: ") + failures);
        else if (FTransferDialogs.ShowFailure)
            FTransferDialogs.ShowFailure(failures);
        else
            support::WideMessageBox(failures, support::TMessageKind::Error, support::TMessageButtons::OK,
                                    kExclamationSound);
    }
    // The lists follow the folders at once rather than at the watch's next report.
    if (FFlags.BrowseScanningLive)
        FFlags.BrowseFolderChanged = true;
    if (toGroup)
        FFlags.GroupFolderChanged = true;
    // True when at least one file was transferred; an empty outcome list gives false.
    return std::any_of(outcomes.begin(), outcomes.end(), [](const operations::TTransferOutcome& outcome) {
        return outcome.Status == operations::TTransferStatus::Done;
    });
}

} // namespace app

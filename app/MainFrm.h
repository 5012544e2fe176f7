#pragma once

// The main window: menus, toolbars, the five dock panels, the status bar, the tray icon, the
// timers that turn flags into work, and the order of start-up and shutdown.

#include "app/MainFrmFlags.h"
#include "app/SortedStringList.h"
#include "app/Themes.h"
#include "settings/WindowLayout.h"
#include "catalogue/BaseFontsThreadExUnit.h"

#include "groups/GroupItem.h"
#include "support/WideMessageFrm.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace catalogue {
class TActiveFontsThreadEx;
class TBrowseScanSlot;
class TFontFamilyItem;
class TFontFamilyList;
class TFontItem;
} // namespace catalogue
namespace settings {
class TOptionsForm;
} // namespace settings
namespace characters {
class TPreviewTexts;
class TTextSamples;
} // namespace characters
namespace platform {
class TFontChangeWatcher;
class TShellNotify;
} // namespace platform
namespace operations {
enum class TReplaceAnswer;
enum class TTransferKind;
} // namespace operations
namespace groups {
class TBrowseHistoryButtons;
class TBuildGroupsThread;
class TFavorites;
class TGroupItem;
class TGroupList;
class TGroupSelectForm;
class TGroupTreeView;
enum class TDropEffect;
} // namespace groups

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;
class QMenu;
class QMenuBar;
class QStatusBar;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QModelIndex;

namespace app {

class TDesktopCommands;
class TEditCommands;
class TFontCommands;
class TFontInformationPanel;
class TSaveFontAsCommand;
struct TCommandState;
enum class TEditFocus;
enum class TFontCommand;
class TMainFormCharacters;
class TMainFormSamples;
class TFontListBatches;
struct TFontListBatchOutcome;
class TFontListView;

// Tabs of tcFonts.
inline constexpr int kActiveTab = 0;
inline constexpr int kBrowseTab = 1;
inline constexpr int kGroupsTab = 2;

// The pages of the options dialog that other parts of the window open it on (its tab codes).
enum class TOptionsPage : int { General = 0, Fonts = 1, PreviewText = 2, TextSamples = 3, Characters = 4 };

// What made the selected font change.
enum class TSelectionSource : int { None = 0, List = 1, FamilyBox = 2, StyleBox = 3, Rebuild = 4 };

class TMainFormFM : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFormFM(QWidget* parent = nullptr);
    ~TMainFormFM() override;
    TMainFormFM(const TMainFormFM&) = delete;
    TMainFormFM& operator=(const TMainFormFM&) = delete;

    // Ends the program the way the tray menu's Exit does (the close is never to the tray).
    void RequestExit();

    // A hand-over from a later start: 1 when accepted, 0 when left unanswered.
    qint32 CopyDataReceived(quint32 tag, const QByteArray& payload);
    // Browses the folder an argument names (a folder, or a file's folder); answers whether one did.
    bool OpenArgumentFolder(const QStringList& arguments);

    const TMainFormFlags& Flags() const { return FFlags; }
    // The command-line arguments of this and of later starts; nullptr once freed.
    const TSortedStringList* PendingArguments() const { return FPendingArguments.get(); }
    // Product name and version, the start of the window caption.
    const QString& CaptionText() const { return FCaptionText; }
    TTheme ActiveTheme() const { return FActiveTheme; }
    // The catalogue of the Active tab.
    const catalogue::TFontFamilyList& ActiveFamilies() const { return *FActiveFamilies; }
    // Whether an active-fonts enumeration runs.
    bool ActiveFontsThreadRunning() const { return FActiveFontsThread != nullptr; }

    // Opens the options dialog on page. The dialog works on copies of the text samples and
    // preview texts and, on OK, hands them to ApplyEditedTexts.
    void OpenOptionsDialog(TOptionsPage page);
    // Shows the prepared options dialog and answers its result; exec() unless replaced (tests).
    std::function<int(settings::TOptionsForm& form)> ExecOptionsForm;
    // Whether the desktop has a notification area; the system's answer unless replaced (tests).
    std::function<bool()> SystemTrayAvailable;
    // Takes the edited collections: both combos refilled, the sample chosen again, the font
    // lists, the grid and the zoom pane repainted.
    void ApplyEditedTexts(const characters::TTextSamples& samples, const characters::TPreviewTexts& previews);
    const characters::TTextSamples& TextSamples() const { return *FTextSamples; }
    const characters::TPreviewTexts& PreviewTexts() const { return *FPreviewTexts; }
    TMainFormSamples* SampleViews() const { return FSampleViews; }

    // Stops the running enumeration, forgets the active fonts and enumerates them afresh.
    void FullReloadOfActiveFonts();

    // --- The Fonts panel's lists
    // The face the other panes show; none while nothing is selected.
    catalogue::TFontItem* SelectedFont() const { return FSelectedFont; }
    // Makes face (or none) the selected font; a nested call does nothing.
    void SelectFont(catalogue::TFontItem* face, TSelectionSource source);
    // What choosing a family in cbFonts does: its first shown face becomes the selected
    // font, none when all its faces are hidden.
    void ChooseFamily(const QString& familyName);
    const catalogue::TFontFamilyList& BrowseFamilies() const { return *FBrowseFamilies; }
    const catalogue::TFontFamilyList& GroupFamilies() const { return *FGroupFamilies; }
    // The list of the current tab.
    TFontListView* CurrentList() const;
    // After the filter changed: every list rebuilt from its catalogue (rows for the faces the
    // filter shows, sorted, the first row selected), the captions and cbFonts refreshed, and
    // the selected font chosen again when it is still shown.
    void RebuildAllLists();
    // Shows the Filter dialog; OK makes its criteria the filter's and rebuilds the lists.
    void OpenFilterDialog();
    // F5 in a list: the Active tab reloads the active fonts, the Browse tab scans its folder
    // again from scratch (and makes scanning live).
    void RefreshCurrentList();

    // The Active tab's batches as the active-fonts thread hands them over (its handlers call
    // these after checking the thread is the one in the slot).
    void ActiveFontsAdded(catalogue::TFontItems& items);
    void ActiveFontsRemoved(catalogue::TFontItems& items);
    void ActiveFontsChanged(catalogue::TFontItems& items);

    // The Browse tab's batches as the folder scan hands them over (the scan thread's handlers
    // call these after checking the thread is the one in the slot).
    void BrowseFontsAdded(catalogue::TFontItems& items);
    void BrowseFontsRemoved(catalogue::TFontItems& items);
    void BrowseFontsFinished(bool completed);

    // Makes the thread that scans a folder for the Browse tab: created suspended on the
    // browse file list, for the folder, with or without its sub-folders, forgetting the
    // list first for a fresh scan. The window attaches its handlers and resumes it. The
    // program's own is TBrowseFontsThread; an empty factory restores it.
    using TBrowseThreadFactory = std::function<std::unique_ptr<catalogue::TBaseFontsThreadEx>(
        const QString& folder, bool includeSubFolders, bool forget)>;
    void SetBrowseThreadFactory(TBrowseThreadFactory factory);
    bool BrowseFontsThreadRunning() const { return FBrowseFontsThread != nullptr; }
    // Browses to a folder by path (typed, "Start", the menu items): selects it in vetBrowse,
    // which starts a fresh scan; makeLive also turns browse scanning on.
    void BrowseToFolder(const QString& folder, bool makeLive);
    const QString& LastScannedFolder() const { return FLastScannedFolder; }

    // --- The Groups tab (MainFrmGroups.cpp, MainFrmGroupCommands.cpp)
    const groups::TGroupList& GroupList() const { return FGroupList; }
    groups::TGroupItem* SelectedGroup() const { return FSelectedGroup; }
    // Rebuilds the group tree from scratch (Refresh, and at start-up).
    void RefreshGroups();
    bool GroupBuildRunning() const;
    bool GroupScanRunning() const;
    // The group commands.
    void NewGroup();
    void RenameSelectedGroup();
    void DeleteSelectedGroup();
    // Load (true) or unload every font of the selected group in the task window.
    void LoadSelectedGroup(bool load);
    // "Add to Group...": the selection dialog, then the chosen operation on the selected rows.
    void AddSelectedFontsToGroup();
    // Files dropped onto a group of the tree.
    void DropFilesOnGroup(const QStringList& files, groups::TGroupItem& target, groups::TDropEffect effect);
    // The dialogs of the group commands, replaceable (tests).
    struct TGroupDialogs {
        // The "New Group" / "Rename Group" dialog; false when cancelled.
        std::function<bool(const QString& title, QString& name)> AskGroupName;
        std::function<void(const QString& message, support::TMessageKind kind, int sound)> ShowMessage;
        // "Confirm delete group"; true for Yes.
        std::function<bool(const QString& message)> ConfirmDelete;
        // The prepared selection dialog; true on OK.
        std::function<bool(groups::TGroupSelectForm& form)> ExecSelectForm;
    };
    TGroupDialogs& GroupDialogs() { return FGroupDialogs; }

    // --- Command states (MainFrmCommands.cpp)
    // The facts the enabling rules of the commands look at.
    TCommandState CommandState() const;
    // Every command item enabled or disabled by its rule.
    void UpdateCommandStates();
    // --- The Edit commands by focus, font files on the clipboard and dropped on the lists
    // (MainFrmEditCommands.cpp)
    TEditCommands& EditCommands() const { return *FEditCommands; }
    // Where the Edit commands act: the last of the font lists, the group tree, the sample
    // editor, the character grid and the information panel that had the focus.
    TEditFocus EditFocus() const { return FEditFocus; }
    // Recomputes the Edit commands' states (the timer does it every 50 ms).
    void UpdateEditCommands();
    // The selected rows' files on the clipboard, for a copy or (cut) a move.
    void CopyFontFilesToClipboard(bool cut);
    // The clipboard's files copied or moved into the Browse folder or the selected group.
    void PasteFontFiles();
    // Where pasted and dropped files go: the folder selected in vetBrowse on the Browse tab,
    // the selected group's folder on the Groups tab; empty elsewhere.
    QString DropDestination() const;
    // The dialogs of dropped and pasted files, replaceable (tests).
    struct TFileTransferDialogs {
        // "Replace the file that is there?"; the progress form's own question when empty.
        std::function<operations::TReplaceAnswer(const QString& source, const QString& destination)> AskReplace;
        // The popup of a right drag: 0 copy, 1 move, 2 shortcuts, -1 cancel.
        std::function<int(const QPoint& at)> ChooseDropAction;
        std::function<void(const QString& message)> ShowFailure;
    };
    TFileTransferDialogs& TransferDialogs() { return FTransferDialogs; }

    // --- Favourites and the Browse history (MainFrmBrowseHistory.cpp)
    groups::TFavorites& Favorites() const { return *FFavorites; }
    groups::TBrowseHistoryButtons& HistoryButtons() const { return *FHistoryButtons; }

signals:
    // The window really closed (not to the tray): the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void showEvent(QShowEvent* event) override;   // FormShow
    // The Fonts panel's resizes and F5 in the folder tree.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void GoToOnIdle();

    // Building the frame (one file each).
    void BuildMenuBar();
    void BuildToolbars();
    void BuildDocks();
    void BuildFontsTabButtons();
    void ApplyDefaultPanelSizes();
    // cbPreviewTexts takes the width that the panel's width leaves it.
    void FitPreviewTextsBox();
    QDockWidget* CreateDockPanel(const QString& name, const QString& caption, int minimumWidth);
    void BuildStatusBar();
    void BuildTray();
    void BuildTimers();
    void BuildVisibilityItems();
    // "&Options..." in the Tools menu and "&Edit Preview Text..." in the font lists' menu.
    void BuildOptionsCommands();
    // After the options dialog's OK: the texts, the group tree, the grid and the toolbars.
    void ApplyOptions(const settings::TOptionsForm& form, const QString& groupsFolderBefore);
    void ApplyToolbarIconSize();

    // The user's state and the theme (through the settings).
    void RestoreCaption();
    bool MinimizeToTrayOnClose() const;
    void RestoreUserState();
    void SaveUserState();
    void ApplyActiveTheme();
    void SelectTheme(TTheme theme, bool store);

    // Hook on the application: activation counts as a possible font change.
    void ApplicationStateChanged(Qt::ApplicationState state);

    void BringToFront();
    void CoolTrayIcon1DblClick();
    void pmTrayOpenClick();
    void pmTrayCloseClick();

    // The active-fonts enumeration (one file).
    void IncrementalReEnumerationOfActiveFonts();
    void StartActiveFontsThread(bool forgetPrevious);
    void AttachActiveFontsHandlers(catalogue::TActiveFontsThreadEx& thread);
    void StopActiveFontsThread();
    void ReapFinishedThreads();
    bool FromActiveSlot(const catalogue::TBaseFontsThreadEx& thread) const;
    void ActiveFontsFinished(catalogue::TBaseFontsThreadEx& thread, bool completed);
    void ActiveFontsError(const QString& text);
    void RefreshActiveCaption();
    void ReevaluateNonActiveStatuses();
    void SystemFontsMayHaveChanged();

    // The Fonts panel's lists (MainFrmFontLists.cpp).
    void BuildFontLists();
    void CreateFontCatalogues();
    void FreeFontCatalogues();
    TFontListView* ListOfTab(int tab) const;
    catalogue::TFontFamilyList* CatalogueOfTab(int tab) const;
    TFontListBatches* BatchesOfTab(int tab) const;
    std::unique_ptr<TFontListBatches> MakeListBatches(int tab);
    int TabOfFace(const catalogue::TFontItem& face) const;
    void EmptyTabList(int tab);
    void AfterBatch(int tab, const TFontListBatchOutcome& outcome);
    void RefreshTabCaption(int tab);
    void RefreshSelectionCount();
    void ListSelectionChanged(TFontListView* list);
    void RefillFamilyBox();
    void AddFamilyToBox(int tab, const catalogue::TFontFamilyItem& family);
    void RemoveFamilyFromBox(int tab, const QString& familyName);
    void RefillStyleBox(catalogue::TFontItem* keep);
    catalogue::TFontItem* FaceShowingFamily(const QString& familyName) const;
    void cbFontsItemClick(int index);
    void cbFontStyleItemClick(int index);
    void cbPreviewTextsChange(int index);
    // The preview text names, the chosen one or, without one, SelectedName.
    void RefillPreviewTextsBox();
    void cbPreviewSizeChange(int index);
    void tcFontsActiveTabChange(int index);
    void tiFontsTabLeftClick();
    void tiFontsTabRightClick();
    void UpdateFontsTabButtons();
    void FillSortByMenu();
    // View › Refresh: the folder tree when it has the focus, else the current list.
    void tbmiViewRefreshClick();

    // The font operation and layout commands (MainFrmFontCommands.cpp).
    void BuildFontCommands();
    void BuildLayoutCommands();
    void UpdateFontCommands();

    // Save Font As, the Tools and Help items and the toolbar buttons' names (MainFrmCommands.cpp).
    void BuildMainCommands();
    // The filter: View › Filter..., the Fonts panel's filter button (MainFrmFilter.cpp).
    void BuildFilterCommands();
    QToolButton* CreateFilterButton(QWidget* parent);
    QToolButton* CreateColumnsButton(QWidget* parent);
    // The Edit commands by focus and font files (MainFrmEditCommands.cpp).
    void BuildEditCommands();
    void BuildFontFilesDragAndDrop();
    void EditFocusChanged(QWidget* now);
    bool DispatchFontCommand(TFontCommand command);
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditSelectAll();
    void EditInvertSelection();
    void ClipboardChanged();
    void FontFilesDropped(const QStringList& files, int effect, bool rightDrag, const QPoint& at);
    void ProcessDroppedFiles();
    // True when at least one file was placed.
    bool RunFileTransfer(operations::TTransferKind kind, const QStringList& files, const QString& destination);
    // The columns of the lists and the group tree (MainFrmColumns.cpp): View › Columns, the
    // headers' "&Columns...", the stored layouts.
    void BuildColumnCommands();
    void RestoreColumnLayouts();
    void SaveColumnLayouts();
    void tbmiViewColumnsClick();
    void OpenColumnsDialog(QTreeView& list);

    // Print and Print Preview (MainFrmPrint.cpp).
    void BuildPrintCommands();
    void UpdatePrintCommands();
    void PrintCurrentList(bool preview);

    // The Browse tab (MainFrmBrowse.cpp).
    void BuildBrowsePanel(QWidget* sheet);
    void vetBrowseChange();
    void FreshBrowseScan();
    void StartBrowseFontsThread(const QString& folder, bool forget);
    void WatchBrowseFolder(const QString& folder);
    void AttachBrowseHandlers(catalogue::TBaseFontsThreadEx& thread);
    bool FromBrowseSlot(const catalogue::TBaseFontsThreadEx& thread) const;
    void StopBrowseFontsThread();
    void btnBrowseFontsStopClick();
    void btnBrowseSubFoldersClick();
    void FirstBrowseTabOpen();
    // A recursive watch too large for inotify watches also the folders of the listed fonts.
    void WatchShownBrowseFolders();
    // The status bar's count of folders and fonts of the running Browse scan.
    void RefreshBrowseScanStatus();
    // The tab icons: a turning indicator while the tab's thread runs.
    void AnimateTabIcons();
    bool FolderTreeHasFocus() const;
    // Scrolls vetBrowse to node, expanding its parents.
    void RevealBrowseFolder(const QModelIndex& node);
    // Reads the selected folder of vetBrowse again and browses it when it is not the folder
    // scanned last.
    void RefreshFolderTree();

    // The Groups tab.
    void BuildGroupsPanel(QWidget* sheet);
    void BuildGroupCommands();
    void UpdateGroupCommands();
    QString GroupsFolder() const;
    void WatchGroupsRoot();
    void StartBuildGroupsThread();
    void StopBuildGroupsThread();
    void IncrementalGroupRefresh();
    void vstGroupsChange();
    void ShowGroup(groups::TGroupItem* group);
    void ClearShownGroup();
    void GroupFontsFinished(bool completed);
    void PollGroupChanges();
    void StoreLastSelectedGroup(const QString& path);
    void GroupMessage(const QString& message, support::TMessageKind kind, int sound);
    // The Browse history and favourites.
    void BuildBrowseHistory();
    void RestoreFavorites(bool firstRun);

    void tmrThreadStatusTimer();
    void tmrUpdateSystemFontsTimer();
    void tmrUpdateFontItemTimer();
    void tmrUpdateSelectionRelatedGUIElementsTimer();

    TMainFormFlags FFlags;
    QString FCaptionText;
    TTheme FActiveTheme = TTheme::Default;
    bool FDestroyed = false;
    bool FVisibleAtClose = false;
    bool FDefaultPanelSizesPending = false;

    std::unique_ptr<TSortedStringList> FPendingArguments;
    std::unique_ptr<TSortedStringList> FDroppedFiles;
    // The drop that FDroppedFiles waits for: its effect (groups::TDropEffect), a right drag,
    // the drop point.
    int FDropEffect = 0;
    bool FDropAsk = false;
    QPoint FDropPoint;
    TEditCommands* FEditCommands = nullptr;
    // The receiver of the application's focus and clipboard signals: a member, so that it goes
    // before the window's own destruction hides the window and moves the focus.
    std::unique_ptr<QObject> FApplicationWatch;
    TEditFocus FEditFocus{};
    // What the clipboard holds, read when it changes.
    bool FClipboardHasFiles = false;
    bool FClipboardHasText = false;
    // The focused font whose load a drag out of a list released; none once it left its list.
    catalogue::TFontItem* FDragReleasedFont = nullptr;
    QMenu* TBpmFontsDragDrop = nullptr;
    TFileTransferDialogs FTransferDialogs;

    std::unique_ptr<catalogue::TFontFamilyList> FActiveFamilies;
    std::unique_ptr<catalogue::TFontFamilyList> FBrowseFamilies;
    std::unique_ptr<catalogue::TFontFamilyList> FGroupFamilies;
    std::unique_ptr<TFontListBatches> FActiveListBatches;
    std::unique_ptr<TFontListBatches> FBrowseListBatches;
    std::unique_ptr<TFontListBatches> FGroupListBatches;
    std::unique_ptr<characters::TPreviewTexts> FPreviewTexts;
    std::unique_ptr<characters::TTextSamples> FTextSamples;
    catalogue::TFontItem* FSelectedFont = nullptr;
    TFontCommands* FFontCommands = nullptr;
    TSaveFontAsCommand* FSaveFontAs = nullptr;
    TDesktopCommands* FDesktopCommands = nullptr;
    QMenu* pmFonts = nullptr;
    QAction* miFilePrint = nullptr;
    QAction* miFilePrintPreview = nullptr;
    settings::TSplitterPanels FSplitterPanels;
    // A task window is open: the active fonts are not re-enumerated under it.
    bool FTaskWindowOpen = false;
    TSelectionSource FSelectionSource = TSelectionSource::None;
    bool FSelectingFont = false;
    // The Browse slot, like the active one; retired threads wait for their end.
    catalogue::TBaseFontsThreadEx* FBrowseFontsThread = nullptr;
    std::vector<std::unique_ptr<catalogue::TBaseFontsThreadEx>> FRetiredBrowseThreads;
    TBrowseThreadFactory FBrowseThreadFactory;
    QString FLastScannedFolder;
    // Watches the scanned folder while browse scanning is live.
    std::unique_ptr<platform::TShellNotify> snBrowse;
    // The folder chosen by path is scrolled into view once the tree has read its parents.
    bool FRevealBrowseFolder = false;     // the chosen folder is shown again as the tree is read
    bool FRevealingBrowseFolder = false;  // the program, not the user, moves the tree
    bool FRevealPending = false;
    // The frame each tab's running indicator shows; -1 while its thread does not run.
    std::array<int, 3> FTabBusyFrames{-1, -1, -1};
    // The active-fonts slot: the running thread or none. A thread that finished waits in the
    // retired list until it has ended, then goes.
    catalogue::TActiveFontsThreadEx* FActiveFontsThread = nullptr;
    std::vector<std::unique_ptr<catalogue::TActiveFontsThreadEx>> FRetiredThreads;
    platform::TFontChangeWatcher* FFontChangeWatcher = nullptr;

    // Controls (owned by their Qt parents).
    QMenuBar* tbMenuBar = nullptr;
    QMenu* miViewToolbars = nullptr;
    QActionGroup* FThemeItems = nullptr;
    QToolBar* tbStandard = nullptr;
    QToolBar* tbFormatting = nullptr;
    QComboBox* cbFonts = nullptr;
    QComboBox* cbFontStyle = nullptr;
    QDockWidget* dpFonts = nullptr;
    QDockWidget* dpCharacters = nullptr;
    QDockWidget* dpInformation = nullptr;
    QDockWidget* dpSample = nullptr;
    QDockWidget* dpZoom = nullptr;
    // The Characters and Zoom panels, the find window and the character status fields.
    TMainFormCharacters* FCharacterViews = nullptr;
    // The Sample panel, the Edit menu's sample and background items, the grid's double click.
    TMainFormSamples* FSampleViews = nullptr;
    // The Information panel's client: the selected font's information.
    TFontInformationPanel* FInformationPanel = nullptr;
    QTabWidget* tcFonts = nullptr;
    QToolButton* tiFontsTabLeft = nullptr;
    QToolButton* tiFontsTabRight = nullptr;
    QWidget* tsFontsActive = nullptr;
    QWidget* tsFontsBrowse = nullptr;
    QWidget* tsFontsGroups = nullptr;
    TFontListView* vstActiveFonts = nullptr;
    TFontListView* vstBrowseFonts = nullptr;
    TFontListView* vstGroupFonts = nullptr;
    QToolBar* tbBrowse = nullptr;
    QAction* btnBrowseFontsStop = nullptr;
    QAction* btnBrowseSubFolders = nullptr;
    QAction* btnBrowseFontsRestart = nullptr;
    QLineEdit* edBrowseFonts = nullptr;
    QTreeView* vetBrowse = nullptr;
    QFileSystemModel* FBrowseFolders = nullptr;
    QMenu* miViewSortBy = nullptr;
    QAction* tbmiViewFilter = nullptr;
    QToolButton* btnFontFilterSettings = nullptr;
    QToolButton* SpTBXItem1 = nullptr;
    QComboBox* cbPreviewTexts = nullptr;
    QComboBox* cbPreviewSize = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbpActiveFonts = nullptr;
    QLabel* sbpFont = nullptr;
    QLabel* sbpHex = nullptr;
    QLabel* sbpDec = nullptr;
    QLabel* sbpCharacter = nullptr;
    QLabel* sbpBrowseScan = nullptr;
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;
    QMenu* pmTray = nullptr;
    QTimer* tmrThreadStatus = nullptr;
    QTimer* tmrUpdateSystemFonts = nullptr;
    QTimer* tmrUpdateFontItem = nullptr;
    QTimer* tmrUpdateSelectionRelatedGUIElements = nullptr;

    // The Groups tab: every known group, the selected one and the path to select again after
    // a rebuild; the build thread and the scan of the selected group's folder.
    groups::TGroupList FGroupList;
    groups::TGroupItem* FSelectedGroup = nullptr;
    QString FLastSelectedGroupPath;
    bool FGroupSelectFirst = false;
    QPointer<groups::TBuildGroupsThread> FBuildGroupsThread;  // frees itself when it ends
    std::unique_ptr<catalogue::TBrowseScanSlot> FGroupScan;
    std::unique_ptr<platform::TShellNotify> snGroup;
    std::unique_ptr<platform::TShellNotify> snBuildGroups;
    TGroupDialogs FGroupDialogs;
    QToolBar* tbGroups = nullptr;
    groups::TGroupTreeView* vstGroups = nullptr;
    QAction* miFileGroupNew = nullptr;
    QAction* miFileGroupRename = nullptr;
    QAction* miFileGroupDelete = nullptr;
    QAction* miFileGroupLoad = nullptr;
    QAction* miFileGroupUnload = nullptr;
    QAction* miFileGroupRefresh = nullptr;
    QAction* miEditAddToGroup = nullptr;
    std::unique_ptr<groups::TFavorites> FFavorites;
    groups::TBrowseHistoryButtons* FHistoryButtons = nullptr;
};

} // namespace app

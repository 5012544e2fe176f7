#include "app/MainFrm.h"

#include "catalogue/BrowseFontsThreadSlot.h"
#include "groups/BuildGroupsThread.h"
#include "groups/Favorites.h"
#include "groups/widgets/BrowseHistoryButtons.h"
#include "groups/widgets/GroupTreeView.h"

#include "app/MainFormCharacters.h"
#include "app/MainFormSamples.h"
#include "characters/TextSamples.h"

#include "app/AppIdentity.h"
#include "app/CommandIcons.h"
#include "app/ClientDockLimit.h"
#include "app/FontChangeNotifierThread.h"
#include "app/ShellDialogs.h"
#include "app/StartupDialogs.h"
#include "app/FontListBatches.h"
#include "characters/PreviewTexts.h"
#include "app/GuardedStep.h"
#include "catalogue/ActiveFontsThreadExUnit.h"
#include "catalogue/FontFamilyList.h"
#include "platform/FontChangeWatcher.h"
#include "platform/ShellNotify.h"
#include "platform/SingleInstance.h"
#include "settings/BaseRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QTabBar>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace app {

namespace {

constexpr int kDefaultWidth = 863;
constexpr int kDefaultHeight = 655;
constexpr int kMinimumWidth = 280;
constexpr int kMinimumHeight = 240;

} // namespace

TMainFormFM::TMainFormFM(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFormFM"));
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowIcon(QIcon(QStringLiteral(":/quillmark/quillmark.png")));

    BuildMenuBar();
    BuildToolbars();
    BuildDocks();
    BuildStatusBar();
    FCharacterViews = new TMainFormCharacters(*this, *dpCharacters, *dpZoom, *tbMenuBar, *tbStandard,
                                              {sbpFont, sbpHex, sbpDec, sbpCharacter});
    FTextSamples = std::make_unique<characters::TTextSamples>();
    FSampleViews = new TMainFormSamples(*this, *dpSample, *tbMenuBar, *FCharacterViews->Panel(), *FTextSamples);
    FSampleViews->SetDirectInsertRunning = [this](bool running) { FFlags.DirectInsertRunning = running; };
    FSampleViews->OnEditTextSamples = [this] { OpenOptionsDialog(TOptionsPage::TextSamples); };
    FSampleViews->OnEditCharacterSettings = [this] { OpenOptionsDialog(TOptionsPage::Characters); };
    BuildTray();
    BuildTimers();
    BuildVisibilityItems();
    BuildFontCommands();
    BuildGroupCommands();
    BuildLayoutCommands();
    BuildPrintCommands();
    BuildEditCommands();
    BuildMainCommands();
    ApplyCommandIcons(*this);
    BuildColumnCommands();
    BuildOptionsCommands();
    BuildFilterCommands();
    new TClientDockLimit(*this, {dpFonts, dpCharacters, dpInformation, dpSample, dpZoom});
    AttachShellDialogs(*tbMenuBar, *this);

    FormCreate();
}

TMainFormFM::~TMainFormFM()
{
    FormDestroy();
}

void TMainFormFM::FormCreate()
{
    FFlags.ExitRequested = false;
    FFlags.PrintingOrExporting = false;

    // Opens the settings and forms the caption text from the version information.
    GuardedStep("Settings", [this] { RestoreCaption(); });
    setWindowTitle(FCaptionText);

    FPendingArguments = std::make_unique<TSortedStringList>();
    FDroppedFiles = std::make_unique<TSortedStringList>();
    FFlags.FirstIdlePending = true;

    CreateFontCatalogues();

    FFlags.ActiveFontsKnown = false;
    FFlags.SystemFontsChanged = false;
    FFlags.EnumerationPassRunning = false;
    FFlags.BrowseFolderChanged = false;
    FFlags.GroupFolderChanged = false;
    FFlags.GroupRootChanged = false;
    FFlags.FileRenameRunning = false;
    FFlags.DirectInsertRunning = false;

    for (QComboBox* box : {cbFonts, cbFontStyle}) {
        box->clear();
        box->setEnabled(false);
    }

    tcFonts->setCurrentIndex(0);

    GuardedStep("Restore user state", [this] { RestoreUserState(); });

    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TMainFormFM::ApplicationStateChanged);
    // Fonts placed in or taken from a font folder, and fontconfig's configuration changing.
    GuardedStep("Font change watch", [this] {
        FFontChangeWatcher = new platform::TFontChangeWatcher([this] { SystemFontsMayHaveChanged(); }, this);
    });

    GuardedStep("Theme", [this] { ApplyActiveTheme(); });

    // The first moment the event loop is idle (after the window is shown).
    QTimer::singleShot(0, this, &TMainFormFM::GoToOnIdle);
}

void TMainFormFM::GoToOnIdle()
{
    if (!FFlags.FirstIdlePending || FDestroyed)
        return;
    FFlags.FirstIdlePending = false;

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& argument : arguments)
        FPendingArguments->Add(argument);

    // The history starts with the folder the Browse tab opens with.
    FHistoryButtons->FolderBrowsed(edBrowseFonts->text());
    FullReloadOfActiveFonts();
    GuardedStep("Groups", [this] { RefreshGroups(); });
    if (!OpenArgumentFolder(arguments) && FFlags.BrowseScanningLive)
        BrowseToFolder(edBrowseFonts->text(), false);
    GuardedStep("Update reminder", [this] { ShowStartupDialog(*this); });
}

void TMainFormFM::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;

    GuardedStep("Save user state", [this] { SaveUserState(); });

    disconnect(qApp, &QGuiApplication::applicationStateChanged, this, &TMainFormFM::ApplicationStateChanged);
    tmrUpdateSystemFonts->stop();
    delete FFontChangeWatcher;
    FFontChangeWatcher = nullptr;

    StopActiveFontsThread();
    FRetiredThreads.clear();  // each waits for its thread's last steps
    snBrowse.reset();
    StopBrowseFontsThread();
    FRetiredBrowseThreads.clear();
    // The tree is freed with the window's children: its last selection change must not
    // reach a window that has let its group scan go.
    vstGroups->disconnect(this);
    snGroup.reset();
    FGroupScan.reset();
    snBuildGroups.reset();
    StopBuildGroupsThread();
    FSelectedGroup = nullptr;

    FreeFontCatalogues();
    FDroppedFiles.reset();
    FPendingArguments.reset();
    settings::TBaseRegistrySettings::FreeInstance();
    // Other programs see the fonts this run installed, loaded or took away.
    GuardedStep("Font change", [] { TFontChangeNotifierThread::Start(); });
}

void TMainFormFM::closeEvent(QCloseEvent* event)
{
    // Without a notification area there is no icon to come back by: the close closes.
    const bool trayAvailable = SystemTrayAvailable ? SystemTrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    if (MinimizeToTrayOnClose() && !FFlags.ExitRequested && isVisible() && trayAvailable) {
        CoolTrayIcon1->show();
        event->ignore();
        hide();
        return;
    }
    FVisibleAtClose = isVisible();
    event->accept();
    emit Closed();
}

void TMainFormFM::showEvent(QShowEvent* event)
{
    CoolTrayIcon1->hide();
    QMainWindow::showEvent(event);
    if (FDefaultPanelSizesPending)
        ApplyDefaultPanelSizes();
}

bool TMainFormFM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && dpFonts && watched == dpFonts->widget()) {
        FitPreviewTextsBox();
    } else if (tcFonts && watched == tcFonts->tabBar()
               && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Dragged files hovering over a tab open it, so that they can be dropped on its list
        // or group tree; the tabs themselves take no drop.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        const int tab = tcFonts->tabBar()->tabAt(drag->position().toPoint());
        if (tab >= 0 && tab != tcFonts->currentIndex())
            tcFonts->setCurrentIndex(tab);
        if (event->type() == QEvent::DragEnter)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    } else if (event->type() == QEvent::KeyPress && vetBrowse && watched == vetBrowse) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            RefreshFolderTree();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

qint32 TMainFormFM::CopyDataReceived(quint32 tag, const QByteArray& payload)
{
    if (!FPendingArguments || tag != kCopyDataArguments)
        return 0;
    const QStringList arguments = platform::DecodeArgumentBlock(payload);
    for (const QString& argument : arguments)
        FPendingArguments->Add(argument);
    support::LogGeneral(QStringLiteral("Arguments received: ") + arguments.join(QLatin1Char(' ')));
    BringToFront();
    OpenArgumentFolder(arguments);
    return 1;
}

bool TMainFormFM::OpenArgumentFolder(const QStringList& arguments)
{
    // The last argument that names a folder, or a font file's folder, is browsed (what a file
    // manager's "Open With" hands over); other arguments stay in the pending list only.
    for (auto it = arguments.crbegin(); it != arguments.crend(); ++it) {
        const QFileInfo info(*it);
        if (!info.exists())
            continue;
        BrowseToFolder(info.isDir() ? info.absoluteFilePath() : info.absolutePath(), true);
        tcFonts->setCurrentIndex(kBrowseTab);
        return true;
    }
    return false;
}

void TMainFormFM::BringToFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TMainFormFM::ApplicationStateChanged(Qt::ApplicationState state)
{
    // Fonts installed by another program while we were in the background show up when the
    // user comes back.
    if (state == Qt::ApplicationActive && !FFlags.DirectInsertRunning)
        FFlags.SystemFontsChanged = true;
    // A folder tree too large to watch whole is scanned again instead: changes made
    // meanwhile in its unwatched folders show up the same way.
    if (state == Qt::ApplicationActive && FFlags.BrowseScanningLive && snBrowse && snBrowse->Active() &&
        !snBrowse->WholeTreeWatched())
        FFlags.BrowseFolderChanged = true;
}

} // namespace app

// The menu bar of the main window. The commands of each menu join as their features arrive;
// here are the menus themselves, the visibility of toolbars and panels, Refresh, the themes and
// Exit.

#include "app/MainFrm.h"

#include "app/GuardedStep.h"
#include "app/MainFrmExport.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace app {

namespace {

// The object name lets findChild locate the menu; BuildGroupCommands finds miFile and miEdit this
// way.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// A toolbar's or panel's own show/hide action, with our caption and name.
void AddVisibilityItem(QMenu* menu, QAction* toggle, const char* name, const QString& caption)
{
    // The action is the one Qt made for the toolbar or dock, so its check mark and the panel's
    // visibility stay in step both ways.
    toggle->setObjectName(QLatin1String(name));
    toggle->setText(caption);
    menu->addAction(toggle);
}

} // namespace

// Creates File, Edit, View, Tools and Help. Edit and Help stay empty here, and Exit's object name
// TBItem10 marks where BuildGroupCommands inserts the Group submenu.
void TMainFormFM::BuildMenuBar()
{
    tbMenuBar = new QMenuBar(this);
    tbMenuBar->setObjectName(QStringLiteral("tbMenuBar"));
    setMenuBar(tbMenuBar);

    QMenu* file = AddMenu(tbMenuBar, "miFile", QStringLiteral("&File"));
    AddMenu(tbMenuBar, "miEdit", QStringLiteral("&Edit"));
    QMenu* view = AddMenu(tbMenuBar, "miView", QStringLiteral("&View"));
    QMenu* tools = AddMenu(tbMenuBar, "miTools", QStringLiteral("&Tools"));
    AddMenu(tbMenuBar, "miHelp", QStringLiteral("&Help"));

    QAction* exportInformation = tools->addAction(QStringLiteral("&Export Font Information..."));
    exportInformation->setObjectName(QStringLiteral("miToolsExportFontInformation"));
    // The enabled state is computed each time Tools opens, for the list that is current at that
    // moment.
    connect(tools, &QMenu::aboutToShow, this,
            [this, exportInformation] { exportInformation->setEnabled(ExportFontInformationEnabled(CurrentList())); });
    connect(exportInformation, &QAction::triggered, this, [this] {
        GuardedStep("Export font information", [this] { ExportFontInformationOf(this, CurrentList()); });
    });

    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("TBItem10"));
    // The desktop's own key for quitting; the close goes where File › Exit goes.
    exit->setShortcut(QKeySequence::Quit);
    // ApplicationShortcut makes the key work in every window of the application, not only this
    // one.
    exit->setShortcutContext(Qt::ApplicationShortcut);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    miViewSortBy = view->addMenu(QStringLiteral("&Sort By"));
    miViewSortBy->setObjectName(QStringLiteral("miViewSortBy"));
    // Sort By is filled each time it opens.
    connect(miViewSortBy, &QMenu::aboutToShow, this, &TMainFormFM::FillSortByMenu);

    QMenu* browse = view->addMenu(QStringLiteral("&Browse"));
    browse->setObjectName(QStringLiteral("miViewBrowse"));
    QAction* fontsFolder = browse->addAction(QStringLiteral("&Fonts Folder"));
    fontsFolder->setObjectName(QStringLiteral("SpTBXItem24"));
    connect(fontsFolder, &QAction::triggered, this, [this] {
        // Switches to the Browse tab first, so the folder is shown there.
        tcFonts->setCurrentIndex(kBrowseTab);
        // Installed fonts from other folders are links in its sub-folder "Linked Fonts".
        btnBrowseSubFolders->setChecked(true);
        BrowseToFolder(platform::places::UserFontFolder(), true);
    });
    QAction* backupFolder = browse->addAction(QStringLiteral("&Backup Folder"));
    backupFolder->setObjectName(QStringLiteral("SpTBXItem25"));
    connect(backupFolder, &QAction::triggered, this, [this] {
        tcFonts->setCurrentIndex(kBrowseTab);
        GuardedStep("Backup folder", [this] {
            BrowseToFolder(settings::TFontViewerRegistrySettings::Instance().GetBackupFontsFolder(), true);
        });
    });

    QAction* refresh = view->addAction(QStringLiteral("&Refresh"));
    refresh->setObjectName(QStringLiteral("tbmiViewRefresh"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 works anywhere in this window.
    refresh->setShortcutContext(Qt::WindowShortcut);
    connect(refresh, &QAction::triggered, this, &TMainFormFM::tbmiViewRefreshClick);
    view->addSeparator();

    miViewToolbars = view->addMenu(QStringLiteral("&Toolbars"));
    miViewToolbars->setObjectName(QStringLiteral("miViewToolbars"));

    QMenu* themes = view->addMenu(QStringLiteral("T&hemes"));
    themes->setObjectName(QStringLiteral("miViewThemes"));
    FThemeItems = new QActionGroup(this);
    // Exclusive, so exactly one theme shows as checked.
    FThemeItems->setExclusive(true);
    const struct {
        const char* name;
        const char* caption;
        TTheme theme;
        bool visible;
    } items[] = {
        {"miViewThemeDefault", "&Default", TTheme::Default, true},
        {"miViewThemeAluminum", "&Aluminium", TTheme::Aluminum, true},
        {"miViewThemeDream", "D&ream", TTheme::Dream, false},
    };
    // Each theme gets an action, including the hidden Dream; the theme's value is stored in the
    // action's data.
    for (const auto& item : items) {
        QAction* action = themes->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(true);
        action->setVisible(item.visible);
        action->setData(static_cast<int>(item.theme));
        FThemeItems->addAction(action);
        // items is a local array that is gone once BuildMenuBar returns, so the lambda captures a
        // copy of the theme.
        const TTheme theme = item.theme;
        connect(action, &QAction::triggered, this, [this, theme] {
            GuardedStep("Theme", [this, theme] { SelectTheme(theme, true); });
        });
    }
}

// Called once the toolbars, panels and status bar exist.
void TMainFormFM::BuildVisibilityItems()
{
    // miViewToolbars holds both the toolbars and the docked panels, split by a separator.
    AddVisibilityItem(miViewToolbars, tbStandard->toggleViewAction(), "miViewStandard", QStringLiteral("&Standard"));
    AddVisibilityItem(miViewToolbars, tbFormatting->toggleViewAction(), "miViewFormatting", QStringLiteral("&Formatting"));
    miViewToolbars->addSeparator();
    AddVisibilityItem(miViewToolbars, dpFonts->toggleViewAction(), "miViewFonts", QStringLiteral("Fo&nts"));
    AddVisibilityItem(miViewToolbars, dpCharacters->toggleViewAction(), "miViewCharacters", QStringLiteral("&Characters"));
    AddVisibilityItem(miViewToolbars, dpInformation->toggleViewAction(), "miViewInformation", QStringLiteral("&Information"));
    AddVisibilityItem(miViewToolbars, dpSample->toggleViewAction(), "miViewSample", QStringLiteral("Sa&mple"));
    AddVisibilityItem(miViewToolbars, dpZoom->toggleViewAction(), "miViewZoom", QStringLiteral("&Zoom"));
    miViewToolbars->addSeparator();

    QAction* statusBar = miViewToolbars->addAction(QStringLiteral("Status &Bar"));
    statusBar->setObjectName(QStringLiteral("miViewStatusBar"));
    statusBar->setCheckable(true);
    // The connection is made after setChecked, so the initial check does not call setVisible.
    statusBar->setChecked(true);
    connect(statusBar, &QAction::toggled, sb, &QWidget::setVisible);
}

} // namespace app

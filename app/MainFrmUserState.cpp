// What the main window reads from the settings at start-up and writes back when it goes:
// first-run defaults, the window and dock placement, the cached view values and the theme.

#include "app/MainFrm.h"

#include "groups/Favorites.h"

#include "app/GuardedStep.h"
#include "app/MainFormCharacters.h"
#include "app/MainFormSamples.h"
#include "characters/PreviewTexts.h"
#include "settings/WindowLayout.h"

#include "settings/WindowPosition.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/FileVersionInfo.h"
#include "settings/FilterCriteria.h"
#include "support/LoggerUnit.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace app {

namespace {

using settings::TFontViewerRegistrySettings;

// Toolbar icon edge lengths in pixels, chosen by the small-icons setting.
constexpr int kSmallToolbarIcons = 16;
constexpr int kLargeToolbarIcons = 24;

// The area spanned by all screens together, used to fit a stored window placement; 1024×768 when
// there is no primary screen.
QSize DesktopSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().size() : QSize(1024, 768);
}

} // namespace

void TMainFormFM::RestoreCaption()
{
    const settings::TFileVersionInfo& info = settings::FileVersionInfo();
    // The caption is the product name, a space and the product version; the application settings
    // are opened after it.
    FCaptionText = info.ProductName + QLatin1Char(' ') + info.ProductVersion;
    TFontViewerRegistrySettings::OpenApplicationSettings();
}

bool TMainFormFM::MinimizeToTrayOnClose() const
{
    // A settings read that throws is logged and treated as "no", so closing then behaves as if the
    // option were off.
    try {
        return TFontViewerRegistrySettings::Instance().GetOnCloseMinimizeToSystemTray();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("OnCloseMinimizeToSystemTray: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

void TMainFormFM::RestoreUserState()
{
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();

    // The first-run flag is cleared at once, so this branch applies its defaults only while the
    // stored flag is still set.
    const bool firstRun = settings.GetFirstRun();
    if (firstRun) {
        support::LogGeneral(QStringLiteral("FirstRun"));
        settings.SetFirstRun(false);
        settings.SetLastUpdateReminderDate(QDate::currentDate());
        settings.StoreFirstRunFolders();
        // A new user gets most of the screen rather than the bare default size.
        if (const QScreen* place = screen() ? screen() : QGuiApplication::primaryScreen())
            setGeometry(settings::FirstStartWindowRect(place->availableGeometry()));
    } else {
        support::LogGeneral(QStringLiteral("Not FirstRun"));
        // The program always shows its main window at start, so visibility is not applied.
        if (const auto position = settings.GetMainWindowPosition())
            settings::ApplyWindowPlacement(*this, *position, true, false, DesktopSize());
        // Stored toolbar and dock layout; FDefaultPanelSizesPending is cleared only when
        // restoreState accepts it, so a missing or rejected layout leaves the default panel sizes
        // pending.
        QByteArray toolbars;
        if (settings.LoadToolbarsState(toolbars)) {
            if (restoreState(toolbars))
                FDefaultPanelSizesPending = false;
            else
                support::LogError(QStringLiteral("The stored toolbar and panel positions could not be applied"));
        }
    }

    // Each part of the restore runs through GuardedStep under its own label; the character and
    // sample parts run only when those views exist.
    if (FCharacterViews)
        GuardedStep("Character views", [this] { FCharacterViews->RestoreState(); });
    if (FSampleViews)
        GuardedStep("Text samples", [this] { FSampleViews->RestoreState(); });
    GuardedStep("Preview texts", [this, &settings] {
        FPreviewTexts->Load(settings);
        // An empty stored list is replaced by the defaults before the combo box is refilled, so
        // the box is not filled from an empty list.
        if (FPreviewTexts->Count() == 0)
            FPreviewTexts->SetDefaults();
        RefillPreviewTextsBox();
    });
    // firstRun is passed on because the stored flag has already been cleared above.
    GuardedStep("Favorites", [this, firstRun] { RestoreFavorites(firstRun); });
    GuardedStep("Filter", [&settings] { settings::CurrentFilterCriteria() = settings::LoadFilterCriteria(settings); });
    GuardedStep("Column layouts", [this] { RestoreColumnLayouts(); });

    const int previewSize = settings.GetFontsPreviewSizeIndex();
    // A stored index outside the box's entries is ignored and the box keeps its current choice,
    // e.g. index 7 when the box has 5 entries.
    if (previewSize >= 0 && previewSize < cbPreviewSize->count())
        cbPreviewSize->setCurrentIndex(previewSize);

    edBrowseFonts->setText(settings.GetSelectedPath());
    btnBrowseSubFolders->setChecked(settings.GetIncludeSubFolders());
    // With restore-on-startup off, live browse scanning is off and the Browse tab is marked as not
    // yet opened; with it on, the tab counts as already opened.
    FFlags.BrowseScanningLive = settings.GetRestoreOnStartup();
    FFlags.BrowseTabNotYetOpened = !FFlags.BrowseScanningLive;

    ApplyToolbarIconSize();
}

void TMainFormFM::ApplyToolbarIconSize()
{
    const bool useSmall = TFontViewerRegistrySettings::Instance().GetToolbarsUseSmallIcons();
    const int iconSize = useSmall ? kSmallToolbarIcons : kLargeToolbarIcons;
    // Both toolbars get the same square size: 16 with small icons, otherwise 24.
    for (QToolBar* toolbar : {tbStandard, tbFormatting})
        toolbar->setIconSize(QSize(iconSize, iconSize));
}

void TMainFormFM::SaveUserState()
{
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
    // The options changed in memory by the options dialog.
    GuardedStep("Options kept in memory", [&settings] { settings.WriteValuesKeptInMemory(); });
    // The counterpart of the preview-size read in RestoreUserState.
    settings.SetFontsPreviewSizeIndex(cbPreviewSize->currentIndex());
    // A folder typed but not found is not kept for the next start.
    if (QFileInfo(edBrowseFonts->text()).isDir())
        settings.SetSelectedPath(edBrowseFonts->text());
    settings.SetIncludeSubFolders(btnBrowseSubFolders->isChecked());
    // The counterpart of restoreState in RestoreUserState.
    settings.SaveToolbarsState(saveState());
    SaveColumnLayouts();
    FFavorites->Save();
    if (FCharacterViews)
        FCharacterViews->SaveState();
    if (FSampleViews)
        FSampleViews->SaveState();
    FPreviewTexts->Save(settings);
    GuardedStep("Filter", [&settings] { settings::SaveFilterCriteria(settings, settings::CurrentFilterCriteria()); });
    // The placement is recorded as visible if the window is shown now or FVisibleAtClose is set,
    // which covers a window already hidden by the time state is saved.
    const settings::TWindowPlacement placement = settings::CurrentWindowPlacement(*this, true, isVisible() || FVisibleAtClose);
    settings.SetMainWindowPosition(settings::FormatWindowPlacement(placement));
}

void TMainFormFM::ApplyActiveTheme()
{
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
    // The stored index is read and written straight back, then applied through SelectTheme without
    // storing it a second time.
    const int stored = settings.GetActiveTheme();
    settings.SetActiveTheme(stored);
    SelectTheme(ThemeFromIndex(stored), false);
}

void TMainFormFM::SelectTheme(TTheme theme, bool store)
{
    // The setting is written only when store is true; ApplyActiveTheme passes false.
    if (store)
        TFontViewerRegistrySettings::Instance().SetActiveTheme(static_cast<int>(theme));
    FActiveTheme = theme;
    ApplyTheme(theme);
    if (FCharacterViews)
        FCharacterViews->ThemeChanged(theme);
    // Each theme menu item carries its theme's number as data; items whose number matches are
    // checked and all others unchecked.
    for (QAction* item : FThemeItems->actions())
        item->setChecked(item->data().toInt() == static_cast<int>(theme));
}

} // namespace app

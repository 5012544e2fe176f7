// The Browse tab's Back and Forward buttons and its Favorites submenu: the history of the
// folders browsed in this run and the stored favourite folders.

#include "app/MainFrm.h"

#include "groups/Favorites.h"
#include "groups/widgets/BrowseHistoryButtons.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

#include <exception>

namespace app {

void TMainFormFM::BuildBrowseHistory()
{
    FFavorites = std::make_unique<groups::TFavorites>();
    QAction* first = tbBrowse->actions().isEmpty() ? nullptr : tbBrowse->actions().first();
    FHistoryButtons = new groups::TBrowseHistoryButtons(*tbBrowse, first, *FFavorites);
    tbBrowse->insertSeparator(first);
    // Room for the folder edit beside the history buttons in the narrow panel.
    tbBrowse->setIconSize(QSize(16, 16));
    FHistoryButtons->OnBrowse = [this](const QString& folder) {
        tcFonts->setCurrentIndex(kBrowseTab);
        BrowseToFolder(folder, true);
    };
    FHistoryButtons->CurrentFolder = [this] { return edBrowseFonts->text(); };
    FHistoryButtons->FontsFolder = [] { return platform::places::UserFontFolder(); };
    FHistoryButtons->BackupFolder = [] {
        try {
            return settings::TFontViewerRegistrySettings::Instance().GetBackupFontsFolder();
        } catch (const std::exception&) {
            return QString();
        }
    };
    FHistoryButtons->OnFavoritesChanged = [this] { FFavorites->Save(); };
}

void TMainFormFM::RestoreFavorites(bool firstRun)
{
    if (firstRun) {
        FFavorites->Clear();
        FFavorites->Add(platform::places::UserFontFolder());
        FFavorites->Save();
    } else {
        FFavorites->Load();
    }
    FHistoryButtons->Rebuild();
}

} // namespace app

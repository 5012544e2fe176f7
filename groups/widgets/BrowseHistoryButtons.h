#pragma once

// The Browse toolbar's "Back" and "Forward" buttons with their drop-down lists of up to 15
// folders, and the "Favorites" submenu (add the current folder, manage, and up to 15
// favourites). Entries for the fonts folder and the backup folder carry their own images.

#include "groups/BrowsePrevNext.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace groups {

class TFavorites;

inline constexpr int kHistoryMenuItems = 15;

class TBrowseHistoryButtons : public QObject {
    Q_OBJECT
public:
    // Adds the three buttons to toolbar before `before` (at the end when null).
    TBrowseHistoryButtons(QToolBar& toolbar, QAction* before, TFavorites& favorites);

    // A folder was browsed: recorded in the history (the same folder twice in a row once).
    void FolderBrowsed(const QString& folder);
    // Back (negative) or forward by |delta|; the folder reached is browsed without a new entry.
    void GoBy(int delta);
    // The k-th entry (from 0) of a drop-down: moves by k + 1.
    void ChooseBackEntry(int k);
    void ChooseForwardEntry(int k);
    void AddCurrentFolderToFavorites();
    void ManageFavorites();

    const TBrowsePrevNext& History() const { return FHistory; }
    QToolButton* BackButton() const { return btnBrowseFontsBack; }
    QToolButton* ForwardButton() const { return btnBrowseFontsNext; }
    QToolButton* FavoritesButton() const { return btnBrowseFontsFavorites; }
    QMenu* BackMenu() const { return FBackMenu; }
    QMenu* ForwardMenu() const { return FForwardMenu; }
    QMenu* FavoritesMenu() const { return FFavoritesMenu; }

    // Browses a folder (the main window's BrowseToFolder).
    std::function<void(const QString& folder)> OnBrowse;
    // The folder the Browse tab shows now.
    std::function<QString()> CurrentFolder;
    // The Favorites dialog on a copy of the list; true with the new list after OK.
    std::function<bool(QStringList& folders)> EditFavorites;
    // After the favourites changed (to store them).
    std::function<void()> OnFavoritesChanged;
    // The fonts folder and the backup folder, for their images.
    std::function<QString()> FontsFolder;
    std::function<QString()> BackupFolder;

    // Buttons, hints and drop-downs as the history and favourites are now.
    void Rebuild();

private:
    QIcon IconFor(const QString& folder) const;
    void FillFolderMenu(QMenu& menu, const QStringList& folders, const std::function<void(int)>& choose);

    TBrowsePrevNext FHistory;
    TFavorites& FFavorites;
    QToolButton* btnBrowseFontsBack = nullptr;
    QToolButton* btnBrowseFontsNext = nullptr;
    QToolButton* btnBrowseFontsFavorites = nullptr;
    QMenu* FBackMenu = nullptr;
    QMenu* FForwardMenu = nullptr;
    QMenu* FFavoritesMenu = nullptr;
};

} // namespace groups

/*
 * Builds the Back, Forward and Favorites tool buttons and keeps them in step with a
 * TBrowsePrevNext history and the shared TFavorites list. Each change, whether a browsed folder, a
 * step through the history or an edit of the favourites, ends in Rebuild. Rebuild recomputes the
 * enabled states, the hints and all three menus from scratch. The owner sets the hooks: OnBrowse
 * carries a chosen folder out, and CurrentFolder, FontsFolder and BackupFolder are read when
 * needed. EditFavorites defaults to opening TFavoritesForm.
 */
#include "groups/widgets/BrowseHistoryButtons.h"

#include "groups/Favorites.h"
#include "groups/widgets/FavoritesFrm.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace groups {

namespace {

QToolButton* AddButton(QToolBar& toolbar, QAction* before, const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(&toolbar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(toolbar.style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (before)
        toolbar.insertWidget(before, button);
    else
        toolbar.addWidget(button);
    return button;
}

} // namespace

// The object is parented to the toolbar and each menu to its button, so Qt frees them with the
// toolbar.
TBrowseHistoryButtons::TBrowseHistoryButtons(QToolBar& toolbar, QAction* before, TFavorites& favorites)
    : QObject(&toolbar)
    , FFavorites(favorites)
{
    btnBrowseFontsBack = AddButton(toolbar, before, "btnBrowseFontsBack", QStringLiteral("Back"), QStyle::SP_ArrowBack);
    btnBrowseFontsNext = AddButton(toolbar, before, "btnBrowseFontsNext", QStringLiteral("Forward"), QStyle::SP_ArrowForward);
    btnBrowseFontsFavorites =
        AddButton(toolbar, before, "btnBrowseFontsFavorites", QStringLiteral("Favorites"), QStyle::SP_DirLinkIcon);
    FBackMenu = new QMenu(btnBrowseFontsBack);
    FBackMenu->setObjectName(QStringLiteral("pmBrowseFontsBack"));
    FForwardMenu = new QMenu(btnBrowseFontsNext);
    FForwardMenu->setObjectName(QStringLiteral("pmBrowseFontsNext"));
    FFavoritesMenu = new QMenu(QStringLiteral("Favorites"), btnBrowseFontsFavorites);
    FFavoritesMenu->setObjectName(QStringLiteral("pmBrowseFontsFavorites"));
    btnBrowseFontsBack->setMenu(FBackMenu);
    // With MenuButtonPopup, a click on Back or Forward steps once and the arrow opens the list.
    // Favorites has no single action, so it opens its menu at once.
    btnBrowseFontsBack->setPopupMode(QToolButton::MenuButtonPopup);
    btnBrowseFontsNext->setMenu(FForwardMenu);
    btnBrowseFontsNext->setPopupMode(QToolButton::MenuButtonPopup);
    btnBrowseFontsFavorites->setMenu(FFavoritesMenu);
    btnBrowseFontsFavorites->setPopupMode(QToolButton::InstantPopup);
    btnBrowseFontsFavorites->setToolTip(QStringLiteral("Favorites"));
    connect(btnBrowseFontsBack, &QToolButton::clicked, this, [this] { GoBy(-1); });
    connect(btnBrowseFontsNext, &QToolButton::clicked, this, [this] { GoBy(1); });

    // The default editor works on the caller's copy and writes back only after OK, so Cancel
    // leaves the list as it was.
    EditFavorites = [this](QStringList& folders) {
        TFavoritesForm form(folders, btnBrowseFontsFavorites->window());
        if (form.exec() != QDialog::Accepted)
            return false;
        folders = form.Folders();
        return true;
    };
    // Run once here so the buttons and menus show the history and the favourites from the start.
    Rebuild();
}

QIcon TBrowseHistoryButtons::IconFor(const QString& folder) const
{
    const QStyle* style = btnBrowseFontsBack->style();
    // Folders are compared in the normalized form that FolderBrowsed stores. A folder that is
    // neither the fonts folder nor a non-empty backup folder gets an empty icon. fromTheme falls
    // back to the style's standard icon.
    if (FontsFolder && folder == TFavorites::Normalized(FontsFolder()))
        return QIcon::fromTheme(QStringLiteral("preferences-desktop-font"), style->standardIcon(QStyle::SP_DriveHDIcon));
    if (BackupFolder && !BackupFolder().isEmpty() && folder == TFavorites::Normalized(BackupFolder()))
        return QIcon::fromTheme(QStringLiteral("document-save"), style->standardIcon(QStyle::SP_DialogSaveButton));
    return QIcon();
}

void TBrowseHistoryButtons::FillFolderMenu(QMenu& menu, const QStringList& folders, const std::function<void(int)>& choose)
{
    menu.clear();
    // At most kHistoryMenuItems (15) entries are listed, each tied to its index k.
    for (int k = 0; k < folders.size() && k < kHistoryMenuItems; ++k) {
        // A folder name may hold "&": shown as it is, not as an accelerator.
        QString caption = folders.at(k);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu.addAction(IconFor(folders.at(k)), caption);
        item->setData(k);
        // menu.clear() on the next Rebuild deletes these actions together with their connections.
        connect(item, &QAction::triggered, this, [choose, k] { choose(k); });
    }
}

void TBrowseHistoryButtons::Rebuild()
{
    btnBrowseFontsBack->setEnabled(FHistory.CanGoBack());
    btnBrowseFontsNext->setEnabled(FHistory.CanGoForward());
    const QStringList older = FHistory.OlderFolders(kHistoryMenuItems);
    const QStringList newer = FHistory.NewerFolders(kHistoryMenuItems);
    // The first entry of each list is one step away, so the hint names the nearest folder in that
    // direction.
    btnBrowseFontsBack->setToolTip(older.isEmpty() ? QStringLiteral("Back") : QStringLiteral("Back to ") + older.first());
    btnBrowseFontsNext->setToolTip(newer.isEmpty() ? QStringLiteral("Forward")
                                                   : QStringLiteral("Forward to ") + newer.first());
    FillFolderMenu(*FBackMenu, older, [this](int k) { ChooseBackEntry(k); });
    FillFolderMenu(*FForwardMenu, newer, [this](int k) { ChooseForwardEntry(k); });

    // Rebuilt whole each time: two fixed commands, a separator, then up to 15 favourites.
    FFavoritesMenu->clear();
    QAction* add = FFavoritesMenu->addAction(QStringLiteral("Add Folder to Favorites"));
    add->setObjectName(QStringLiteral("miBrowseAddToFavorites"));
    connect(add, &QAction::triggered, this, &TBrowseHistoryButtons::AddCurrentFolderToFavorites);
    QAction* manage = FFavoritesMenu->addAction(QStringLiteral("Manage Favorites..."));
    manage->setObjectName(QStringLiteral("miBrowseManageFavorites"));
    connect(manage, &QAction::triggered, this, &TBrowseHistoryButtons::ManageFavorites);
    FFavoritesMenu->addSeparator();
    const QStringList favorites = FFavorites.Folders();
    for (int k = 0; k < favorites.size() && k < kHistoryMenuItems; ++k) {
        QString caption = favorites.at(k);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = FFavoritesMenu->addAction(IconFor(favorites.at(k)), caption);
        item->setData(k);
        // A favourite is captured as its folder text and browsed directly, not reached by stepping
        // through the history.
        const QString folder = favorites.at(k);
        connect(item, &QAction::triggered, this, [this, folder] {
            if (OnBrowse)
                OnBrowse(folder);
        });
    }
}

void TBrowseHistoryButtons::FolderBrowsed(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // Stored normalized so that IconFor can match entries against the fonts and backup folders.
    FHistory.AddFolder(TFavorites::Normalized(folder));
    Rebuild();
}

void TBrowseHistoryButtons::GoBy(int delta)
{
    // Rebuild runs even when no folder is reached, and before OnBrowse, so the buttons already
    // show the new position when the folder is browsed.
    const std::optional<QString> folder = FHistory.GoBy(delta);
    Rebuild();
    if (folder && OnBrowse)
        OnBrowse(*folder);
}

void TBrowseHistoryButtons::ChooseBackEntry(int k)
{
    support::LogError(QStringLiteral("TheSpTBXItem.Tag %1").arg(k));
    const QStringList older = FHistory.OlderFolders(kHistoryMenuItems);
    if (k >= 0 && k < older.size())
        support::LogError(QStringLiteral("btnBrowseFontsBack1Click ") + older.at(k));
    // Entry k lies k + 1 steps back; entry 0 is the previous folder.
    GoBy(-(k + 1));
}

void TBrowseHistoryButtons::ChooseForwardEntry(int k)
{
    support::LogError(QStringLiteral("TheSpTBXItem.Tag %1").arg(k));
    const QStringList newer = FHistory.NewerFolders(kHistoryMenuItems);
    if (k >= 0 && k < newer.size())
        support::LogError(QStringLiteral("btnBrowseFontsNext1Click ") + newer.at(k));
    // Entry k lies k + 1 steps forward, as in ChooseBackEntry.
    GoBy(k + 1);
}

void TBrowseHistoryButtons::AddCurrentFolderToFavorites()
{
    // With no CurrentFolder hook set, there is nothing to add.
    if (!CurrentFolder)
        return;
    // When Add reports no change, the menus and OnFavoritesChanged are left alone.
    if (!FFavorites.Add(CurrentFolder()))
        return;
    Rebuild();
    if (OnFavoritesChanged)
        OnFavoritesChanged();
}

void TBrowseHistoryButtons::ManageFavorites()
{
    QStringList folders = FFavorites.Folders();
    // Cancel, or an unset editor, leaves the favourites, the menus and the owner untouched.
    if (!EditFavorites || !EditFavorites(folders))
        return;
    FFavorites.SetFolders(folders);
    Rebuild();
    if (OnFavoritesChanged)
        OnFavoritesChanged();
}

} // namespace groups

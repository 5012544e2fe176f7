/*
 * Maps the object names of actions, menus and buttons to desktop theme icon names and applies the
 * map to an object tree by searching it by name. ApplyCommandIcons finds items among all
 * descendants of the root, so it must run after the items exist and carry their names; items
 * created later get no icon until it runs again. A table name missing from the tree is skipped
 * without notice, and one name may match several objects. The font tabs have their own icon list,
 * indexed by tab number.
 */
#include "app/CommandIcons.h"

#include "support/ThemeIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <array>

namespace app {

namespace {

// Several names share one icon, such as the refresh and playback icons; if a name were listed
// twice, the later entry's icon would be the one left set.
constexpr TItemIcon kItemIcons[] = {
    // File
    {"miFontInstall", "system-software-install"},
    {"miFontUninstall", "list-remove"},
    {"miFontLoad", "media-playback-start"},
    {"miFontUnload", "media-playback-stop"},
    {"miFileSaveAs", "document-save-as"},
    {"miFilePrint", "document-print"},
    {"miFilePrintPreview", "document-print-preview"},
    {"miFileGroup", "user-bookmarks"},
    {"miFileGroupNew", "folder-new"},
    {"miFileGroupRename", "insert-text"},
    {"miFileGroupDelete", "edit-delete"},
    {"miFileGroupLoad", "media-playback-start"},
    {"miFileGroupUnload", "media-playback-stop"},
    {"miFileGroupRefresh", "view-refresh"},
    {"TBItem10", "application-exit"},
    // Edit
    {"miEditCut", "edit-cut"},
    {"miEditCopy", "edit-copy"},
    {"miEditPaste", "edit-paste"},
    {"miEditDelete", "edit-delete"},
    {"miEditRename", "insert-text"},
    {"miEditSelectAll", "edit-select-all"},
    {"miEditAddToGroup", "list-add"},
    {"miEditMoveSelectedFonts", "go-next"},
    {"miEditCopySelectedFonts", "document-send"},
    {"miEditFindCharacter", "edit-find"},
    {"tbFindCharacter", "edit-find"},
    {"miEditGotoCharacter", "go-jump"},
    {"miEditAddCharacterToSample", "insert-object"},
    {"miEditAddToBackground", "mail-send"},
    // View
    {"miViewSortBy", "view-sort-ascending"},
    {"tbmiViewColumns", "format-justify-fill"},
    {"tbmiViewFilter", "system-search"},
    {"miViewBrowse", "folder"},
    {"SpTBXItem24", "preferences-desktop-font"},
    {"SpTBXItem25", "document-revert"},
    {"tbmiViewRefresh", "view-refresh"},
    {"pmFontsRefreshTree", "view-refresh"},
    {"miViewToolbars", "preferences-desktop"},
    {"miViewThemes", "preferences-desktop-theme"},
    {"tbmiViewLayout", "view-restore"},
    // Tools
    {"miToolsExportFontInformation", "text-html"},
    {"miToolsWindowsFontsFolder", "system-file-manager"},
    {"TBItem12", "preferences-system"},
    // Font list popup
    {"pmFontsOpenWithGlyphwright", "font-x-generic"},
    {"pmFontsEditPreviewText", "accessories-text-editor"},
    // Help
    {"miHelpContents", "help-contents"},
    {"miHelpUserManual", "help-browser"},
    {"miHelpOnlineSite", "go-home"},
    {"miHelpOnlineSupport", "system-help"},
    {"miHelpOnlineUpdates", "system-software-update"},
    {"miHelpAbout", "help-about"},
    // The Browse tab's toolbar
    {"btnBrowseFontsStop", "process-stop"},
    {"btnBrowseSubFolders", "folder"},
    {"btnBrowseFontsRestart", "media-playback-start"},
    // The Sample panel's alignment buttons
    {"btnAlignmentLeft", "format-justify-left"},
    {"btnAlignmentCenter", "format-justify-center"},
    {"btnAlignmentRight", "format-justify-right"},
};

// Indexed by tab number; the entry order must follow the tab order.
constexpr std::array kTabIcons{"preferences-desktop-font", "folder", "user-bookmarks"};

} // namespace

// Exposes the table read-only, so other code can list or check the same mapping without a copy of
// its own.
std::span<const TItemIcon> ItemIcons()
{
    return kItemIcons;
}

void ApplyCommandIcons(QObject& root)
{
    for (const TItemIcon& item : kItemIcons) {
        const QString name = QLatin1String(item.Item);
        // The icon is resolved once per table entry and shared by every matching object.
        const QIcon icon = support::ThemeIcon(QLatin1String(item.Icon));
        // findChildren searches all descendants recursively and matches exact object names, so
        // every object of each kind that bears the name gets the icon.
        for (QAction* action : root.findChildren<QAction*>(name))
            action->setIcon(icon);
        for (QMenu* menu : root.findChildren<QMenu*>(name))
            menu->setIcon(icon);
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>(name))
            button->setIcon(icon);
    }
}

QIcon FontTabIcon(int tab)
{
    // An index outside 0..2 gives a null icon instead of reading past the array; tab 3, for
    // example, returns an empty QIcon.
    if (tab < 0 || tab >= static_cast<int>(kTabIcons.size()))
        return {};
    return support::ThemeIcon(QLatin1String(kTabIcons[static_cast<std::size_t>(tab)]));
}

} // namespace app

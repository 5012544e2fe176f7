// The group dialogs, the group tree, the reorderable favourites list and the history buttons.

#include "GroupsTestFolders.h"

#include "groups/Favorites.h"
#include "groups/GroupFolderWalk.h"
#include "groups/widgets/AdvancedVirtualStringTreeDD.h"
#include "groups/widgets/BrowseHistoryButtons.h"
#include "groups/widgets/FavoritesFrm.h"
#include "groups/widgets/GroupFrm.h"
#include "groups/widgets/GroupSelectFrm.h"
#include "groups/widgets/GroupTreeView.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace groups;
using namespace groupstest;
using operations::TFontOperation;

// The groups below root, as the main window's list holds them.
void FillList(const QString& root, TGroupList& list)
{
    // The root group goes in first, and each group the walk yields is then moved into the list,
    // which takes ownership of it.
    list.Add(MakeRootGroup(root));
    WalkGroupFolders(root, [&list](std::unique_ptr<TGroupItem> item) {
        list.Add(std::move(item));
        return true;
    });
}

QStringList TreeLines(const QTreeWidget& tree)
{
    QStringList lines;
    // QTreeWidgetItemIterator visits every item, collapsed ones too, parent before children, so
    // the lines show the tree's full order; its constructor needs a non-const tree, hence the
    // const_cast.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        // One '>' per ancestor, so the root node has none and a grandchild has two.
        lines << QString(depth, QLatin1Char('>')) + (*it)->text(0);
    }
    return lines;
}

TEST(GroupForm, RefusesForbiddenCharactersAndStaysOpen)
{
    const struct {
        const char* Name;
        bool Accepted;
    } cases[] = {{"a/b", false}, {"x|y", false}, {"..", false}, {"v1.2", true}, {"Poster", true}};
    // Slashes and bars are refused, and so is ".."; a dot inside a name such as "v1.2" is allowed.
    for (const auto& c : cases) {
        TGroupForm form(QStringLiteral("New Group"), QString());
        QStringList messages;
        // ShowMessage takes the place of a message box, so each refusal can be counted without a
        // window.
        form.ShowMessage = [&messages](const QString& message) { messages << message; };
        form.SetGroupName(QLatin1String(c.Name));
        form.accept();
        // A refused name leaves the dialog without an Accepted result, so it stays open for
        // another try.
        EXPECT_EQ(form.result() == QDialog::Accepted, c.Accepted) << c.Name;
        EXPECT_EQ(messages.isEmpty(), c.Accepted) << c.Name;
    }
    // The rename dialog takes its title and the current name, which the edit field shows first.
    TGroupForm rename(QStringLiteral("Rename Group"), QStringLiteral("Old"));
    EXPECT_EQ(rename.windowTitle(), QStringLiteral("Rename Group"));
    EXPECT_EQ(rename.GroupName(), QStringLiteral("Old"));
    QStringList messages;
    rename.ShowMessage = [&messages](const QString& message) { messages << message; };
    rename.SetGroupName(QStringLiteral("a/b"));
    rename.accept();
    // The message lists the forbidden characters in this exact text.
    EXPECT_EQ(messages, QStringList{QStringLiteral("These characters are not allowed: \\, /, :, *, ?, <, >, or |")});
}

TEST(GroupTreeView, NodesSitUnderTheirParentFolderWithoutDuplicates)
{
    const QString root = FreshFolder(QStringLiteral("tree"));
    for (const char* folder : {"A/B/C", "Z", "M"})
        MakeFolder(root + QLatin1Char('/') + QLatin1String(folder));
    TGroupList list;
    TGroupItems found;
    // The root group must come first in the items so that the other nodes can sit under it.
    found.push_back(MakeRootGroup(root));
    WalkGroupFolders(root, [&found](std::unique_ptr<TGroupItem> item) {
        found.push_back(std::move(item));
        return true;
    });
    TGroupTreeView tree(QStringLiteral("vstGroups"), 3, nullptr);
    // The third argument names the group to select; it carries a trailing slash.
    tree.AddGroups(found, list, root + QStringLiteral("/A/B/"));
    // Children are sorted by name, so M and Z follow A even though Z was made before M.
    EXPECT_EQ(TreeLines(tree), (QStringList{"Groups", ">A", ">>B", ">>>C", ">M", ">Z"}));
    // Six groups: the root, A, B, C, M and Z.
    EXPECT_EQ(list.Count(), 6);
    // The first two levels start expanded.
    EXPECT_TRUE(tree.NodeOf(root + QStringLiteral("/"))->isExpanded());
    EXPECT_TRUE(tree.NodeOf(root + QStringLiteral("/A/"))->isExpanded());
    // Find is given the path without the trailing slash that AddGroups received, and it still
    // names the selected group.
    EXPECT_EQ(tree.SelectedGroup(), list.Find(root + QStringLiteral("/A/B")));
    {
        // Without a group to show below it as well: the second level is open, the third not.
        TGroupList unselectedList;
        TGroupItems again;
        again.push_back(MakeRootGroup(root));
        WalkGroupFolders(root, [&again](std::unique_ptr<TGroupItem> item) {
            again.push_back(std::move(item));
            return true;
        });
        TGroupTreeView unselected(QStringLiteral("vstGroups"), 3, nullptr);
        // Here M is selected, so nothing below A needs to be shown; A/B stays collapsed while the
        // first two levels are open.
        unselected.AddGroups(again, unselectedList, root + QStringLiteral("/M/"));
        EXPECT_TRUE(unselected.NodeOf(root + QStringLiteral("/"))->isExpanded());
        EXPECT_TRUE(unselected.NodeOf(root + QStringLiteral("/A/"))->isExpanded());
        EXPECT_FALSE(unselected.NodeOf(root + QStringLiteral("/A/B/"))->isExpanded());
    }

    // A later build reports the known ones again: only the new folder joins.
    MakeFolder(root + QStringLiteral("/A/New"));
    TGroupItems again;
    WalkGroupFolders(root, [&again](std::unique_ptr<TGroupItem> item) {
        again.push_back(std::move(item));
        return true;
    });
    // The second walk yields no root and repeats the five known folders; only A/New is added, and
    // an empty path selects nothing new.
    tree.AddGroups(again, list, QString());
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(TreeLines(tree), (QStringList{"Groups", ">A", ">>B", ">>>C", ">>New", ">M", ">Z"}));

    TGroupItem* b = list.Find(root + QStringLiteral("/A/B/"));
    b->FontCount = 3;
    b->Status = QStringLiteral("Loaded");
    // RefreshNode rewrites the count and status columns of the group's node from its current
    // fields.
    tree.RefreshNode(b);
    EXPECT_EQ(tree.NodeOf(b)->text(1), QStringLiteral("3"));
    EXPECT_EQ(tree.NodeOf(b)->text(2), QStringLiteral("Loaded"));
    // A group whose count and status were never set shows an empty count column.
    EXPECT_EQ(tree.NodeOf(root + QStringLiteral("/M/"))->text(1), QString());
}

TEST(GroupTreeView, HeaderClicksSortByNameCountThenNameAndStatusThenName)
{
    const QString root = FreshFolder(QStringLiteral("sorted"));
    const struct {
        const char* Name;
        int Count;
        const char* Status;
    } groups[] = {{"beta", 5, "Loaded"}, {"Alpha", 5, ""}, {"gamma", -1, "Unloaded"}, {"delta", 2, "loaded"}};
    TGroupList list;
    TGroupItems found;
    found.push_back(MakeRootGroup(root));
    for (const auto& group : groups) {
        MakeFolder(root + QLatin1Char('/') + QLatin1String(group.Name));
        auto item = std::make_unique<TGroupItem>();
        item->Path = root + QLatin1Char('/') + QLatin1String(group.Name) + QLatin1Char('/');
        item->Name = QLatin1String(group.Name);
        item->FontCount = group.Count;
        item->Status = QLatin1String(group.Status);
        found.push_back(std::move(item));
    }
    TGroupTreeView tree(QStringLiteral("vstGroups"), 3, nullptr);
    // The items arrive with their counts and statuses already set, so the tree shows them without
    // a refresh.
    tree.AddGroups(found, list, QString());
    // Names without regard to case.
    EXPECT_EQ(TreeLines(tree), (QStringList{"Groups", ">Alpha", ">beta", ">delta", ">gamma"}));
    const struct {
        int Section;
        QStringList Lines;
    } clicks[] = {
        {0, {"Groups", ">gamma", ">delta", ">beta", ">Alpha"}},
        {1, {"Groups", ">gamma", ">delta", ">Alpha", ">beta"}},  // unknown count first, ties by name
        {1, {"Groups", ">beta", ">Alpha", ">delta", ">gamma"}},
        {1, {"Groups", ">gamma", ">delta", ">Alpha", ">beta"}},
        {2, {"Groups", ">Alpha", ">beta", ">delta", ">gamma"}},  // "", "Loaded" = "loaded", "Unloaded"
    };
    // A click on the section already sorted reverses the order; the first click on another section
    // sorts it ascending. The tree starts sorted by name ascending, so the first click on names
    // reverses it.
    for (const auto& click : clicks) {
        emit tree.header()->sectionClicked(click.Section);
        EXPECT_EQ(TreeLines(tree), click.Lines) << click.Section;
    }
    // The sort indicator follows the last clicked section.
    EXPECT_EQ(tree.header()->sortIndicatorSection(), 2);
    // A new count moves its group while the tree is sorted by counts.
    tree.SortBy(1, Qt::AscendingOrder);
    TGroupItem* gamma = list.Find(root + QStringLiteral("/gamma/"));
    gamma->FontCount = 9;
    tree.RefreshNode(gamma);
    // Raising gamma's count from -1 to 9 moves it from first to last, so RefreshNode also re-sorts
    // while the tree is sorted by counts.
    EXPECT_EQ(TreeLines(tree), (QStringList{"Groups", ">delta", ">Alpha", ">beta", ">gamma"}));
}

TEST(GroupSelectForm, OkWaitsForAGroupAndTheChoiceIsRemembered)
{
    auto& settings = settings::TFontViewerRegistrySettings::OpenApplicationSettings();
    const QString root = FreshFolder(QStringLiteral("select"));
    MakeFolder(root + QStringLiteral("/Poster"));
    MakeFolder(root + QStringLiteral("/Logos"));
    TGroupList list;
    FillList(root, list);
    // Clearing the remembered folder makes the form fall back to its first node.
    settings.SetLastKnownAddToGroupFolder(QString());
    settings.SetLastKnownAddSelectedFontsOperation(6);
    {
        // The form lives in its own scope, so the remembered choice is checked only after the form
        // has been accepted and destroyed.
        TGroupSelectForm form(list, root);
        // The first node is chosen at first; without a selection OK cannot be pressed.
        EXPECT_EQ(form.SelectedGroupPath(), root + QStringLiteral("/"));
        EXPECT_TRUE(form.OkButton()->isEnabled());
        form.Tree()->clearSelection();
        EXPECT_FALSE(form.OkButton()->isEnabled());
        form.accept();
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.ChosenOperation(), TFontOperation::Copy);

        // NodeOf finds the node from the path without its trailing slash.
        form.Tree()->setCurrentItem(form.Tree()->NodeOf(root + QStringLiteral("/Poster")));
        EXPECT_TRUE(form.OkButton()->isEnabled());
        form.findChild<QRadioButton*>(QStringLiteral("rbShortcut"))->setChecked(true);
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The remembered folder is stored with a trailing slash.
    EXPECT_EQ(settings.GetLastKnownAddToGroupFolder(), root + QStringLiteral("/Poster/"));
    // Choosing the shortcut button is stored as 7, and a new form reads it back as CreateShortcut.
    EXPECT_EQ(settings.GetLastKnownAddSelectedFontsOperation(), 7);

    // A second opening preselects the group and the operation.
    TGroupSelectForm again(list, root);
    EXPECT_EQ(again.SelectedGroupPath(), root + QStringLiteral("/Poster/"));
    EXPECT_EQ(again.ChosenOperation(), TFontOperation::CreateShortcut);

    // A group made in the dialog goes inside the selected one and is selected at once.
    int refreshes = 0;
    again.OnGroupsChanged = [&refreshes] { ++refreshes; };
    // AskGroupName stands in for the name dialog: it fills in the name and returns true to go on.
    again.AskGroupName = [](QString& name) {
        name = QStringLiteral("Draft");
        return true;
    };
    // The new folder is made inside the selected group, Poster, and the tree is refreshed once
    // through OnGroupsChanged.
    again.NewGroup();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Poster/Draft")).isDir());
    EXPECT_EQ(again.SelectedGroupPath(), root + QStringLiteral("/Poster/Draft/"));
    EXPECT_EQ(refreshes, 1);
    // The same name again is refused with a message, and nothing changes.
    QStringList messages;
    again.ShowMessage = [&messages](const QString& message) { messages << message; };
    // Poster is selected again so that the second Draft would land where the first one already is.
    again.Tree()->setCurrentItem(again.Tree()->NodeOf(root + QStringLiteral("/Poster/")));
    again.NewGroup();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Group Draft already exist.")});
    EXPECT_EQ(refreshes, 1);
}

TEST(AdvancedVirtualStringTreeDD, DraggingMovesTheRowAndReportsOneSwap)
{
    TAdvancedVirtualStringTreeDD tree;
    for (const char* text : {"first", "second", "third", "fourth"})
        (new QTreeWidgetItem(&tree))->setText(0, QLatin1String(text));
    int swaps = 0;
    // OnSwapNodes is called once per move, with the moved row and the row it was dropped on.
    tree.OnSwapNodes = [&swaps](TAdvancedVirtualStringTreeDD&, QTreeWidgetItem* moved, QTreeWidgetItem* target) {
        ++swaps;
        EXPECT_NE(moved, target);
    };
    const auto order = [&tree] {
        QStringList texts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            texts << tree.topLevelItem(i)->text(0);
        return texts;
    };
    tree.setCurrentItem(tree.topLevelItem(2));
    // Moving up places the row before the target, so third ends up first.
    EXPECT_TRUE(tree.MoveSelectedOnto(tree.topLevelItem(0)));
    EXPECT_EQ(order(), (QStringList{"third", "first", "second", "fourth"}));
    EXPECT_EQ(swaps, 1);
    // Moving down lands after the target.
    tree.setCurrentItem(tree.topLevelItem(0));
    // Third, now at the top, is dropped on second, which is at row 2, and lands after it.
    EXPECT_TRUE(tree.MoveSelectedOnto(tree.topLevelItem(2)));
    EXPECT_EQ(order(), (QStringList{"first", "second", "third", "fourth"}));
    // Moving a row onto itself returns false and reports no swap, so the count stays at 2.
    EXPECT_FALSE(tree.MoveSelectedOnto(tree.currentItem()));
    EXPECT_EQ(swaps, 2);
}

TEST(FavoritesForm, AddDeleteAndMoveKeepASensibleSelection)
{
    TFavoritesForm form({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")});
    auto* del = form.findChild<QPushButton*>(QStringLiteral("btnDelete"));
    auto* up = form.findChild<QPushButton*>(QStringLiteral("btnMoveUp"));
    auto* down = form.findChild<QPushButton*>(QStringLiteral("btnMoveDown"));
    EXPECT_EQ(form.List()->currentItem()->text(0), QStringLiteral("/a"));
    // The first row is current, so it cannot move up but can move down.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // MoveClick(1) moves the current row one place down.
    form.MoveClick(1);
    EXPECT_EQ(form.Folders(), (QStringList{"/b", "/a", "/c"}));
    // ChooseFolder stands in for the folder dialog; its trailing slash is dropped, so the second
    // add of the same folder changes nothing.
    form.ChooseFolder = [] { return QStringLiteral("/d/"); };
    form.AddClick();
    form.AddClick();
    EXPECT_EQ(form.Folders(), (QStringList{"/b", "/a", "/c", "/d"}));
    // The added folder becomes current, and as the last row it cannot move down.
    EXPECT_FALSE(down->isEnabled());
    // Deleting the last row selects the one before it; the next row otherwise.
    form.DeleteClick();
    EXPECT_EQ(form.List()->currentItem()->text(0), QStringLiteral("/c"));
    // After /b at the top is deleted, the row that took its place, /a, becomes current.
    form.List()->setCurrentItem(form.List()->topLevelItem(0));
    form.DeleteClick();
    EXPECT_EQ(form.List()->currentItem()->text(0), QStringLiteral("/a"));
    form.DeleteClick();
    form.DeleteClick();
    EXPECT_TRUE(form.Folders().isEmpty());
    // With no rows left, Delete is disabled.
    EXPECT_FALSE(del->isEnabled());
}

TEST(BrowseHistoryButtons, ButtonsHintsDropDownsAndFavorites)
{
    QToolBar toolbar;
    TFavorites favorites;
    for (int i = 0; i < 20; ++i)
        favorites.Add(QStringLiteral("/fav%1").arg(i));
    TBrowseHistoryButtons buttons(toolbar, nullptr, favorites);
    QStringList browsed;
    // The hook records each folder the buttons ask to browse and reports it back, as the main
    // window does, so the history moves as it would in use.
    buttons.OnBrowse = [&](const QString& folder) {
        browsed << folder;
        buttons.FolderBrowsed(folder);  // the main window records what it browses
    };
    buttons.Rebuild();
    // Two items, a separator and the first 15 favourites.
    EXPECT_EQ(buttons.FavoritesMenu()->actions().size(), 3 + 15);
    EXPECT_FALSE(buttons.BackButton()->isEnabled());
    EXPECT_EQ(buttons.BackButton()->toolTip(), QStringLiteral("Back"));

    for (int i = 0; i < 10; ++i)
        buttons.FolderBrowsed(QStringLiteral("/f%1/").arg(i));
    // "/f9" repeats the last folder "/f9/" once its trailing slash is dropped, so the history
    // keeps 10 entries.
    buttons.FolderBrowsed(QStringLiteral("/f9"));
    EXPECT_EQ(buttons.History().Count(), 10);
    EXPECT_TRUE(buttons.BackButton()->isEnabled());
    EXPECT_FALSE(buttons.ForwardButton()->isEnabled());
    // The hint names the folder one step back.
    EXPECT_EQ(buttons.BackButton()->toolTip(), QStringLiteral("Back to /f8"));
    // The Back menu lists the 9 older folders, newest first.
    EXPECT_EQ(buttons.BackMenu()->actions().size(), 9);
    EXPECT_EQ(buttons.BackMenu()->actions().first()->text(), QStringLiteral("/f8"));

    // The third menu item jumps back three steps to /f6; browsing the folder the history already
    // points at adds no entry.
    buttons.BackMenu()->actions().at(2)->trigger();
    EXPECT_EQ(browsed, QStringList{QStringLiteral("/f6")});
    EXPECT_EQ(buttons.History().Count(), 10);
    EXPECT_EQ(buttons.ForwardButton()->toolTip(), QStringLiteral("Forward to /f7"));
    EXPECT_EQ(buttons.ForwardMenu()->actions().size(), 3);
    buttons.ForwardButton()->click();
    EXPECT_EQ(browsed.last(), QStringLiteral("/f7"));

    buttons.CurrentFolder = [] { return QStringLiteral("/new/"); };
    int saved = 0;
    buttons.OnFavoritesChanged = [&saved] { ++saved; };
    // The current folder is added without its trailing slash; the second call finds a duplicate
    // and does not report a change again.
    buttons.AddCurrentFolderToFavorites();
    buttons.AddCurrentFolderToFavorites();
    EXPECT_EQ(favorites.Count(), 21);
    EXPECT_EQ(favorites.Folders().last(), QStringLiteral("/new"));
    EXPECT_EQ(saved, 1);
    // The fourth action is the first favourite, after the two items and the separator.
    buttons.FavoritesMenu()->actions().at(3)->trigger();
    EXPECT_EQ(browsed.last(), QStringLiteral("/fav0"));

    // EditFavorites stands in for the favourites dialog: it replaces the list and returns true to
    // keep the result.
    buttons.EditFavorites = [](QStringList& folders) {
        folders = {QStringLiteral("/only")};
        return true;
    };
    buttons.ManageFavorites();
    EXPECT_EQ(favorites.Folders(), QStringList{QStringLiteral("/only")});
    // The menu is rebuilt from the new list: the two items, the separator and one favourite.
    EXPECT_EQ(buttons.FavoritesMenu()->actions().size(), 4);
    EXPECT_EQ(saved, 2);
}

} // namespace

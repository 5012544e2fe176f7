// The columns of the main window's lists across a restart: the layouts stored at shutdown
// come back in their own list only; View › Columns sits beside Sort By and its button opens
// the dialog for the focused list; the headers' look follows the theme.

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"

#include "IsolatedEnvironment.h"
#include "groups/widgets/GroupTreeView.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/ColumnsFrm.h"
#include "settings/HeaderColumns.h"
#include "settings/HeaderLook.h"
#include "support/LoggerUnit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace settings {
// Lets gtest print a TColumnData in a failed comparison as {column,width,visible}; gtest finds
// PrintTo by argument-dependent lookup, so it must sit in the settings namespace beside the type.
inline void PrintTo(const TColumnData& data, std::ostream* out)
{
    *out << '{' << data.Column << ',' << data.Width << ',' << data.Visible << '}';
}
} // namespace settings

namespace {

using app::TFontListView;
using app::TMainFormFM;
using settings::TFontViewerRegistrySettings;

// Each test starts from an emptied config home and its own log folder, so layouts or error lines
// left by one test cannot reach the next.
class MainFormColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings instance is freed before the config home is removed, so the forms built in
        // this test open their settings over the emptied folder.
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome())).removeRecursively();
        // The log folder carries the test's name, for example
        // ".../columns-ViewColumnsFollowsSortBy"; it is removed and recreated so error.log starts
        // empty.
        FLogFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/columns-")
                     + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(FLogFolder).removeRecursively();
        QDir().mkpath(FLogFolder);
        // Logging has to run before any form is built, because the damaged-layout test reads the
        // line written while the form loads its columns.
        support::StartLogging(FLogFolder, QStringLiteral("Brindlecote Quillmark"));
    }
    void TearDown() override
    {
        support::StopLogging();
        settings::TBaseRegistrySettings::FreeInstance();
    }

    // Gives an empty string when error.log does not exist, so a "does not contain" check passes
    // when nothing was logged.
    QString ErrorLog() const
    {
        QFile file(FLogFolder + QStringLiteral("/error.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    // Looks the list up by object name among the form's descendants and hands back its header.
    static QHeaderView& Header(const TMainFormFM& form, const char* list)
    {
        return *form.findChild<QTreeView*>(QLatin1String(list))->header();
    }

    QString FLogFolder;
};

// The first form lives only inside the braces; its destruction at the closing brace is what stores
// the layouts that the second form reads back.
TEST_F(MainFormColumns, ALayoutChangedInTheActiveListComesBackThereAloneAfterARestart)
{
    // Captured from the first form's Active header and later compared with the Browse and group
    // lists of both forms.
    settings::THeaderData defaults;
    {
        TMainFormFM form;
        QHeaderView& active = Header(form, "vstActiveFonts");
        defaults = settings::ReadHeaderColumns(active);
        ASSERT_EQ(defaults.size(), 16u);
        EXPECT_EQ(defaults[0], (settings::TColumnData{0, 200, true}));
        // The Browse and group lists start with the Active list's columns.
        EXPECT_EQ(settings::ReadHeaderColumns(Header(form, "vstBrowseFonts")), defaults);
        EXPECT_EQ(settings::ReadHeaderColumns(Header(form, "vstGroupFonts")), defaults);

        // "Preview Text" hidden, "Font Status" in front, sorted by "Font Type" descending.
        settings::SetHeaderColumnVisible(active, 0, false);
        // Moves logical column 3 from wherever it shows to visual position 0; after the restart
        // logicalIndex(0) must give 3.
        active.moveSection(active.visualIndex(3), 0);
        form.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->SortBy(4, Qt::DescendingOrder);
        // The group tree's own sort, checked on the second form to show the Groups layout is
        // stored apart from the font lists.
        form.findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"))->SortBy(2, Qt::DescendingOrder);
    }
    QByteArray stored;
    // All four layouts must be stored, including those of lists left unchanged; streaming the name
    // tells which one failed.
    for (const char* name : {"Active", "Browse", "Groups", "Group"})
        EXPECT_TRUE(TFontViewerRegistrySettings::OpenApplicationSettings().LoadColumnLayout(QLatin1String(name), stored))
            << name;

    TMainFormFM again;
    QHeaderView& active = Header(again, "vstActiveFonts");
    EXPECT_TRUE(active.isSectionHidden(0));
    EXPECT_EQ(active.logicalIndex(0), 3);
    // A hidden column keeps its width: 200 before hiding, 200 after the restart.
    EXPECT_EQ(settings::HeaderColumnWidth(active, 0), 200);
    const app::TFontListModel& rows = again.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->Model();
    EXPECT_EQ(rows.SortColumn(), 4);
    EXPECT_EQ(rows.SortOrder(), Qt::DescendingOrder);
    // Without the preview column the rows are plain ones.
    EXPECT_FALSE(again.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->PreviewColumnVisible());
    // The Browse and group font lists still match the defaults, so the Active list's changes
    // stayed in that list alone.
    EXPECT_EQ(settings::ReadHeaderColumns(Header(again, "vstBrowseFonts")), defaults);
    EXPECT_EQ(settings::ReadHeaderColumns(Header(again, "vstGroupFonts")), defaults);
    EXPECT_EQ(again.findChild<TFontListView*>(QStringLiteral("vstBrowseFonts"))->Model().SortColumn(), 0);
    const auto* tree = again.findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"));
    EXPECT_EQ(tree->SortColumn(), 2);
    EXPECT_EQ(tree->SortOrder(), Qt::DescendingOrder);
    // On failure the whole log is printed to show which layout line was written.
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("column layout"))) << ErrorLog().toStdString();
}

TEST_F(MainFormColumns, ADamagedLayoutGivesTheDefaultColumnsAndAnErrorLine)
{
    // A short blob that is not a valid layout is stored as "Active" before the form is built.
    TFontViewerRegistrySettings::OpenApplicationSettings().SaveColumnLayout(QStringLiteral("Active"),
                                                                            QByteArray::fromHex("00000002ffff"));
    TMainFormFM form;
    // The Active header falls back to the defaults: column 0 visible and in front.
    EXPECT_FALSE(Header(form, "vstActiveFonts").isSectionHidden(0));
    EXPECT_EQ(Header(form, "vstActiveFonts").logicalIndex(0), 0);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("The column layout \"Active\" is damaged"))) << ErrorLog().toStdString();
}

TEST_F(MainFormColumns, ViewColumnsFollowsSortBy)
{
    TMainFormFM form;
    const QMenu* view = form.menuBar()->findChild<QMenu*>(QStringLiteral("miView"));
    ASSERT_TRUE(view);
    const QList<QAction*> items = view->actions();
    const QAction* sortBy = form.findChild<QMenu*>(QStringLiteral("miViewSortBy"))->menuAction();
    // indexOf gives -1 when Sort By is not in the View menu, so the ASSERTs stop the test before
    // items[at + 1] could be read out of range.
    const qsizetype at = items.indexOf(sortBy);
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1]->objectName(), "tbmiViewColumns");
    EXPECT_EQ(items[at + 1]->text(), "&Columns...");
}

// The rows the Columns dialog shows when it opens, then Cancel.
std::vector<settings::TColumnData> ColumnsDialogRows(const std::function<void()>& open)
{
    std::vector<settings::TColumnData> rows;
    bool shown = false;
    // The zero-delay timer runs only when events are next processed; as open() blocks in the
    // dialog, that happens inside the dialog's event loop, where it is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<settings::TColumnsForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        rows = form->Rows();
        // Closes the dialog as Cancel so open() returns and the rows read just before can be
        // checked.
        form->reject();
    });
    open();
    EXPECT_TRUE(shown) << "no Columns dialog";
    return rows;
}

TEST_F(MainFormColumns, TheColumnsButtonOpensTheDialogForTheFocusedList)
{
    TMainFormFM form;
    auto* button = form.findChild<QToolButton*>(QStringLiteral("SpTBXItem1"));
    ASSERT_NE(button, nullptr);
    auto* item = form.findChild<QAction*>(QStringLiteral("tbmiViewColumns"));
    // With the menu item as its default action, the button takes the item's icon and enabled
    // state.
    EXPECT_EQ(button->defaultAction(), item) << "its icon and enabled state are the menu item's";
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_TRUE(form.findChild<QDockWidget*>(QStringLiteral("dpFonts"))->isAncestorOf(button));
    // Shown, activated and with events served, so the button's enabled state and the focus are
    // settled before the first click.
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    ASSERT_TRUE(button->isEnabled());

    // Each list its own columns: the group font list hides its third column.
    Header(form, "vstGroupFonts").hideSection(2);
    const auto visible = [](const std::vector<settings::TColumnData>& rows) {
        return std::count_if(rows.begin(), rows.end(), [](const settings::TColumnData& row) { return row.Visible; });
    };
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tcFonts"));
    auto rows = ColumnsDialogRows([&] { button->click(); });
    EXPECT_EQ(rows.size(), 16u);
    EXPECT_EQ(visible(rows), 16);

    // Tab 2 shows the group page, which holds both the group tree and the group font list.
    tabs->setCurrentIndex(2);
    auto* tree = form.findChild<QTreeView*>(QStringLiteral("vstGroups"));
    auto* groupFonts = form.findChild<QTreeView*>(QStringLiteral("vstGroupFonts"));
    // The dialog took the activation; the window gets it back as it would on a desktop.
    QApplication::setActiveWindow(&form);
    tree->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tree->hasFocus());
    rows = ColumnsDialogRows([&] { button->click(); });
    // The dialog follows the focus: the group tree has three columns.
    EXPECT_EQ(rows.size(), 3u) << "the group tree when it has the focus";
    QApplication::setActiveWindow(&form);
    groupFonts->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(groupFonts->hasFocus());
    rows = ColumnsDialogRows([&] { button->click(); });
    EXPECT_EQ(rows.size(), 16u);
    // 15 visible, that is 16 less the column hidden above.
    EXPECT_EQ(visible(rows), 15) << "else the group font list";
    form.hide();
}

TEST_F(MainFormColumns, TheListHeadersAreDrawnByThemselvesInTheAluminumAndDreamThemes)
{
    TMainFormFM form;
    const char* lists[] = {"vstActiveFonts", "vstBrowseFonts", "vstGroupFonts", "vstGroups"};
    // The default theme follows each owner-drawn theme, so every list is also checked for turning
    // owner drawing back off.
    const struct {
        const char* item;
        bool ownerDrawn;
    } themes[] = {{"miViewThemeAluminum", true}, {"miViewThemeDefault", false}, {"miViewThemeDream", true},
                  {"miViewThemeDefault", false}};
    // Triggering the menu action switches the theme; then each of the four lists' headers is
    // checked.
    for (const auto& theme : themes) {
        form.findChild<QAction*>(QLatin1String(theme.item))->trigger();
        for (const char* list : lists)
            EXPECT_EQ(settings::HeaderOwnerDrawn(Header(form, list)), theme.ownerDrawn) << theme.item << ' ' << list;
    }
}

} // namespace

// The columns of the main window's lists across a restart: the layouts stored at shutdown
// come back in their own list only, and View › Columns sits beside Sort By.

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"

#include "IsolatedEnvironment.h"
#include "groups/widgets/GroupTreeView.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/HeaderColumns.h"
#include "support/LoggerUnit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

namespace settings {
inline void PrintTo(const TColumnData& data, std::ostream* out)
{
    *out << '{' << data.Column << ',' << data.Width << ',' << data.Visible << '}';
}
} // namespace settings

namespace {

using app::TFontListView;
using app::TMainFormFM;
using settings::TFontViewerRegistrySettings;

class MainFormColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome())).removeRecursively();
        FLogFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/columns-")
                     + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(FLogFolder).removeRecursively();
        QDir().mkpath(FLogFolder);
        support::StartLogging(FLogFolder, QStringLiteral("Brindlecote Quillmark"));
    }
    void TearDown() override
    {
        support::StopLogging();
        settings::TBaseRegistrySettings::FreeInstance();
    }

    QString ErrorLog() const
    {
        QFile file(FLogFolder + QStringLiteral("/error.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    static QHeaderView& Header(const TMainFormFM& form, const char* list)
    {
        return *form.findChild<QTreeView*>(QLatin1String(list))->header();
    }

    QString FLogFolder;
};

TEST_F(MainFormColumns, ALayoutChangedInTheActiveListComesBackThereAloneAfterARestart)
{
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
        active.moveSection(active.visualIndex(3), 0);
        form.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->SortBy(4, Qt::DescendingOrder);
        form.findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"))->SortBy(2, Qt::DescendingOrder);
    }
    QByteArray stored;
    for (const char* name : {"Active", "Browse", "Groups", "Group"})
        EXPECT_TRUE(TFontViewerRegistrySettings::OpenApplicationSettings().LoadColumnLayout(QLatin1String(name), stored))
            << name;

    TMainFormFM again;
    QHeaderView& active = Header(again, "vstActiveFonts");
    EXPECT_TRUE(active.isSectionHidden(0));
    EXPECT_EQ(active.logicalIndex(0), 3);
    EXPECT_EQ(settings::HeaderColumnWidth(active, 0), 200);
    const app::TFontListModel& rows = again.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->Model();
    EXPECT_EQ(rows.SortColumn(), 4);
    EXPECT_EQ(rows.SortOrder(), Qt::DescendingOrder);
    // Without the preview column the rows are plain ones.
    EXPECT_FALSE(again.findChild<TFontListView*>(QStringLiteral("vstActiveFonts"))->PreviewColumnVisible());
    EXPECT_EQ(settings::ReadHeaderColumns(Header(again, "vstBrowseFonts")), defaults);
    EXPECT_EQ(settings::ReadHeaderColumns(Header(again, "vstGroupFonts")), defaults);
    EXPECT_EQ(again.findChild<TFontListView*>(QStringLiteral("vstBrowseFonts"))->Model().SortColumn(), 0);
    const auto* tree = again.findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"));
    EXPECT_EQ(tree->SortColumn(), 2);
    EXPECT_EQ(tree->SortOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("column layout"))) << ErrorLog().toStdString();
}

TEST_F(MainFormColumns, ADamagedLayoutGivesTheDefaultColumnsAndAnErrorLine)
{
    TFontViewerRegistrySettings::OpenApplicationSettings().SaveColumnLayout(QStringLiteral("Active"),
                                                                            QByteArray::fromHex("00000002ffff"));
    TMainFormFM form;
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
    const qsizetype at = items.indexOf(sortBy);
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1]->objectName(), "tbmiViewColumns");
    EXPECT_EQ(items[at + 1]->text(), "&Columns...");
}

} // namespace

// The advanced draw grid: cell tracking of the pointer, the nested update counter and the
// focus of a cell.

#include "characters/widgets/AdvDrawGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringList>
#include <QTest>

namespace {

// Thirty rows of 20 pixels make 600 pixels in a 300-pixel window, so not every row fits and the
// vertical scroll bar has to show.
TEST(AdvDrawGrid, ReportsCellsEnteredAndLeftAndNestsUpdates)
{
    QStandardItemModel model(30, 5);
    characters::TAdvDrawGrid grid;
    grid.setModel(&model);
    grid.horizontalHeader()->setDefaultSectionSize(30);
    grid.verticalHeader()->setDefaultSectionSize(20);
    grid.resize(300, 300);
    grid.show();
    QApplication::processEvents();
    QStringList events;
    QObject::connect(&grid, &characters::TAdvDrawGrid::MouseEnterCell, [&](int c, int r) { events << QStringLiteral("enter %1,%2").arg(c).arg(r); });
    QObject::connect(&grid, &characters::TAdvDrawGrid::MouseLeaveCell, [&](int c, int r) { events << QStringLiteral("leave %1,%2").arg(c).arg(r); });
    const auto centre = [&](int column, int row) { return grid.visualRect(model.index(row, column)).center(); };
    QTest::mouseMove(grid.viewport(), centre(2, 3));
    // The first move enters the grid from outside; clearing its events leaves only the step from
    // row 3 to row 4, where the old cell is left before the new one is entered.
    events.clear();
    QTest::mouseMove(grid.viewport(), centre(2, 4));
    EXPECT_EQ(events, (QStringList{"leave 2,3", "enter 2,4"}));

    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.EndUpdate();
    EXPECT_TRUE(grid.Updating());
    grid.EndUpdate();
    EXPECT_FALSE(grid.Updating());
    grid.EndUpdate();  // one too many changes nothing
    EXPECT_FALSE(grid.Updating());

    // FocusCell takes column then row, the reverse of model.index; column 5 lies past the last of
    // the five columns, so it is refused.
    EXPECT_TRUE(grid.FocusCell(4, 29));
    EXPECT_EQ(grid.currentIndex(), model.index(29, 4));
    EXPECT_FALSE(grid.FocusCell(5, 0));
    EXPECT_TRUE(grid.VerticalScrollBarShowing());
}

} // namespace

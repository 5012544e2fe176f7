// The columns of a list header: widths kept for hidden columns, the stored layouts (round
// trip, damaged and other-version values) and the Columns dialog.

#include "settings/ColumnsFrm.h"
#include "settings/HeaderColumns.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include "IsolatedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace settings {
// Prints a column entry as {column,width,visible}, with visible streamed as 0 or 1.
inline void PrintTo(const TColumnData& data, std::ostream* out)
{
    *out << '{' << data.Column << ',' << data.Width << ',' << data.Visible << '}';
}
} // namespace settings

namespace {

using settings::TColumnData;
using settings::TFontViewerRegistrySettings;
using settings::THeaderData;

constexpr int kColumns = 6;

// A list of six columns "C0" .. "C5", 100 + 10 × index pixels wide.
class TList {
public:
    // The list's columns are sized to 100, 110, … 150 and sorted by column 0 ascending, a sort
    // that a loaded layout has to change.
    TList()
    {
        FModel.setColumnCount(kColumns);
        for (int column = 0; column < kColumns; ++column)
            FModel.setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("C%1").arg(column)));
        FView.setModel(&FModel);
        // With stretching off, the last section keeps the exact width given to it, which the width
        // checks rely on.
        FView.header()->setStretchLastSection(false);
        // Lets the header's sections be reordered, so display order can differ from logical order.
        FView.header()->setSectionsMovable(true);
        for (int column = 0; column < kColumns; ++column)
            FView.header()->resizeSection(column, 100 + 10 * column);
        FView.header()->setSortIndicatorShown(true);
        FView.header()->setSortIndicator(0, Qt::AscendingOrder);
    }
    QHeaderView& Header() { return *FView.header(); }
    QTreeView& View() { return FView; }

private:
    QStandardItemModel FModel;
    QTreeView FView;
};

// The rows ReadHeaderColumns gives for an untouched TList: logical order, widths 100 to 150, all
// visible.
THeaderData DefaultColumns()
{
    THeaderData rows;
    for (int column = 0; column < kColumns; ++column)
        rows.push_back({column, 100 + 10 * column, true});
    return rows;
}

class ColumnLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opens the application settings store that SaveColumnLayout and LoadColumnLayout use.
        TFontViewerRegistrySettings::OpenApplicationSettings();
        FLogFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/columns-log");
        // Emptying the folder first keeps error lines of earlier tests out of ErrorLog.
        QDir(FLogFolder).removeRecursively();
        QDir().mkpath(FLogFolder);
        support::StartLogging(FLogFolder, QStringLiteral("Quillmark"));
    }
    // Logging is stopped after each test, so the next SetUp can empty the folder and start again.
    void TearDown() override { support::StopLogging(); }

    // The contents of error.log in the log folder, or empty when the file cannot be opened.
    QByteArray ErrorLog() const
    {
        QFile file(FLogFolder + QStringLiteral("/error.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString FLogFolder;
};

TEST(HeaderColumns, AHiddenColumnKeepsItsWidthAndShowsWithIt)
{
    TList list;
    // A hidden section has size 0 in QHeaderView, yet HeaderColumnWidth below still reports the
    // former width, 120.
    settings::SetHeaderColumnVisible(list.Header(), 2, false);
    EXPECT_TRUE(list.Header().isSectionHidden(2));
    EXPECT_EQ(settings::HeaderColumnWidth(list.Header(), 2), 120);
    // A width set while the column is hidden is kept without showing the column.
    settings::SetHeaderColumnWidth(list.Header(), 2, 77);
    EXPECT_EQ(settings::HeaderColumnWidth(list.Header(), 2), 77);
    EXPECT_TRUE(list.Header().isSectionHidden(2));
    settings::SetHeaderColumnVisible(list.Header(), 2, true);
    // Showing the column again restores the width set while it was hidden.
    EXPECT_EQ(list.Header().sectionSize(2), 77);
    EXPECT_EQ(settings::ReadHeaderColumns(list.Header())[2], (TColumnData{2, 77, true}));
}

TEST(HeaderColumns, DialogRowsPutTheVisibleColumnsFirstInRowOrder)
{
    TList list;
    const THeaderData rows = {{4, 50, true}, {0, 200, false}, {1, 90, true}, {2, 120, true},
                              {3, 130, false}, {5, 150, true}};
    // The rows mix hidden and visible columns. After they are applied, display order holds the
    // visible ones first in row order (4, 1, 2, 5), then the hidden ones (0, 3).
    settings::ApplyHeaderRows(list.Header(), rows);
    const THeaderData expected = {{4, 50, true}, {1, 90, true}, {2, 120, true}, {5, 150, true},
                                  {0, 200, false}, {3, 130, false}};
    EXPECT_EQ(settings::ReadHeaderColumns(list.Header()), expected);
}

TEST_F(ColumnLayoutTest, AStoredLayoutComesBackInAnotherListWithItsSort)
{
    TList first;
    // "Preview" hidden, the fourth column moved to the front, one column wider.
    settings::SetHeaderColumnVisible(first.Header(), 0, false);
    // visualIndex(3) is where logical column 3 is shown; moving it to 0 gives the display order 3,
    // 0, 1, 2, 4, 5.
    first.Header().moveSection(first.Header().visualIndex(3), 0);
    // Resizes logical column 5 from 150 to 222.
    first.Header().resizeSection(5, 222);
    first.Header().setSortIndicator(4, Qt::DescendingOrder);
    settings::SaveColumnLayout(QStringLiteral("Active"), first.Header());

    QByteArray stored;
    ASSERT_TRUE(TFontViewerRegistrySettings::Instance().LoadColumnLayout(QStringLiteral("Active"), stored));
    // 8 bytes of version and count, 9 per column, and 8 of sort column and direction: 8 + 54 + 8 =
    // 70.
    EXPECT_EQ(stored.size(), 8 + 9 * kColumns + 8);
    // The first eight bytes are the version, 2, and the column count, 6, laid out as in the stream
    // tests.
    EXPECT_EQ(stored.left(8).toHex(), "0000000200000006");
    // Entries follow display order, so the moved column 3 is stored first.
    EXPECT_EQ(stored.mid(8, 9).toHex(), "000000030000008201");  // column 3, 130 pixels, visible

    TList second;
    // -2 is no column number, so it shows whether the callback ran at all.
    int sortedColumn = -2;
    Qt::SortOrder sortedOrder = Qt::AscendingOrder;
    // The callback receives the stored sort, column 4 descending, which the test records.
    EXPECT_TRUE(settings::LoadColumnLayout(QStringLiteral("Active"), second.Header(), [&](int column, Qt::SortOrder order) {
        sortedColumn = column;
        sortedOrder = order;
    }));
    // The second list matches the first in order, widths and visibility, including the width kept
    // for the hidden column 0.
    EXPECT_EQ(settings::ReadHeaderColumns(second.Header()), settings::ReadHeaderColumns(first.Header()));
    EXPECT_TRUE(second.Header().isSectionHidden(0));
    EXPECT_EQ(sortedColumn, 4);
    EXPECT_EQ(sortedOrder, Qt::DescendingOrder);
    // Another list's name has no value: it keeps its columns.
    TList third;
    EXPECT_FALSE(settings::LoadColumnLayout(QStringLiteral("Browse"), third.Header()));
    EXPECT_EQ(settings::ReadHeaderColumns(third.Header()), DefaultColumns());
    // A layout that was never stored is not damage, so no column layout line is logged.
    EXPECT_FALSE(ErrorLog().contains("column layout")) << ErrorLog().constData();
}

TEST_F(ColumnLayoutTest, DamagedValuesLeaveTheDefaultColumnsAndAnErrorLineOtherVersionsAreIgnored)
{
    const struct {
        const char* Name;
        QByteArray Value;
        // Whether the case must leave a damaged line in error.log.
        bool ErrorLine;
    } cases[] = {
        {"short", QByteArray::fromHex("0000000200000001000000"), true},
        // Column 9 of six, after a good first entry: nothing of the value is applied.
        {"index beyond", QByteArray::fromHex("00000002" "00000002" "000000030000003200" "000000090000003201"
                                             "00000000" "00000000"), true},
        {"version 1", QByteArray::fromHex("00000001" "00000001" "000000030000003200" "00000000" "00000000"), false},
    };
    for (const auto& c : cases) {
        // Logging restarts with error.log removed, so each case sees only its own lines.
        support::StopLogging();
        QFile::remove(FLogFolder + QStringLiteral("/error.log"));
        support::StartLogging(FLogFolder, QStringLiteral("Quillmark"));
        // The raw bytes are stored directly, so values WriteColumnLayout would never produce can
        // be planted.
        TFontViewerRegistrySettings::Instance().SaveColumnLayout(QStringLiteral("Group"), c.Value);
        TList list;
        bool sorted = false;
        // A false return, no sort callback and the default columns show that nothing of the value
        // was applied, even a good first entry.
        EXPECT_FALSE(settings::LoadColumnLayout(QStringLiteral("Group"), list.Header(),
                                                [&](int, Qt::SortOrder) { sorted = true; })) << c.Name;
        EXPECT_FALSE(sorted) << c.Name;
        EXPECT_EQ(settings::ReadHeaderColumns(list.Header()), DefaultColumns()) << c.Name;
        // Damaged values log a line naming the layout; another version is ignored without one.
        EXPECT_EQ(ErrorLog().contains("column layout \"Group\" is damaged"), c.ErrorLine) << c.Name << ErrorLog().constData();
    }
}

// --- The Columns dialog

struct TDialog {
    // Each invalid-width message the form reports is collected, so the tests can count and compare
    // them.
    explicit TDialog(QHeaderView& header) : Form(header)
    {
        Form.OnInvalidWidth = [this](const QString& message) { Messages << message; };
    }
    // Finds a dialog child by object name; findChild returns null when there is none.
    QPushButton* Button(const char* name) { return Form.findChild<QPushButton*>(QLatin1String(name)); }
    QLineEdit* Width() { return Form.findChild<QLineEdit*>(QStringLiteral("edWidth")); }
    QTreeWidget* Rows() { return Form.findChild<QTreeWidget*>(QStringLiteral("lvColumns")); }

    settings::TColumnsForm Form;
    QStringList Messages;
};

TEST(ColumnsForm, ShowsTheColumnsInDisplayOrderWithTheFirstRowSelected)
{
    TList list;
    // Rows follow display order (2, 0, 1, 3, 4, 5), so row 0 is C2 and row 4 is the hidden,
    // unchecked C4.
    list.Header().moveSection(list.Header().visualIndex(2), 0);
    settings::SetHeaderColumnVisible(list.Header(), 4, false);
    TDialog dialog(list.Header());
    EXPECT_EQ(dialog.Form.windowTitle(), "Columns");
    QTreeWidget* rows = dialog.Rows();
    ASSERT_EQ(rows->topLevelItemCount(), kColumns);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "C2");
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "120");
    EXPECT_EQ(rows->topLevelItem(4)->text(0), "C4");
    EXPECT_EQ(rows->topLevelItem(4)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog.Form.SelectedRow(), 0);
    // The width field shows the selected row's width, 120 for C2.
    EXPECT_EQ(dialog.Width()->text(), "120");
    // First row: visible, so only Hide; it cannot move up.
    EXPECT_FALSE(dialog.Button("btnShow")->isEnabled());
    EXPECT_TRUE(dialog.Button("btnHide")->isEnabled());
    EXPECT_FALSE(dialog.Button("btnMoveUp")->isEnabled());
    EXPECT_TRUE(dialog.Button("btnMoveDown")->isEnabled());
    // On the last row the button states reverse: it can move up but not down.
    dialog.Form.SelectRow(kColumns - 1);
    EXPECT_TRUE(dialog.Button("btnMoveUp")->isEnabled());
    EXPECT_FALSE(dialog.Button("btnMoveDown")->isEnabled());
    dialog.Form.SelectRow(4);
    EXPECT_TRUE(dialog.Button("btnShow")->isEnabled());
    EXPECT_FALSE(dialog.Button("btnHide")->isEnabled());
    // The check box does what Show does.
    rows->topLevelItem(4)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(dialog.Button("btnShow")->isEnabled());
    EXPECT_TRUE(dialog.Button("btnHide")->isEnabled());
}

TEST(ColumnsForm, ResetAfterHidingThreeColumnsShowsThemAgain)
{
    TList list;
    TDialog dialog(list.Header());
    // Hides C1, C3 and C5; the dialog's rows change, but the list does not until OK.
    for (int row : {1, 3, 5}) {
        dialog.Form.SelectRow(row);
        dialog.Button("btnHide")->click();
    }
    const THeaderData hidden = dialog.Form.Rows();
    EXPECT_EQ(std::count_if(hidden.begin(), hidden.end(), [](const TColumnData& r) { return !r.Visible; }), 3);
    // Reset gives exactly DefaultColumns, so order and widths come back along with visibility.
    dialog.Button("btnReset")->click();
    EXPECT_EQ(dialog.Form.Rows(), DefaultColumns());
    // Nothing reached the list.
    EXPECT_EQ(settings::ReadHeaderColumns(list.Header()), DefaultColumns());
}

TEST(ColumnsForm, WidthsTakeNumbersOnlyAndOKAppliesRowsVisibleFirst)
{
    TList list;
    TDialog dialog(list.Header());
    dialog.Form.SelectRow(1);
    // Each rejected text puts back C1's width, 110, and reports one message; the empty text is
    // rejected too, which makes four messages.
    for (const char* text : {"wide", "12px", "-4", ""}) {
        dialog.Width()->setText(QString::fromLatin1(text));
        // editingFinished is emitted by hand, as pressing Enter in the field would.
        emit dialog.Width()->editingFinished();
        EXPECT_EQ(dialog.Width()->text(), "110") << text;
    }
    ASSERT_EQ(dialog.Messages.size(), 4);
    // The message quotes the rejected text.
    EXPECT_EQ(dialog.Messages.front(), "'wide' is not a valid integer value");
    dialog.Width()->setText(QStringLiteral("64"));
    emit dialog.Width()->editingFinished();
    // 64 is a valid integer and is stored in row 1.
    EXPECT_EQ(dialog.Form.Rows()[1].Width, 64);

    // Hide C0, move C3 to the top.
    dialog.Form.SelectRow(0);
    // Hides C0, which is row 0.
    dialog.Button("btnHide")->click();
    dialog.Form.SelectRow(3);
    // Row 3 is C3; three moves up bring it to row 0, and the selection follows it there.
    for (int i = 0; i < 3; ++i)
        dialog.Button("btnMoveUp")->click();
    EXPECT_EQ(dialog.Form.SelectedRow(), 0);
    // A width typed and confirmed with OK at once counts too.
    dialog.Width()->setText(QStringLiteral("60"));
    // setModified marks the text as typed, so accept picks up 60 without an editingFinished.
    dialog.Width()->setModified(true);
    dialog.Form.accept();
    EXPECT_EQ(dialog.Form.result(), QDialog::Accepted);
    // After the moves the rows are C3, C0, C1, C2, C4, C5. Visible rows are applied first in that
    // order, then the hidden C0, which keeps its width of 100.
    const THeaderData expected = {{3, 60, true}, {1, 64, true}, {2, 120, true}, {4, 140, true}, {5, 150, true},
                                  {0, 100, false}};
    EXPECT_EQ(settings::ReadHeaderColumns(list.Header()), expected);
}

TEST(ColumnsForm, OKWithAWidthThatIsNoNumberStaysOpen)
{
    TList list;
    TDialog dialog(list.Header());
    // "x" is no integer, so accept reports it once and the dialog is not accepted.
    dialog.Width()->setText(QStringLiteral("x"));
    dialog.Width()->setModified(true);
    dialog.Form.accept();
    EXPECT_NE(dialog.Form.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Messages.size(), 1);
    // The rejected OK leaves the list exactly as built.
    EXPECT_EQ(settings::ReadHeaderColumns(list.Header()), DefaultColumns());
}

} // namespace

// Dialog positions kept under their keys, and the layouts of a main window with the five
// panes.

#include "settings/LayoutFrm.h"
#include "settings/WindowLayout.h"
#include "settings/WindowPosition.h"
#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cstdlib>

#include <ostream>

// Lets GoogleTest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using settings::TLayout;
using settings::TFontViewerRegistrySettings;

// subKey must start with a backslash, because it is appended directly to the application base key.
QString Key(const QString& subKey) { return TFontViewerRegistrySettings::ApplicationBaseKey() + subKey; }

TEST(DialogPosition, IsStoredWhenTheDialogClosesAndUsedTheNextTime)
{
    TFontViewerRegistrySettings::OpenApplicationSettings();
    const QString key = Key(QStringLiteral("\\Test Dialog Window"));
    QDialog never;
    never.resize(300, 200);
    // Nothing has been stored under this key yet, so RestoreWindowPosition reports false.
    EXPECT_FALSE(settings::RestoreWindowPosition(never, key, false, false));
    // Never stored: the dialog opens centred on the screen.
    settings::RememberDialogPosition(never, key);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The one-pixel tolerance allows for rounding when the space left around the dialog is odd.
    EXPECT_LE(std::abs(never.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(never.geometry().center().y() - screen.center().y()), 1);

    {
        QDialog first;
        first.resize(300, 200);
        // Remembering is set up before the dialog is shown, moved and resized. The placement is on
        // record once the dialog is accepted and goes out of scope, as the stored text below
        // confirms.
        settings::RememberDialogPosition(first, key);
        first.show();
        first.move(123, 145);
        first.resize(320, 210);
        first.accept();
    }
    const QString stored = settings::ReadRegistryText(key, QStringLiteral("Position"), QString());
    // The stored text is the six-field placement. Its first, visibility, field is skipped; the
    // rest is maximised 0 followed by x, y, width and height.
    EXPECT_EQ(stored.section(QLatin1Char(','), 1), "0,123,145,320,210");

    QDialog second;
    second.resize(300, 200);
    // A second dialog on the same key takes the stored position and size at once, before it is
    // shown.
    settings::RememberDialogPosition(second, key);
    EXPECT_EQ(second.pos(), QPoint(123, 145));
    EXPECT_EQ(second.size(), QSize(320, 210));
}

TEST(RegistryValues, MissingValuesAnswerTheirDefault)
{
    TFontViewerRegistrySettings::OpenApplicationSettings();
    const QString key = Key(QStringLiteral("\\Test Values"));
    EXPECT_EQ(settings::ReadRegistryInteger(key, QStringLiteral("Missing"), 100), 100);
    settings::WriteRegistryInteger(key, QStringLiteral("Height"), 42);
    EXPECT_EQ(settings::ReadRegistryInteger(key, QStringLiteral("Height"), 100), 42);
    // A value of another kind is not read as a number.
    settings::WriteRegistryText(key, QStringLiteral("Text"), QStringLiteral("7"));
    // The text value "7" is not converted, so the default comes back.
    EXPECT_EQ(settings::ReadRegistryInteger(key, QStringLiteral("Text"), 100), 100);
    QByteArray data;
    EXPECT_FALSE(settings::ReadRegistryBinary(key, QStringLiteral("State"), data));
}

TEST(LayoutGeometry, SizesFollowTheClientArea)
{
    // A 300-high area gives half its height, 900 gives a third, and heights from 400 to 600 all
    // get 200.
    EXPECT_EQ(settings::LayoutPaneHeight(300), 150);
    EXPECT_EQ(settings::LayoutPaneHeight(400), 200);
    EXPECT_EQ(settings::LayoutPaneHeight(500), 200);
    EXPECT_EQ(settings::LayoutPaneHeight(600), 200);
    EXPECT_EQ(settings::LayoutPaneHeight(900), 300);

    // Expected rows list FontsWidth, PaneHeight, InformationWidth, SampleWidth, SamplePosition,
    // ZoomWidth and ZoomPosition in that order. PaneHeight depends on the client height: 233 for
    // 700, 200 for 500, 300 for 900. At 1000 wide the default gives the fonts half, Information a
    // quarter, Sample 500 at 250 and Zoom 250 at 750, and 1001 yields the same. The Font layout
    // gives the fonts a third, no Information width, Sample starting at 1 and Zoom placed at the
    // Sample width: 250 at 350 for 900. FontInformation sets only the fonts width and nothing
    // else.
    const struct {
        const char* Name;
        TLayout Layout;
        QSize Client;
        settings::TLayoutGeometry Expected;
    } cases[] = {
        // Narrow: Information 30 %, Sample 30 % at 30 %, Zoom 40 % at 70 %.
        {"default, 480 wide", TLayout::Default, {480, 700}, {240, 233, 144, 144, 144, 192, 336}},
        {"default, 1000 wide", TLayout::Default, {1000, 500}, {500, 200, 250, 500, 250, 250, 750}},
        {"character, 1001 wide", TLayout::Character, {1001, 900}, {500, 300, 250, 500, 250, 250, 750}},
        {"font, 480 wide", TLayout::Font, {480, 300}, {160, 150, 0, 160, 1, 160, 160}},
        {"font, 900 wide", TLayout::Font, {900, 300}, {300, 150, 0, 350, 1, 250, 350}},
        {"font information", TLayout::FontInformation, {900, 300}, {450, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const settings::TLayoutGeometry g = settings::PredefinedLayoutGeometry(c.Layout, c.Client);
        EXPECT_EQ(g.FontsWidth, c.Expected.FontsWidth);
        EXPECT_EQ(g.PaneHeight, c.Expected.PaneHeight);
        EXPECT_EQ(g.InformationWidth, c.Expected.InformationWidth);
        EXPECT_EQ(g.SampleWidth, c.Expected.SampleWidth);
        EXPECT_EQ(g.SamplePosition, c.Expected.SamplePosition);
        EXPECT_EQ(g.ZoomWidth, c.Expected.ZoomWidth);
        EXPECT_EQ(g.ZoomPosition, c.Expected.ZoomPosition);
    }
}

TEST(LayoutGeometry, FirstStartPlacesTheWindowWithinItsMonitor)
{
    // Each rectangle starts 5 % of the monitor width in and 10 % of its height down from the
    // monitor's origin, and is 90 % wide and 80 % high, rounded to the nearest pixel. For
    // 1366×768, 68.3, 76.8, 1229.4 and 614.4 become 68, 77, 1229 and 614.
    const struct {
        QRect Monitor;
        QRect Expected;
    } cases[] = {
        {{0, 0, 1920, 1080}, {96, 108, 1728, 864}},
        {{1920, 0, 1280, 1024}, {1984, 102, 1152, 819}},
        {{0, 0, 1366, 768}, {68, 77, 1229, 614}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::FirstStartWindowRect(c.Monitor), c.Expected);
}

// A main window with the five panes and two splitter panels.
class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFontViewerRegistrySettings::OpenApplicationSettings();
        // Every pane starts docked on the left and gets an object name for Pane() to look up. The
        // window is then shown so that hidden and visible states take effect.
        for (const char* name : {"dpFonts", "dpCharacters", "dpInformation", "dpSample", "dpZoom"}) {
            auto* pane = new QDockWidget(QLatin1String(name), &FWindow);
            pane->setObjectName(QLatin1String(name));
            pane->setWidget(new QWidget(pane));
            FWindow.addDockWidget(Qt::LeftDockWidgetArea, pane);
        }
        FWindow.setCentralWidget(new QWidget(&FWindow));
        FWindow.resize(1000, 700);
        FWindow.show();
        // The splitter callbacks read and write FHeights, so a test can see the heights a layout
        // applies and choose the ones that SaveCustomLayout stores.
        FSplitters.SetHeights = [this](int browse, int groups) { FHeights = QSize(browse, groups); };
        FSplitters.Heights = [this] { return FHeights; };
    }

    QDockWidget* Pane(const char* name) { return FWindow.findChild<QDockWidget*>(QLatin1String(name)); }

    // Lists the panes that are not explicitly hidden, without their "dp" prefix, in the fixed
    // order above, separated by spaces.
    QString Shown()
    {
        QStringList shown;
        for (const char* name : {"dpFonts", "dpCharacters", "dpInformation", "dpSample", "dpZoom"})
            if (!Pane(name)->isHidden())
                shown << QString::fromLatin1(name).mid(2);
        return shown.join(QLatin1Char(' '));
    }

    QMainWindow FWindow;
    settings::TSplitterPanels FSplitters;
    // Starts at 40 and 50 so that the 100 and 100 applied by layouts can be told apart.
    QSize FHeights{40, 50};
};

TEST_F(WindowLayout, APredefinedLayoutShowsThePanesItNames)
{
    const struct {
        TLayout Layout;
        const char* Shown;
        Qt::DockWidgetArea Characters;
        Qt::DockWidgetArea Information;
    } cases[] = {
        {TLayout::Character, "Characters", Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea},
        {TLayout::Font, "Fonts Characters Sample Zoom", Qt::RightDockWidgetArea, Qt::RightDockWidgetArea},
        {TLayout::FontInformation, "Fonts Information", Qt::BottomDockWidgetArea, Qt::RightDockWidgetArea},
        {TLayout::Default, "Fonts Characters Information Sample Zoom", Qt::RightDockWidgetArea,
         Qt::BottomDockWidgetArea},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // Floating Zoom and resetting the heights on each round shows that every layout docks Zoom
        // again and sets both splitter heights to 100.
        Pane("dpZoom")->setFloating(true);
        FHeights = QSize(40, 50);
        settings::ApplyLayout(FWindow, c.Layout, FSplitters);
        EXPECT_EQ(Shown(), c.Shown);
        EXPECT_EQ(FWindow.dockWidgetArea(Pane("dpFonts")), Qt::LeftDockWidgetArea);
        EXPECT_EQ(FWindow.dockWidgetArea(Pane("dpCharacters")), c.Characters);
        EXPECT_EQ(FWindow.dockWidgetArea(Pane("dpInformation")), c.Information);
        EXPECT_FALSE(Pane("dpZoom")->isFloating());
        EXPECT_EQ(FHeights, QSize(100, 100));
        EXPECT_TRUE(FWindow.updatesEnabled());
    }
}

TEST_F(WindowLayout, ACustomLayoutGivesBackWhatWasSaved)
{
    // Never saved: the window stays where it is and the splitter panels get 100 pixels.
    const QRect before = FWindow.geometry();
    settings::ApplyLayout(FWindow, TLayout::Custom2, FSplitters);
    EXPECT_EQ(FWindow.geometry(), before);
    EXPECT_EQ(Shown(), "Fonts Characters Information Sample Zoom");
    EXPECT_EQ(FHeights, QSize(100, 100));

    settings::ApplyLayout(FWindow, TLayout::FontInformation, FSplitters);
    FHeights = QSize(120, 80);
    // Saved in slot 1 while the FontInformation layout is showing and the splitters report 120 and
    // 80.
    settings::SaveCustomLayout(FWindow, 1, FSplitters);
    settings::ApplyLayout(FWindow, TLayout::Default, FSplitters);
    EXPECT_EQ(Shown(), "Fonts Characters Information Sample Zoom");

    // Applying slot 1 after Default brings back both the shown panes and the splitter heights. The
    // Browse height is stored as an integer under the slot's Splitters subkey.
    settings::ApplyLayout(FWindow, TLayout::Custom1, FSplitters);
    EXPECT_EQ(Shown(), "Fonts Information");
    EXPECT_EQ(FHeights, QSize(120, 80));
    EXPECT_EQ(settings::ReadRegistryInteger(settings::CustomLayoutKey(1) + "\\Splitters", "Browse", 0), 120);
}

TEST_F(WindowLayout, TheDialogChecksOneLayoutAndAppliesIt)
{
    settings::TLayoutSelectorForm form(FWindow, FSplitters);
    auto* fontLayout = form.findChild<QRadioButton*>(QStringLiteral("rbFontLayout"));
    auto* custom2 = form.findChild<QRadioButton*>(QStringLiteral("rbCustomLayout2"));
    auto* save1 = form.findChild<QPushButton*>(QStringLiteral("btnSaveCustomLayout1"));
    ASSERT_TRUE(fontLayout && custom2 && save1);
    EXPECT_EQ(form.SelectedLayout(), TLayout::Default);
    // The radio buttons act as one group across predefined and custom layouts. Checking Custom2
    // unchecks Default, and pressing the save button for slot 1 selects Custom1 in place of
    // Custom2.
    custom2->click();
    EXPECT_EQ(form.SelectedLayout(), TLayout::Custom2);
    EXPECT_FALSE(form.findChild<QRadioButton*>(QStringLiteral("rbDefaultLayout"))->isChecked());
    save1->click();
    EXPECT_EQ(form.SelectedLayout(), TLayout::Custom1);
    EXPECT_FALSE(custom2->isChecked());
    fontLayout->click();
    EXPECT_EQ(form.SelectedLayout(), TLayout::Font);
    EXPECT_FALSE(form.findChild<QRadioButton*>(QStringLiteral("rbCustomLayout1"))->isChecked());
    // Accepting applies the checked layout to the window, here Font.
    form.accept();
    EXPECT_EQ(Shown(), "Fonts Characters Sample Zoom");
}

TEST_F(WindowLayout, CtrlAndADigitAppliesThatLayout)
{
    const settings::TLayoutActions actions = settings::CreateLayoutActions(FWindow, FSplitters);
    ASSERT_EQ(actions.Dialog->objectName(), "tbmiViewLayout");
    // The action at index i carries the shortcut Ctrl plus i + 1: index 0 is Default, 1 Character,
    // 2 Font and 3 FontInformation. Default runs last so that each trigger changes the panes
    // shown.
    const struct {
        int Action;
        const char* Shown;
    } cases[] = {{1, "Characters"}, {2, "Fonts Characters Sample Zoom"}, {3, "Fonts Information"},
                 {0, "Fonts Characters Information Sample Zoom"}};
    for (const auto& c : cases) {
        QAction* action = actions.Layouts[static_cast<std::size_t>(c.Action)];
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(c.Action + 1)));
        action->trigger();
        EXPECT_EQ(Shown(), c.Shown);
    }
}

} // namespace

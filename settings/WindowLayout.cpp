/*
 * Arranges the main window's dock panes into a predefined layout, or restores and saves the custom
 * layouts kept under CustomLayoutKey. ApplyLayout finds the panes by object name and pauses
 * repaints. For a predefined layout it docks the panes, shows or hides them, sizes them from the
 * client area and resets the splitter heights through the TSplitterPanels callbacks. For a custom
 * layout it reads the window position, the toolbar state and the splitter heights from the subkeys
 * that SaveCustomLayout writes. Every helper skips panes that were not found.
 */
#include "settings/WindowLayout.h"

#include "settings/WindowPosition.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

#include <cmath>
#include <utility>

namespace settings {

namespace {

constexpr int kNarrowClientWidth = 500;
constexpr int kFontLayoutZoomWidth = 250;
const QString kToolbarsValue = QStringLiteral("State");

// Rounds rather than truncates. For example 30% of 333 is 99.9, which gives 100.
int Percent(int width, int percent) { return static_cast<int>(std::lround(width * percent / 100.0)); }

struct TPanes {
    QDockWidget* Fonts = nullptr;
    QDockWidget* Characters = nullptr;
    QDockWidget* Information = nullptr;
    QDockWidget* Sample = nullptr;
    QDockWidget* Zoom = nullptr;
};

TPanes FindPanes(QMainWindow& window)
{
    // A pane missing from the window comes back null, and each helper below tolerates that.
    const auto find = [&](const char* name) { return window.findChild<QDockWidget*>(QLatin1String(name)); };
    return {find("dpFonts"), find("dpCharacters"), find("dpInformation"), find("dpSample"), find("dpZoom")};
}

void Dock(QMainWindow& window, Qt::DockWidgetArea area, QDockWidget* pane)
{
    if (!pane)
        return;
    // The pane is made non-floating first so that a floating pane is docked back in.
    pane->setFloating(false);
    window.addDockWidget(area, pane);
}

// Puts next beside (or below) first, both in first's dock area.
void Split(QMainWindow& window, QDockWidget* first, QDockWidget* next, Qt::Orientation orientation)
{
    if (!first || !next)
        return;
    next->setFloating(false);
    window.splitDockWidget(first, next, orientation);
}

void Resize(QMainWindow& window, QDockWidget* pane, int size, Qt::Orientation orientation)
{
    // Non-positive sizes leave the pane at its current size.
    if (pane && size > 0)
        window.resizeDocks({pane}, {size}, orientation);
}

void ShowPanes(const TPanes& panes, const TPaneVisibility& visible)
{
    const auto show = [](QDockWidget* pane, bool on) {
        if (pane)
            pane->setVisible(on);
    };
    show(panes.Fonts, visible.Fonts);
    show(panes.Characters, visible.Characters);
    show(panes.Information, visible.Information);
    // Sample and Zoom share one visibility flag.
    show(panes.Sample, visible.SampleAndZoom);
    show(panes.Zoom, visible.SampleAndZoom);
}

// Information, Sample and Zoom side by side in one area, starting with `first` beside
// (horizontal) or below (vertical) anchor, or docked into area when there is no anchor.
void DockBottomRow(QMainWindow& window, const TPanes& panes, Qt::DockWidgetArea area, QDockWidget* anchor)
{
    // Information goes below the anchor, and Sample and Zoom each go to the right of the previous
    // pane. If Information is missing, Sample is docked into the area and Zoom goes beside it.
    if (anchor && panes.Information)
        Split(window, anchor, panes.Information, Qt::Vertical);
    else
        Dock(window, area, panes.Information);
    QDockWidget* left = panes.Information;
    for (QDockWidget* pane : {panes.Sample, panes.Zoom}) {
        if (!pane)
            continue;
        if (left)
            Split(window, left, pane, Qt::Horizontal);
        else
            Dock(window, area, pane);
        left = pane;
    }
}

void ArrangePredefined(QMainWindow& window, const TPanes& panes, TLayout layout)
{
    // Fonts always takes the left area before the other panes are placed.
    Dock(window, Qt::LeftDockWidgetArea, panes.Fonts);
    switch (layout) {
    // Characters goes on the right with the bottom row stacked below it, all in the right area.
    case TLayout::Font:
        Dock(window, Qt::RightDockWidgetArea, panes.Characters);
        DockBottomRow(window, panes, Qt::RightDockWidgetArea, panes.Characters);
        break;
    // Information takes the right area, while Characters, Sample and Zoom form a row along the
    // bottom.
    case TLayout::FontInformation:
        Dock(window, Qt::RightDockWidgetArea, panes.Information);
        Dock(window, Qt::BottomDockWidgetArea, panes.Characters);
        Split(window, panes.Characters, panes.Sample, Qt::Horizontal);
        Split(window, panes.Sample, panes.Zoom, Qt::Horizontal);
        break;
    // Any other layout puts Characters on the right and the bottom row across the bottom area.
    default:
        Dock(window, Qt::RightDockWidgetArea, panes.Characters);
        DockBottomRow(window, panes, Qt::BottomDockWidgetArea, nullptr);
        break;
    }
}

void SizePredefined(QMainWindow& window, const TPanes& panes, const TLayoutGeometry& sizes)
{
    Resize(window, panes.Fonts, sizes.FontsWidth, Qt::Horizontal);
    QList<QDockWidget*> row;
    QList<int> widths;
    for (const auto& [pane, width] : {std::pair{panes.Information, sizes.InformationWidth},
                                      std::pair{panes.Sample, sizes.SampleWidth},
                                      std::pair{panes.Zoom, sizes.ZoomWidth}}) {
        // Only visible panes with a positive width are sized, so ShowPanes must run before this.
        if (pane && pane->isVisible() && width > 0) {
            row << pane;
            widths << width;
        }
    }
    if (!row.isEmpty()) {
        window.resizeDocks(row, widths, Qt::Horizontal);
        // The row's height is set through its first pane, since the panes of one row share a
        // height.
        Resize(window, row.first(), sizes.PaneHeight, Qt::Vertical);
    }
}

// The window less its menu bar and status bar.
QSize ClientSize(const QMainWindow& window)
{
    int height = window.height();
    if (const QWidget* menu = window.menuWidget(); menu && menu->isVisible())
        height -= menu->height();
    if (const QWidget* status = window.findChild<QStatusBar*>(); status && status->isVisible())
        height -= status->height();
    return {window.width(), height};
}

void ApplyCustom(QMainWindow& window, int custom, const TSplitterPanels& splitters)
{
    const QString key = CustomLayoutKey(custom);
    RestoreWindowPosition(window, key + QStringLiteral("\\Main Window"), true, true);
    QByteArray state;
    // The toolbar state is restored only when it was read; otherwise the current docks stay as
    // they are.
    if (ReadRegistryBinary(key + QStringLiteral("\\Toolbars"), kToolbarsValue, state))
        window.restoreState(state);
    if (splitters.SetHeights) {
        const QString splitterKey = key + QStringLiteral("\\Splitters");
        // A missing splitter value falls back to kDefaultSplitterPanelHeight.
        splitters.SetHeights(ReadRegistryInteger(splitterKey, QStringLiteral("Browse"), kDefaultSplitterPanelHeight),
                             ReadRegistryInteger(splitterKey, QStringLiteral("Groups"), kDefaultSplitterPanelHeight));
    }
}

} // namespace

// For example a height of 300 gives 150, 500 gives 200 and 900 gives 300.
int LayoutPaneHeight(int clientHeight)
{
    if (clientHeight <= 400)
        return clientHeight / 2;
    if (clientHeight <= 600)
        return 200;
    return clientHeight / 3;
}

// The Default layout and the custom layouts get the default-constructed visibility.
TPaneVisibility PredefinedPaneVisibility(TLayout layout)
{
    switch (layout) {
    case TLayout::Character: return {false, true, false, false};
    case TLayout::Font: return {true, true, false, true};
    case TLayout::FontInformation: return {true, false, true, false};
    default: return {};
    }
}

// For an 800 by 700 client with Default, PaneHeight is 233 and Fonts is 400 wide. Information is
// 200 wide, Sample is 400 at 200, and Zoom is 200 at 600. For a 900 wide client with Font, Fonts
// is 300, Sample is 350 and Zoom is 250 at 350.
TLayoutGeometry PredefinedLayoutGeometry(TLayout layout, const QSize& client)
{
    const int w = client.width();
    const int h = LayoutPaneHeight(client.height());
    TLayoutGeometry sizes;
    switch (layout) {
    case TLayout::Default:
    case TLayout::Character:
        sizes.PaneHeight = h;
        sizes.FontsWidth = w / 2;
        // Narrow example: at 400 wide, Information and Sample are 120 each, Sample sits at 120,
        // and Zoom is 160 at 280.
        if (w <= kNarrowClientWidth) {
            sizes.InformationWidth = Percent(w, 30);
            sizes.SampleWidth = Percent(w, 30);
            sizes.SamplePosition = Percent(w, 30);
            sizes.ZoomWidth = Percent(w, 40);
            sizes.ZoomPosition = Percent(w, 70);
        } else {
            sizes.InformationWidth = w / 4;
            sizes.SampleWidth = w / 2;
            sizes.SamplePosition = w / 4;
            sizes.ZoomWidth = w / 4;
            sizes.ZoomPosition = 3 * (w / 4);
        }
        break;
    case TLayout::Font:
        sizes.PaneHeight = h;
        sizes.FontsWidth = w / 3;
        if (w <= kNarrowClientWidth) {
            sizes.SampleWidth = w / 3;
            sizes.SamplePosition = 1;
            sizes.ZoomWidth = w / 3;
            sizes.ZoomPosition = w / 3;
        } else {
            sizes.SampleWidth = 2 * w / 3 - kFontLayoutZoomWidth;
            sizes.SamplePosition = 1;
            sizes.ZoomWidth = kFontLayoutZoomWidth;
            sizes.ZoomPosition = 2 * w / 3 - kFontLayoutZoomWidth;
        }
        break;
    // Only the Fonts width is set here, so SizePredefined skips any row pane or height left at a
    // non-positive value.
    case TLayout::FontInformation:
        sizes.FontsWidth = w / 2;
        break;
    // Custom layouts take their geometry from the saved keys in ApplyCustom instead.
    case TLayout::Custom1:
    case TLayout::Custom2:
        break;
    }
    return sizes;
}

QString CustomLayoutKey(int custom)
{
    // For example custom 2 gives the base key followed by "\Custom layout\Layout 2".
    return settings::TFontViewerRegistrySettings::ApplicationBaseKey()
        + QStringLiteral("\\Custom layout\\Layout %1").arg(custom);
}

void ApplyLayout(QMainWindow& window, TLayout layout, const TSplitterPanels& splitters)
{
    const TPanes panes = FindPanes(window);
    // The panes move while the window does not repaint.
    const bool updates = window.updatesEnabled();
    window.setUpdatesEnabled(false);
    if (layout == TLayout::Custom1 || layout == TLayout::Custom2) {
        ApplyCustom(window, layout == TLayout::Custom1 ? 1 : 2, splitters);
    } else {
        ArrangePredefined(window, panes, layout);
        ShowPanes(panes, PredefinedPaneVisibility(layout));
        SizePredefined(window, panes, PredefinedLayoutGeometry(layout, ClientSize(window)));
        // Predefined layouts also reset both splitter panels to the default height.
        if (splitters.SetHeights)
            splitters.SetHeights(kDefaultSplitterPanelHeight, kDefaultSplitterPanelHeight);
    }
    window.setUpdatesEnabled(updates);
}

QRect FirstStartWindowRect(const QRect& monitor)
{
    // For example a 1920 by 1080 monitor at 0,0 gives a window at 96,108 that is 1728 by 864.
    return {monitor.left() + Percent(monitor.width(), 5), monitor.top() + Percent(monitor.height(), 10),
            Percent(monitor.width(), 90), Percent(monitor.height(), 80)};
}

void PlaceOnFirstStart(QMainWindow& window, const TSplitterPanels& splitters)
{
    // The screen under the window's centre is used first, then the window's own screen, then the
    // primary screen.
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(FirstStartWindowRect(screen->geometry()));
    ApplyLayout(window, TLayout::Default, splitters);
}

void SaveCustomLayout(QMainWindow& window, int custom, const TSplitterPanels& splitters)
{
    const QString key = CustomLayoutKey(custom);
    // Each subkey and value written here matches what ApplyCustom reads back. The width of the
    // Heights() size is stored as Browse and its height as Groups.
    WriteRegistryBinary(key + QStringLiteral("\\Toolbars"), kToolbarsValue, window.saveState());
    SaveWindowPosition(window, key + QStringLiteral("\\Main Window"), true);
    if (splitters.Heights) {
        const QSize heights = splitters.Heights();
        const QString splitterKey = key + QStringLiteral("\\Splitters");
        WriteRegistryInteger(splitterKey, QStringLiteral("Browse"), heights.width());
        WriteRegistryInteger(splitterKey, QStringLiteral("Groups"), heights.height());
    }
}

} // namespace settings

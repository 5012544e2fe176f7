/*
 * Builds the main window's character views and keeps them in step with the settings and the status
 * bar. The constructor reads the character database, then creates the Characters panel and the
 * Zoom panel inside their docks. It also creates the find window, adds the Edit menu items and the
 * toolbar button, and ties the current character to the four status labels. The zoom panel and the
 * find window are built on the Characters panel, so it is created first. The main window then
 * calls SelectedFontChanged and ThemeChanged as they happen, and RestoreState and SaveState around
 * the session.
 */
#include "MainFormCharacters.h"

#include "app/AppIdentity.h"
#include "app/GuardedStep.h"

#include "characters/CharacterDatabase.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/FindCharacterWindow.h"
#include "characters/widgets/ZoomPanel.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace app {

namespace {

// The pages of the find window that the two Edit menu items open.
constexpr int kFindPage = 0;
constexpr int kGoToPage = 1;

// The panel fills its dock's client widget.
void PlaceIn(QDockWidget& dock, QWidget* content)
{
    // The layout is installed on the dock's client widget, so the dock must already have one.
    auto* layout = new QVBoxLayout(dock.widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace

TMainFormCharacters::TMainFormCharacters(QMainWindow& window, QDockWidget& dpCharacters, QDockWidget& dpZoom,
                                         QMenuBar& menuBar, QToolBar& toolbar, const TCharacterStatusFields& status)
    : QObject(&window)
    , FStatus(status)
{
    // The database is read once, while the window is created.
    GuardedStep("Character database", [] { characters::CharacterDatabase(); });
    FPanel = new characters::TCharactersPanel(dpCharacters.widget());
    FPanel->setObjectName(QStringLiteral("pnlCharacters"));
    PlaceIn(dpCharacters, FPanel);
    // Built on the Characters panel, which therefore has to exist first.
    FZoom = new characters::TZoomPanel(*FPanel, dpZoom.widget());
    FZoom->setObjectName(QStringLiteral("pnlZoom"));
    PlaceIn(dpZoom, FZoom);
    FFindWindow = new characters::TFindCharacterWindow(*FPanel, QString::fromLatin1(kApplicationTitle), &window);
    AddFindItems(menuBar, toolbar);
    // The status labels follow every change of the current character; the call below fills them
    // once at creation.
    connect(FPanel, &characters::TCharactersPanel::CurrentCharacterChanged, this, &TMainFormCharacters::ShowStatus);
    ShowStatus();
}

void TMainFormCharacters::AddFindItems(QMenuBar& menuBar, QToolBar& toolbar)
{
    // The Edit menu is looked up by object name among the menu bar's children; a new one is added
    // only when none is found.
    QMenu* edit = menuBar.findChild<QMenu*>(QStringLiteral("miEdit"));
    if (!edit)
        edit = menuBar.addMenu(QStringLiteral("&Edit"));
    QAction* find = edit->addAction(QStringLiteral("&Find Character..."));
    find->setObjectName(QStringLiteral("miEditFindCharacter"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] { FFindWindow->ShowPage(kFindPage); });
    QAction* goTo = edit->addAction(QStringLiteral("&Go to Character..."));
    goTo->setObjectName(QStringLiteral("miEditGotoCharacter"));
    connect(goTo, &QAction::triggered, this, [this] { FFindWindow->ShowPage(kGoToPage); });

    QAction* findButton = toolbar.addAction(QStringLiteral("Find"));
    findButton->setObjectName(QStringLiteral("tbFindCharacter"));
    findButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    // The toolbar button shows and raises the find window without choosing a page, so the page
    // last shown stays.
    connect(findButton, &QAction::triggered, this, [this] {
        FFindWindow->show();
        FFindWindow->raise();
    });
}

void TMainFormCharacters::RestoreState()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    // The current code is set last, after the cell size and the label options, so it is applied to
    // the grid as configured.
    FPanel->SetCellSizeIndex(settings.GetCharacterGridCellSizeIndex());
    FZoom->SetZoomSizeIndex(settings.GetZoomCharacterSizeIndex());
    ApplyLabelOptions();
    FPanel->SetCurrentCode(settings.GetSelectedCharacter());
}

void TMainFormCharacters::ApplyLabelOptions()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    characters::TCharacterLabelOptions grid;
    grid.ShowCodePoint = settings.GetCharacterGridShowCharacterCodePoint();
    grid.ShowAsciiCharacter = settings.GetCharacterGridShowASCIICharacter();
    // The hex choice is read once and used for the grid and, below, for the zoom pane.
    grid.Hex = settings.GetShowValuesInHexNot();
    FPanel->SetLabelOptions(grid);
    characters::TCharacterLabelOptions zoom;
    zoom.ShowCodePoint = settings.GetZoomPaneShowCharacterCodePoint();
    zoom.ShowAsciiCharacter = settings.GetZoomPaneShowASCIICharacter();
    zoom.ShowName = settings.GetZoomPaneShowCharacterName();
    zoom.Hex = grid.Hex;
    FZoom->SetLabelOptions(zoom);
}

void TMainFormCharacters::SaveState()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    // A face without characters leaves no current code point; the last valid one is kept.
    settings.SetSelectedCharacter(FPanel->CurrentCode() >= 0 ? FPanel->CurrentCode() : FPanel->LastValidCode());
    settings.SetCharacterGridCellSizeIndex(FPanel->CellSizeIndex());
    settings.SetZoomCharacterSizeIndex(FZoom->ZoomSizeIndex());
}

void TMainFormCharacters::SelectedFontChanged(catalogue::TFontItem* face)
{
    // The status labels are refreshed after the new face is set, since the current character can
    // change with it.
    GuardedStep("Selected font characters", [this, face] { FPanel->SetFace(face); });
    ShowStatus();
}

void TMainFormCharacters::ThemeChanged(TTheme theme)
{
    // Only the default theme keeps the visual style captions; every other theme uses the brushed
    // ones.
    FPanel->SetCaptionStyle(theme == TTheme::Default ? characters::TCaptionStyle::VisualStyles
                                                     : characters::TCaptionStyle::Brushed);
}

void TMainFormCharacters::ShowStatus()
{
    // All four status labels are written without a null check, so each must be set when the object
    // is built.
    const characters::TCharacterStatusTexts texts = FPanel->StatusTexts();
    FStatus.sbpFont->setText(texts.Font);
    FStatus.sbpHex->setText(texts.Hex);
    FStatus.sbpDec->setText(texts.Dec);
    FStatus.sbpCharacter->setText(texts.Character);
}

} // namespace app

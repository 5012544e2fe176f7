#pragma once

// The main window's character views: the Characters and Zoom panels in their docks, the find
// window with its menu items and toolbar button, and the status bar fields of the current
// character. The main window hands over the selected font and the theme.

#include "app/Themes.h"

#include <QObject>

class QDockWidget;
class QLabel;
class QMainWindow;
class QMenuBar;
class QToolBar;

namespace catalogue {
class TFontItem;
}

namespace characters {
class TCharactersPanel;
class TFindCharacterWindow;
class TZoomPanel;
}

namespace app {

struct TCharacterStatusFields {
    QLabel* sbpFont = nullptr;
    QLabel* sbpHex = nullptr;
    QLabel* sbpDec = nullptr;
    QLabel* sbpCharacter = nullptr;
};

class TMainFormCharacters final : public QObject {
    Q_OBJECT

public:
    TMainFormCharacters(QMainWindow& window, QDockWidget& dpCharacters, QDockWidget& dpZoom, QMenuBar& menuBar,
                        QToolBar& toolbar, const TCharacterStatusFields& status);

    void SelectedFontChanged(catalogue::TFontItem* face);
    void ThemeChanged(TTheme theme);
    // Reads the current code point, the cell and zoom sizes and the label options from the
    // settings (once they are open), and writes the first three back.
    void RestoreState();
    // The labels of the grid and the zoom pane as the options say (after the options dialog).
    void ApplyLabelOptions();
    void SaveState();

    characters::TCharactersPanel* Panel() const { return FPanel; }
    characters::TZoomPanel* Zoom() const { return FZoom; }
    characters::TFindCharacterWindow* FindWindow() const { return FFindWindow; }

private:
    void AddFindItems(QMenuBar& menuBar, QToolBar& toolbar);
    void ShowStatus();

    characters::TCharactersPanel* FPanel = nullptr;
    characters::TZoomPanel* FZoom = nullptr;
    characters::TFindCharacterWindow* FFindWindow = nullptr;
    TCharacterStatusFields FStatus;
};

} // namespace app

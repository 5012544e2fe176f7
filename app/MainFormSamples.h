#pragma once

// The main window's Sample panel and the sending of characters: the panel in its dock with
// the window's text samples, the Edit menu's "&Add Character to Sample" and background
// application items, and what a double click on the grid does.

#include <QObject>

#include <cstdint>
#include <functional>

class QDockWidget;
class QMainWindow;
class QMenuBar;

namespace catalogue {
class TFontItem;
}

namespace characters {
class TCharactersPanel;
class TSamplePanel;
class TTextSamples;
} // namespace characters

namespace app {

class TMainFormSamples final : public QObject {
    Q_OBJECT

public:
    TMainFormSamples(QMainWindow& window, QDockWidget& dpSample, QMenuBar& menuBar,
                     characters::TCharactersPanel& characters, characters::TTextSamples& samples);

    void SelectedFontChanged(catalogue::TFontItem* face);
    // The samples (defaults when none are stored), the size and the alignment from the
    // settings; and back.
    void RestoreState();
    void SaveState();

    // The grid's current character into the sample; to the application behind the program.
    void AddCharacterToSample();
    void AddCharacterToBackground(bool formatted);
    // What a double click on a character does ("ActionForDoubleClick").
    void CharacterActivated();

    characters::TSamplePanel* Panel() const { return FPanel; }

    // The window's "direct insert running" mark, set while a character goes to another program.
    std::function<void(bool)> SetDirectInsertRunning;
    // "&Edit Text Samples..." and "&Edit Character Settings...".
    std::function<void()> OnEditTextSamples;
    std::function<void()> OnEditCharacterSettings;

private:
    void AddEditItems(QMenuBar& menuBar);

    QMainWindow& FWindow;
    characters::TCharactersPanel& FCharacters;
    characters::TTextSamples& FSamples;
    characters::TSamplePanel* FPanel = nullptr;
};

} // namespace app

#pragma once

// "Find and Go to Character": a tool window that finds the next character of the face by part
// of its name, or goes to a code point typed as a number, "U+00E9", "0xE9" or the character.

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace characters {

class TCharactersPanel;

class TFindCharacterWindow final : public QDialog {
    Q_OBJECT

public:
    // applicationTitle begins the finished-searching message.
    TFindCharacterWindow(TCharactersPanel& characters, const QString& applicationTitle, QWidget* parent = nullptr);

    // Shows the window on its "Find" (0) or "Go to" (1) page.
    void ShowPage(int page);
    // How information reaches the user; a message box unless replaced (tests).
    void SetInform(std::function<void(const QString&)> inform) { FInform = std::move(inform); }

    void FindNext();
    void GoTo();

private:
    QWidget* BuildFindPage();
    QWidget* BuildGoToPage();

    TCharactersPanel& FCharacters;
    QString FApplicationTitle;
    std::function<void(const QString&)> FInform;
    QTabWidget* FPages = nullptr;
    QLineEdit* edCharacterName = nullptr;
    QRadioButton* rbUp = nullptr;
    QRadioButton* rbDown = nullptr;
    QPushButton* btnFindCharacter = nullptr;
    QSpinBox* seCharacterCode = nullptr;
    QPushButton* btnGotoCharacter = nullptr;
};

} // namespace characters

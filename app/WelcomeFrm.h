#pragma once

// The welcome dialog of the start: where the help, the manual, the questions and answers,
// the forum and the support mail are. Not modal and kept on top; closing it frees it.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace app {

class TWelcomeForm : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeForm(QWidget* parent = nullptr);
    // Writes the check box back to OnStartupShowWelcome.
    ~TWelcomeForm() override;
    TWelcomeForm(const TWelcomeForm&) = delete;
    TWelcomeForm& operator=(const TWelcomeForm&) = delete;

    // Places the dialog 64 pixels from the right edge of its parent's monitor, centred
    // vertically; without a parent, in the middle of the screen.
    void PlaceOnScreen();

    // Builds the page again (it is built once on creation).
    void BuildPage();

private:
    QTextBrowser* RichView1 = nullptr;
    QCheckBox* cbShowWelcome = nullptr;
    QPushButton* btnClose = nullptr;
};

// Creates the welcome dialog for parent and shows it without waiting.
TWelcomeForm* ShowWelcomeForm(QWidget* parent);

} // namespace app

#pragma once

// F1 opens the help of the window it is pressed in: a dialog's own Help button is clicked,
// the main window (no Help button) shows the contents. Help buttons open their topic through
// OpenHelpTopic, which tells the user when the page cannot be opened.

#include <QString>

class QWidget;

namespace support {

// Opens the topic's page (the contents for an empty topic); a failure is shown to the user.
// True when the page was handed to the browser.
bool OpenHelpTopic(const QString& topic);

// Installs the F1 handling for the whole application (once; later calls do nothing).
void InstallHelpKey();

// What F1 does in window: clicks its visible, enabled "&Help" button, else opens the
// contents. Answers whether a Help button was clicked.
bool HelpKeyPressed(QWidget& window);

} // namespace support

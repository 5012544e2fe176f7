#pragma once

// The shell's dialogs reached from the main window: Help › "&About..." and the F1 key.

class QMenuBar;
class QWidget;

namespace app {

// Adds "&About..." (miHelpAbout) at the end of the Help menu (miHelp) of menuBar, showing
// the about box over owner, and installs F1 for the application.
void AttachShellDialogs(QMenuBar& menuBar, QWidget& owner);

} // namespace app

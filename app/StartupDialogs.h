#pragma once

// The last step of the start: the update reminder when its interval has passed, else the
// welcome dialog unless the user switched it off.

#include <QDate>

class QWidget;

namespace settings {
class TFontViewerRegistrySettings;
}

namespace app {

enum class TStartupDialog { None, Welcome, UpdateReminder };

struct TStartupDecision {
    TStartupDialog Dialog = TStartupDialog::None;
    int Days = 0;  // since the last reminder
};

// Whether a reminder is due after days at interval (0 never, 1 yearly, 2 twice a year,
// 3 monthly).
bool UpdateReminderDue(int interval, qint64 days);

// Decides what the start shows on today and stores what the decision changes: today as the
// date of the last reminder when one is due, and when that date lies in the future (the
// clock was set back; no reminder then).
TStartupDecision DecideStartupDialog(settings::TFontViewerRegistrySettings& settings, const QDate& today);

// Decides on today's date and shows the dialog for the main window. Automated runs set
// QUILLMARK_STARTUP_DIALOGS=0 to start without either.
void ShowStartupDialog(QWidget& mainWindow);

} // namespace app

/*
 * Chooses at most one dialog for the start. DecideStartupDialog compares the last reminder date
 * with today, and ShowStartupDialog turns the result into the reminder form or the welcome form.
 * The reminder takes precedence over the welcome dialog on the same start, and the stored date
 * changes only when a reminder fires or the stored date lies ahead.
 */
#include "app/StartupDialogs.h"

#include "app/UpdateReminderFrm.h"
#include "app/WelcomeFrm.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QByteArray>

namespace app {

bool UpdateReminderDue(int interval, qint64 days)
{
    switch (interval) {
    // Each threshold is strictly greater: at interval 3, 30 days gives false and 31 gives true.
    // Any interval outside 1..3 never fires.
    case 1: return days > 365;
    case 2: return days > 180;
    case 3: return days > 30;
    default: return false;
    }
}

TStartupDecision DecideStartupDialog(settings::TFontViewerRegistrySettings& settings, const QDate& today)
{
    TStartupDecision decision;
    const qint64 days = settings.GetLastUpdateReminderDate().daysTo(today);
    // A negative count means the stored date lies after today. The date is reset and nothing is
    // shown, not even the welcome dialog.
    if (days < 0) {
        settings.SetLastUpdateReminderDate(today);
        return decision;
    }
    if (UpdateReminderDue(settings.GetOnStartupShowUpdateReminder(), days)) {
        settings.SetLastUpdateReminderDate(today);
        decision.Dialog = TStartupDialog::UpdateReminder;
        decision.Days = static_cast<int>(days);
    } else if (settings.GetOnStartupShowWelcome()) {
        decision.Dialog = TStartupDialog::Welcome;
    }
    return decision;
}

void ShowStartupDialog(QWidget& mainWindow)
{
    // Only the exact value "0" skips both dialogs; an unset variable or any other value runs the
    // decision.
    if (qgetenv("QUILLMARK_STARTUP_DIALOGS") == QByteArrayLiteral("0"))
        return;
    const TStartupDecision decision =
        DecideStartupDialog(settings::TFontViewerRegistrySettings::Instance(), QDate::currentDate());
    switch (decision.Dialog) {
    case TStartupDialog::UpdateReminder:
        support::LogGeneral(QStringLiteral("Update reminder after %1 days").arg(decision.Days));
        ShowUpdateReminderForm(decision.Days, &mainWindow);
        break;
    case TStartupDialog::Welcome:
        ShowWelcomeForm(&mainWindow);
        break;
    case TStartupDialog::None:
        break;
    }
}

} // namespace app

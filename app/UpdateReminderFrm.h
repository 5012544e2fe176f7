#pragma once

// The update reminder of the start: how long this version has gone without a reminder, and
// a link to the product page. It opens the page in the browser and fetches nothing itself.
// Modal, centred and kept on top; closing it frees it.

#include <QDialog>

class QComboBox;
class QPushButton;
class QTextBrowser;

namespace app {

class TUpdateReminderForm : public QDialog {
    Q_OBJECT
public:
    TUpdateReminderForm(int days, QWidget* parent = nullptr);
    // Writes the drop-down's choice back to OnStartupShowUpdateReminder.
    ~TUpdateReminderForm() override;
    TUpdateReminderForm(const TUpdateReminderForm&) = delete;
    TUpdateReminderForm& operator=(const TUpdateReminderForm&) = delete;

    // The page's first sentence for a day count.
    static QString MessageText(int days);

private:
    void BuildPage(int days);

    QTextBrowser* RichView1 = nullptr;
    QComboBox* cbShowUpdateReminder = nullptr;
    QPushButton* btnClose = nullptr;
};

// Creates the reminder for parent and shows it modally without a nested event loop.
TUpdateReminderForm* ShowUpdateReminderForm(int days, QWidget* parent);

} // namespace app

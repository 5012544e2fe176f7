/*
 * Builds the update reminder: a rich text view holding the program picture, the day-count sentence
 * and the product page link, with a drop-down below it that sets how often the reminder returns.
 * The drop-down starts from the stored interval, and the destructor writes its index back. Because
 * WA_DeleteOnClose makes closing run the destructor, the choice is saved however the dialog is
 * closed. ShowUpdateReminderForm creates, centres and shows the form and returns at once.
 */
#include "app/UpdateReminderFrm.h"

#include "app/RichPage.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/FileVersionInfo.h"
#include "support/FontHelper.h"
#include "support/LoggerUnit.h"
#include "support/ProductAddresses.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kDesignWidth = 440;
constexpr int kDesignHeight = 320;
constexpr int kPictureSize = 48;
// The four drop-down entries map by index straight onto the stored value: 0 never, 1 yearly, 2
// twice a year, 3 monthly. These are the intervals UpdateReminderDue checks.
constexpr int kIntervalCount = 4;

using settings::TFontViewerRegistrySettings;

int ReadInterval()
{
    try {
        const int interval = TFontViewerRegistrySettings::Instance().GetOnStartupShowUpdateReminder();
        // A stored value outside 0..3 falls back to 2, twice a year.
        return interval >= 0 && interval < kIntervalCount ? interval : 2;
    } catch (const std::exception& error) {
        // A failed read is logged and also gives 2, so the dialog still opens.
        support::LogError(QStringLiteral("OnStartupShowUpdateReminder: ") + QString::fromUtf8(error.what()));
        return 2;
    }
}

} // namespace

TUpdateReminderForm::TUpdateReminderForm(int days, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UpdateReminderForm"));
    setWindowTitle(QStringLiteral("Update Reminder"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFont(support::TFontHelper::DefaultInterfaceFont());
    resize(kDesignWidth, kDesignHeight);

    auto* layout = new QVBoxLayout(this);
    RichView1 = new QTextBrowser(this);
    RichView1->setObjectName(QStringLiteral("RichView1"));
    layout->addWidget(RichView1, 1);

    auto* bottom = new QHBoxLayout;
    cbShowUpdateReminder = new QComboBox(this);
    cbShowUpdateReminder->setObjectName(QStringLiteral("cbShowUpdateReminder"));
    cbShowUpdateReminder->addItems({QStringLiteral("Never"), QStringLiteral("Once a year"),
                                    QStringLiteral("Twice a year"), QStringLiteral("Once a month")});
    // The drop-down is filled before the form is shown, so the user sees the stored choice.
    cbShowUpdateReminder->setCurrentIndex(ReadInterval());
    auto* label = new QLabel(QStringLiteral("&Show this update reminder"), this);
    label->setBuddy(cbShowUpdateReminder);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    bottom->addWidget(label);
    bottom->addWidget(cbShowUpdateReminder);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    // Closing deletes the form through WA_DeleteOnClose, and the deletion runs the destructor that
    // saves the choice.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    BuildPage(days);
}

TUpdateReminderForm::~TUpdateReminderForm()
{
    // Exceptions are caught here because one escaping a destructor would end the program; a failed
    // write is only logged.
    try {
        TFontViewerRegistrySettings::Instance().SetOnStartupShowUpdateReminder(cbShowUpdateReminder->currentIndex());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("OnStartupShowUpdateReminder: ") + QString::fromUtf8(error.what()));
    }
}

QString TUpdateReminderForm::MessageText(int days)
{
    // For 200 days the sentence reads "... hasn't been updated for 200 days. ...", with the
    // version taken from FileVersionInfo.
    return QStringLiteral("This version of Quillmark (v") + settings::FileVersionInfo().Version
           + QStringLiteral(") hasn't been updated for ") + QString::number(days)
           + QStringLiteral(" days. Please go to our web site to find out if there is a more recent version:");
}

void TUpdateReminderForm::BuildPage(int days)
{
    TRichPage page(*RichView1);
    page.AddProgramPicture(kPictureSize);
    page.AddText(MessageText(days), 0);
    page.NewParagraph();
    const QString address = support::ProductAddress(support::TProductAddress::ProductPage);
    // The link shows the address itself as its text.
    page.AddLink(address, address);
    page.AddLinkIcon();
    // Three spacers separate the link from the closing note.
    for (int i = 0; i < 3; ++i)
        page.AddSpacer();
    page.NewParagraph();
    page.AddText(QStringLiteral("You can change the frequency of this message at the bottom of this screen or through the "
                                "Options window."),
                 0);
}

TUpdateReminderForm* ShowUpdateReminderForm(int days, QWidget* parent)
{
    auto* form = new TUpdateReminderForm(days, parent);
    // Centres on the primary screen's available area, which leaves out task bars. Without a
    // primary screen the form keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), form->size());
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
    // show() returns at once. Application modality still blocks the other windows, without the
    // nested loop that exec() would run.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

} // namespace app

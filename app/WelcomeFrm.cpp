/*
 * Builds the welcome dialog, which does not block the main window. It holds a rich text page with
 * the program picture, a thank-you line, and sections for the manual, questions, forum and support
 * mail. A check box below decides whether the dialog appears on the next start; it starts from the
 * stored option and the destructor stores it back, which closing triggers through
 * WA_DeleteOnClose. ShowWelcomeForm creates the form, places it near the right edge of the owner's
 * screen and shows it without waiting.
 */
#include "app/WelcomeFrm.h"

#include "app/RichPage.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/FontHelper.h"
#include "support/HelpTopics.h"
#include "support/LoggerUnit.h"
#include "support/ProductAddresses.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kDesignWidth = 460;
constexpr int kDesignHeight = 500;
// The gap in pixels between the screen's right edge and the dialog.
constexpr int kRightMargin = 64;
constexpr int kPictureSize = 64;

using settings::TFontViewerRegistrySettings;
using support::ProductAddress;
using support::TProductAddress;

bool ReadShowWelcome()
{
    try {
        return TFontViewerRegistrySettings::Instance().GetOnStartupShowWelcome();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("OnStartupShowWelcome: ") + QString::fromUtf8(error.what()));
        // A failed read is logged and leaves the box checked, so the dialog keeps appearing on
        // later starts.
        return true;
    }
}

} // namespace

TWelcomeForm::TWelcomeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Welcome to Quillmark"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal: the main window stays usable while the dialog, kept on top by its flags, is open.
    setModal(false);
    setFont(support::TFontHelper::DefaultInterfaceFont());
    resize(kDesignWidth, kDesignHeight);

    auto* layout = new QVBoxLayout(this);
    RichView1 = new QTextBrowser(this);
    RichView1->setObjectName(QStringLiteral("RichView1"));
    layout->addWidget(RichView1, 1);

    auto* bottom = new QHBoxLayout;
    cbShowWelcome = new QCheckBox(QStringLiteral("&Show this Welcome dialog next time you start Quillmark"), this);
    cbShowWelcome->setObjectName(QStringLiteral("cbShowWelcome"));
    cbShowWelcome->setChecked(ReadShowWelcome());
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    // The stretch factor gives the check box the spare width and keeps the button at the right.
    bottom->addWidget(cbShowWelcome, 1);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    BuildPage();
}

TWelcomeForm::~TWelcomeForm()
{
    // Exceptions are caught because one escaping a destructor would end the program; a failed
    // write is only logged.
    try {
        TFontViewerRegistrySettings::Instance().SetOnStartupShowWelcome(cbShowWelcome->isChecked());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("OnStartupShowWelcome: ") + QString::fromUtf8(error.what()));
    }
}

void TWelcomeForm::BuildPage()
{
    TRichPage page(*RichView1);
    page.AddProgramPicture(kPictureSize);
    page.NewParagraph();
    page.AddText(QStringLiteral("Thank you for using the most advanced and easiest to use font manager on the market today!"), 0);

    // Each section repeats the same order: spacer, new paragraph, title, new paragraph, then body
    // text with links.
    page.AddSpacer();
    page.NewParagraph();
    page.AddText(QStringLiteral("User Manual"), 2);
    page.NewParagraph();
    page.AddText(QStringLiteral("Quillmark comes with a robust "), 0);
    // Local files become file URLs through QUrl::fromLocalFile, while web and mail addresses come
    // from ProductAddress as they are.
    page.AddLink(QStringLiteral("Help system"), QUrl::fromLocalFile(support::HelpTopicPath(QString())).toString());
    page.AddText(QStringLiteral(" covering all aspects of the software."), 0);
    page.AddText(QStringLiteral(" For those who prefer hardcopy materials, go print the "), 0);
    page.AddLink(QStringLiteral("PDF version"), QUrl::fromLocalFile(support::UserManualPath()).toString());
    page.AddText(QStringLiteral(" of the user manual."), 0);
    page.AddText(QStringLiteral(" The user manual is also available "), 0);
    page.AddLink(QStringLiteral("online"), ProductAddress(TProductAddress::OnlineManual));
    // Only the web links get the link icon; the help, manual and mail links have none.
    page.AddLinkIcon();
    page.AddText(QStringLiteral("."), 0);

    page.AddSpacer();
    page.NewParagraph();
    page.AddText(QStringLiteral("FAQ"), 2);
    page.NewParagraph();
    page.AddText(QStringLiteral("View the most frequently asked questions (and answers) about Quillmark "), 0);
    page.AddLink(QStringLiteral("here"), ProductAddress(TProductAddress::FAQ));
    page.AddLinkIcon();
    page.AddText(QStringLiteral("."), 0);

    page.AddSpacer();
    page.NewParagraph();
    page.AddText(QStringLiteral("Forum"), 2);
    page.NewParagraph();
    page.AddText(QStringLiteral("The "), 0);
    page.AddLink(QStringLiteral("forum"), ProductAddress(TProductAddress::Forum));
    page.AddLinkIcon();
    page.AddText(QStringLiteral(" is available to you for support and information about managing and designing fonts and has "
                                "become a place where all users of Quillmark can share their knowledge."),
                 0);

    page.AddSpacer();
    page.NewParagraph();
    page.AddText(QStringLiteral("Email Support"), 2);
    page.NewParagraph();
    page.AddText(QStringLiteral("If you have any questions, please don't hesitate to "), 0);
    page.AddLink(QStringLiteral("email our support team"), ProductAddress(TProductAddress::SupportMail));
    page.AddText(QStringLiteral("!"), 0);
}

void TWelcomeForm::PlaceOnScreen()
{
    const QWidget* owner = parentWidget();
    // Falls back to the primary screen when there is no parent or the parent has no screen.
    const QScreen* monitor = owner && owner->screen() ? owner->screen() : nullptr;
    if (!monitor) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (primary) {
            QRect frame(QPoint(), size());
            // Centres on the full screen geometry, task bars included, unlike the reminder, which
            // uses the available area.
            frame.moveCenter(primary->geometry().center());
            move(frame.topLeft());
        }
        return;
    }
    const QRect area = monitor->geometry();
    // Right-aligned with a margin and centred vertically: on a 1920 x 1080 screen at the origin, a
    // 460 x 500 dialog goes to x = 1920 - 460 - 64 = 1396 and y = (1080 - 500) / 2 = 290.
    move(area.left() + area.width() - width() - kRightMargin, area.top() + (area.height() - height()) / 2);
}

TWelcomeForm* ShowWelcomeForm(QWidget* parent)
{
    auto* form = new TWelcomeForm(parent);
    // Placed before show() so the dialog first appears at its final position, using the size set
    // in the constructor.
    form->PlaceOnScreen();
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

} // namespace app

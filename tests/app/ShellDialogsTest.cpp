// The welcome, update reminder and about dialogs, the start-up decision between them, the
// links of their pages, F1 and the help pages with the manual made from them.

#include "app/AboutFrm.h"
#include "app/MainFrm.h"
#include "app/RichPage.h"
#include "app/StartupDialogs.h"
#include "app/UpdateReminderFrm.h"
#include "app/WelcomeFrm.h"
#include "platform/SystemDescription.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"
#include "settings/FileVersionInfo.h"
#include "support/HelpKey.h"
#include "support/HelpTopics.h"

#include "IsolatedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <ostream>

// Drives the start-up dialogs, the about box, the opening of rich-page links, F1 help and the
// built help pages through the real forms and the settings singleton. Before each test, the
// ShellDialogs fixture frees the settings instance, wipes the isolated config folder and reopens
// the settings, then sets an environment switch that lets the main form show its start-up dialogs.
// TearDown clears the switch, deletes any dialogs left over and frees the settings again.
// ServeUntil pumps the event loop until a condition holds, TopLevel finds a visible form of a
// given type, and TOpenedUrls captures what would go to the desktop. PrintTo lets gtest print
// QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using app::TStartupDialog;
using settings::TFontViewerRegistrySettings;

// Built data folder that holds the help pages and the manual; expected link targets are paths
// under it.
const QString kDataFolder = QStringLiteral(QUILLMARK_BINARY_DIR "/share/quillmark");

// Processes events in slices of at most 10 ms until done holds or limitMs passes, then checks done
// once more, so a condition met in the last slice still counts; false means a timeout.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Returns the first visible top-level widget of type T, or null, so tests can wait for a dialog to
// appear or to go away.
template <typename T>
T* TopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<T*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

// Records what the program hands to the desktop instead of starting a browser.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers Open as the handler of these four schemes, so a desktop open request for any of
    // them lands in Urls and starts no external program.
    TOpenedUrls()
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Unregistering keeps a later open request from reaching this object after it is destroyed.
    ~TOpenedUrls() override
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Every URL handed over, in arrival order.
    QList<QUrl> Urls;

public slots:
    // Invoked by name through the handler registration, which is why it is a slot.
    void Open(const QUrl& url) { Urls << url; }
};

class ShellDialogs : public ::testing::Test {
protected:
    // The instance is freed before the config folder is wiped, then reopened, so every test starts
    // from settings read from an empty folder.
    void SetUp() override
    {
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome())).removeRecursively();
        TFontViewerRegistrySettings::OpenApplicationSettings();
        qputenv("QUILLMARK_STARTUP_DIALOGS", "1");
    }
    void TearDown() override
    {
        qputenv("QUILLMARK_STARTUP_DIALOGS", "0");
        // Dialogs still open at the end are deleted so TopLevel in the next test can't find them.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        settings::TBaseRegistrySettings::FreeInstance();
    }
    static TFontViewerRegistrySettings& Settings() { return TFontViewerRegistrySettings::Instance(); }
};

// Each case sets the interval, the welcome flag and the last reminder date a given number of days
// before a fixed day, then checks the dialog chosen and whether the stored date moved to that day.
TEST_F(ShellDialogs, StartupDecisionByIntervalDaysAndWelcomeSetting)
{
    const QDate today(2024, 6, 1);
    const struct {
        int interval;
        int daysSinceLast;
        bool welcome;
        TStartupDialog expected;
        bool dateReset;
    } cases[] = {
        {2, 180, true, TStartupDialog::Welcome, false},       // twice a year: not after 180 days
        {2, 181, true, TStartupDialog::UpdateReminder, true}, // ... but after 181
        {2, 181, false, TStartupDialog::UpdateReminder, true},// the reminder takes precedence
        {1, 365, true, TStartupDialog::Welcome, false},
        {1, 366, true, TStartupDialog::UpdateReminder, true},
        {3, 30, false, TStartupDialog::None, false},
        {3, 31, true, TStartupDialog::UpdateReminder, true},
        {0, 5000, true, TStartupDialog::Welcome, false},       // never
        {0, 5000, false, TStartupDialog::None, false},
        {2, -3, true, TStartupDialog::None, true},             // the clock was set back
    };
    // The cases show interval 1 is due after more than 365 days, 2 after more than 180 and 3 after
    // more than 30, while 0 is never due; a last date in the future shows nothing, even with the
    // welcome on, and still resets the date.
    for (const auto& c : cases) {
        Settings().SetOnStartupShowUpdateReminder(c.interval);
        Settings().SetOnStartupShowWelcome(c.welcome);
        const QDate last = today.addDays(-c.daysSinceLast);
        Settings().SetLastUpdateReminderDate(last);
        const app::TStartupDecision decision = app::DecideStartupDialog(Settings(), today);
        EXPECT_EQ(decision.Dialog, c.expected) << c.interval << " " << c.daysSinceLast;
        // Days is the elapsed count, which the reminder page later shows.
        if (c.expected == TStartupDialog::UpdateReminder)
            EXPECT_EQ(decision.Days, c.daysSinceLast);
        // The stored date stays as it was unless the reminder fires or the date lies in the
        // future.
        EXPECT_EQ(Settings().GetLastUpdateReminderDate(), c.dateReset ? today : last) << c.interval << " " << c.daysSinceLast;
    }
}

// First run: the welcome appears by itself, non-modal and kept on top, and unticking its box
// before Close turns the setting off.
TEST_F(ShellDialogs, FirstStartShowsTheWelcomeAndItsCheckBoxSwitchesItOff)
{
    {
        app::TMainFormFM form;
        form.show();
        ASSERT_TRUE(ServeUntil([] { return TopLevel<app::TWelcomeForm>() != nullptr; }));
        app::TWelcomeForm* welcome = TopLevel<app::TWelcomeForm>();
        EXPECT_FALSE(welcome->isModal());
        EXPECT_TRUE(welcome->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(TopLevel<app::TUpdateReminderForm>(), nullptr);
        auto* show = welcome->findChild<QCheckBox*>(QStringLiteral("cbShowWelcome"));
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->text(), QStringLiteral("&Show this Welcome dialog next time you start Quillmark"));
        EXPECT_TRUE(show->isChecked());
        show->setChecked(false);
        QPointer<app::TWelcomeForm> closed(welcome);
        welcome->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        ASSERT_TRUE(ServeUntil([&] { return closed.isNull(); })) << "Close releases the dialog";
        EXPECT_FALSE(Settings().GetOnStartupShowWelcome());
    }
    // The setting is now off, so a second main form shows no start-up dialog; the fixed wait gives
    // any such dialog time to appear before its absence is checked.
    app::TMainFormFM again;
    again.show();
    QTest::qWait(300);
    EXPECT_EQ(TopLevel<app::TWelcomeForm>(), nullptr);
    EXPECT_EQ(TopLevel<app::TUpdateReminderForm>(), nullptr);
}

TEST_F(ShellDialogs, DueReminderShowsModallyWithItsDaysAndNeverSwitchesItOff)
{
    // A start that is not the first, 200 days after the last reminder, twice a year.
    Settings().SetFirstRun(false);
    Settings().SetOnStartupShowUpdateReminder(2);
    Settings().SetLastUpdateReminderDate(QDate::currentDate().addDays(-200));
    app::TMainFormFM form;
    form.show();
    ASSERT_TRUE(ServeUntil([] { return TopLevel<app::TUpdateReminderForm>() != nullptr; }));
    app::TUpdateReminderForm* reminder = TopLevel<app::TUpdateReminderForm>();
    EXPECT_EQ(TopLevel<app::TWelcomeForm>(), nullptr) << "the reminder takes precedence";
    EXPECT_TRUE(reminder->isModal());
    // Showing the reminder stores the current date as its last date.
    EXPECT_EQ(Settings().GetLastUpdateReminderDate(), QDate::currentDate());
    const QString page = reminder->findChild<QTextBrowser*>(QStringLiteral("RichView1"))->toPlainText();
    // The page text carries the program version and the day count from the stored date.
    EXPECT_TRUE(page.contains(QStringLiteral("This version of Quillmark (v") + settings::FileVersionInfo().Version
                              + QStringLiteral(") hasn't been updated for 200 days.")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("https://quillmark.brindlecote.com/download/")));

    auto* interval = reminder->findChild<QComboBox*>(QStringLiteral("cbShowUpdateReminder"));
    ASSERT_NE(interval, nullptr);
    // Four intervals; the stored value 2 shows as the twice-a-year entry.
    EXPECT_EQ(interval->count(), 4);
    EXPECT_EQ(interval->currentText(), QStringLiteral("Twice a year"));
    // Choosing index 0 and closing stores interval 0, which the start-up decision treats as never.
    interval->setCurrentIndex(0);
    QPointer<app::TUpdateReminderForm> closed(reminder);
    reminder->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    ASSERT_TRUE(ServeUntil([&] { return closed.isNull(); }));
    EXPECT_EQ(Settings().GetOnStartupShowUpdateReminder(), 0);
}

// The anchors of a page in order: their link numbers and addresses.
QList<std::pair<QString, QString>> LinksOf(const QTextDocument& document)
{
    QList<std::pair<QString, QString>> links;
    // Walks every fragment of every block in document order, collecting each anchor's first name
    // with its href.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Anchors without a name are skipped, so only the numbered links count.
            if (format.isAnchor() && !format.anchorNames().isEmpty())
                links << std::pair{format.anchorNames().first(), format.anchorHref()};
        }
    }
    return links;
}

TEST_F(ShellDialogs, WelcomePageLinksAreNumberedAndOpenOnlyThroughTheDesktop)
{
    app::TWelcomeForm welcome;
    auto* view = welcome.findChild<QTextBrowser*>(QStringLiteral("RichView1"));
    ASSERT_NE(view, nullptr);
    const auto links = LinksOf(*view->document());
    ASSERT_EQ(links.size(), 6);
    for (int i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i].first, QString::number(100 + i));
    EXPECT_TRUE(links[0].second.endsWith(QStringLiteral("/help/index.html")));
    EXPECT_TRUE(links[1].second.endsWith(QStringLiteral("/QuillmarkManual.pdf")));
    EXPECT_EQ(links[2].second, QStringLiteral("https://quillmark.brindlecote.com/manual/"));
    EXPECT_EQ(links[3].second, QStringLiteral("https://quillmark.brindlecote.com/faq/"));
    EXPECT_EQ(links[4].second, QStringLiteral("https://quillmark.brindlecote.com/forum/"));
    EXPECT_EQ(links[5].second, QStringLiteral("mailto:support@brindlecote.com"));
    // With openLinks off, every click goes to the program's own handler.
    EXPECT_FALSE(view->openLinks()) << "the view never follows a link itself";
    EXPECT_TRUE(view->toPlainText().startsWith(
        QStringLiteral("\uFFFC\nThank you for using the most advanced and easiest to use font manager")));

    // The help contents and the manual of the data folder, the web and mail addresses.
    TOpenedUrls opened;
    for (const auto& link : links)
        EXPECT_EQ(app::OpenRichPageLink(QUrl(link.second)), QString()) << link.second.toStdString();
    // All six links, the local files included, reached the desktop through the recorded handlers.
    ASSERT_EQ(opened.Urls.size(), 6);
    EXPECT_EQ(opened.Urls[5].toString(), QStringLiteral("mailto:support@brindlecote.com"));
}

TEST_F(ShellDialogs, PageLinksRefuseOtherSchemesAndForeignFiles)
{
    TOpenedUrls opened;
    // An existing local page outside the data folder, which must still be refused.
    QFile foreign(QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/page.html"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    // Each refusal shows a message box; it is answered as it appears.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(20);
    // These must be refused: other schemes, a file outside the data folder, a missing help page
    // inside it, and a relative path; each returns a non-empty message.
    for (const QString& link : {QStringLiteral("ftp://example.com/x"), QStringLiteral("javascript:alert(1)"),
                                QUrl::fromLocalFile(foreign.fileName()).toString(),
                                QUrl::fromLocalFile(kDataFolder + QStringLiteral("/help/none.html")).toString(),
                                QStringLiteral("help/index.html")})
        EXPECT_NE(app::OpenRichPageLink(QUrl(link)), QString()) << link.toStdString();
    // No refused link may reach the desktop.
    EXPECT_TRUE(opened.Urls.isEmpty());
}

TEST_F(ShellDialogs, WelcomeScrollBarShowsOnlyWhenThePageIsTallerThanTheView)
{
    app::TWelcomeForm welcome;
    auto* view = welcome.findChild<QTextBrowser*>(QStringLiteral("RichView1"));
    // At 460 by 160 the page overflows the view; at 900 by 1400 it fits, and the bar must hide
    // again.
    welcome.resize(460, 160);
    welcome.show();
    ASSERT_TRUE(ServeUntil([&] { return view->verticalScrollBar()->isVisible(); }));
    welcome.resize(900, 1400);
    EXPECT_TRUE(ServeUntil([&] { return !view->verticalScrollBar()->isVisible(); }));
}

TEST_F(ShellDialogs, WelcomeStandsAtTheRightOfItsParentsMonitor)
{
    QWidget parent;
    parent.show();
    app::TWelcomeForm welcome(&parent);
    welcome.PlaceOnScreen();
    const QRect monitor = parent.screen()->geometry();
    // The right edge sits 64 pixels in from the monitor's right, centred vertically: for a 1920 by
    // 1080 monitor at the origin and a 400 by 300 dialog, x = 1920 - 400 - 64 = 1456 and y = (1080
    // - 300) / 2 = 390.
    EXPECT_EQ(welcome.pos(), QPoint(monitor.left() + monitor.width() - welcome.width() - 64,
                                    monitor.top() + (monitor.height() - welcome.height()) / 2));
}

TEST_F(ShellDialogs, AboutBoxShowsVersionSystemAndMemory)
{
    app::TAboutForm about;
    const settings::TFileVersionInfo& info = settings::FileVersionInfo();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quillmark"));
    const auto text = [&](const char* name) { return about.findChild<QLabel*>(QLatin1String(name))->text(); };
    // Version and build come from the same file version info that the dialog reads.
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version %1 (build %2)").arg(info.Version, info.Build));
    EXPECT_EQ(text("lblLegal"), info.LegalCopyright);
    EXPECT_TRUE(text("lblSystem").contains(platform::KernelRelease().Release));
    EXPECT_EQ(text("lblMemoryCaption"), QStringLiteral("Physical Memory available to Linux:"));
    EXPECT_TRUE(text("lblMemory").endsWith(QStringLiteral(" KB")));

    // With a distribution name, the line is that name with the kernel in parentheses; with none,
    // the system name takes its place.
    EXPECT_EQ(app::SystemLineText(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("Linux"),
                                  QStringLiteral("6.1.0-18-amd64")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)"));
    EXPECT_EQ(app::SystemLineText(QString(), QStringLiteral("Linux"), QStringLiteral("6.1.0")),
              QStringLiteral("Linux (kernel 6.1.0)"));
    // No figure gives unknown; a figure is shown in KB with locale digit grouping, so one check
    // strips the separator and the other confirms one was inserted.
    EXPECT_EQ(app::MemoryText(std::nullopt), QStringLiteral("unknown"));
    EXPECT_EQ(app::MemoryText(16318400).remove(QLocale::system().groupSeparator()), QStringLiteral("16318400 KB"));
    EXPECT_TRUE(app::MemoryText(16318400).contains(QLocale::system().groupSeparator()));
}

TEST_F(ShellDialogs, DistributionNameFromOsRelease)
{
    const QString file = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/os-release");
    const struct {
        const char* content;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION='39 (Workstation Edition)'\n", "Fedora 39 (Workstation Edition)"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ OS\"\n", "Say \"hi\" \\ OS"},
        {"# nothing but a comment\n", ""},
        {"", ""},
    };
    // Each case rewrites the same file: NAME and VERSION join with a space, single or double
    // quotes are stripped, backslash escapes in PRETTY_NAME resolve, and a file with no name entry
    // gives an empty string.
    for (const auto& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        out.close();
        EXPECT_EQ(platform::DistributionNameFrom(file), QString::fromUtf8(c.expected)) << c.content;
    }
    // A missing file gives an empty name rather than an error.
    EXPECT_EQ(platform::DistributionNameFrom(file + QStringLiteral(".missing")), QString());
}

TEST_F(ShellDialogs, HelpMenuOpensTheAboutBox)
{
    app::TMainFormFM form;
    auto* help = form.findChild<QMenu*>(QStringLiteral("miHelp"));
    ASSERT_NE(help, nullptr);
    auto* about = form.findChild<QAction*>(QStringLiteral("miHelpAbout"));
    ASSERT_NE(about, nullptr);
    const QList<QAction*> items = help->actions();
    EXPECT_TRUE(items.contains(about));
    // About appears exactly once in the Help menu.
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const QAction* item) { return item->objectName() == QLatin1String("miHelpAbout"); }),
              1);
    EXPECT_EQ(about->text(), QStringLiteral("&About..."));
    bool shown = false;
    // If the box is shown modally, trigger returns only after it closes, so a zero-delay timer
    // finds the box and rejects it from inside that loop; shown records whether it appeared.
    QTimer::singleShot(0, [&] {
        auto* box = TopLevel<app::TAboutForm>();
        shown = box != nullptr;
        if (box)
            box->reject();
    });
    about->trigger();
    EXPECT_TRUE(shown);
}

// A dialog with two pages, each with its Help button; only the page that shows answers F1.
TEST_F(ShellDialogs, F1ClicksTheHelpButtonOfThePageThatShows)
{
    QDialog dialog;
    // Each page holds a Help button that counts its clicks; only page 1 is current.
    auto* pages = new QStackedWidget(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(pages);
    int first = 0, second = 0;
    for (int* count : {&first, &second}) {
        auto* page = new QWidget(pages);
        auto* help = new QPushButton(QStringLiteral("&Help"), page);
        QObject::connect(help, &QPushButton::clicked, [count] { ++*count; });
        pages->addWidget(page);
    }
    pages->setCurrentIndex(1);
    // True means a Help button on the visible page was found and clicked; the hidden page's button
    // stays untouched.
    EXPECT_TRUE(support::HelpKeyPressed(dialog));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Through the key itself, in the active window.
    support::InstallHelpKey();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(ServeUntil([&] { return QApplication::activeWindow() == &dialog; }));
    QTest::keyClick(pages->currentWidget(), Qt::Key_F1);
    EXPECT_EQ(second, 2);

    // Without a Help button F1 opens the contents.
    TOpenedUrls opened;
    // With no Help button, HelpKeyPressed returns false and the help contents page goes to the
    // desktop instead.
    QWidget plain;
    EXPECT_FALSE(support::HelpKeyPressed(plain));
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0], QUrl::fromLocalFile(kDataFolder + QStringLiteral("/help/index.html")));
}

// The topics the program's code names, from its sources.
QStringList TopicsInSources()
{
    QStringList topics;
    // Each quoted FM_ name in the source tree's .cpp and .h files is collected once, in first-seen
    // order; build and test folders are skipped so only program code counts.
    static const QRegularExpression topic(QStringLiteral("\"(FM_[A-Za-z0-9_]+)\""));
    QDirIterator files(QStringLiteral(QUILLMARK_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/build/")) || path.contains(QStringLiteral("/tests/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = topic.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!topics.contains(name))
                topics << name;
        }
    }
    return topics;
}

TEST_F(ShellDialogs, EveryTopicInTheCodeHasAPageAndEveryPageLinkLeadsToAPage)
{
    const QString help = kDataFolder + QStringLiteral("/help/");
    const QStringList topics = TopicsInSources();
    EXPECT_GE(topics.size(), 5) << "the sources were not found";
    for (const QString& topic : topics)
        EXPECT_TRUE(QFile::exists(help + topic + QStringLiteral(".html"))) << topic.toStdString();
    ASSERT_TRUE(QFile::exists(help + QStringLiteral("index.html")));
    ASSERT_TRUE(QFile::exists(help + QStringLiteral("help.css")));

    // Only relative hrefs match: a colon or hash stops the match, so web links, mail links and
    // in-page anchors are not checked as files.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
    QStringList linkedFromIndex;
    const QStringList pages = QDir(help).entryList({QStringLiteral("*.html")});
    for (const QString& name : pages) {
        QFile page(help + name);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"help.css\""))) << name.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFile::exists(help + target)) << name.toStdString() << " -> " << target.toStdString();
            if (name == QLatin1String("index.html"))
                linkedFromIndex << target;
        }
    }
    // Every page other than the contents must be linked from index.html.
    for (const QString& name : pages)
        if (name != QLatin1String("index.html"))
            EXPECT_TRUE(linkedFromIndex.contains(name)) << name.toStdString() << " is not in the contents";
}

TEST_F(ShellDialogs, UserManualIsAPdfOfTheHelpPages)
{
    QFile manual(kDataFolder + QStringLiteral("/QuillmarkManual.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QByteArray bytes = manual.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // One sheet at least for each page of the help.
    const qsizetype sheets = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ")
                             + bytes.count("/Type /Page/") + bytes.count("/Type /Page>");
    EXPECT_GE(sheets, QDir(kDataFolder + QStringLiteral("/help")).entryList({QStringLiteral("*.html")}).size());
}

TEST_F(ShellDialogs, ClientDockKeeps160PixelsOfTheWindowWidth)
{
    app::TMainFormFM form;
    form.resize(900, 600);
    form.show();
    auto* fonts = form.findChild<QDockWidget*>(QStringLiteral("dpFonts"));
    auto* characters = form.findChild<QDockWidget*>(QStringLiteral("dpCharacters"));
    ASSERT_TRUE(fonts && characters);
    QTest::qWait(100);
    // Asking for 2000 pixels for the fonts dock must still leave the Characters dock at least 160
    // pixels.
    form.resizeDocks({fonts}, {2000}, Qt::Horizontal);
    QTest::qWait(100);
    EXPECT_GE(characters->width(), 160);
    EXPECT_LE(fonts->width(), form.width() - 160);

    // Floating, the Characters panel leaves the client dock empty: no limit then.
    characters->setFloating(true);
    QTest::qWait(100);
    form.resizeDocks({fonts}, {2000}, Qt::Horizontal);
    QTest::qWait(100);
    // With the client dock empty, the same request lets the fonts dock grow past that limit.
    EXPECT_GT(fonts->width(), form.width() - 160);
}

} // namespace

#include "ShellDialogsTest.moc"

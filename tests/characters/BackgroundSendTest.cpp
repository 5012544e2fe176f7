// Sending characters to another program for real: a virtual X server with a window manager,
// a second X client behind this program's window, and the characters typed and pasted into it
// through the same path as the menu commands. The second client is a Qt text editor
// (BackgroundReceiver) or a terminal (xterm running cat), which take different paste keys.

#include "CatalogueTestFonts.h"
#include "IsolatedEnvironment.h"
#include "OwnDisplayMain.h"
#include "VirtualDisplay.h"

#include "catalogue/FontItem.h"
#include "characters/RichTextReader.h"
#include "characters/widgets/CharacterOutput.h"
#include "platform/BackgroundInput.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

// libxkbcommon-x11 reads atom names from the server's reply with strndup past their end (the
// reply is not NUL-terminated): the sanitizer's stricter strndup would stop every X client.
extern "C" const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

namespace {

using settings::TFontViewerRegistrySettings;

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Serves events until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 15000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// Counts the key presses that reach a widget.
class TKeyCounter : public QObject {
public:
    explicit TKeyCounter(int& count) : FCount(count) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++FCount;
        return QObject::eventFilter(watched, event);
    }

private:
    int& FCount;
};

enum class TReceiver { Editor, Terminal };

const char* ReceiverLabel(TReceiver receiver)
{
    return receiver == TReceiver::Editor ? "QtEditor" : "Xterm";
}

std::string ReceiverName(const ::testing::TestParamInfo<TReceiver>& info)
{
    return ReceiverLabel(info.param);
}

void PrintTo(TReceiver receiver, std::ostream* out)
{
    *out << ReceiverLabel(receiver);
}

class BackgroundSendTest : public ::testing::TestWithParam<TReceiver> {
protected:
    void SetUp() override
    {
        if (!qmtest::TestDisplay().Problem().empty())
            GTEST_SKIP() << qmtest::TestDisplay().Problem();
        const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
        if (GetParam() == TReceiver::Terminal && xterm.isEmpty())
            GTEST_SKIP() << "xterm is not installed (scripts/setup-debian.sh installs it)";
        if (!QFileInfo::exists(cataloguetest::DejaVuSans()))
            GTEST_SKIP() << "missing DejaVu Sans";
        auto& settings = TFontViewerRegistrySettings::Instance();
        settings.SetBaseRegistryKey(TFontViewerRegistrySettings::ApplicationBaseKey());
        settings.SetWarnCharacterIsCopiedFromUnactiveFont(false);

        const QString scratch = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch());
        FLogFolder = scratch + QStringLiteral("/send-log");
        QDir(FLogFolder).removeRecursively();
        QDir().mkpath(FLogFolder);
        support::StartLogging(FLogFolder, QStringLiteral("Quillmark"));

        FReceived = scratch + QStringLiteral("/received.txt");
        for (const QString& suffix : {QString(), QStringLiteral(".paste"), QStringLiteral(".ready")})
            QFile::remove(FReceived + suffix);
        if (GetParam() == TReceiver::Editor) {
            FReceiver.setProgram(QStringLiteral(QUILLMARK_RECEIVER));
            FReceiver.setArguments({FReceived});
        } else {
            // cat gets every byte at once (no line editing) and writes it to the file; a UTF-8
            // terminal sends what is typed or pasted as UTF-8.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            FReceiver.setProcessEnvironment(environment);
            FReceiver.setProgram(xterm);
            FReceiver.setArguments({QStringLiteral("-u8"), QStringLiteral("-T"), QStringLiteral("Receiver"),
                                    QStringLiteral("-geometry"), QStringLiteral("40x10"), QStringLiteral("-e"),
                                    QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                    QStringLiteral("stty -icanon -echo min 1 && : > \"$1.ready\" && exec cat > \"$1\""),
                                    QStringLiteral("sh"), FReceived});
        }
        FReceiver.start();
        ASSERT_TRUE(WaitFor([this] { return QFileInfo::exists(FReceived + QStringLiteral(".ready")); }))
            << "the receiving program did not show its window";

        // This program's window comes up over the receiver and takes the focus.
        FWindow = std::make_unique<QWidget>();
        FWindow->setWindowTitle(QStringLiteral("Quillmark test window"));
        FWindow->resize(200, 100);
        FWindow->show();
        FWindow->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == FWindow.get(); }));

        FFace.reset(cataloguetest::BrowseItem(QStringLiteral("DejaVu Sans"), cataloguetest::DejaVuSans(), 4, 5).release());
        FFace->SetRefCount(1);

        // A freshly started client may drop the very first key while it sets up its keyboard
        // state, or not yet take the focus on a busy machine: a key is typed, and again, until
        // one arrives, before the tests count what arrives.
        const auto received = [this] { return !QString::fromUtf8(ReadFile(FReceived)).isEmpty(); };
        for (int attempt = 0; attempt < 3 && !received(); ++attempt) {
            Send('-', false);
            WaitFor(received, 5000);
        }
        ASSERT_TRUE(received()) << "the receiving program took no key at all\n" << GeneralLog().toStdString();
        WaitFor([] { return false; }, 300);
        FWarmUp = QString::fromUtf8(ReadFile(FReceived)).size();
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == FWindow.get(); }));
        Busy.clear();
        support::StopLogging();
        QDir(FLogFolder).removeRecursively();
        QDir().mkpath(FLogFolder);
        support::StartLogging(FLogFolder, QStringLiteral("Quillmark"));
    }

    void TearDown() override
    {
        if (FFace)
            FFace->SetRefCount(0);
        FWindow.reset();
        if (FReceiver.state() != QProcess::NotRunning) {
            FReceiver.terminate();
            FReceiver.waitForFinished(3000);
        }
        support::StopLogging();
    }

    void Send(std::int32_t code, bool formatted)
    {
        characters::TBackgroundInsert insert;
        insert.Window = FWindow.get();
        insert.Face = FFace.get();
        insert.Code = code;
        insert.Formatted = formatted;
        insert.SetBusy = [this](bool busy) { Busy.push_back(busy); };
        characters::AddToBackgroundApplication(insert);
    }

    QString Typed() const { return QString::fromUtf8(ReadFile(FReceived)).mid(FWarmUp); }
    QByteArray GeneralLog() const { return ReadFile(FLogFolder + QStringLiteral("/general.log")); }

    std::vector<bool> Busy;
    qsizetype FWarmUp = 0;
    QString FLogFolder;
    QString FReceived;
    QProcess FReceiver;
    std::unique_ptr<QWidget> FWindow;
    std::unique_ptr<catalogue::TFontItem> FFace;
};

TEST_P(BackgroundSendTest, TypedCharactersArriveAsUnicodeWhateverTheKeyboard)
{
    // Capitals outside ASCII keep their case (a lone letter on a key is taken as a case pair).
    const QString expected = QString::fromUcs4(U"\u00E9\u00C9\u03A9\u20AC\U0001D11EA\n", 7);
    for (const std::int32_t code : {0xE9, 0xC9, 0x3A9, 0x20AC, 0x1D11E, 0x41, 0x09}) {
        const qsizetype before = Typed().size();
        Send(code, false);
        EXPECT_TRUE(WaitFor([&] { return Typed().size() > before; })) << "nothing arrived for " << code;
        // The program's window is in front again before the user picks the next character.
        EXPECT_TRUE(WaitFor([this] { return QApplication::activeWindow() == FWindow.get(); }));
    }
    EXPECT_EQ(Typed(), expected) << GeneralLog().toStdString();
    std::vector<bool> busy;
    for (int sent = 0; sent < 7; ++sent)
        busy.insert(busy.end(), {true, false});
    EXPECT_EQ(Busy, busy);
    const QByteArray log = GeneralLog();
    for (const char* line : {"DirectInsert Start", "HideAndWait Start", "Receiver", "HideAndWait 1", "Found",
                             "HideAndWait 2", "HideAndWait End", "DirectInsert 1", "DirectInsert 2", "DirectInsert End"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.toStdString();
}

TEST_P(BackgroundSendTest, AFormattedCharacterIsPasted)
{
    Send(0x20AC, true);
    ASSERT_TRUE(WaitFor([this] { return !Typed().isEmpty(); })) << GeneralLog().toStdString();
    // A terminal takes the text alone, and no control character with it.
    EXPECT_EQ(Typed(), QString::fromUtf8("€"));
    if (GetParam() == TReceiver::Terminal)
        return;
    ASSERT_TRUE(WaitFor([this] { return !ReadFile(FReceived + QStringLiteral(".paste")).isEmpty(); }));
    QByteArray rtf;
    QByteArray plain;
    for (const QByteArray& line : ReadFile(FReceived + QStringLiteral(".paste")).split('\n')) {
        if (line.startsWith("text/rtf "))
            rtf = QByteArray::fromHex(line.mid(9));
        else if (line.startsWith("text/plain "))
            plain = QByteArray::fromHex(line.mid(11));
    }
    EXPECT_EQ(QString::fromUtf8(plain), QString::fromUtf8("€"));
    EXPECT_TRUE(rtf.contains("\\fcharset0 DejaVu Sans;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs24 ")) << rtf.toStdString();
    EXPECT_EQ(characters::ReadRtf(rtf), QStringList{QString::fromUtf8("€")});
}

TEST_P(BackgroundSendTest, NoLeavesTheClipboardAndTheOtherProgramAlone)
{
    TFontViewerRegistrySettings::Instance().SetWarnCharacterIsCopiedFromUnactiveFont(true);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    QTimer answer;
    int answered = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("WideWarningForm"))
            return;
        ++answered;
        box->findChild<QPushButton*>(QStringLiteral("btnNo"))->click();
    });
    answer.start(20);
    Send(0x41, true);
    Send(0x42, false);
    EXPECT_EQ(answered, 2);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("selected"));
    EXPECT_TRUE(Typed().isEmpty());
    EXPECT_FALSE(GeneralLog().contains("HideAndWait Start"));
}

// Keys meant for the other program while this program's window holds the focus: none go out,
// so none land in the wrong window.
TEST_P(BackgroundSendTest, NoKeyGoesOutWhileTheTargetLacksTheFocus)
{
    QString reason;
    const std::unique_ptr<platform::TBackgroundInput> input = platform::TBackgroundInput::Open(reason);
    ASSERT_TRUE(input) << reason.toStdString();
    // Qt counts its window active a moment before the X server moves the input focus (and the
    // window manager may want asking again): the server's focus is what counts here.
    int polls = 0;
    ASSERT_TRUE(WaitFor([&] {
        if (input->HasFocusIn(FWindow->winId()))
            return true;
        if (++polls % 25 == 0)
            FWindow->activateWindow();
        return false;
    }));
    const std::vector<platform::TBackgroundWindow> chain = input->FindTarget();
    ASSERT_FALSE(chain.empty());
    ASSERT_FALSE(input->HasFocusIn(chain.front().Handle));

    int keysHere = 0;
    TKeyCounter counter(keysHere);
    FWindow->installEventFilter(&counter);
    using Result = platform::TBackgroundInput::TSendResult;
    int sent = -1;
    EXPECT_EQ(input->TypeText(chain.front().Handle, QStringLiteral("\u00E9x"), sent), Result::FocusLost);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(input->PressKeys(chain.front().Handle, "Return"), Result::FocusLost);
    EXPECT_EQ(input->PressKeys(chain.front().Handle, "shift+Insert"), Result::FocusLost);
    EXPECT_EQ(input->PressKeys(chain.front().Handle, "NoSuchKeyName"), Result::Refused);
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(keysHere, 0);
    EXPECT_TRUE(Typed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Receivers, BackgroundSendTest, ::testing::Values(TReceiver::Editor, TReceiver::Terminal),
                         ReceiverName);

} // namespace

int main(int argc, char** argv)
{
    return qmtest::RunTestsOnOwnDisplay(argc, argv, "1024x768x24", true);
}

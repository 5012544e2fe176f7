// Two real quillmark processes: the second start hands its arguments to the first and ends
// without a window; a crashed first instance does not block the next start.

#include "IsolatedEnvironment.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <functional>

namespace {

// One bound serves every wait in these tests: process start and finish, the WaitUntil polling
// deadline, and the kill in TProgram's destructor.
constexpr int kGenerousWaitMs = 60000; // sanitizer builds start slowly

// QUILLMARK_PROGRAM comes from the build, and SetUp asserts that the file exists before any test
// starts it.
QString ProgramPath()
{
    return QStringLiteral(QUILLMARK_PROGRAM);
}

QString LogFolder()
{
    // No "log" folder stands beside the built program, so the logs go to the state folder.
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().StateHome()) + QStringLiteral("/quillmark/log");
}

// The whole log is read again on each call. A log that cannot be opened yields an empty string, so
// any search of it is simply false until the program has written the file.
QString GeneralLog()
{
    QFile file(LogFolder() + QStringLiteral("/general.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString SocketPath()
{
    // Probe and the socket-file checks both use this one derived path, so they look at the same
    // channel that the program serves.
    return platform::SingleInstanceSocketPath(QStringLiteral("TMainFormQuillmark"));
}

// Polls every 20 ms until the condition holds or the deadline passes. It checks once more after
// expiry, so a condition that turned true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kGenerousWaitMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

// A probe with a foreign tag: -1 while nobody serves the channel, the refusal once it does.
int Probe()
{
    return platform::SendToFirstInstance(SocketPath(), 4242, platform::EncodeArgumentBlock({}), 5000);
}

// Starts the program in its constructor. If the process still runs, the destructor kills it and
// waits, so a failed assertion does not leave a process holding the channel for the next test. It
// cannot be copied because it owns its QProcess.
class TProgram {
public:
    explicit TProgram(const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window-based program run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        FProcess.setProcessEnvironment(environment);
        // Standard error joins the test's own output so program messages appear beside failures,
        // while standard output is discarded.
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.setStandardOutputFile(QProcess::nullDevice());
        FProcess.start(ProgramPath(), arguments);
    }
    ~TProgram()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(kGenerousWaitMs);
        }
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    QProcess& Process() { return FProcess; }

private:
    QProcess FProcess;
};

class SingleInstanceProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(ProgramPath())) << ProgramPath().toStdString();
        // The log folder is emptied and made again, so log checks such as counting "started."
        // lines see only the processes of the current test.
        QDir(LogFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(LogFolder()));
    }
};

TEST_F(SingleInstanceProcessTest, SecondStartHandsItsArgumentsOverAndEnds)
{
    TProgram first;
    ASSERT_TRUE(first.Process().waitForStarted(kGenerousWaitMs));
    // The second start must wait until the first serves its channel; otherwise both could find
    // nobody to hand over to.
    ASSERT_TRUE(WaitUntil([] { return Probe() != -1; })) << "the first instance never served its channel";
    EXPECT_EQ(Probe(), 0) << "a payload with another tag is refused";

    // The space inside the path checks that each argument travels as one item and comes out joined
    // by single spaces in the log line.
    TProgram second({QStringLiteral("/fonts/Some Font.ttf"), QStringLiteral("second-argument")});
    ASSERT_TRUE(second.Process().waitForFinished(kGenerousWaitMs));
    EXPECT_EQ(second.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.Process().exitCode(), 0);

    // The first instance handles the hand-over on its own schedule, so the log is polled rather
    // than read once.
    EXPECT_TRUE(WaitUntil([] {
        return GeneralLog().contains(QStringLiteral("Arguments received: /fonts/Some Font.ttf second-argument"));
    })) << GeneralLog().toStdString();
    // Exactly one start-up line means only the first instance logged its start-up.
    EXPECT_EQ(GeneralLog().count(QStringLiteral("Brindlecote Quillmark started.")), 1)
        << "the second start never came as far as its own start-up";
    EXPECT_EQ(first.Process().state(), QProcess::Running);
}

// --help and --version answer on standard output without a display, and without handing
// anything to a running instance.
TEST_F(SingleInstanceProcessTest, HelpAndVersionAnswerWithoutADisplay)
{
    const struct {
        const char* Argument;
        const char* Expected;
    } cases[] = {{"--help", "Usage: quillmark [OPTION]..."}, {"-h", "--version"}, {"--version", "Quillmark 2."}};
    for (const auto& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display variables and no platform override, opening a window could not succeed,
        // so a zero exit shows the answer came before any window start-up.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(ProgramPath(), {QString::fromLatin1(c.Argument)});
        ASSERT_TRUE(process.waitForFinished(kGenerousWaitMs)) << c.Argument;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.Argument;
        EXPECT_EQ(process.exitCode(), 0) << c.Argument;
        EXPECT_TRUE(process.readAllStandardOutput().contains(c.Expected)) << c.Argument;
        EXPECT_TRUE(process.readAllStandardError().isEmpty()) << c.Argument;
    }
    // SetUp cleared the log folder, so any "started." line here could only come from these runs.
    EXPECT_FALSE(GeneralLog().contains(QStringLiteral("started."))) << "no start-up ran";
}

TEST_F(SingleInstanceProcessTest, AKilledFirstInstanceDoesNotBlockTheNextStart)
{
    {
        TProgram crashed;
        ASSERT_TRUE(crashed.Process().waitForStarted(kGenerousWaitMs));
        ASSERT_TRUE(WaitUntil([] { return Probe() != -1; }));
        crashed.Process().kill(); // no chance to clean up its socket
        ASSERT_TRUE(crashed.Process().waitForFinished(kGenerousWaitMs));
    }
    // After a kill the socket file stays on disk, yet Probe sees -1 because nothing accepts on it.
    ASSERT_TRUE(QFile::exists(SocketPath())) << "the dead instance left its socket behind";
    EXPECT_EQ(Probe(), -1);

    TProgram next;
    ASSERT_TRUE(next.Process().waitForStarted(kGenerousWaitMs));
    ASSERT_TRUE(WaitUntil([] { return Probe() != -1; })) << "the new start must take over the channel";
    EXPECT_EQ(next.Process().state(), QProcess::Running);
}

TEST_F(SingleInstanceProcessTest, TerminationSignalEndsThroughTheOrdinaryShutdown)
{
    const QString settingsFile = QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome()) +
                                 QStringLiteral("/quillmark/user.reg");
    // The settings file is removed first, so whatever it holds afterwards was written by this run.
    QFile::remove(settingsFile);
    TProgram program;
    ASSERT_TRUE(program.Process().waitForStarted(kGenerousWaitMs));
    ASSERT_TRUE(WaitUntil([] { return Probe() != -1; }));
    program.Process().terminate(); // SIGTERM
    ASSERT_TRUE(program.Process().waitForFinished(kGenerousWaitMs));
    // QProcess reports a process ended by an unhandled signal as CrashExit, so NormalExit with
    // code 0 means the program caught SIGTERM and shut down itself.
    EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.Process().exitCode(), 0);
    EXPECT_TRUE(GeneralLog().contains(QStringLiteral("Logfile closed"))) << GeneralLog().toStdString();

    QFile stored(settingsFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(stored.readAll());
    // A main window position group in the file shows that the settings were saved during that
    // shutdown.
    EXPECT_TRUE(text.contains(QStringLiteral("\\Position\\Main Window]")))
        << text.toStdString();
    EXPECT_FALSE(QFile::exists(SocketPath())) << "an orderly end removes its socket";
}

} // namespace

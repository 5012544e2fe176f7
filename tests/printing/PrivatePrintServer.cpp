/*
 * Runs a CUPS scheduler of the test's own as a child process in the foreground. Its configuration,
 * spool, cache, state and logs sit in a fresh folder under the isolated scratch directory. Start
 * checks for the tools and for root, writes both configuration files, then forks and execs cupsd.
 * It waits until lpstat reports the scheduler running and then adds the raw queue with lpadmin;
 * each failure returns a readable reason. The destructor signals the child and reaps it. Client
 * tools are searched in the system binary folders and reach the server through CUPS_SERVER.
 */
#include "PrivatePrintServer.h"

#include "IsolatedEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

namespace {

// Searches only the listed system folders rather than PATH, which may lack sbin. The result is
// empty when the tool is in none of them.
QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// True only when the file opened truncated and every byte was written.
bool WriteText(const QString& name, const QByteArray& text)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Runs a CUPS client tool against the server; its output, or why it failed.
bool RunClient(const char* tool, const QStringList& arguments, QString& output)
{
    // Merged channels put the tool's error text into output, so a failure reason can quote it.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Tool(tool), arguments);
    // A tool still running after 10 s counts as failed, and output holds what it wrote up to then.
    const bool finished = process.waitForFinished(10000);
    output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QString TPrivatePrintServer::Unavailable()
{
    if (Tool("cupsd").isEmpty() || Tool("lpadmin").isEmpty() || Tool("lpstat").isEmpty())
        return QStringLiteral("the CUPS server and its clients are not installed (scripts/setup-debian.sh installs them)");
    // The server runs its jobs as the print system's own user, which only root can arrange.
    if (::geteuid() != 0)
        return QStringLiteral("a CUPS server of the test's own needs root");
    return {};
}

QString TPrivatePrintServer::Start()
{
    if (const QString why = Unavailable(); !why.isEmpty())
        return why;
    // CUPS_SERVER must be an absolute socket path. The same value becomes the server's Listen
    // line, so clients and server meet on it.
    const char* socket = std::getenv("CUPS_SERVER");
    if (!socket || socket[0] != '/')
        return QStringLiteral("the isolated environment names no CUPS socket");
    const QString root = QString::fromStdString(IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/cups");
    // Removed first, so each start has an empty spool and state, with no queues or jobs left from
    // an earlier run.
    QDir(root).removeRecursively();
    for (const char* folder : {"conf", "spool", "cache", "state", "log"})
        if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)))
            return QStringLiteral("cannot make the server's folders below ") + root;
    // Allows every request at the root and admin locations and sets no authentication, so lpadmin
    // can add the queue without a password.
    const QByteArray conf = "Listen " + QByteArray(socket) + "\n"
                            "LogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const QByteArray r = root.toLocal8Bit();
    // User lp and Group lp make the scheduler run jobs as that account; that needs root, which
    // Unavailable checks.
    const QByteArray files = "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool\n"
                             "CacheDir " + r + "/cache\nStateDir " + r + "/state\n"
                             "AccessLog " + r + "/log/access_log\nErrorLog " + r + "/log/error_log\n"
                             "PageLog " + r + "/log/page_log\nUser lp\nGroup lp\n";
    if (!WriteText(root + QStringLiteral("/conf/cupsd.conf"), conf)
        || !WriteText(root + QStringLiteral("/conf/cups-files.conf"), files))
        return QStringLiteral("cannot write the server's configuration below ") + root;

    // Converted before the fork, so the child only passes ready buffers to exec.
    const QByteArray server = Tool("cupsd").toLocal8Bit();
    const QByteArray confName = (root + QStringLiteral("/conf/cupsd.conf")).toLocal8Bit();
    const QByteArray filesName = (root + QStringLiteral("/conf/cups-files.conf")).toLocal8Bit();
    FServer = ::fork();
    // -f keeps cupsd in the foreground, so FServer is the scheduler itself and can be signalled
    // and reaped. _exit(127) ends the child if exec fails, without running the parent's
    // destructors or atexit handlers.
    if (FServer == 0) {
        // The server goes with the test binary, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execl(server.constData(), "cupsd", "-f", "-c", confName.constData(), "-s", filesName.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (FServer < 0)
        return QStringLiteral("cannot start cupsd");

    // The scheduler answers once it listens.
    QString output;
    const QDeadlineTimer deadline(15000);
    while (!RunClient("lpstat", {QStringLiteral("-r")}, output) || !output.contains(QLatin1String("is running"))) {
        // Gives up after 15 s, or as soon as the child has exited, and returns the error log.
        // WNOHANG keeps this check from blocking.
        if (deadline.hasExpired() || ::waitpid(FServer, nullptr, WNOHANG) == FServer) {
            QFile log(root + QStringLiteral("/log/error_log"));
            log.open(QIODevice::ReadOnly);
            return QStringLiteral("cupsd did not start: ") + output + QLatin1Char('\n')
                   + QString::fromLocal8Bit(log.readAll());
        }
        QThread::msleep(100);
    }
    // The queue is enabled with -E, prints to /dev/null and uses the raw model, so jobs pass
    // through without filters.
    if (!RunClient("lpadmin",
                   {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw")},
                   output))
        return QStringLiteral("lpadmin could not add the queue: ") + output;
    return {};
}

TPrivatePrintServer::~TPrivatePrintServer()
{
    // Only a forked child has a positive pid; FServer stays -1 when Start returned before forking.
    if (FServer > 0) {
        ::kill(FServer, SIGTERM);
        ::waitpid(FServer, nullptr, 0);
    }
}

} // namespace qmtest

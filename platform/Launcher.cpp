/*
 * Starts other programs and hands documents or URLs to the desktop, returning each outcome as a
 * TLaunchResult with a message instead of throwing. OpenWithDefaultProgram turns a path into a
 * URL, checks that a local file exists and then asks QDesktopServices to open it. StartProgram
 * either detaches the child or runs it with its output forwarded and waits for its end.
 */
#include "Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

QUrl UrlOf(const QString& pathOrUrl)
{
    if (pathOrUrl.contains(QLatin1String("://")) || pathOrUrl.startsWith(QLatin1String("mailto:")))
        return QUrl(pathOrUrl);
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}

} // namespace

TLaunchResult OpenWithDefaultProgram(const QString& pathOrUrl)
{
    TLaunchResult result;
    if (pathOrUrl.isEmpty()) {
        result.ErrorMessage = QStringLiteral("Nothing to open.");
        return result;
    }
    // qGuiApp is null until a QGuiApplication exists, and QDesktopServices cannot be used without
    // one.
    if (!qGuiApp) {
        result.ErrorMessage = QStringLiteral("The desktop cannot be reached without a graphical session.");
        return result;
    }
    const QUrl url = UrlOf(pathOrUrl);
    // Checking here gives a message that names the missing file, where openUrl would only return
    // false.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        result.ErrorMessage = url.toLocalFile() + QStringLiteral(": No such file or directory");
        return result;
    }
    result.Started = QDesktopServices::openUrl(url);
    if (!result.Started)
        result.ErrorMessage = QStringLiteral("No program is associated with ") + pathOrUrl;
    return result;
}

TLaunchResult StartProgram(const QString& program, const QStringList& arguments, bool wait)
{
    TLaunchResult result;
    if (program.isEmpty()) {
        result.ErrorMessage = QStringLiteral("No program to start.");
        return result;
    }
    // A detached child runs on after this call returns, so no exit code is reported.
    if (!wait) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        result.Started = process.startDetached();
        if (!result.Started)
            result.ErrorMessage = process.errorString();
        return result;
    }
    QProcess process;
    // The child's standard output and error go to this process's own channels.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        result.ErrorMessage = process.errorString();
        return result;
    }
    result.Started = true;
    process.waitForFinished(-1);
    // When the child crashes, ExitCode stays unset and the message is filled, while Started stays
    // true.
    if (process.exitStatus() == QProcess::NormalExit)
        result.ExitCode = process.exitCode();
    else
        result.ErrorMessage = process.errorString();
    return result;
}

QString FindProgramOnPath(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace platform

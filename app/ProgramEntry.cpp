#include "app/ProgramEntry.h"

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/FontChangeNotifierThread.h"
#include "app/MainFrm.h"
#include "catalogue/DisplaySettings.h"
#include "catalogue/GlobalFontManagerUnit.h"
#include "catalogue/KeptReadsCache.h"
#include "platform/ScreenColormap.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationRequest.h"
#include "settings/FileVersionInfo.h"
#include "support/LoggerUnit.h"
#include "support/ProgramServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <cstdio>

namespace app {

namespace {

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The running instance has another working folder: files and folders named relative to this
// one are handed over as absolute paths.
QStringList HandOverArgumentsOf(int argc, char** argv)
{
    QStringList arguments = ArgumentsOf(argc, argv);
    for (QString& argument : arguments) {
        const QFileInfo info(argument);
        if (info.isRelative() && info.exists())
            argument = info.absoluteFilePath();
    }
    return arguments;
}

// The main window lives from here to the end of the event loop; the channel answers for it.
int RunMainWindow(QApplication& application, platform::TSingleInstance& instance,
                  platform::TSingleInstance::TClaim claim)
{
    TMainFormFM form;
    QObject::connect(&form, &TMainFormFM::Closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout or kill closes the window like its Exit command, so the state is saved.
    platform::TTerminationRequest termination;
    QObject::connect(&termination, &platform::TTerminationRequest::Requested, &form, [&form](int signalNumber) {
        support::LogGeneral(QStringLiteral("Termination signal %1 received").arg(signalNumber));
        form.RequestExit();
    });
    if (claim == platform::TSingleInstance::TClaim::First) {
        const bool listening = instance.Listen([&form](quint32 tag, const QByteArray& data) {
            return form.CopyDataReceived(tag, data);
        });
        if (!listening)
            support::LogError(QStringLiteral("Single instance: ") + instance.ErrorString());
    } else if (claim == platform::TSingleInstance::TClaim::Unavailable) {
        support::LogError(QStringLiteral("Single instance: ") + instance.ErrorString());
    }
    form.show();
    const int exitCode = application.exec();
    instance.StopListening();
    return exitCode;
}

} // namespace

int RunProgram(int argc, char** argv)
{
    // Answered before anything needs a display or the running instance.
    switch (EarlyRequestOf(ArgumentsOf(argc, argv))) {
    case TEarlyRequest::Help:
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case TEarlyRequest::Version:
        std::fputs(VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case TEarlyRequest::Run:
        break;
    }
    platform::TSingleInstance instance(QString::fromLatin1(kMainWindowClassName));
    const auto claim = instance.Claim();
    if (claim == platform::TSingleInstance::TClaim::AlreadyRunning) {
        const QByteArray block = platform::EncodeArgumentBlock(HandOverArgumentsOf(argc, argv));
        if (platform::HandOverToFirstInstance(instance.SocketPath(), kCopyDataArguments, block))
            return 0;
        // The running instance did not answer in time: this one starts on its own.
    }

    QApplication application(argc, argv);
    // Before the first window: screenshots of the dialogs show what is on the screen.
    platform::UseScreenColormapForWindows(application);
    QCoreApplication::setOrganizationName(settings::FileVersionInfo().CompanyName);
    QCoreApplication::setApplicationName(settings::FileVersionInfo().ProductName);
    QCoreApplication::setApplicationVersion(settings::FileVersionInfo().ProductVersion);
    // The main window decides when the program ends (closing to the tray keeps it running).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setDesktopFileName(QStringLiteral("com.brindlecote.Quillmark"));
    // The desktop's theme may carry the installed icon; ours is the fallback.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.brindlecote.Quillmark"),
                                                 QIcon(QStringLiteral(":/quillmark/quillmark.png"))));

    // Worker threads size previews by the screen's resolution; read it once on this thread.
    catalogue::ScreenDpiY();
    const support::TProgramServices services(QString::fromLatin1(kApplicationTitle));
    // The reads kept by the last start come in while the window is built (after the logs start,
    // which hear of a damaged file).
    catalogue::StartLoadingKeptReads();
    // The font cache is read before the window exists and written after it is gone.
    const catalogue::TGlobalFontManagerScope fontManager;
    const int exitCode = RunMainWindow(application, instance, claim);
    TFontChangeNotifierThread::WaitForEnd();
    return exitCode;
}

} // namespace app

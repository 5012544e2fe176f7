#include "ExecutorUnit.h"

#include "platform/DesktopApplications.h"
#include "platform/Launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace support {

namespace {

constexpr int kMaxErrorMessageLength = 512;

QString Unquoted(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool IsProgramFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

bool TbcxExecutor::Fail(const QString& message)
{
    FErrorMessage = message.left(kMaxErrorMessageLength);
    return true;
}

bool TbcxExecutor::Run(const QString& program, const QStringList& arguments)
{
    const bool waiting = Wait;
    if (waiting && HideOwner && OwnerVisibility)
        OwnerVisibility(false);
    const platform::TLaunchResult result = platform::StartProgram(program, arguments, waiting);
    if (waiting && HideOwner && OwnerVisibility)
        OwnerVisibility(true);
    FExitCode = result.ExitCode;
    if (!result.Started)
        FErrorMessage = result.ErrorMessage.left(kMaxErrorMessageLength);
    return result.Started;
}

// The program with the parameters; a document is opened by its program, which then gets
// the document alone, as the desktop's "open" passes nothing else.
bool TbcxExecutor::StartWithParameters(const QString& file)
{
    const QStringList parameters = QProcess::splitCommand(CommandLine);
    if (IsProgramFile(file) || !platform::FindProgramOnPath(file).isEmpty())
        return Run(file, parameters);
    return StartWithoutParameters(file);
}

bool TbcxExecutor::StartWithoutParameters(const QString& file)
{
    if (IsProgramFile(file))
        return Run(file, {});
    if (QFileInfo::exists(file)) {
        // The associated program: the desktop's handler for the document or folder.
        const platform::TLaunchResult result = platform::OpenWithDefaultProgram(file);
        if (!result.Started)
            FErrorMessage = result.ErrorMessage.left(kMaxErrorMessageLength);
        return result.Started;
    }
    // A whole command line: the program and its arguments.
    const QStringList words = QProcess::splitCommand(file);
    if (words.isEmpty())
        return false;
    return Run(words.front(), words.mid(1));
}

// The program the desktop chose for the document type, with the parameters where its
// command takes files.
bool TbcxExecutor::StartDocumentTypeProgram()
{
    const QString verb = LaunchOperation.isEmpty() ? QStringLiteral("open") : LaunchOperation;
    const QStringList command =
        platform::DefaultProgramCommand(LaunchType, verb, QProcess::splitCommand(CommandLine));
    if (command.isEmpty()) {
        Fail(QStringLiteral("No program of this desktop opens the document type %1 with \"%2\".").arg(LaunchType, verb));
        return false;
    }
    if (Run(command.front(), command.mid(1))) {
        FErrorMessage.clear();
        return true;
    }
    if (FErrorMessage.isEmpty())
        FErrorMessage = QStringLiteral("Could not start ") + command.front();
    return false;
}

bool TbcxExecutor::Execute()
{
    FErrorMessage.clear();
    FExitCode.reset();
    const QString file = Unquoted(FileName);
    if (!file.isEmpty() && !LaunchType.isEmpty())
        return Fail(QStringLiteral("Both a file and a document type were given; nothing was started."));
    if (file.isEmpty() && !LaunchType.isEmpty())
        return !StartDocumentTypeProgram();
    if (file.isEmpty())
        return Fail(QStringLiteral("No program or document was given."));
    const bool started = CommandLine.isEmpty() ? StartWithoutParameters(file) : StartWithParameters(file);
    if (started) {
        FErrorMessage.clear();
        return false;
    }
    if (FErrorMessage.isEmpty())
        FErrorMessage = QStringLiteral("Could not start ") + file;
    return true;
}

QString FontEditorProgramPath()
{
    // Found on PATH, the path is absolute; a blank in it is harmless, as arguments are never
    // joined into one command line here.
    return platform::FindProgramOnPath(QStringLiteral("glyphwright"));
}

} // namespace support

#pragma once

// TbcxExecutor starts another program or opens a document with the program the desktop
// associates with it, optionally waiting for its end; and the font editor Glyphwright is
// found as the program "glyphwright" on PATH.

#include <QString>

#include <functional>
#include <optional>

namespace support {

// How the started program's window is shown. A request only: the desktop's window manager
// decides, so the values are kept for the callers and otherwise carry no effect.
enum class TMyVisibility : int {
    HIDE = 0,
    SHOWNORMAL = 1,
    NORMAL = 1,
    SHOWMINIMIZED = 2,
    SHOWMAXIMIZED = 3,
    MAXIMIZE = 3,
    SHOWNOACTIVATE = 4,
    SHOW = 5,
    MINIMIZE = 6,
    SHOWMINNOACTIVE = 7,
    SHOWNA = 8,
    RESTORE = 9,
    SHOWDEFAULT = 10,
    MAX = 10,
};

class TbcxExecutor {
public:
    TMyVisibility Visibility = TMyVisibility::NORMAL;
    bool HideOwner = true;
    bool Wait = true;
    // A program, a document or folder (opened with its associated program), or a whole
    // command line. Double quotes around it are taken off.
    QString FileName;
    // A document type (MIME type) whose default program (the desktop's choice, as xdg-open
    // makes it) is started with the parameters when FileName is empty.
    QString LaunchType;
    QString LaunchOperation;  // empty: "open"; another verb is a desktop action of the program
    // The parameters, split as a shell would split them (quotes group words).
    QString CommandLine;

    // Hides (false) and shows again (true) the owning window while waiting, with HideOwner.
    std::function<void(bool visible)> OwnerVisibility;

    // Starts as described above. True when it FAILED; ErrorMessage then says why.
    bool Execute();

    const QString& ErrorMessage() const { return FErrorMessage; }
    // The exit code of a program waited for.
    std::optional<int> ExitCode() const { return FExitCode; }

private:
    bool Fail(const QString& message);
    bool StartWithParameters(const QString& file);
    bool StartWithoutParameters(const QString& file);
    bool StartDocumentTypeProgram();
    bool Run(const QString& program, const QStringList& arguments);

    QString FErrorMessage;
    std::optional<int> FExitCode;
};

// The font editor's program file; empty when it is not installed.
QString FontEditorProgramPath();

} // namespace support

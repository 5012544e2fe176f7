#pragma once

// Starting other programs and opening documents with the desktop's default program.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct TLaunchResult {
    bool Started = false;
    QString ErrorMessage;           // the system's reason when not started
    std::optional<int> ExitCode;    // when the caller waited for the program's end
};

// Opens a document, folder or URL with the program the desktop associates with it
// (xdg-open and the desktop portal through Qt). Needs a GUI application.
TLaunchResult OpenWithDefaultProgram(const QString& pathOrUrl);

// Starts program (a path, or a name looked up on PATH) with arguments, in the current
// folder; with wait, blocks until it ended and reports its exit code.
TLaunchResult StartProgram(const QString& program, const QStringList& arguments, bool wait);

// The absolute path of an executable named name on PATH; empty when there is none.
QString FindProgramOnPath(const QString& name);

} // namespace platform

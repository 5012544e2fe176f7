#pragma once

// The outcome of a file-system call: the error number and the system's text for the path it
// failed on, so that a failure can say why (a full disk, a read-only file system, an
// immutable folder).

#include <QString>

namespace platform {

struct TFileResult {
    int Error = 0;  // errno; 0 on success
    QString Cause;  // "path: system text"; empty on success

    bool Ok() const { return Error == 0; }

    static TFileResult Success() { return {}; }
    // The system's text for error, after the path.
    static TFileResult Failure(int error, const QString& path);
    // A failure with a text of its own.
    static TFileResult FailureWithText(int error, const QString& cause) { return {error, cause}; }
};

} // namespace platform

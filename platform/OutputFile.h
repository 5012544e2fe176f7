#pragma once

// Files that the program generates for the user (web pages, images, text exports): written
// whole to a temporary name beside the target and renamed into place once complete, so a
// failed or stopped run never leaves a half-written file and an existing one is either kept
// or replaced, never damaged.

#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace platform {

enum class TOutputMode {
    Replace,       // an existing target is replaced
    KeepExisting,  // an existing target stays; the write fails with EEXIST
};

TFileResult WriteOutputFile(const QString& path, const QByteArray& bytes, TOutputMode mode);
// As WriteOutputFile replacing the target, with the bytes on the disk before the rename: a crash
// leaves the old file or the whole new one.
TFileResult WriteFlushedFile(const QString& path, const QByteArray& bytes);

// Copies source to destination through WriteOutputFile.
TFileResult CopyOutputFile(const QString& source, const QString& destination, TOutputMode mode);

} // namespace platform

#pragma once

// A small file of the program's own read whole in one go, refusing one larger than the caller
// allows (a damaged or foreign file is not read into memory).

#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace platform {

// The file's bytes into bytes. Fails with ENOENT for a missing file and EFBIG for one longer
// than maxBytes.
TFileResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

} // namespace platform

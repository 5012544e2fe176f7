#pragma once

// File names on Linux are bytes, not text. QFile::encodeName/decodeName lose every byte that
// is not UTF-8 (it becomes U+FFFD, which names another file). These keep them: valid UTF-8 is
// decoded as text, every other byte becomes a lone low surrogate U+DC80 + byte, and encoding
// turns such a surrogate back into its byte. Text from valid UTF-8 never holds a lone
// surrogate, so the round trip is exact for every name.
//
// Qt's own file classes must not be given a path that holds an escaped byte: they would
// encode it as U+FFFD and reach another file. HoldsEscapedBytes() tells such paths apart.

#include <QByteArray>
#include <QString>

namespace platform {

QString DecodePath(const QByteArray& bytes);
QString DecodePath(const char* bytes);
QByteArray EncodePath(const QString& path);

// True when path holds a byte that is not UTF-8 (escaped as above).
bool HoldsEscapedBytes(const QString& path);

} // namespace platform

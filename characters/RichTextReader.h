#pragma once

// Reads the lines of an RTF text: the text of its paragraphs, each block converted from the
// character set of its font.

#include <QByteArray>
#include <QStringList>

namespace characters {

// Paragraph marks end lines; the last line need not end with one. Control words other than
// fonts, paragraphs and Unicode escapes are skipped, and so are ignorable destinations ({\*...}).
QStringList ReadRtf(const QByteArray& rtf);

} // namespace characters

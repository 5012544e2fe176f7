#pragma once

// The text exports of a font list: one entry per face (the text for each font with the
// face's placeholders expanded), as plain text in UTF-8 or as RTF with every entry in its
// own face, style and size.

#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace catalogue {
class TFontItem;
}

namespace webexport {

using TTextExportFaces = std::vector<catalogue::TFontItem*>;

inline constexpr int kMinRtfFontSize = 4;
inline constexpr int kMaxRtfFontSize = 512;
inline constexpr int kDefaultRtfFontSize = 12;

// The entries in list order, each followed by lineBreak; line breaks inside an entry
// become lineBreak too.
QString PlainTextExport(const TTextExportFaces& faces, const QString& textForEach, const QString& lineBreak);

// "Font &size:" as typed: 12 when it is not a number, limited to 4..512.
int RtfFontSize(const QString& typed);

// The face name an RTF entry uses: the family name, or interfaceFontName when that name
// does not survive the system code page unchanged.
QString RtfFaceName(const QString& familyName, const QString& interfaceFontName);

// One paragraph per entry, each in its face (bold from weight 700, italic) at pointSize.
QByteArray RtfExport(const TTextExportFaces& faces, const QString& textForEach, int pointSize,
                     const QString& interfaceFontName);

// Writes the file in one piece, replacing what was there.
platform::TFileResult WriteExportFile(const QString& path, const QByteArray& bytes);

} // namespace webexport

/*
 * Builds the plain text and RTF exports of a list of faces. For each non-null face the text for
 * each font is expanded with that face's placeholders and split into lines by LinesOf.
 * PlainTextExport joins the lines with the caller's line break. RtfExport gives every distinct
 * font name one font table entry and writes each line as a paragraph in that font with the face's
 * bold, italic and size. WriteExportFile stores the result in one piece.
 */
#include "TextExport.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontItemTexts.h"
#include "characters/RichTextWriter.h"
#include "fontfile/Environment.h"
#include "platform/OutputFile.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace webexport {

namespace {

// Weights from 700 up are written as bold.
constexpr int kBoldWeight = 700;

QStringList LinesOf(const QString& text)
{
    QString normal = text;
    // CR LF first, so that it becomes one break rather than two; "a\r\nb\rc" splits into "a", "b"
    // and "c", and a trailing break gives an empty last line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

} // namespace

QString PlainTextExport(const TTextExportFaces& faces, const QString& textForEach, const QString& lineBreak)
{
    QString result;
    for (catalogue::TFontItem* face : faces) {
        // Null entries in the list are skipped in both exports.
        if (!face)
            continue;
        result += LinesOf(catalogue::ExpandFontPlaceholders(textForEach, *face)).join(lineBreak);
        result += lineBreak;
    }
    return result;
}

int RtfFontSize(const QString& typed)
{
    bool ok = false;
    const int size = typed.trimmed().toInt(&ok);
    // Text that is not a number gives 12; numbers are clamped to 4..512, so "600" gives 512 and
    // "2" gives 4.
    return std::clamp(ok ? size : kDefaultRtfFontSize, kMinRtfFontSize, kMaxRtfFontSize);
}

QString RtfFaceName(const QString& familyName, const QString& interfaceFontName)
{
    // Converts the name to the code page and back; only an exact round trip keeps the family name,
    // since RTF font names here are written in that code page.
    const std::u16string wide = familyName.toStdU16String();
    const auto bytes = fontfile::TextServices().WideToMultiByte(0, wide);
    if (!bytes)
        return interfaceFontName;
    const auto back = fontfile::TextServices().MultiByteToWide(0, *bytes, true);
    return back && *back == wide ? familyName : interfaceFontName;
}

QByteArray RtfExport(const TTextExportFaces& faces, const QString& textForEach, int pointSize,
                     const QString& interfaceFontName)
{
    // RTF \fs counts half points, so 12 points becomes "24".
    const QByteArray size = QByteArray::number(std::clamp(pointSize, kMinRtfFontSize, kMaxRtfFontSize) * 2);
    std::map<QString, int> fontIndexes;
    QByteArray fontTable;
    QByteArray body;
    bool first = true;
    for (catalogue::TFontItem* face : faces) {
        if (!face)
            continue;
        const QString name = RtfFaceName(face->FamilyNameText(), interfaceFontName);
        auto found = fontIndexes.find(name);
        if (found == fontIndexes.end()) {
            // Indexes follow first appearance, so the first name gets 0, which \deff0 makes the
            // default; faces whose names map to the same name share one entry.
            found = fontIndexes.emplace(name, static_cast<int>(fontIndexes.size())).first;
            fontTable += "{\\f" + QByteArray::number(found->second) + "\\fnil\\fcharset0 "
                         + characters::RtfEscaped(name) + ";}";
        }
        QByteArray prefix = "\\plain\\f" + QByteArray::number(found->second) + "\\fs" + size;
        if (face->Weight() >= kBoldWeight)
            prefix += "\\b";
        if (face->Italic())
            prefix += "\\i";
        const QStringList lines = LinesOf(catalogue::ExpandFontPlaceholders(textForEach, *face));
        for (const QString& line : lines) {
            // \par goes between lines rather than before the first one; the final \par is added
            // when the document is closed.
            if (!first)
                body += "\\par\r\n";
            first = false;
            body += prefix + ' ' + characters::RtfEscaped(line);
        }
    }
    // The font table is assembled first, because the header needs the full table before the body.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl" + fontTable + "}\r\n\\pard" + body + "\\par\r\n}";
}

platform::TFileResult WriteExportFile(const QString& path, const QByteArray& bytes)
{
    return platform::WriteOutputFile(path, bytes, platform::TOutputMode::Replace);
}

} // namespace webexport

#include "RichTextWriter.h"

#include <cstdint>
#include <vector>

namespace characters {

namespace {

constexpr int kAnsiCharset = 0;
constexpr int kSymbolCharset = 2;

struct TRtfBlock {
    bool Paragraph = false;
    int Font = -1;
    QString Text;
};

void AppendUnit(QByteArray& out, char16_t unit)
{
    if (unit < 32 || unit == 127) {
        out += "\\'" + QByteArray::number(unit, 16).rightJustified(2, '0');
    } else if (unit >= 128) {
        // Every unit outside ASCII, also 128..255: read through \ansicpg1252, \'80..\'9f would
        // turn C1 controls into other characters. '?' is the fallback of readers without \u.
        out += "\\u" + QByteArray::number(static_cast<std::int16_t>(unit)) + "\\'3f";
    } else {
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            out += '\\';
        out += static_cast<char>(unit);
    }
}

std::vector<TRtfBlock> TextBlocks(const QStringList& lines, bool trailingParagraph)
{
    // On this system every character belongs to the one font entry (ANSI, or the symbol
    // face's own), so a line is one block.
    std::vector<TRtfBlock> blocks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            blocks.push_back({true, -1, {}});
        blocks.push_back({false, 0, lines.at(i)});
    }
    if (trailingParagraph)
        blocks.push_back({true, -1, {}});
    return blocks;
}

} // namespace

QByteArray RtfEscaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        AppendUnit(out, c.unicode());
    return out;
}

QByteArray BuildRtf(const QStringList& lines, const QString& faceName, int style, bool trailingParagraph,
                    bool symbolFont, int pointSize)
{
    const int charset = symbolFont ? kSymbolCharset : kAnsiCharset;
    const QByteArray fontTable = "{\\f0\\fnil\\fcharset" + QByteArray::number(charset) + ' ' + RtfEscaped(faceName) + ";}";

    QByteArray prefix;
    if (style & kRtfBold)
        prefix += "\\b";
    if (style & kRtfItalic)
        prefix += "\\i";
    const QByteArray size = QByteArray::number(pointSize * 2);

    QByteArray body;
    for (const TRtfBlock& block : TextBlocks(lines, trailingParagraph)) {
        if (block.Paragraph) {
            body += "\\par\r\n";
        } else if (!block.Text.isEmpty()) {
            body += prefix;
            if (block.Font >= 0)
                body += "\\f" + QByteArray::number(block.Font);
            body += "\\fs" + size + ' ' + RtfEscaped(block.Text);
        }
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl" + fontTable + "}\r\n\\pard" + body + '}';
}

} // namespace characters

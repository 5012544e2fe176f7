/*
 * Converts template bytes to text and page text back to bytes. Input is decoded as UTF-8 with a
 * fallback conversion when it is not valid, and a leading byte order mark is dropped. Output
 * normalises every line break to CR LF and encodes the result as UTF-8.
 */
#include "TemplateText.h"

#include "fontfile/Environment.h"

#include <QFile>
#include <QStringDecoder>

namespace webexport {

QString DecodeTemplate(const QByteArray& bytes)
{
    // Stateless decoding of the whole buffer, so hasError reflects any invalid sequence anywhere
    // in the file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        const auto wide = fontfile::TextServices().MultiByteToWide(
            0, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), false);
        // When the fallback conversion also fails, each byte is taken as one Latin-1 character, so
        // decoding never fails.
        text = wide ? QString::fromStdU16String(*wide) : QString::fromLatin1(bytes);
    }
    // A byte order mark at the start would otherwise land in the page output.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QString> ReadTemplateFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll gives no failure signal of its own, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError) {
        error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return DecodeTemplate(bytes);
}

QByteArray PageBytes(const QString& text)
{
    QString page;
    page.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A CR followed by LF becomes a single CR LF: for example "a\r\nb\rc\n" becomes
        // "a\r\nb\r\nc\r\n".
        if (c == QLatin1Char('\r')) {
            page += QLatin1String("\r\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n'))
            page += QLatin1String("\r\n");
        else
            page += c;
    }
    return page.toUtf8();
}

} // namespace webexport

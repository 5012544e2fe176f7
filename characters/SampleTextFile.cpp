#include "characters/SampleTextFile.h"

#include "platform/OutputFile.h"

#include <QFile>
#include <QStringDecoder>

namespace characters {

namespace {

// A UTF-8 file that fits a sample has at most three bytes per UTF-16 unit, and a BOM.
constexpr qint64 kMaximumFileBytes = 3 * qint64{kMaximumSampleTextUnits} + 3;

QString TooLarge(const QString& path)
{
    return QStringLiteral("The file \"%1\" is too large for a text sample (at most %2 characters). "
                          "The sample text was not changed.")
        .arg(path)
        .arg(kMaximumSampleTextUnits);
}

} // namespace

TSampleTextFile ReadSampleTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The file \"%1\" could not be read: %2.").arg(path, file.errorString())};
    // Read one byte past the limit: devices and growing files report no useful size.
    const QByteArray bytes = file.read(kMaximumFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("The file \"%1\" could not be read: %2.").arg(path, file.errorString())};
    if (bytes.size() > kMaximumFileBytes)
        return {std::nullopt, TooLarge(path)};

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        return {std::nullopt, QStringLiteral("The file \"%1\" is not a UTF-8 text file. The sample text was not changed.")
                                  .arg(path)};
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The file's last line ends with a break; the sample's does not.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Stored, every break takes two units (CR LF).
    if (text.size() + text.count(QLatin1Char('\n')) > kMaximumSampleTextUnits)
        return {std::nullopt, TooLarge(path)};
    return {text, QString()};
}

QString WriteSampleTextFile(const QString& path, const QString& text)
{
    QString contents = text;
    if (!contents.isEmpty())
        contents += QLatin1Char('\n');
    const platform::TFileResult result = platform::WriteOutputFile(path, contents.toUtf8(), platform::TOutputMode::Replace);
    if (result.Ok())
        return {};
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(path, result.Cause);
}

} // namespace characters

/*
 * Writes and reads big-endian integers and length-prefixed UTF-16 strings in a byte array, and
 * joins and splits lines with CR LF. The writer appends to its own buffer. The reader hands out
 * bytes through Take, which advances a position or sets the ended flag when too few bytes remain,
 * so every later read fails too.
 */
#include "BigEndianStream.h"

#include <QRegularExpression>

namespace characters {

void TBigEndianWriter::UInt8(std::uint8_t value)
{
    FBytes.append(static_cast<char>(value));
}

void TBigEndianWriter::UInt16(std::uint16_t value)
{
    FBytes.append(static_cast<char>(value >> 8));
    FBytes.append(static_cast<char>(value & 0xFF));
}

void TBigEndianWriter::Int16(std::int16_t value)
{
    UInt16(static_cast<std::uint16_t>(value));
}

void TBigEndianWriter::WideString(const QString& value)
{
    // The prefix counts bytes in 16 bits, so at most 32767 units (65534 bytes) fit.
    constexpr qsizetype kMaximumUnits = 0xFFFF / 2;
    // A 40000-unit string is cut to 32767 units, or to 32766 when unit 32767 is a high surrogate
    // whose pair would be lost.
    qsizetype units = std::min(value.size(), kMaximumUnits);
    // A surrogate pair is not split by the cut.
    if (units < value.size() && units > 0 && value.at(units - 1).isHighSurrogate())
        --units;
    UInt16(static_cast<std::uint16_t>(units * 2));
    for (qsizetype i = 0; i < units; ++i)
        UInt16(value.at(i).unicode());
}

bool TBigEndianReader::Take(qsizetype count, const char*& data)
{
    // Once ended or damaged, Take fails without moving the position.
    if (!Ok() || FBytes.size() - FPosition < count) {
        FEnded = true;
        return false;
    }
    data = FBytes.constData() + FPosition;
    FPosition += count;
    return true;
}

bool TBigEndianReader::UInt8(std::uint8_t& value)
{
    const char* data = nullptr;
    if (!Take(1, data))
        return false;
    value = static_cast<std::uint8_t>(data[0]);
    return true;
}

bool TBigEndianReader::UInt16(std::uint16_t& value)
{
    const char* data = nullptr;
    if (!Take(2, data))
        return false;
    value = static_cast<std::uint16_t>((static_cast<unsigned char>(data[0]) << 8) | static_cast<unsigned char>(data[1]));
    return true;
}

bool TBigEndianReader::Int16(std::int16_t& value)
{
    std::uint16_t raw = 0;
    if (!UInt16(raw))
        return false;
    value = static_cast<std::int16_t>(raw);
    return true;
}

bool TBigEndianReader::WideString(QString& value)
{
    std::uint16_t byteCount = 0;
    if (!UInt16(byteCount))
        return false;
    // An odd byte count cannot hold whole UTF-16 units, so the stream is marked damaged rather
    // than merely ended.
    if (byteCount % 2 != 0) {
        FDamaged = true;
        return false;
    }
    const char* data = nullptr;
    if (!Take(byteCount, data))
        return false;
    value.resize(byteCount / 2);
    // Each unit is two bytes, high byte first.
    for (qsizetype i = 0; i < value.size(); ++i)
        value[i] = QChar(static_cast<char16_t>((static_cast<unsigned char>(data[2 * i]) << 8)
                                               | static_cast<unsigned char>(data[2 * i + 1])));
    return true;
}

QString JoinLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList SplitLines(const QString& text)
{
    // Without this, split would return one empty line for an empty text.
    if (text.isEmpty())
        return {};
    // CR LF is tried first so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

} // namespace characters

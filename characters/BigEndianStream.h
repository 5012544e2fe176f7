#pragma once

// The big-endian values of the text-sample and preview-text settings: integers, and wide
// strings as a 16-bit byte count followed by that many bytes of UTF-16BE.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace characters {

class TBigEndianWriter {
public:
    void UInt8(std::uint8_t value);
    void UInt16(std::uint16_t value);
    void Int16(std::int16_t value);
    // A string longer than 65535 bytes is cut at the last whole character that fits.
    void WideString(const QString& value);
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// Reads until the first value that does not fit in what is left; from then on every read
// fails and Ok() is false. A string of an odd byte count marks the stream as damaged.
class TBigEndianReader {
public:
    explicit TBigEndianReader(const QByteArray& bytes) : FBytes(bytes) {}

    bool UInt8(std::uint8_t& value);
    bool UInt16(std::uint16_t& value);
    bool Int16(std::int16_t& value);
    bool WideString(QString& value);
    bool Ok() const { return !FEnded && !FDamaged; }
    bool Damaged() const { return FDamaged; }

private:
    bool Take(qsizetype count, const char*& data);

    const QByteArray& FBytes;
    qsizetype FPosition = 0;
    bool FEnded = false;
    bool FDamaged = false;
};

// Lines as the settings store them: joined with CR LF. Splitting takes CR LF, LF or CR as a
// break; an empty text has no lines.
QString JoinLines(const QStringList& lines);
QStringList SplitLines(const QString& text);

} // namespace characters

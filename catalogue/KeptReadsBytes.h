#pragma once

// The primitives of the kept-reads file: little-endian numbers, strings with their length in
// front, and file stamps. The reader never goes past the end of its bytes: a read that would
// fails the reader for good, and everything read after that is zero or empty.
//
// A text of kSharedTextUnits or more that came before is written as its number among those
// texts (the top bit of the length set): the copies of a font on a desktop repeat the same
// names and licences, and texts read back share their memory.

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace catalogue {

inline constexpr qsizetype kSharedTextUnits = 16;

class TKeptBytesWriter {
public:
    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void Double(double value);
    void Bytes(const std::string& value);
    void Text(const std::u16string& value);
    void Text(const QString& value);
    void DateTime(const QDateTime& value);
    void Stamp(const platform::TFileStamp& value);
    void Stamp(const std::optional<platform::TFileStamp>& value);

    const QByteArray& Data() const { return FData; }
    QByteArray& Data() { return FData; }

private:
    QByteArray FData;
    QHash<QString, std::uint32_t> FShared;
};

class TKeptBytesReader {
public:
    TKeptBytesReader(const char* data, std::size_t size) : FData(data), FLeft(size) {}

    bool Ok() const { return FOk; }
    std::size_t Left() const { return FLeft; }
    // Marks the bytes as damaged (a value out of its range).
    void Fail() { FOk = false; }

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    bool Bool();
    double Double();
    std::string Bytes();
    std::u16string Text16() { return Text().toStdU16String(); }
    QString Text();
    QDateTime DateTime();
    platform::TFileStamp Stamp();
    std::optional<platform::TFileStamp> OptionalStamp();
    // A count of items of at least minItemBytes each: fails when the bytes left cannot hold
    // them, whatever the count says.
    std::uint32_t Count(std::size_t minItemBytes);

private:
    const char* Take(std::size_t size);

    const char* FData;
    std::size_t FLeft;
    bool FOk = true;
    std::vector<QString> FShared;
};

} // namespace catalogue

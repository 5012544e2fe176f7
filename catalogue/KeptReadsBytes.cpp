/*
 * Writes and reads the kept-reads file's values in little-endian order, building each wider number
 * from two of the next narrower one. The writer appends to a byte array; the reader walks a
 * borrowed buffer through Take, so a short buffer or an out-of-range value turns the reader off
 * and every later read gives zero or empty. Both sides number long texts in the order they are
 * first written in full, and a shared reference resolves only because the reader adds texts in
 * that same order.
 */
#include "catalogue/KeptReadsBytes.h"

#include <bit>
#include <cstring>

namespace catalogue {

namespace {

// How a date and time was made, so that it comes back the same.
constexpr std::uint32_t kSharedBit = 0x80000000u;

// The first byte of each date and time record; a byte above 3 fails the reader once the rest of
// the record is read.
enum class TTimeKind : std::uint8_t { Invalid = 0, Utc = 1, Local = 2, Offset = 3 };

} // namespace

void TKeptBytesWriter::U8(std::uint8_t value)
{
    FData.append(static_cast<char>(value));
}

void TKeptBytesWriter::U16(std::uint16_t value)
{
    // Low byte first: U32(0x12345678) comes out as 78 56 34 12.
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void TKeptBytesWriter::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void TKeptBytesWriter::U64(std::uint64_t value)
{
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
}

void TKeptBytesWriter::Double(double value)
{
    // The double's bits go out unchanged as a U64, so NaNs and negative zero come back bit for
    // bit.
    U64(std::bit_cast<std::uint64_t>(value));
}

void TKeptBytesWriter::Bytes(const std::string& value)
{
    U32(static_cast<std::uint32_t>(value.size()));
    FData.append(value.data(), static_cast<qsizetype>(value.size()));
}

void TKeptBytesWriter::Text(const std::u16string& value)
{
    Text(QString::fromStdU16String(value));
}

void TKeptBytesWriter::Text(const QString& value)
{
    // Texts shorter than kSharedTextUnits are always written in full. A longer one seen before is
    // written as kSharedBit or'd with its index; the first time, it takes the next index (0, 1, 2,
    // ...) and is written in full, which is where the reader gives it the same index.
    if (value.size() >= kSharedTextUnits) {
        const auto found = FShared.constFind(value);
        if (found != FShared.cend()) {
            U32(kSharedBit | *found);
            return;
        }
        FShared.insert(value, static_cast<std::uint32_t>(FShared.size()));
    }
    // In full: the unit count, then each UTF-16 unit low byte first, so "Ab" is 02 00 00 00 41 00
    // 62 00.
    U32(static_cast<std::uint32_t>(value.size()));
    for (const QChar unit : value)
        U16(unit.unicode());
}

void TKeptBytesWriter::DateTime(const QDateTime& value)
{
    if (!value.isValid()) {
        U8(static_cast<std::uint8_t>(TTimeKind::Invalid));
        return;
    }
    // Local, offset and UTC times are written as they are; any other spec, such as a time zone, is
    // converted to UTC first and written as UTC.
    QDateTime written = value;
    TTimeKind kind = TTimeKind::Utc;
    switch (value.timeSpec()) {
    case Qt::LocalTime: kind = TTimeKind::Local; break;
    case Qt::OffsetFromUTC: kind = TTimeKind::Offset; break;
    case Qt::UTC: break;
    default: written = value.toUTC(); break;
    }
    U8(static_cast<std::uint8_t>(kind));
    // After the kind byte come the Julian day (8 bytes), milliseconds since midnight (4) and the
    // offset in seconds (4), which is 0 unless the kind is Offset.
    I64(written.date().toJulianDay());
    I32(written.time().msecsSinceStartOfDay());
    I32(kind == TTimeKind::Offset ? written.offsetFromUtc() : 0);
}

void TKeptBytesWriter::Stamp(const platform::TFileStamp& value)
{
    // 41 bytes: device, inode, size and the two times at 8 bytes each, then the settled flag.
    U64(static_cast<std::uint64_t>(value.Identity.Device));
    U64(static_cast<std::uint64_t>(value.Identity.Inode));
    I64(value.Size);
    I64(value.ModifiedNs);
    I64(value.ChangedNs);
    Bool(value.Settled);
}

void TKeptBytesWriter::Stamp(const std::optional<platform::TFileStamp>& value)
{
    Bool(value.has_value());
    if (value)
        Stamp(*value);
}

const char* TKeptBytesReader::Take(std::size_t size)
{
    // Once failed, the reader stays failed even if bytes remain, so a run of reads needs only one
    // Ok() check at its end.
    if (!FOk || size > FLeft) {
        FOk = false;
        return nullptr;
    }
    const char* taken = FData;
    FData += size;
    FLeft -= size;
    return taken;
}

std::uint8_t TKeptBytesReader::U8()
{
    const char* at = Take(1);
    return at ? static_cast<std::uint8_t>(*at) : 0;
}

std::uint16_t TKeptBytesReader::U16()
{
    const char* at = Take(2);
    if (!at)
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(at[0]) | (static_cast<std::uint8_t>(at[1]) << 8));
}

std::uint32_t TKeptBytesReader::U32()
{
    // The low half is read in its own statement before the high half so the bytes are taken in
    // file order; if the first part fails the second fails too and the result is 0.
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

std::uint64_t TKeptBytesReader::U64()
{
    const std::uint64_t low = U32();
    return low | (static_cast<std::uint64_t>(U32()) << 32);
}

bool TKeptBytesReader::Bool()
{
    const std::uint8_t value = U8();
    // Any byte other than 0 or 1 is damage; a 2 still returns false.
    if (value > 1)
        Fail();
    return value == 1;
}

double TKeptBytesReader::Double()
{
    return std::bit_cast<double>(U64());
}

std::string TKeptBytesReader::Bytes()
{
    // Count(1) rejects a length longer than the bytes left before Take is asked for it.
    const std::uint32_t size = Count(1);
    const char* at = Take(size);
    return at ? std::string(at, size) : std::string();
}

QString TKeptBytesReader::Text()
{
    const std::uint32_t head = U32();
    if (!FOk)
        return {};
    if ((head & kSharedBit) != 0) {
        const std::uint32_t index = head & ~kSharedBit;
        if (index >= FShared.size()) {
            Fail();
            return {};
        }
        return FShared[index];
    }
    // Each unit takes two bytes, so the count is compared with half of what is left: with 10 bytes
    // left, a count of 6 fails.
    if (head > FLeft / 2) {
        Fail();
        return {};
    }
    const char* at = Take(std::size_t(head) * 2);
    if (!at)
        return {};
    QString text(static_cast<qsizetype>(head), Qt::Uninitialized);
    QChar* units = text.data();
    for (std::uint32_t i = 0; i < head; ++i)
        units[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(at[2 * i])
                                               | (static_cast<std::uint8_t>(at[2 * i + 1]) << 8)));
    // Only texts read in full at the shared length are added, as the writer does, so the indices
    // agree on both sides.
    if (text.size() >= kSharedTextUnits)
        FShared.push_back(text);
    return text;
}

QDateTime TKeptBytesReader::DateTime()
{
    const auto kind = static_cast<TTimeKind>(U8());
    if (kind == TTimeKind::Invalid)
        return {};
    const std::int64_t day = I64();
    const std::int32_t msecs = I32();
    const std::int32_t offset = I32();
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(msecs);
    // A short buffer, a day outside QDate's range or milliseconds outside one day all fail the
    // reader and give an invalid date and time.
    if (!Ok() || !date.isValid() || !time.isValid()) {
        Fail();
        return {};
    }
    switch (kind) {
    case TTimeKind::Utc: return QDateTime(date, time, Qt::UTC);
    case TTimeKind::Local: return QDateTime(date, time, Qt::LocalTime);
    case TTimeKind::Offset: return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    // A kind byte above 3 whose day and time passed the checks above lands here.
    default: Fail(); return {};
    }
}

platform::TFileStamp TKeptBytesReader::Stamp()
{
    platform::TFileStamp stamp;
    // Taken in the writer's order; a damaged field leaves the reader failed, so the stamp means
    // nothing unless Ok() holds afterwards.
    stamp.Identity.Device = static_cast<dev_t>(U64());
    stamp.Identity.Inode = static_cast<ino_t>(U64());
    stamp.Size = I64();
    stamp.ModifiedNs = I64();
    stamp.ChangedNs = I64();
    stamp.Settled = Bool();
    return stamp;
}

std::optional<platform::TFileStamp> TKeptBytesReader::OptionalStamp()
{
    if (!Bool())
        return std::nullopt;
    return Stamp();
}

std::uint32_t TKeptBytesReader::Count(std::size_t minItemBytes)
{
    const std::uint32_t count = U32();
    // Fails a count of more items than the bytes left could hold at minItemBytes each: 100 items
    // of 40 bytes with 500 bytes left fails, since 500 / 40 is 12. With minItemBytes 0 only the
    // count itself has to be readable.
    if (!FOk || (minItemBytes > 0 && count > FLeft / minItemBytes)) {
        FOk = false;
        return 0;
    }
    return count;
}

} // namespace catalogue

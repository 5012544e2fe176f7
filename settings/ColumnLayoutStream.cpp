/*
 * Turns a column layout into the binary value described in the header and back, checking a stored
 * value before any of it is used. WriteColumnLayout emits the version, the count, one fixed-size
 * entry per column and the sort trailer. ReadColumnLayout walks the same offsets and returns Read,
 * OtherVersion or Damaged. A Damaged reading comes from a fresh TColumnLayoutReading, so it never
 * carries entries that were read before the fault was found. For three columns the value is 8 + 3
 * × 9 + 8 = 43 bytes.
 */
#include "settings/ColumnLayoutStream.h"

#include <QtEndian>

#include <cstdint>
#include <set>

namespace settings {

namespace {

constexpr qsizetype kHeaderSize = 8;  // version, column count
constexpr qsizetype kEntrySize = 9;   // column, width, visible flag
constexpr qsizetype kTrailerSize = 8; // sort column, sort direction

void AppendInteger(QByteArray& out, std::int32_t value)
{
    char bytes[4];
    qToBigEndian<std::int32_t>(value, bytes);
    out.append(bytes, 4);
}

std::int32_t IntegerAt(const QByteArray& value, qsizetype offset)
{
    return qFromBigEndian<std::int32_t>(value.constData() + offset);
}

TColumnLayoutReading Damaged(const QString& error)
{
    TColumnLayoutReading reading;
    reading.Result = TColumnLayoutReading::TResult::Damaged;
    reading.Error = error;
    return reading;
}

} // namespace

QByteArray WriteColumnLayout(const TColumnLayout& layout)
{
    QByteArray out;
    // The reserve is the exact final size, so the appends below never reallocate.
    out.reserve(kHeaderSize + kEntrySize * static_cast<qsizetype>(layout.Columns.size()) + kTrailerSize);
    AppendInteger(out, kColumnLayoutVersion);
    AppendInteger(out, static_cast<std::int32_t>(layout.Columns.size()));
    for (const TColumnData& column : layout.Columns) {
        AppendInteger(out, column.Column);
        AppendInteger(out, column.Width);
        // The visible flag is stored as exactly 0 or 1, the only two bytes the reader accepts.
        out.append(column.Visible ? '\1' : '\0');
    }
    AppendInteger(out, layout.SortColumn);
    AppendInteger(out, layout.Descending ? 1 : 0);
    return out;
}

TColumnLayoutReading ReadColumnLayout(const QByteArray& value, int columnCount)
{
    // The version is read before the full length is checked. A value of 4 to 15 bytes with another
    // version is therefore OtherVersion rather than Damaged.
    if (value.size() < 4)
        return Damaged(QStringLiteral("%1 bytes are too short for a column layout").arg(value.size()));
    if (IntegerAt(value, 0) != kColumnLayoutVersion) {
        TColumnLayoutReading reading;
        reading.Result = TColumnLayoutReading::TResult::OtherVersion;
        return reading;
    }
    if (value.size() < kHeaderSize + kTrailerSize)
        return Damaged(QStringLiteral("%1 bytes are too short for a column layout").arg(value.size()));
    const std::int32_t count = IntegerAt(value, 4);
    // The count is checked against the bytes there are before anything is multiplied by it.
    const qsizetype entryBytes = value.size() - kHeaderSize - kTrailerSize;
    // For a 43-byte value, entryBytes is 43 − 16 = 27, and 27 % 9 is 0. The check passes only if
    // the stored count is 3. A count of 4 in the same value is Damaged.
    if (count < 0 || entryBytes % kEntrySize != 0 || entryBytes / kEntrySize != count)
        return Damaged(QStringLiteral("%1 columns do not fit a value of %2 bytes").arg(count).arg(value.size()));

    TColumnLayoutReading reading;
    std::set<int> seen;
    for (qsizetype offset = kHeaderSize; offset < kHeaderSize + entryBytes; offset += kEntrySize) {
        TColumnData column;
        column.Column = IntegerAt(value, offset);
        column.Width = IntegerAt(value, offset + 4);
        // The byte is read unsigned, so a stored 0xFF compares as 255 and fails the check below
        // instead of reading as −1.
        const auto visible = static_cast<unsigned char>(value.at(offset + 8));
        if (column.Column < 0 || column.Column >= columnCount)
            return Damaged(QStringLiteral("column %1 is not one of the list's %2 columns").arg(column.Column).arg(columnCount));
        // insert reports false when the index is already in the set, which catches a column listed
        // twice.
        if (!seen.insert(column.Column).second)
            return Damaged(QStringLiteral("column %1 is stored twice").arg(column.Column));
        if (column.Width < 0)
            return Damaged(QStringLiteral("column %1 has the width %2").arg(column.Column).arg(column.Width));
        if (visible > 1)
            return Damaged(QStringLiteral("column %1 has the visible flag %2").arg(column.Column).arg(visible));
        column.Visible = visible == 1;
        reading.Layout.Columns.push_back(column);
    }
    const qsizetype trailer = kHeaderSize + entryBytes;
    reading.Layout.SortColumn = IntegerAt(value, trailer);
    const std::int32_t direction = IntegerAt(value, trailer + 4);
    // −1 is accepted as the unsorted value. When columnCount is 0, it is the only sort column that
    // passes.
    if (reading.Layout.SortColumn < -1 || reading.Layout.SortColumn >= columnCount)
        return Damaged(QStringLiteral("the sort column %1 is not one of the list's %2 columns")
                           .arg(reading.Layout.SortColumn).arg(columnCount));
    if (direction != 0 && direction != 1)
        return Damaged(QStringLiteral("the sort direction %1 is neither 0 nor 1").arg(direction));
    reading.Layout.Descending = direction == 1;
    reading.Result = TColumnLayoutReading::TResult::Read;
    return reading;
}

} // namespace settings

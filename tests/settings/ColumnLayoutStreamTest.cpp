// The stored column layout: its bytes, round trips, and values that are damaged or of another
// version.

#include "settings/ColumnLayoutStream.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using settings::TColumnData;
using settings::TColumnLayout;
using settings::TColumnLayoutReading;
using TResult = settings::TColumnLayoutReading::TResult;

// Builds a value field by field: 32-bit big-endian integers and single bytes.
class TValue {
public:
    // Appends value as four bytes, most significant first: Int(2) adds 00 00 00 02.
    TValue& Int(std::int32_t value)
    {
        char bytes[4];
        qToBigEndian<std::int32_t>(value, bytes);
        FBytes.append(bytes, 4);
        return *this;
    }
    // One unsigned byte, used for the visible flag of an entry.
    TValue& Byte(unsigned char value)
    {
        FBytes.append(static_cast<char>(value));
        return *this;
    }
    // An entry is nine bytes: column, then width, then the visible flag.
    TValue& Entry(std::int32_t column, std::int32_t width, unsigned char visible)
    {
        return Int(column).Int(width).Byte(visible);
    }
    QByteArray Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

TEST(ColumnLayoutStream, WritesVersionEntriesInDisplayOrderAndSort)
{
    TColumnLayout layout;
    // Columns are listed in display order, each as {column, width, visible}.
    layout.Columns = {{3, 90, true}, {0, 200, false}, {1, 120, true}};
    // Sort column 4 is none of the three listed columns; it is written and read back as given.
    layout.SortColumn = 4;
    layout.Descending = true;
    const QByteArray expected = TValue()
                                    .Int(2)               // version
                                    .Int(3)               // column count
                                    .Entry(3, 90, 1)      // "Font Status" first
                                    .Entry(0, 200, 0)     // the preview, hidden
                                    .Entry(1, 120, 1)     //
                                    .Int(4)               // sort column
                                    .Int(1)               // descending
                                    .Bytes();
    // Comparing hex strings makes a failure show the differing bytes.
    EXPECT_EQ(settings::WriteColumnLayout(layout).toHex(), expected.toHex());

    // The second argument bounds the column numbers: with 16, the damaged cases below reject
    // column 16 and sort column 16.
    const TColumnLayoutReading reading = settings::ReadColumnLayout(expected, 16);
    ASSERT_EQ(reading.Result, TResult::Read) << reading.Error.toStdString();
    EXPECT_EQ(reading.Layout, layout);
}

TEST(ColumnLayoutStream, RoundTripsUnsortedAndEmptyLayouts)
{
    // An empty layout, one with width 0 and no sort (-1), and one sorted ascending by column 2.
    // All are read with a bound of 5, which the highest column number used, 4, stays under.
    for (const TColumnLayout& layout : {TColumnLayout{}, TColumnLayout{{{4, 0, true}}, -1, false},
                                        TColumnLayout{{{2, 300, true}, {0, 140, true}, {1, 80, false}}, 2, false}}) {
        const TColumnLayoutReading reading = settings::ReadColumnLayout(settings::WriteColumnLayout(layout), 5);
        ASSERT_EQ(reading.Result, TResult::Read) << reading.Error.toStdString();
        EXPECT_EQ(reading.Layout, layout);
    }
}

TEST(ColumnLayoutStream, AnotherVersionIsIgnoredNotDamaged)
{
    // Version 1 with a well-formed body and version 3 with no body both give OtherVersion, not
    // Damaged, so the version is judged before the length of the rest.
    EXPECT_EQ(settings::ReadColumnLayout(TValue().Int(1).Int(1).Entry(0, 100, 1).Int(0).Int(0).Bytes(), 16).Result,
              TResult::OtherVersion);
    EXPECT_EQ(settings::ReadColumnLayout(TValue().Int(3).Bytes(), 16).Result, TResult::OtherVersion);
}

TEST(ColumnLayoutStream, DamagedValues)
{
    // version 2, two entries and sort column 0 ascending make 4 + 4 + 2 × 9 + 4 + 4 = 34 bytes.
    // Cut at 20 bytes, the value ends 3 bytes into the second entry; -1 is the unsorted sort
    // column, but -2 is damaged.
    const QByteArray good = TValue().Int(2).Int(2).Entry(1, 120, 1).Entry(0, 200, 1).Int(0).Int(0).Bytes();
    const struct {
        const char* Name;
        QByteArray Value;
    } cases[] = {
        {"empty", QByteArray()},
        {"three bytes", good.left(3)},
        {"version only", good.left(4)},
        {"cut in an entry", good.left(20)},
        {"no sort direction", good.left(good.size() - 4)},
        {"a byte too many", good + QByteArray(1, '\0')},
        {"count beyond the bytes", TValue().Int(2).Int(0x7fffffff).Entry(0, 1, 1).Int(0).Int(0).Bytes()},
        {"negative count", TValue().Int(2).Int(-1).Int(0).Int(0).Bytes()},
        {"column beyond the list", TValue().Int(2).Int(1).Entry(16, 100, 1).Int(0).Int(0).Bytes()},
        {"negative column", TValue().Int(2).Int(1).Entry(-1, 100, 1).Int(0).Int(0).Bytes()},
        {"column twice", TValue().Int(2).Int(2).Entry(1, 100, 1).Entry(1, 90, 0).Int(0).Int(0).Bytes()},
        {"negative width", TValue().Int(2).Int(1).Entry(1, -5, 1).Int(0).Int(0).Bytes()},
        {"visible flag 2", TValue().Int(2).Int(1).Entry(1, 100, 2).Int(0).Int(0).Bytes()},
        {"sort column beyond the list", TValue().Int(2).Int(0).Int(16).Int(0).Bytes()},
        {"sort column -2", TValue().Int(2).Int(0).Int(-2).Int(0).Bytes()},
        {"sort direction 2", TValue().Int(2).Int(0).Int(0).Int(2).Bytes()},
    };
    // good itself reads, so its prefixes and its one-byte extension fail because of the cut or the
    // extra byte alone.
    ASSERT_EQ(settings::ReadColumnLayout(good, 16).Result, TResult::Read);
    for (const auto& c : cases) {
        const TColumnLayoutReading reading = settings::ReadColumnLayout(c.Value, 16);
        EXPECT_EQ(reading.Result, TResult::Damaged) << c.Name;
        // Every Damaged result also carries a message. The prefix loop runs sizes 0 to 33; size 34
        // would be good itself.
        EXPECT_FALSE(reading.Error.isEmpty()) << c.Name;
    }
    // Every prefix of a good value is damaged, none is read.
    for (qsizetype size = 0; size < good.size(); ++size)
        EXPECT_EQ(settings::ReadColumnLayout(good.left(size), 16).Result, TResult::Damaged) << size;
}

} // namespace

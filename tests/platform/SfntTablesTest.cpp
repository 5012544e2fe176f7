// Tables read straight from a font file: a font, each member of a collection, and files whose
// directory does not hold.

#include "IsolatedEnvironment.h"
#include "SfntBuilder.h"

#include "platform/SfntTables.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using qmtest::IsolatedEnvironment;
using sfnttest::TByteVector;

// Writes the bytes to the scratch folder and returns the path as a QString.
QString Write(const std::string& name, const TByteVector& bytes)
{
    const std::string path = IsolatedEnvironment::Global().Scratch() + "/" + name;
    sfnttest::WriteFile(path, bytes);
    return QString::fromStdString(path);
}

// A minimal font: head, an optional maxp, and a "zzzz" table holding the marker, so each font or
// collection member can be told apart by that table.
sfnttest::TSfntBuilder Font(const std::string& marker, bool withMaxp = true)
{
    sfnttest::TSfntBuilder font;
    font.Table("head", sfnttest::THeadFields{}.Build());
    if (withMaxp)
        font.Table("maxp", sfnttest::MaxpTable(0, 0x5000, 1, false));
    font.Table("zzzz", TByteVector(marker.begin(), marker.end()));
    return font;
}

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

TEST(SfntTables, AFontAndEachMemberOfACollectionByItsIndex)
{
    const QString single = Write("single.ttf", Font("single").Build());
    const QString collection =
        Write("pair.ttc", sfnttest::TCollectionBuilder().Member(Font("first")).Member(Font("second-member")).Build());

    struct Case {
        QString File;
        int Index;
        QByteArray Marker;
    };
    // Index -1 opens a plain font file, while 0 and 1 pick a collection's members.
    for (const Case& c : {Case{single, -1, Bytes("single")}, Case{collection, 0, Bytes("first")},
                          Case{collection, 1, Bytes("second-member")}}) {
        SCOPED_TRACE(c.File.toStdString() + " " + std::to_string(c.Index));
        const auto tables = platform::OpenSfntTables(c.File, c.Index);
        ASSERT_TRUE(tables);
        EXPECT_EQ(tables->FontData("zzzz"), c.Marker);
        EXPECT_EQ(tables->FontDataSize("zzzz"), static_cast<std::uint32_t>(c.Marker.size()));
        EXPECT_EQ(tables->FontDataSize("head"), static_cast<std::uint32_t>(sfnttest::THeadFields{}.Build().size()));
        // A prefix shorter than the table is cut to that length; one longer than the table gives
        // the whole table.
        EXPECT_EQ(tables->FontDataPrefix("zzzz", 3), c.Marker.left(3));
        EXPECT_EQ(tables->FontDataPrefix("zzzz", 1000), c.Marker);
        // An absent table gives an empty result from all three accessors.
        EXPECT_FALSE(tables->FontDataPrefix("cmap", 4));
        EXPECT_FALSE(tables->FontData("cmap"));
        EXPECT_FALSE(tables->FontDataSize("cmap"));
        // An empty tag stands for the whole font, so its size must always be known.
        ASSERT_TRUE(tables->FontDataSize({}));
    }
    // A font's whole data is its file; a member's is counted as the font made of its tables.
    EXPECT_EQ(platform::OpenSfntTables(single, -1)->FontData({})->size(), QFile(single).size());
    // The total is a 12-byte header and three 16-byte directory records, then the tables rounded
    // up to multiples of four: 56 and 8 for head and maxp, and 16 for the 13-byte marker.
    EXPECT_EQ(platform::OpenSfntTables(collection, 1)->FontDataSize({}), 12u + 3 * 16 + 56 + 8 + 16);
}

TEST(SfntTables, FilesThatAreNotWhatTheyClaimGiveNothing)
{
    TByteVector truncated = Font("cut").Build();
    truncated.resize(20);  // the directory ends inside its first record
    TByteVector tableOutside = Font("outside").Build();
    tableOutside.resize(tableOutside.size() - 8);  // the last table ends past the file
    const QString collection =
        Write("two.ttc", sfnttest::TCollectionBuilder().Member(Font("a")).Member(Font("b")).Build());
    const QString single = Write("one.ttf", Font("one").Build());

    struct Case {
        const char* What;
        QString File;
        int Index;
    };
    const Case cases[] = {
        {"missing file", Write("gone.ttf", {}) + ".none", -1},
        {"empty file", Write("empty.ttf", {}), -1},
        {"not a font", Write("text.ttf", TByteVector{'%', '!', 'P', 'S', '-', 'A', 'd', 'o', 'b', 'e', '-', '1', '.', '0', ' ', ' '}), -1},
        {"cut directory", Write("cut.ttf", truncated), -1},
        {"member past the count", collection, 2},
        {"collection without an index", collection, -1},
        {"member of a single font", single, 1},
        {"a folder", QString::fromStdString(IsolatedEnvironment::Global().Scratch()), -1},
        {"no maxp", Write("nomaxp.ttf", Font("x", false).Build()), -1},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(platform::OpenSfntTables(c.File, c.Index)) << c.What;

    const auto outside = platform::OpenSfntTables(Write("outside.ttf", tableOutside), -1);
    ASSERT_TRUE(outside);
    // The font still opens, and head, which lies wholly inside the file, stays readable.
    EXPECT_TRUE(outside->FontData("head"));
    EXPECT_FALSE(outside->FontData("zzzz")) << "a table that ends past the file is not there";
}

} // namespace

// The columns of the font lists: the text each shows, the order each sorts in, the file
// columns' one- and two-line forms.

#include "settings/FontListColumns.h"
#include "settings/FontListSort.h"

#include "IsolatedEnvironment.h"
#include "catalogue/FontItem.h"
#include "catalogue/FontOrdering.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using settings::TColumnKind;
using catalogue::TFontItem;

// Builds a face with the given family, kind number, weight and file, and always the style name
// Regular. The column texts below show kind 3 as Type 1 and kind 6 as OpenType with TrueType
// outlines.
std::unique_ptr<TFontItem> Face(const QString& family, int kind, int weight = 400, const QString& file = QString())
{
    auto face = std::make_unique<TFontItem>(family, false);
    face->SetFontKind(static_cast<std::uint8_t>(kind));
    face->SetWeight(weight);
    face->SetFontFile(file);
    face->SetStyleName(QStringLiteral("Regular"));
    return face;
}

// An OpenType face with TrueType outlines whose values fill every OpenType column. Its file does
// not exist, so its size column stays blank.
std::unique_ptr<TFontItem> OpenTypeFace()
{
    auto face = Face(QStringLiteral("Sample Sans"), 6, 700, QStringLiteral("/fonts/sample/SampleSans-Bold.ttf"));
    face->SetStyleName(QStringLiteral("Bold"));
    face->SetGlyphCount(812);
    face->SetCharacterCount(640);
    face->SetWidthClass(3);
    face->SetMonospaced(true);
    // The PANOSE column prints each of the ten bytes as a hex digit, so 2, 11, 6, 4, 2, 2, 2, 2,
    // 2, 4 shows as 2B64222224.
    face->SetPanose({2, 11, 6, 4, 2, 2, 2, 2, 2, 4});
    face->SetEmbeddingBits(0x0006);
    face->SetSymbol(false);
    return face;
}

// Captions are read by column index 0 to 15, and the list's length must equal
// kFontListColumnCount. ColumnKindOf maps each index to the kind whose caption is checked.
TEST(FontListColumns, CaptionsInColumnOrder)
{
    const QStringList expected{"Preview Text", "Font Family Name", "Font Style", "Font Status", "Font Type",
                               "File Size", "File Name", "Folder", "Glyphs", "Characters", "Weight", "Width",
                               "Monospaced", "PANOSE", "Embedding", "Symbol"};
    ASSERT_EQ(expected.size(), settings::kFontListColumnCount);
    for (int column = 0; column < settings::kFontListColumnCount; ++column)
        EXPECT_EQ(settings::ColumnCaption(settings::ColumnKindOf(column)), expected[column]) << column;
    EXPECT_TRUE(settings::ColumnRightAligned(TColumnKind::FileSize));
    EXPECT_TRUE(settings::ColumnRightAligned(TColumnKind::GlyphCount));
    EXPECT_FALSE(settings::ColumnRightAligned(TColumnKind::Folder));
}

// Outside the TrueType family the OpenType columns stay blank even when values are set. Family,
// style, type, file name, folder and weight show for both faces.
TEST(FontListColumns, TextsOfAnOpenTypeFaceAndBlanksOfAType1Face)
{
    const auto openType = OpenTypeFace();
    auto type1 = Face(QStringLiteral("Sample Serif"), 3, 400, QStringLiteral("/fonts/t1/SampleSerif.pfm"));
    type1->SetGlyphCount(200);  // outside the TrueType family the values stay blank
    type1->SetWidthClass(5);

    const struct {
        TColumnKind kind;
        const char* openType;
        const char* type1;
    } cases[] = {
        {TColumnKind::Preview, "Sample Sans", "Sample Serif"},
        {TColumnKind::Family, "Sample Sans", "Sample Serif"},
        {TColumnKind::Style, "Bold", "Regular"},
        {TColumnKind::Type, "OpenType font with TrueType outlines", "PostScript Type 1 font"},
        {TColumnKind::FileSize, "", ""},  // missing files show nothing
        {TColumnKind::FileName, "SampleSans-Bold.ttf", "SampleSerif.pfm"},
        {TColumnKind::Folder, "/fonts/sample/", "/fonts/t1/"},
        {TColumnKind::GlyphCount, "812", ""},
        {TColumnKind::CharacterCount, "640", ""},
        {TColumnKind::Weight, "Bold", "Normal (Regular)"},
        {TColumnKind::Width, "Condensed", ""},
        {TColumnKind::Monospaced, "True", ""},
        {TColumnKind::Panose, "2B64222224", ""},
        {TColumnKind::Embedding, "Restricted License, Preview & Print", ""},
        {TColumnKind::Symbol, "False", ""},
    };
    // Neither file exists, so File Size is blank for both; Folder keeps the trailing slash.
    for (const auto& row : cases) {
        EXPECT_EQ(settings::ColumnText(*openType, row.kind), QString::fromUtf8(row.openType)) << int(row.kind);
        EXPECT_EQ(settings::ColumnText(*type1, row.kind), QString::fromUtf8(row.type1)) << int(row.kind);
    }
    // Without glyphs an OpenType face shows no OpenType values either.
    auto empty = Face(QStringLiteral("Empty"), 5);
    EXPECT_EQ(settings::ColumnText(*empty, TColumnKind::Monospaced), QString());
}

// Sorts faces ascending by the column and answers their family names in that order.
QStringList SortedFamilies(std::vector<std::unique_ptr<TFontItem>>& faces, TColumnKind kind)
{
    const catalogue::TFontCollator collator;
    std::vector<TFontItem*> order;
    for (auto& face : faces)
        order.push_back(face.get());
    // A stable sort keeps faces that the comparison ties in insertion order. Any other order among
    // equal-looking faces therefore comes from a tie break inside CompareByColumn.
    std::stable_sort(order.begin(), order.end(), [&](const TFontItem* a, const TFontItem* b) {
        return settings::CompareByColumn(collator, *a, *b, kind) < 0;
    });
    QStringList names;
    for (const TFontItem* face : order)
        names << face->FamilyName();
    return names;
}

// Type order ranks kinds 6, 7, 5, 4, 3, 1, 2 and then 0. The two kind-6 faces are inserted b
// before a yet sort a first, so CompareByColumn breaks the tie by family name rather than leaving
// it to the stable sort.
TEST(FontListColumns, TypeOrderPutsOpenTypeFirstAndRasterAndVectorLast)
{
    std::vector<std::unique_ptr<TFontItem>> faces;
    const struct {
        const char* family;
        int kind;
    } kinds[] = {{"Raster", 1}, {"Vector", 2}, {"Type1", 3}, {"Collection", 4}, {"TrueType", 5},
                 {"OT-TT b", 6}, {"OT-PS", 7}, {"OT-TT a", 6}, {"Unknown", 0}};
    for (const auto& entry : kinds)
        faces.push_back(Face(QString::fromLatin1(entry.family), entry.kind));
    // Equal types fall back to the default order (family name first).
    EXPECT_EQ(SortedFamilies(faces, TColumnKind::Type),
              (QStringList{"OT-TT a", "OT-TT b", "OT-PS", "TrueType", "Collection", "Type1", "Raster", "Vector",
                           "Unknown"}));
}

// Glyph count puts TrueType-family faces first, 10 before 900. The Type 1 and raster faces follow;
// their blank values tie and fall back to family name, A before C.
TEST(FontListColumns, OpenTypeValuesSortTheTrueTypeFamilyFirst)
{
    std::vector<std::unique_ptr<TFontItem>> faces;
    faces.push_back(Face(QStringLiteral("A Type1"), 3));
    faces.push_back(Face(QStringLiteral("B Many"), 5));
    faces.back()->SetGlyphCount(900);
    faces.push_back(Face(QStringLiteral("C Raster"), 1));
    faces.push_back(Face(QStringLiteral("D Few"), 7));
    faces.back()->SetGlyphCount(10);
    EXPECT_EQ(SortedFamilies(faces, TColumnKind::GlyphCount), (QStringList{"D Few", "B Many", "A Type1", "C Raster"}));

    // With D monospaced and B not, D still sorts ahead of B, and the two non-TrueType faces stay
    // last.
    faces[1]->SetMonospaced(false);
    faces[3]->SetMonospaced(true);
    EXPECT_EQ(SortedFamilies(faces, TColumnKind::Monospaced), (QStringList{"D Few", "B Many", "A Type1", "C Raster"}));
}

// Four faces are built: Beta Bold 700, alpha 400, Beta Italic 400 and Beta Regular 400.
TEST(FontListColumns, DefaultOrderAndStyleOrder)
{
    std::vector<std::unique_ptr<TFontItem>> faces;
    faces.push_back(Face(QStringLiteral("Beta"), 5, 700));
    faces.back()->SetStyleName(QStringLiteral("Bold"));
    faces.push_back(Face(QStringLiteral("alpha"), 5, 400));
    faces.push_back(Face(QStringLiteral("Beta"), 5, 400));
    faces.back()->SetItalic(true);
    faces.back()->SetStyleName(QStringLiteral("Italic"));
    faces.push_back(Face(QStringLiteral("Beta"), 5, 400));
    // Family without regard to case, then weight, then upright before italic.
    EXPECT_EQ(SortedFamilies(faces, TColumnKind::Preview), (QStringList{"alpha", "Beta", "Beta", "Beta"}));
    const catalogue::TFontCollator collator;
    // Beta Regular comes before Beta Italic (same weight, upright first), and Beta Italic before
    // Beta Bold (400 before 700).
    EXPECT_LT(settings::CompareByColumn(collator, *faces[3], *faces[2], TColumnKind::Family), 0);
    EXPECT_LT(settings::CompareByColumn(collator, *faces[2], *faces[0], TColumnKind::Family), 0);
    // Style name, then family name.
    EXPECT_EQ(SortedFamilies(faces, TColumnKind::Style), (QStringList{"Beta", "Beta", "alpha", "Beta"}));
}

// KilobyteText rounds a byte count up to whole kilobytes of 1024: 1025 bytes gives 2 KB, while 0
// and negative counts give 0 KB.
TEST(FontListColumns, KilobytesRoundUp)
{
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {{0, "0 KB"}, {-1, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {10 * 1024, "10 KB"}};
    for (const auto& row : cases)
        EXPECT_EQ(settings::KilobyteText(row.bytes), QString::fromLatin1(row.text)) << row.bytes;
}

// Writes count bytes of 'x'. The ASSERT leaves only this helper, so a failed open still lets the
// calling test go on.
void WriteBytes(const QString& path, int count)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(count, 'x'));
}

// A Type 1 pair whose metrics and outline files sit in different folders. The two-line form gives
// one line per file. The one-line form joins them with | and adds the sizes: 1000 + 3000 = 4000
// bytes, 4000 / 1024 is about 3.9, rounded up to 4 KB.
TEST(FontListColumns, Type1PairInTwoFoldersShowsBothInTheTwoForms)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString metrics = scratch.filePath(QStringLiteral("metrics"));
    const QString outlines = scratch.filePath(QStringLiteral("outlines"));
    QDir().mkpath(metrics);
    QDir().mkpath(outlines);
    WriteBytes(metrics + QStringLiteral("/Serif.pfm"), 1000);
    WriteBytes(outlines + QStringLiteral("/Serif.pfb"), 3000);
    auto face = Face(QStringLiteral("Serif"), 3, 400, metrics + QStringLiteral("/Serif.pfm"));
    face->SetSecondFile(outlines + QStringLiteral("/Serif.pfb"));

    const struct {
        TColumnKind kind;
        bool twoLines;
        QStringList lines;
    } cases[] = {
        {TColumnKind::Folder, true, {metrics, outlines}},
        {TColumnKind::Folder, false, {metrics + "|" + outlines}},
        {TColumnKind::FileName, true, {"Serif.pfm", "Serif.pfb"}},
        {TColumnKind::FileName, false, {"Serif.pfm|Serif.pfb"}},
        {TColumnKind::FileSize, true, {"1 KB", "3 KB"}},
        {TColumnKind::FileSize, false, {"4 KB"}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(settings::FileColumnLines(*face, row.kind, row.twoLines), row.lines)
            << int(row.kind) << " " << row.twoLines;
    // The column text keeps the trailing separator (it is what sorting compares).
    EXPECT_EQ(settings::ColumnText(*face, TColumnKind::Folder), metrics + QStringLiteral("/"));
    EXPECT_EQ(settings::ColumnText(*face, TColumnKind::FileSize), QStringLiteral("1000"));

    // Both files in one folder: the folder once. The size is that of the file now named
    // (missing here), not the one asked before.
    face->SetSecondFile(metrics + QStringLiteral("/Serif.pfb"));
    EXPECT_EQ(settings::FileColumnLines(*face, TColumnKind::Folder, true), QStringList{metrics});
    // Only the 1000 bytes of Serif.pfm count, and 1000 / 1024 rounds up to 1 KB.
    EXPECT_EQ(settings::FileColumnLines(*face, TColumnKind::FileSize, false), QStringList{"1 KB"});
    // No font file: nothing to draw.
    EXPECT_TRUE(settings::FileColumnLines(*Face(QStringLiteral("X"), 5), TColumnKind::FileName, true).isEmpty());
}

// The size column reads the raw byte size of whichever file the face names at that moment, and is
// blank for a folder or a missing path. CopyFrom carries the file over, so the size and the
// compare key then match the other face.
TEST(FontListColumns, TheFileSizeFollowsTheFilesTheFaceNames)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString small = scratch.filePath(QStringLiteral("small.ttf"));
    const QString large = scratch.filePath(QStringLiteral("large.ttf"));
    WriteBytes(small, 700);
    WriteBytes(large, 5000);
    auto face = Face(QStringLiteral("Sans"), 5, 400, small);
    EXPECT_EQ(settings::ColumnText(*face, TColumnKind::FileSize), QStringLiteral("700"));

    const struct {
        QString file;
        const char* text;
    } cases[] = {
        {large, "5000"},
        {scratch.path(), ""},                                   // a folder is no file
        {scratch.filePath(QStringLiteral("gone.ttf")), ""},  // missing
        {small, "700"},
    };
    for (const auto& row : cases) {
        face->SetFontFile(row.file);
        EXPECT_EQ(settings::ColumnText(*face, TColumnKind::FileSize), QString::fromLatin1(row.text)) << qPrintable(row.file);
    }
    // Taking over another face's identity takes its files' sizes.
    auto other = Face(QStringLiteral("Serif"), 5, 400, large);
    face->CopyFrom(*other);
    EXPECT_EQ(settings::ColumnText(*face, TColumnKind::FileSize), QStringLiteral("5000"));
    EXPECT_EQ(settings::CompareColumnKeys(catalogue::TFontCollator(), *face, *other, TColumnKind::FileSize), 0);
}


// Every column in both directions: the keyed sort gives what a stable sort by the column's
// comparison gives.
void ExpectKeyedSortAsComparisons(const std::vector<TFontItem*>& faces)
{
    const catalogue::TFontCollator collator;
    for (int column = 0; column < settings::kFontListColumnCount; ++column) {
        for (const bool descending : {false, true}) {
            const TColumnKind kind = settings::ColumnKindOf(column);
            std::vector<TFontItem*> expected = faces;
            std::stable_sort(expected.begin(), expected.end(), [&](const TFontItem* a, const TFontItem* b) {
                const int order = settings::CompareByColumn(collator, *a, *b, kind);
                // Descending reverses the comparison rather than the sorted result. Faces that
                // compare equal therefore keep their input order in both directions, and
                // SortFacesByColumn must keep it too.
                return descending ? order > 0 : order < 0;
            });
            std::vector<TFontItem*> keyed = faces;
            settings::SortFacesByColumn(keyed, kind, descending);
            EXPECT_EQ(keyed, expected) << "column " << column << (descending ? " descending" : " ascending");
        }
    }
}

// Twenty-four faces whose fields cycle with different moduli of i, so neighbouring faces differ in
// a few values and tie on others.
TEST(FontListColumns, TheKeyedSortOrdersAsTheColumnComparisonForEveryColumnAndDirection)
{
    // Faces that differ in one value at a time, with names and files in mixed case, equal
    // family names and files of real sizes, so that every key and every tie break counts.
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/keyed-sort";
    // Emptying the folder first matters because files are opened for appending; without it, sizes
    // would grow with every run.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/b");
    QDir().mkpath(folder + "/A");
    std::vector<std::unique_ptr<TFontItem>> owned;
    for (int i = 0; i < 24; ++i) {
        // Folder A is used when i is divisible by 3, and b otherwise; the name's case follows i %
        // 2 and its number i % 7. Some indices share a path: i = 2 and i = 16 both give
        // b/Face2.ttf, so that file ends with 200 + 100 = 300 bytes.
        const QString file = folder + (i % 3 ? "/b/" : "/A/") + (i % 2 ? "face" : "Face") + QString::number(i % 7) + ".ttf";
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Append));
        out.write(QByteArray(100 * (i % 5), 'x'));
        auto face = Face(i % 4 ? QStringLiteral("Family %1").arg(i % 5) : QStringLiteral("family %1").arg(i % 5),
                         1 + i % 8, 100 * (1 + i % 9), file);
        face->SetStyleName(i % 3 ? QStringLiteral("Bold") : QStringLiteral("regular"));
        face->SetItalic(i % 6 == 1);
        face->SetGlyphCount(i % 5 == 0 ? 0 : 10 * (i % 4));
        face->SetCharacterCount(i % 7);
        face->SetWidthClass(1 + i % 3);
        face->SetMonospaced(i % 2);
        face->SetSymbol(i % 3 == 0);
        face->SetEmbeddingBits(static_cast<std::uint16_t>(2 * (i % 4)));
        face->SetPanose({static_cast<std::uint8_t>(i % 3), 1, 2, 3, 4, 5, 6, 7, 8, static_cast<std::uint8_t>(i % 2)});
        // Faces with i % 5 == 2 also get A/Face0.ttf as a second file. Only i = 0 writes that
        // path, and it writes 0 bytes.
        if (i % 5 == 2)
            face->SetSecondFile(folder + "/A/Face0.ttf");
        owned.push_back(std::move(face));
    }
    std::vector<TFontItem*> faces;
    for (const auto& face : owned)
        faces.push_back(face.get());
    ExpectKeyedSortAsComparisons(faces);
}

} // namespace

// Sixty faces built so that many tie on every key, fed in a permuted order. The check is that the
// keyed sort keeps their input order, as the stable comparison sort does.
TEST(FontListColumns, TheKeyedSortKeepsTheInputOrderOfFacesThatTieOnEveryKey)
{
    // Copies of a few faces in several folders (equal up to the file), faces of one
    // collection file and faces without a file (equal on every key), names differing in case
    // only, fed in an order that is not the sorted one.
    std::vector<std::unique_ptr<TFontItem>> owned;
    for (int i = 0; i < 60; ++i) {
        const int copy = i % 4;
        // One face in ten has no file, and one in ten sits in a collection file with kind 4. The
        // rest go to one of four copy folders chosen by i % 4, with the face number taken from i %
        // 3.
        const QString file = i % 10 == 3 ? QString()
                             : i % 10 == 7 ? QStringLiteral("/fonts/Family.ttc")
                                           : QStringLiteral("/fonts/%1copy-%2/face%3.ttf")
                                                 .arg(copy % 2 ? "C" : "c").arg(copy).arg(i % 3);
        auto face = Face(i % 5 == 0 ? QStringLiteral("ALPHA") : (i % 2 ? QStringLiteral("Alpha") : QStringLiteral("Beta")),
                         i % 10 == 7 ? 4 : 5 + i % 2, i % 3 ? 400 : 700, file);
        face->SetStyleName(i % 3 ? QStringLiteral("Regular") : QStringLiteral("bold"));
        face->SetGlyphCount(100 * (i % 2));
        owned.push_back(std::move(face));
    }
    std::vector<TFontItem*> faces;
    // Because 7 and 60 share no factor, (i x 7) % 60 visits every face once: positions 0, 1 and 2
    // take faces 0, 7 and 14.
    for (std::size_t i = 0; i < owned.size(); ++i)
        faces.push_back(owned[(i * 7) % owned.size()].get());
    ExpectKeyedSortAsComparisons(faces);
}

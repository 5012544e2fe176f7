// What the information panel shows of a face: the PANOSE captions and values of every family
// kind, the rows each kind of face shows, the value texts, and the extended information read
// again from generated files.

#include "catalogue/ExtendedFontInfo.h"
#include "catalogue/FontInformation.h"
#include "catalogue/FontItem.h"
#include "catalogue/PanoseTexts.h"
#include "characters/FontCharacterMappings.h"
#include "fontfile/GeneralFontInfo.h"

#include "CmapBuilder.h"
#include "IsolatedEnvironment.h"
#include "LegacyFontBuilder.h"
#include "SfntBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <set>

namespace {

using catalogue::PanoseDigitCaption;
using catalogue::PanoseDigitValue;
using catalogue::TFontItem;
namespace InfoId = catalogue::InfoId;
namespace FontKind = fontfile::FontKind;

using TPanose = std::array<std::uint8_t, 10>;

// Each call deletes any folder of this name left from an earlier run before recreating it, so
// files named "gone" never exist and each test starts with an empty folder.
QString Folder(const char* name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/info-" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// A failed open is recorded as a test failure, but the path is still returned. Callers can nest
// the call, as in SetSecondFile(WriteBytes(...)).
QString WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// One digit of one PANOSE code: its caption and the name of its value.
struct TPanoseCase {
    // The array is zero-filled beyond the listed values, so {0, 5, 5} has the family kind 0, digit
    // 2 = 5, digit 3 = 5 and all later digits 0.
    TPanose Panose;
    // 1-based, as the captions count them: digit d reads Panose[d - 1], so digit 1 is the family
    // kind itself.
    int Digit;
    const char* Caption;
    const char* Value;
};

// A value past the end of a kind's name list, such as 8 for Latin Text's X-height, falls back to
// the number in angle brackets. A kind with no tables (7, 255) gives the same self-naming text for
// caption and value.
TEST(FontInformationPanose, CaptionsAndValuesOfEveryFamilyKind)
{
    const TPanoseCase cases[] = {
        // Family kinds 0 and 1: digit 1 is named, the others show their number.
        {{0, 5, 5}, 1, "Family Kind", "Any"},
        {{0, 5, 5}, 2, "PANOSE digit 2", "<2>"},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 10, "PANOSE digit 10", "<10>"},
        {{1}, 1, "Family Kind", "No Fit"},
        // Latin Text, as a sans serif face states it.
        {{2, 11, 6}, 1, "Family Kind", "Latin Text"},
        {{2, 11, 6}, 2, "Serif Style", "Normal Sans"},
        {{2, 11, 6}, 3, "Weight", "Medium"},
        {{2, 0, 1}, 2, "Serif Style", "Any"},
        {{2, 0, 1}, 3, "Weight", "No Fit"},
        {{2, 0, 0, 0, 0, 0, 0, 20}, 8, "Letterform", "<20>"},
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 10, "X-height", "Ducking/ Large"},
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 8}, 10, "X-height", "<8>"},
        // Latin Hand Written.
        {{3, 9}, 1, "Family Kind", "Latin Hand Written"},
        {{3, 9}, 2, "Tool Kind", "Wild Brush - Drips a lot"},
        {{3, 0, 11}, 3, "Weight", "Extra Black (Nord)"},
        {{3, 0, 0, 3}, 4, "Spacing", "Monospaced"},
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 6}, 10, "X-ascent", "Very High"},
        // Latin Decorative.
        {{4, 12}, 2, "Class", "Montage"},
        {{4, 0, 0, 0, 0, 16}, 6, "Serif Variant", "Script"},
        {{4, 0, 0, 0, 13}, 5, "Contrast", "Broken"},
        {{4, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 10, "Range of Characters", "Small Caps"},
        {{4, 0, 0, 0, 0, 0, 0, 0, 0, 6}, 10, "Range of Characters", "<6>"},
        // Latin Pictorial: digits 3 and 5 name only "No Fit"; 6 to 10 the character widths.
        {{5, 12}, 2, "Kind", "Industry specific"},
        {{5, 0, 0}, 3, "Weight", "<0>"},
        {{5, 0, 1}, 3, "Weight", "No Fit"},
        {{5, 0, 0, 0, 7}, 5, "Aspect Ratio & Contrast", "<7>"},
        {{5, 0, 0, 0, 0, 2, 3, 4, 5, 6}, 6, "Ratio of Character 94", "No Width"},
        {{5, 0, 0, 0, 0, 2, 3, 4, 5, 6}, 7, "Ratio of Character 119", "Exceptionally Wide"},
        {{5, 0, 0, 0, 0, 2, 3, 4, 5, 6}, 8, "Ratio of Character 157", "Super Wide"},
        {{5, 0, 0, 0, 0, 2, 3, 4, 5, 6}, 9, "Ratio of Character 163", "Very Wide"},
        {{5, 0, 0, 0, 0, 2, 3, 4, 5, 6}, 10, "Ratio of Character 211", "Wide"},
        {{5, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 10, "Ratio of Character 211", "Very Narrow"},
        // A family kind without tables names itself in every digit.
        {{7, 2, 2}, 1, "Family Kind <7> digit 1", "Family Kind <7> digit 1"},
        {{7, 2, 2}, 4, "Family Kind <7> digit 4", "Family Kind <7> digit 4"},
        {{255}, 10, "Family Kind <255> digit 10", "Family Kind <255> digit 10"},
    };
    // The caption depends only on the family kind and the digit; the value needs the whole code,
    // because the kind in Panose[0] chooses the list that Panose[Digit - 1] indexes.
    for (const TPanoseCase& c : cases) {
        EXPECT_EQ(PanoseDigitCaption(c.Panose[0], c.Digit), QString::fromUtf8(c.Caption)) << c.Caption;
        EXPECT_EQ(PanoseDigitValue(c.Panose, c.Digit), QString::fromUtf8(c.Value)) << c.Caption << " " << c.Digit;
    }
}

// The last name of every digit's list, and the value just beyond it, for kinds 2 to 5: a list
// one name short or long shifts every later name.
TEST(FontInformationPanose, EveryListEndsWhereItShould)
{
    // LastValue is the highest value that still has a name. For example, kind 2 digit 10 names 0
    // to 7, so 8 must give "<8>".
    struct TEnd {
        int Kind;
        int Digit;
        int LastValue;
        const char* LastName;
    };
    const TEnd ends[] = {
        {2, 2, 15, "Rounded"}, {2, 3, 11, "Extra Black"}, {2, 4, 9, "Monospaced"}, {2, 5, 9, "Very High"},
        {2, 6, 10, "Instant/ Horizontal"}, {2, 7, 11, "Non-Straight/ Double Serif"}, {2, 8, 15, "Oblique/ Square"},
        {2, 9, 13, "Low/ Serifed"}, {2, 10, 7, "Ducking/ Large"},
        {3, 2, 9, "Wild Brush - Drips a lot"}, {3, 3, 11, "Extra Black (Nord)"}, {3, 4, 3, "Monospaced"},
        {3, 5, 6, "Very Expanded"}, {3, 6, 9, "Very High"}, {3, 7, 10, "Blackletter Connected"},
        {3, 8, 13, "Exaggerated/ Extreme Wrapping"}, {3, 9, 13, "Round/ Open loops"}, {3, 10, 6, "Very High"},
        {4, 2, 12, "Montage"}, {4, 3, 11, "Extra Black"}, {4, 4, 9, "Monospaced"}, {4, 5, 13, "Broken"},
        {4, 6, 16, "Script"}, {4, 7, 7, "Drawn/ Distressed"}, {4, 8, 8, "Backdrop"}, {4, 9, 15, "Swash Variance"},
        {4, 10, 5, "Small Caps"},
        {5, 2, 12, "Industry specific"}, {5, 4, 3, "Monospaced"}, {5, 6, 9, "Very Narrow"}, {5, 7, 9, "Very Narrow"},
        {5, 8, 9, "Very Narrow"}, {5, 9, 9, "Very Narrow"}, {5, 10, 9, "Very Narrow"},
    };
    // Kind 5's digits 3 and 5 are absent here because their lists end at "No Fit", which the first
    // test covers.
    for (const TEnd& end : ends) {
        // The zero fill matters: every digit except the kind and the one under test stays 0.
        TPanose panose{};
        panose[0] = static_cast<std::uint8_t>(end.Kind);
        panose[static_cast<std::size_t>(end.Digit - 1)] = static_cast<std::uint8_t>(end.LastValue);
        EXPECT_EQ(PanoseDigitValue(panose, end.Digit), QString::fromUtf8(end.LastName)) << end.Kind << "/" << end.Digit;
        // One past the last name must no longer be named. A list with an extra entry would name
        // it, and one missing an entry would already fail the line above.
        panose[static_cast<std::size_t>(end.Digit - 1)] = static_cast<std::uint8_t>(end.LastValue + 1);
        EXPECT_EQ(PanoseDigitValue(panose, end.Digit), QStringLiteral("<%1>").arg(end.LastValue + 1))
            << end.Kind << "/" << end.Digit;
    }
}

// Asks the row predicate about every row of every group, so a row missing from the groups can
// never appear in the result, even if the predicate would show it.
std::set<int> ShownRows(const TFontItem& face)
{
    std::set<int> shown;
    for (const auto& group : catalogue::FontInformationGroups())
        for (const auto& row : group.Rows)
            if (catalogue::FontInformationRowShown(row.Id, &face))
                shown.insert(row.Id);
    return shown;
}

// Both ends are inclusive, so Range(12, 27) holds 16 ids.
std::set<int> Range(int first, int last)
{
    std::set<int> ids;
    for (int id = first; id <= last; ++id)
        ids.insert(id);
    return ids;
}

// Merges the sets; overlapping parts are harmless because a set keeps each id once.
std::set<int> Union(std::initializer_list<std::set<int>> parts)
{
    std::set<int> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

TEST(FontInformationRows, GroupsAndRowsInOrder)
{
    QStringList groups;
    std::vector<int> ids;
    for (const auto& group : catalogue::FontInformationGroups()) {
        groups << group.Caption;
        for (const auto& row : group.Rows)
            ids.push_back(row.Id);
    }
    EXPECT_EQ(groups, (QStringList{"General", "Properties", "Metrics", "Classification", "Naming", "Character Ranges",
                                   "File Structure"}));
    // Ids run in display order, not numeric order: 37 and 38 sit in the first group after 13, 49
    // falls between 25 and 26, and the list ends with 50 and 53. No group holds ids 51 or 52.
    const std::vector<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 37, 38, 14, 15, 16, 17,
                                       18, 19, 20, 21, 22, 23, 24, 25, 49, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                       36, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 53};
    EXPECT_EQ(ids, expected);
}

TEST(FontInformationRows, RowsShownByKindOfFace)
{
    // The three-byte file only has to exist; its contents are never read for the row decision.
    const QString folder = Folder("rows");
    const QString second = WriteBytes(folder + "/a.pfb", {1, 2, 3});
    // Every row in the groups except 9 to 11. In these cases, those three appear only for faces
    // with an existing second file.
    const std::set<int> all = Union({Range(1, 8), Range(12, 50), {53}});
    struct TCase {
        const char* Name;
        std::uint8_t Kind;
        std::uint8_t FamilyKind;
        QString SecondFile;
        std::set<int> Shown;
    };
    // The expected sets show the rules by their differences. PANOSE family kinds 0 and 1 drop rows
    // 28 to 36. A collection member drops 49 and 50. A missing second file gives the same rows as
    // an unknown kind.
    const TCase cases[] = {
        {"TrueType", FontKind::TrueType, 2, {}, all},
        {"OpenType CFF", FontKind::OpenTypePostScript, 3, {}, all},
        {"PANOSE any", FontKind::OpenTypeTrueType, 0, {}, Union({Range(1, 8), Range(12, 27), Range(37, 50), {53}})},
        {"PANOSE no fit", FontKind::TrueType, 1, {}, Union({Range(1, 8), Range(12, 27), Range(37, 50), {53}})},
        {"collection member", FontKind::TrueTypeCollection, 2, {}, Union({Range(1, 8), Range(12, 48), {53}})},
        {"bitmap", FontKind::Raster, 2, {}, Union({Range(1, 8), Range(14, 16)})},
        {"vector", FontKind::Vector, 2, {}, Union({Range(1, 8), Range(14, 16)})},
        {"Type 1", FontKind::PostScriptType1, 2, second, Union({Range(1, 11), Range(14, 16), {39, 49}})},
        {"unknown kind", FontKind::NotDetermined, 2, {}, {1, 6, 7, 8}},
        {"unreadable with second file", FontKind::Unreadable, 2, second, Union({{1}, Range(6, 11)})},
        {"unreadable, second file gone", FontKind::Unreadable, 2, folder + "/gone.pfb", {1, 6, 7, 8}},
    };
    for (const TCase& c : cases) {
        TFontItem face(QStringLiteral("Family"), false);
        face.SetFontKind(c.Kind);
        // A zero-filled code with only the family kind set, so only digit 1 can affect which rows
        // are shown.
        TPanose panose{};
        panose[0] = c.FamilyKind;
        face.SetPanose(panose);
        face.SetSecondFile(c.SecondFile);
        EXPECT_EQ(ShownRows(face), c.Shown) << c.Name;
    }
    // Without a face, no row is shown, not even the name.
    EXPECT_FALSE(catalogue::FontInformationRowShown(InfoId::FontName, nullptr));
}

TEST(FontInformationValues, TextsOfAFace)
{
    // Date, number and size texts follow the default locale, so it is fixed first. It is reset to
    // C at the end so that later tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = Folder("values");
    // 12,345 zero bytes. The size text below is "12 KB" followed by the exact count with the US
    // thousands separator.
    const QString file = WriteBytes(folder + "/Face.ttf", std::vector<std::uint8_t>(12345, 0));
    TFontItem face(QStringLiteral("Family"), false);
    face.SetFontKind(FontKind::TrueType);
    face.SetFontFile(file);
    // A descent stored as a negative number is shown with its sign as it stands.
    face.SetWinDescent(-512);
    face.SetVendorID(QStringLiteral("ACME"));
    face.SetCreated(QDateTime(QDate(2020, 5, 17), QTime(13, 45, 30), Qt::UTC));
    fontfile::TAdditionalFontNameInfo names;
    names.Copyright = u"(c) Name Table";
    names.VendorURL = u"https://vendor.example/";
    face.SetNameInfo(names);
    fontfile::TExtendedFontInfoRecord extended;
    extended.CopyrightNotice = u"(c) Metrics File";
    extended.TableList = u"head - Font header - 54 bytes";

    // Each call reads the face's current state, so the later changes to kind, locale and file are
    // picked up without rebuilding anything.
    const auto value = [&](int id) { return catalogue::FontInformationValue(id, face, extended); };
    EXPECT_EQ(value(InfoId::FileSize), QStringLiteral("12 KB (12,345 bytes)"));
    EXPECT_EQ(value(InfoId::FileName), QStringLiteral("Face.ttf"));
    EXPECT_EQ(value(InfoId::Folder), folder);
    // The head table's times carry no zone: none is shown and the stored time is kept.
    EXPECT_EQ(value(InfoId::Created), QStringLiteral("5/17/20 1:45:30 PM"));
    EXPECT_EQ(value(InfoId::Modified), QString());
    EXPECT_EQ(value(InfoId::WinDescent), QStringLiteral("-512"));
    // An unset kerning count shows as empty, while an explicit 0 a few lines down is shown as "0".
    EXPECT_EQ(value(InfoId::KerningPairs), QString());
    EXPECT_EQ(value(InfoId::Vendor), QStringLiteral("ACME"));
    EXPECT_EQ(value(InfoId::VendorURL), QStringLiteral("https://vendor.example/"));
    EXPECT_EQ(value(InfoId::Copyright), QStringLiteral("(c) Name Table"));
    EXPECT_EQ(value(InfoId::Tables), QStringLiteral("head - Font header - 54 bytes"));
    EXPECT_EQ(value(InfoId::Monospaced), QStringLiteral("No"));
    // The record is captured by reference, so this assignment changes what the next value(...)
    // call sees.
    extended.KerningPairs = 0;
    EXPECT_EQ(value(InfoId::KerningPairs), QStringLiteral("0"));

    face.SetFontKind(FontKind::PostScriptType1);
    EXPECT_EQ(value(InfoId::Copyright), QStringLiteral("(c) Metrics File"));

    // The same stored time renders in German order and 24-hour form: 17.05.20 13:45:30.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(value(InfoId::Created), QStringLiteral("17.05.20 13:45:30"));
    QLocale::setDefault(QLocale::c());

    // A file that is gone has no size; its name and folder are still known.
    ASSERT_TRUE(QFile::remove(file));
    // Once the file is deleted, its size can no longer be read and shows as empty. Name and folder
    // are derived from the path alone.
    EXPECT_EQ(value(InfoId::FileSize), QString());
    EXPECT_EQ(value(InfoId::FileName), QStringLiteral("Face.ttf"));
    // A file at the root gives "/" as its folder, not an empty string.
    face.SetFontFile(QStringLiteral("/root.ttf"));
    EXPECT_EQ(value(InfoId::Folder), QStringLiteral("/"));
}

// usWinAscent, usWinDescent, unitsPerEm and numGlyphs are unsigned 16-bit fields: values above
// 32767 read from the file keep their size in the rows.
TEST(FontInformationValues, UnsignedMetricsReadFromTheFile)
{
    // Each case gives the raw 16-bit field values and the expected row texts. WinDescent is shown
    // negated, so 483 becomes "-483".
    const struct {
        std::uint16_t Ascent, Descent, UnitsPerEm, Glyphs;
        const char *WinAscent, *WinDescent;
    } cases[] = {
        {1901, 483, 2048, 6253, "1901", "-483"},
        {32767, 32767, 1000, 3, "32767", "-32767"},
        {32768, 32768, 16384, 32768, "32768", "-32768"},
        {40000, 40000, 40000, 40000, "40000", "-40000"},
        {65535, 65535, 65535, 65535, "65535", "-65535"},
    };
    // Each case writes its own file, named after its ascent value (1901, 32767, 32768, 40000,
    // 65535), so no case reads a file written by another.
    const QString folder = Folder("unsigned");
    for (const auto& c : cases) {
        sfnttest::TOS2Fields os2;
        os2.UsWinAscent = c.Ascent;
        os2.UsWinDescent = c.Descent;
        sfnttest::THeadFields head;
        head.UnitsPerEm = c.UnitsPerEm;
        sfnttest::TSfntBuilder font;
        font.Table("OS/2", os2.Build());
        font.Table("head", head.Build());
        font.Table("maxp", sfnttest::MaxpTable(0, 0x5000, c.Glyphs, false));
        TFontItem face(QStringLiteral("Wide Metrics"), false);
        face.SetGdiTypeBits(4);
        face.SetFontKind(FontKind::TrueType);
        // The face reads all its metrics from this generated file, built from the OS/2, head and
        // maxp tables set above.
        face.SetFontFile(WriteBytes(QStringLiteral("%1/%2.ttf").arg(folder).arg(c.Ascent), font.Build()));
        // Fills the face from the file's tables; without this call, the rows would show the item's
        // defaults.
        face.ReadDetails();

        // Left at its defaults: these rows come from the face's details, not from the extended
        // record.
        const fontfile::TExtendedFontInfoRecord extended;
        const auto value = [&](int id) { return catalogue::FontInformationValue(id, face, extended); };
        EXPECT_EQ(value(InfoId::WinAscent), QString::fromUtf8(c.WinAscent)) << c.Ascent;
        // 65535 must read as "-65535". A signed 16-bit read would turn it into 1 before negation,
        // and would turn 40000 into -25536.
        EXPECT_EQ(value(InfoId::WinDescent), QString::fromUtf8(c.WinDescent)) << c.Descent;
        EXPECT_EQ(value(InfoId::UnitsPerEm), QString::number(c.UnitsPerEm));
        EXPECT_EQ(value(InfoId::GlyphCount), QString::number(c.Glyphs));
    }
}

// Builds a fresh builder on each call, so one copy can be damaged while another is written intact.
sfnttest::TSfntBuilder KerningFont()
{
    sfnttest::TKernSubtable subtable;
    // Two pairs in the single subtable, hence KerningPairs == 2 below.
    subtable.Pairs = {{1, 2, -50}, {1, 3, -20}};
    sfnttest::TSfntBuilder font;
    font.Table("head", sfnttest::THeadFields{}.Build());
    // In the kern table format, the 4-byte table header, the 14-byte subtable header and 6 bytes
    // per pair give the 30 bytes listed: 4 + 14 + 2 × 6.
    font.Table("kern", sfnttest::KernTable({subtable}));
    // 200 zero bytes, which show in the table list as "post ... 200 bytes".
    font.Table("post", sfnttest::TByteVector(200, 0));
    return font;
}

TEST(FontInformationExtended, ReadAgainFromTheFile)
{
    const QString folder = Folder("extended");
    // The intact sfnt file, used both for the table list and, with kinds that have no reader, for
    // the empty record.
    const QString sfnt = WriteBytes(folder + "/a.ttf", KerningFont().Build());
    sfnttest::TSfntBuilder damaged = KerningFont();
    damaged.LengthDelta(0x10000);  // the last table runs past the end of the file
    const QString broken = WriteBytes(folder + "/b.ttf", damaged.Build());
    qmtest::TPfmFields pfm;
    pfm.KernPairs = 123;
    pfm.Copyright = "(c) Type Foundry";
    const QString metrics = WriteBytes(folder + "/c.pfm", qmtest::BuildPfm(pfm));
    // A name that is not UTF-8 reaches the reader byte for byte.
    const QString odd = QFile::decodeName(QByteArray(QFile::encodeName(folder) + "/\xE9t\xE9.ttf"));
    // The same font under the non-UTF-8 name; it must give the same kerning count as the intact
    // file.
    WriteBytes(odd, KerningFont().Build());

    // The request holds only the kind and the path; the kind alone chooses the reader.
    const auto read = [](std::uint8_t kind, const QString& file) {
        return catalogue::ReadExtendedFontInfo({kind, file});
    };
    const fontfile::TExtendedFontInfoRecord tables = read(FontKind::TrueType, sfnt);
    // Entries are joined by CR LF with no trailing separator, in the order the builder added the
    // tables.
    EXPECT_EQ(QString::fromStdU16String(tables.TableList),
              QStringLiteral("head - Font header - 54 bytes\r\nkern - Kerning - 30 bytes\r\n"
                             "post - PostScript information - 200 bytes"));
    EXPECT_EQ(tables.KerningPairs, 2);
    // An OpenType face with PostScript outlines goes through the same table reader, so it also
    // counts two pairs.
    EXPECT_EQ(read(FontKind::OpenTypePostScript, odd).KerningPairs, 2);

    // Type 1 reads the .pfm metrics file, so the count of 123 comes from its header, not from any
    // tables.
    const fontfile::TExtendedFontInfoRecord type1 = read(FontKind::PostScriptType1, metrics);
    EXPECT_EQ(type1.KerningPairs, 123);
    EXPECT_EQ(QString::fromStdU16String(type1.CopyrightNotice), QStringLiteral("(c) Type Foundry"));

    // Nothing half read: a damaged file, a missing one and the kinds without a reader give
    // the empty record.
    for (const auto& [kind, file] : {std::pair{FontKind::TrueType, broken}, {FontKind::TrueType, folder + "/gone.ttf"},
                                     {FontKind::PostScriptType1, folder + "/gone.pfm"},
                                     {FontKind::TrueTypeCollection, sfnt}, {FontKind::Raster, sfnt}}) {
        // The empty record has no table list and a kerning count of -1; a partly read damaged file
        // must not leave a list behind.
        const fontfile::TExtendedFontInfoRecord none = read(kind, file);
        EXPECT_TRUE(none.TableList.empty()) << file.toStdString();
        EXPECT_EQ(none.KerningPairs, -1) << file.toStdString();
    }
}

TEST(FontInformationExtended, ActualUnicodeRangesFromTheMappings)
{
    characters::TFontCharacterMappings mappings;
    // One Unicode cmap in format 4. The first segment maps 0x20..0x7E by delta 0xFFE3, so 0x20
    // goes to glyph 3 (0x20 + 0xFFE3 wraps at 65536). The second maps 0xA0..0xA2 through a glyph
    // array.
    const sfnttest::TByteVector cmap =
        cmaptest::Cmap({{3, 1, cmaptest::Format4({{0x20, 0x7E, 0xFFE3, {}}, {0xA0, 0xA2, 0, {7, 0, 9}}})}});
    mappings.LoadFromCmap(QByteArray(reinterpret_cast<const char*>(cmap.data()), static_cast<qsizetype>(cmap.size())),
                          false);
    // The available blocks are built after loading and before the text is asked for; the text is
    // based on those blocks.
    mappings.BuildAvailableBlocks();
    EXPECT_EQ(QString::fromStdU16String(catalogue::ActualUnicodeRangesText(mappings)),
              QStringLiteral("Basic Latin (95 of 128)\r\nLatin-1 Supplement (3 of 128)"));
    // Nothing was loaded and no blocks were built, which gives an empty text rather than blocks
    // with a count of 0.
    characters::TFontCharacterMappings empty;
    EXPECT_TRUE(catalogue::ActualUnicodeRangesText(empty).empty());
}

} // namespace

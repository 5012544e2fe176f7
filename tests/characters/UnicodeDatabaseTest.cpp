// The character database: the Unicode 4.1.0 files the build derives, compared with the
// original files, and the block table and names the program reads from its resource group.

#include "characters/CharacterDatabase.h"
#include "characters/CharacterStatusText.h"
#include "characters/UnicodeResourceGroup.h"

#include "support/BcxResourceGroup.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using characters::CharacterDatabase;
using characters::TKdUnicodeBlocks;
using characters::TUnicodeNames;

// kOriginals names the unmodified Unicode 4.1.0 files next to the source tree, and kDerived names
// the copies the build writes; both prefixes come from macros the build defines, and only the
// first test reads the originals.
const QString kOriginals = QStringLiteral(QUILLMARK_SOURCE_DIR "/../shared/ucd-4.1.0");
const QString kDerived = QStringLiteral(QUILLMARK_BINARY_DIR "/characters/ucd-4.1.0");

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as an empty list of entries rather than as an error.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entries a file holds, as the program reads them: code, name, Unicode 1.0 name.
QStringList NameEntries(const QByteArray& text)
{
    QStringList entries;
    for (const QByteArray& line : text.split('\n')) {
        // Only fields 0, 1 and 10 are kept, so a line needs at least 11 fields; blank and shorter
        // lines are dropped, and two files that differ only in the other columns compare equal.
        const QList<QByteArray> fields = line.trimmed().split(';');
        if (fields.size() > 10)
            entries << QString::fromLatin1(fields[0] + ';' + fields[1] + ';' + fields[10]);
    }
    return entries;
}

// Keeps every trimmed line that is neither blank nor a '#' comment, so the derived and original
// Blocks.txt compare equal even when their comments and blank lines differ.
QStringList BlockEntries(const QByteArray& text)
{
    QStringList entries;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            entries << QString::fromLatin1(trimmed);
    }
    return entries;
}

TEST(UnicodeData, TheDerivedFilesHoldTheEntriesOfUnicode410)
{
    // The test is skipped rather than failed when the originals are absent, because the comparison
    // below needs them.
    if (!QFileInfo::exists(kOriginals + "/UnicodeData.txt"))
        GTEST_SKIP() << "the original Unicode 4.1.0 files are not at " << kOriginals.toStdString();
    const QStringList names = NameEntries(ReadFile(kDerived + "/UnicodeData.txt"));
    // The count is checked on its own so that two unreadable files, which give two empty lists,
    // cannot pass the equality check below.
    EXPECT_EQ(names.size(), 16351);
    EXPECT_EQ(names, NameEntries(ReadFile(kOriginals + "/UnicodeData.txt")));
    const QStringList blocks = BlockEntries(ReadFile(kDerived + "/Blocks.txt"));
    EXPECT_EQ(blocks.size(), 145);
    EXPECT_EQ(blocks, BlockEntries(ReadFile(kOriginals + "/Blocks.txt")));
}

TEST(UnicodeData, TheProgramsResourceGroupCarriesTheDerivedFiles)
{
    // The resource group built into the program is loaded, and each of its two files must match
    // the build's derived file byte for byte.
    support::TbcxResourceGroupInline rgUnicode;
    rgUnicode.LoadData(characters::StoredUnicodeResourceGroup());
    std::vector<std::uint8_t> file;
    for (const char* name : {"Blocks.txt", "UnicodeData.txt"}) {
        rgUnicode.Group().GetResource(name, file);
        const QByteArray expected = ReadFile(kDerived + '/' + name);
        // An empty expected file would match an empty resource, so the loop stops here instead.
        ASSERT_FALSE(expected.isEmpty()) << name;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())), expected) << name;
    }
}

TEST(UnicodeData, TheDatabaseOfTheProgram)
{
    const auto& database = CharacterDatabase();
    // The program's counts match the derived files: 16351 named entries and 145 blocks.
    EXPECT_EQ(database.Names().Count(), 16351);
    EXPECT_EQ(database.Blocks().Count(), 145);

    // Each row is a code point, the block that must hold it and that block's size; for example,
    // Basic Latin runs from 0 to 0x7F, which gives 128 codes, and the last block,
    // 0x100000..0x10FFFF, gives 65536.
    const struct {
        std::int32_t Code;
        const char* Block;
        std::int32_t CharacterCount;
    } blocks[] = {
        {0x41, "Basic Latin", 128},
        {0x4E00, "CJK Unified Ideographs", 20992},  // only its first and last entries are named
        {0xAC00, "Hangul Syllables", 11184},
        {0xE000, "Private Use Area", 6400},
        {0x0370, "Greek and Coptic", 124},
        {0x10FFFF, "Supplementary Private Use Area-B", 65536},
    };
    for (const auto& b : blocks) {
        const characters::TKdUnicodeBlock* block = database.Blocks().BlockOf(b.Code);
        ASSERT_NE(block, nullptr) << b.Block;
        EXPECT_EQ(block->Name, QString::fromLatin1(b.Block));
        EXPECT_EQ(block->CharacterCount, b.CharacterCount) << b.Block;
    }
    // U+0870 lies between two blocks of the 4.1.0 table, so BlockOf returns null rather than the
    // nearest block.
    EXPECT_EQ(database.Blocks().BlockOf(0x0870), nullptr);  // a gap of the table

    const TUnicodeNames& names = database.Names();
    // When an entry has a Unicode 1.0 name, it follows the name in square brackets, as for NULL
    // and LINE FEED; U+0080 has no such name and keeps the bare name.
    EXPECT_EQ(names.NameOf(0x0000), QStringLiteral("<control> [NULL]"));
    EXPECT_EQ(names.NameOf(0x000A), QStringLiteral("<control> [LINE FEED (LF)]"));
    EXPECT_EQ(names.NameOf(0x0080), QStringLiteral("<control>"));  // no Unicode 1.0 name
    EXPECT_EQ(names.NameOf(0x00C0), QStringLiteral("LATIN CAPITAL LETTER A WITH GRAVE"));
    EXPECT_EQ(names.NameOf(0x4E00), QStringLiteral("<CJK Ideograph, First>"));
    // A range stored as a First/Last pair keeps only those two entries, so a code inside it, such
    // as U+4E01, has no name; a code added after 4.1.0 has none either.
    EXPECT_EQ(names.NameOf(0x4E01), QString());  // ranges are not expanded
    EXPECT_EQ(names.NameOf(0x1F600), QString());  // after 4.1.0
}

TEST(UnicodeData, TheFixedBlocksAndTheSymbolMode)
{
    // When the third argument of FindBlock is true, the table is ignored and fixed blocks answer:
    // Reserved from 0 up to 0xEFFF, Symbol for 0xF000..0xF0FF, Reserved from 0xF100 to 0xFFFF, and
    // nothing from 0x10000 on.
    const TKdUnicodeBlocks& blocks = CharacterDatabase().Blocks();
    const struct {
        std::int32_t Code;
        const char* Name;
        std::int32_t Start;
    } cases[] = {{0x0041, "Reserved", 0x0000}, {0xF000, "Symbol", 0xF000}, {0xF0FF, "Symbol", 0xF000},
                 {0xF100, "Reserved", 0xF100}, {0xFFFF, "Reserved", 0xF100}};
    for (const auto& c : cases) {
        const characters::TKdUnicodeBlock* block = blocks.FindBlock(c.Code, nullptr, true);
        ASSERT_NE(block, nullptr) << c.Code;
        EXPECT_EQ(block->Name, QString::fromLatin1(c.Name)) << c.Code;
        EXPECT_EQ(block->StartCode, c.Start) << c.Code;
    }
    EXPECT_EQ(blocks.FindBlock(0x10000, nullptr, true), nullptr);
    EXPECT_EQ(blocks.SymbolArea().CharacterCount, 224);
    EXPECT_EQ(blocks.AnsiSet().CharacterCount, 256);
    EXPECT_EQ(blocks.StandardType1Set().Name, QStringLiteral("Adobe Western 2"));
    EXPECT_EQ(blocks.StandardType1Set().CharacterCount, 245);
    // A hint that holds the code wins over the table.
    const characters::TKdUnicodeBlock hint{0x40, 0x50, QStringLiteral("Hint"), 17};
    EXPECT_EQ(blocks.FindBlock(0x41, &hint, false), &hint);
    EXPECT_EQ(blocks.FindBlock(0x60, &hint, false)->Name, QStringLiteral("Basic Latin"));
}

TEST(UnicodeData, CopyWithGapsFillsEveryGapBeforeABlock)
{
    TKdUnicodeBlocks source;
    // The text mixes a comment, a blank line, a CR LF end, blanks around a name and a line without
    // a range; the three ranged lines and the rangeless line make four blocks.
    source.LoadFromText("# comment\n\n0000..007F; Basic Latin\n0100..017F; Latin Extended-A\r\n"
                        "0300..036F;   Combining Diacritical Marks  \nnot a block\n");
    ASSERT_EQ(source.Count(), 4);
    EXPECT_EQ(source.Item(2).Name, QStringLiteral("Combining Diacritical Marks"));
    EXPECT_EQ(source.Item(3).StartCode, 0);  // a line that is no block reads as 0..0
    TKdUnicodeBlocks copy;
    // A Reserved block is inserted for each hole before a block: 0x80..0xFF before Latin
    // Extended-A and 0x180..0x2FF before the combining marks; the trailing 0..0 block gets no gap,
    // because it starts below the end of the block before it.
    copy.CopyWithGaps(source);
    const QStringList expected{"0-127 Basic Latin", "128-255 Reserved", "256-383 Latin Extended-A",
                               "384-767 Reserved", "768-879 Combining Diacritical Marks", "0-0 "};
    QStringList got;
    for (int i = 0; i < copy.Count(); ++i)
        got << QStringLiteral("%1-%2 %3").arg(copy.Item(i).StartCode).arg(copy.Item(i).EndCode).arg(copy.Item(i).Name);
    EXPECT_EQ(got, expected);
    // The gap 384..767 holds 767 - 384 + 1 = 384 codes.
    EXPECT_EQ(copy.Item(3).CharacterCount, 384);
    // The program's table: the gaps make it contiguous from 0 to U+10FFFF.
    TKdUnicodeBlocks full;
    full.CopyWithGaps(CharacterDatabase().Blocks());
    for (int i = 1; i < full.Count(); ++i)
        EXPECT_EQ(full.Item(i).StartCode, full.Item(i - 1).EndCode + 1) << i;
    EXPECT_EQ(full.Item(full.Count() - 1).EndCode, 0x10FFFF);
}

TEST(UnicodeData, FindByNameInBothDirections)
{
    const TUnicodeNames& names = CharacterDatabase().Names();
    const struct {
        const char* Text;
        std::int32_t Start;
        bool Upwards;
        std::int32_t Found;
    } cases[] = {
        {"digit", 0, false, 0x30},
        {"DIGIT", 0x30, false, 0x31},
        {"latin small letter a", 0x60, false, 0x61},
        {"latin small letter a", 0x62, true, 0x61},
        {"digit zero", 0x31, true, 0x30},
        {"digit zero", 0x30, true, -1},
        {"no such character name", 0, false, -1},
        {"line feed", 0, false, 0x0A},  // the Unicode 1.0 name is searched too
    };
    // From the checks above: the start code itself is skipped; Upwards false moves to higher codes
    // and true moves to lower codes; case is ignored; part of a name is enough, as "digit" finds
    // DIGIT ZERO; and -1 means no match.
    for (const auto& c : cases)
        EXPECT_EQ(names.FindByName(QString::fromLatin1(c.Text), c.Start, c.Upwards), c.Found) << c.Text;
}

TEST(UnicodeData, StatusBarNames)
{
    const TUnicodeNames& names = CharacterDatabase().Names();
    // The name is lower-cased except for its first letter and for one-letter words such as A; in
    // symbol mode the code is shown in hex and the name follows in brackets.
    EXPECT_EQ(characters::CharacterStatusName(names, 0xC0, false), QStringLiteral("Latin capital letter A with grave"));
    EXPECT_EQ(characters::CharacterStatusName(names, 0x41, true), QStringLiteral("Symbol code 0x41 (latin capital letter A)"));
    EXPECT_EQ(characters::CharacterStatusName(names, 0x0A, false), QStringLiteral("<control> [line feed (lf)]"));
    EXPECT_EQ(characters::CharacterStatusName(names, 0x3B1, false), QStringLiteral("Greek small letter alpha"));
    // A negative code, or a code without a name such as U+4E01, gives an empty string.
    EXPECT_EQ(characters::CharacterStatusName(names, -1, false), QString());
    EXPECT_EQ(characters::CharacterStatusName(names, 0x4E01, false), QString());
}

} // namespace

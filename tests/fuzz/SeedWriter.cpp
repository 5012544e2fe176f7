// Writes the seed corpus of every fuzz target: fixtures made with the test builders, and
// small real files of the given font folders (copied at run time, never kept in the tree),
// with the tables of the real SFNT files cut out for the table readers.
//
// fuzz_seed_writer OUTPUT-FOLDER [FONT-FOLDER...]

#include "FuzzInputLayout.h"

#include "CmapBuilder.h"
#include "LegacyFontBuilder.h"
#include "ReaderFixtures.h"
#include "SfntBuilder.h"
#include "Type1TextBuilder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sfnttest::TByteVector;

// Seeds larger than this make libFuzzer's inputs long and its runs slow.
constexpr std::uintmax_t kMaxSeedSize = 64 * 1024;
// Larger files are dropped by FontFilesOf before they are read, because the table cutter below
// needs each whole file in memory.
constexpr std::uintmax_t kMaxScannedFontSize = 8 * 1024 * 1024;
// Checked by TCorpus::WantsReal for each target on its own, so a target gets at most twelve real
// files however many folders are scanned.
constexpr std::size_t kMaxRealSeedsPerTarget = 12;
// The clear text of an outline file and a little of what follows it.
constexpr std::size_t kMaxRealOutlineSeedSize = 8 * 1024;

// Name becomes the file name inside the target's folder and Bytes its whole content.
struct TSeed {
    std::string Name;
    TByteVector Bytes;
};
using TSeeds = std::vector<TSeed>;

// ---- SFNT fixtures ----

TByteVector Otto(sfnttest::TSfntBuilder font)
{
    // The builder is taken by value, so the six-byte "CFF " table goes onto this copy only;
    // "otto-cff" and "otto-without-cff" differ just by that table.
    return font.Table("CFF ", TByteVector{1, 0, 4, 2, 0, 0}).Build();
}

// One readable Windows English family name comes first, then three records each broken in the way
// noted beside it, so a reader meets a good record next to every kind of bad one.
TByteVector DamagedNameTable()
{
    sfnttest::TNameTableBuilder table;
    table.Win(0x0409, 1, u"Damaged");
    table.Record({3, 1, 0x0409, 4, TByteVector{0, 'A'}, std::uint16_t{0xFFFF}, std::nullopt});  // length past the storage
    table.Record({3, 1, 0x0409, 2, TByteVector{0, 'B'}, std::nullopt, std::uint16_t{0xFFF0}});  // offset past the storage
    table.Record({3, 1, 0x0409, 6, TByteVector{0, 'C', 0}, std::nullopt, std::nullopt});        // odd length
    return table.Build();
}

TByteVector ManyLanguagesNameTable()
{
    sfnttest::TNameTableBuilder table;
    // Records span the Macintosh (1), Unicode (0) and Windows (3) platforms, with two Windows
    // languages and the Windows encodings 0, 1 and 2, so every platform and encoding branch of a
    // name reader gets input.
    table.Bytes(1, 0, 0, 1, "Mac Family").Bytes(1, 0, 0, 2, "Regular").Bytes(1, 1, 11, 1, "\x83\x65\x83\x58\x83\x67");
    table.Name(0, 3, 0, 1, u"Unicode Family");
    table.Win(0x0411, 1, u"\u30C6\u30B9\u30C8").Win(0x0411, 4, u"\u30C6\u30B9\u30C8 Bold");
    table.Win(0x0409, 1, u"Test Family").Win(0x0409, 2, u"Bold").Win(0x0409, 16, u"Test").Win(0x0409, 17, u"Bold");
    table.Name(3, 0, 0x0409, 1, u"Symbol Family");
    table.Bytes(3, 2, 0x0411, 1, "\x83\x65\x83\x58");  // ShiftJIS bytes on the Windows platform
    table.Win(0x0409, 0, u"Copyright").Win(0x0409, 13, u"License");
    return table.Build();
}

TByteVector Os2(std::uint16_t version)
{
    sfnttest::TOS2Fields fields;
    fields.Version = version;
    // Only version 1 sets this code page bit, so among the OS/2 seeds only "version1" and the
    // "second-without-names" collection member carry it.
    if (version == 1)
        fields.UlCodePageRange1 = 0x80000000u;  // symbol character set
    return fields.Build();
}

// Pairs are consecutive glyphs with a value of -50; a count of 4 gives (0,1), (1,2), (2,3) and
// (3,4).
TByteVector KernWithPairs(std::size_t count)
{
    sfnttest::TKernSubtable subtable;
    for (std::size_t i = 0; i < count; ++i)
        subtable.Pairs.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1), -50});
    return sfnttest::KernTable({subtable});
}

// The same list seeds fuzz_sfnt, fuzz_sfnt_table_list and, under two extensions,
// fuzz_read_request.
TSeeds SfntFonts()
{
    using qmtest::StandardFont;
    TSeeds seeds;
    seeds.push_back({"truetype", StandardFont().Build()});
    seeds.push_back({"otto-cff", Otto(StandardFont(sfnttest::kSfntVersionOTTO))});
    seeds.push_back({"otto-without-cff", StandardFont(sfnttest::kSfntVersionOTTO).Build()});
    seeds.push_back({"dsig", StandardFont().Table("DSIG", TByteVector{0, 0, 0, 1, 0, 0, 0, 0}).Build()});
    seeds.push_back({"kern", StandardFont().Table("kern", KernWithPairs(4)).Build()});
    seeds.push_back({"unknown-tag", StandardFont().Table("zzzz", TByteVector(8, 7)).Build()});
    seeds.push_back({"table-past-end", StandardFont().LengthDelta(1).Build()});
    seeds.push_back({"duplicate-name", StandardFont().Table("name", qmtest::NameTable()).Build()});
    seeds.push_back({"many-languages", StandardFont().Table("name", ManyLanguagesNameTable()).Build()});
    {
        sfnttest::TSfntBuilder font;
        font.Table("head", sfnttest::THeadFields{}.Build()).Table("name", DamagedNameTable());
        font.Table("OS/2", Os2(0)).Table("maxp", sfnttest::MaxpTable(0, 0x5000, 10, false)).Table("post", TByteVector(32, 0));
        seeds.push_back({"five-tables-damaged-names", font.Build()});
    }
    {
        sfnttest::TSfntBuilder font;
        font.Table("name", qmtest::NameTable()).Table("OS/2", Os2(5));
        // A font with no head table, only name and a version 5 OS/2.
        seeds.push_back({"without-head", font.Build()});
    }
    seeds.push_back({"count-larger-than-directory", StandardFont().NumberOfTables(0xFFFF).Build()});
    return seeds;
}

TSeeds Collections()
{
    using qmtest::StandardFont;
    TSeeds seeds;
    seeds.push_back({"one-member", sfnttest::TCollectionBuilder().Member(StandardFont()).Build()});
    {
        qmtest::TFaceNames bold;
        bold.Family = u"Test Sans";
        bold.Style = u"Bold";
        bold.Full = u"Test Sans Bold";
        sfnttest::TSfntBuilder second;
        second.Table("name", qmtest::NameTable(bold)).Table("OS/2", Os2(3));
        seeds.push_back({"two-members-v2", sfnttest::TCollectionBuilder(0x00020000).Member(StandardFont()).Member(second).Build()});
    }
    {
        sfnttest::TSfntBuilder withoutNames;
        withoutNames.Table("OS/2", Os2(1));
        seeds.push_back({"second-without-names", sfnttest::TCollectionBuilder().Member(StandardFont()).Member(withoutNames).Build()});
    }
    seeds.push_back({"zero-fonts", sfnttest::TCollectionBuilder().MinimumSize(200).Build()});
    seeds.push_back({"count-beyond-offsets",
                     sfnttest::TCollectionBuilder().Member(StandardFont()).NumberOfFonts(0x00FFFFFF).MinimumSize(200).Build()});
    {
        // Every member offset names the same member.
        TByteVector bytes = sfnttest::TCollectionBuilder().Member(StandardFont()).Member(StandardFont()).Build();
        // In a collection header the member offsets start at byte 12, four bytes each, so copying
        // bytes 12-15 over 16-19 makes the second entry point at the first member and leaves the
        // second member's bytes unreferenced.
        std::copy(bytes.begin() + 12, bytes.begin() + 16, bytes.begin() + 16);
        seeds.push_back({"shared-member", bytes});
    }
    return seeds;
}

TSeeds NameTables()
{
    sfnttest::TNameTableBuilder format1(1);
    format1.Win(0x0409, 1, u"Format One");
    sfnttest::TNameTableBuilder empty;
    return {{"standard", qmtest::NameTable()},
            {"many-languages", ManyLanguagesNameTable()},
            {"damaged", DamagedNameTable()},
            {"format1", format1.Build()},
            {"no-records", empty.Build()}};
}

TSeeds Os2Tables()
{
    TSeeds seeds;
    // Gives the six seeds "version0" to "version5", one per OS/2 version the builder knows.
    for (std::uint16_t version = 0; version <= 5; ++version)
        seeds.push_back({"version" + std::to_string(version), Os2(version)});
    TByteVector truncated = Os2(3);
    // A version 3 table cut to 70 bytes, so a reader runs out of data partway through the fields.
    truncated.resize(70);
    seeds.push_back({"truncated", truncated});
    return seeds;
}

TSeeds HeadTables()
{
    sfnttest::THeadFields badMagic;
    badMagic.MagicNumber = 0;
    // A zero magic number together with a creation time of all one bits, the largest value the
    // 64-bit field can hold.
    badMagic.Created = 0xFFFFFFFFFFFFFFFFull;
    return {{"standard", sfnttest::THeadFields{}.Build()}, {"bad-magic", badMagic.Build()}};
}

TSeeds MaxpTables()
{
    return {{"version0.5", sfnttest::MaxpTable(0, 0x5000, 300, false)},
            {"version1.0", sfnttest::MaxpTable(1, 0, 300, true)},
            {"version2.0", sfnttest::MaxpTable(2, 0, 300, true)}};
}

TSeeds PostTables()
{
    // In post format 2, glyph indices below 258 pick standard Macintosh names and those from 258
    // upward pick the names given, so here 258 and 259 map to alpha and beta, 258 repeats and
    // 40000 points far past the two names; "format2-names-missing" asks for 259 and 260 with one
    // name.
    return {{"format1", sfnttest::PostHeader(1, 0).Take()},
            {"format2", sfnttest::PostFormat2({0, 3, 258, 259, 258, 40000}, {"alpha", "beta"})},
            {"format2-names-missing", sfnttest::PostFormat2({258, 259, 260}, {"only"})},
            {"format2.5", sfnttest::PostHeader(2, 0x5000).U16(3).U8(1).U8(1).U8(0xFF).Take()},
            {"format3", sfnttest::PostHeader(3, 0).Take()},
            {"format4", sfnttest::PostHeader(4, 0).U16(1).U16(2).Take()}};
}

TSeeds KernTables()
{
    sfnttest::TKernSubtable format2;
    // The high byte of Coverage holds the subtable format, so 0x0201 declares format 2, which a
    // format 0 reader has to skip to reach the pair subtable after it.
    format2.Coverage = 0x0201;
    sfnttest::TKernSubtable lying;
    lying.Pairs = {{1, 2, 3}};
    // One real pair but a count of 0xFFFF, so a reader that trusts the count walks past the table.
    lying.PairCount = 0xFFFF;
    sfnttest::TKernSubtable shortLength;
    shortLength.Pairs = {{1, 2, 3}};
    shortLength.Length = 4;
    // "mac-version" opens with the 32-bit version and 32-bit table count of the Apple layout
    // instead of the two 16-bit fields.
    return {{"pairs", KernWithPairs(8)},
            {"format2-then-format0", sfnttest::KernTable({format2, sfnttest::TKernSubtable{0, 1, {{5, 6, 7}}, {}, {}, {}, {}, {}}})},
            {"count-beyond-table", sfnttest::KernTable({lying})},
            {"short-subtable", sfnttest::KernTable({shortLength})},
            {"mac-version", sfnttest::TBytes().U32(0x00010000).U32(1).U32(20).U16(0).U16(1).U16(0).U16(0).U16(0).Take()}};
}

// ---- little-endian fixtures ----

TSeeds Type1Pairs()
{
    const std::string outlineText = "\x80\x01\x10\x00\x00\x00%!PS-AdobeFont-1.0: Test";
    const TByteVector outline(outlineText.begin(), outlineText.end());
    qmtest::TPfmFields boldItalic;
    boldItalic.Weight = 700;
    boldItalic.Italic = 1;
    boldItalic.PostScriptName = "Test-Serif-BoldItalic";
    boldItalic.KernPairs = 1200;
    qmtest::TPfmFields noNames;
    noNames.WithNames = false;
    qmtest::TPfmFields sizeMismatch;
    sizeMismatch.SizeMatchesFile = false;
    sizeMismatch.Version = 0x0200;
    qmtest::TPfmFields notPostScript;
    notPostScript.Type = 0;
    // "outline-missing" passes an empty outline, which SplitType1Input returns as an empty span,
    // so the Type 1 target deletes the outline file for that run.
    return {{"regular", qmfuzz::JoinType1Input(qmtest::BuildPfm(), outline)},
            {"bold-italic", qmfuzz::JoinType1Input(qmtest::BuildPfm(boldItalic), outline)},
            {"without-names", qmfuzz::JoinType1Input(qmtest::BuildPfm(noNames), outline)},
            {"size-mismatch", qmfuzz::JoinType1Input(qmtest::BuildPfm(sizeMismatch), outline)},
            {"not-postscript", qmfuzz::JoinType1Input(qmtest::BuildPfm(notPostScript), outline)},
            {"outline-missing", qmfuzz::JoinType1Input(qmtest::BuildPfm(), {})},
            {"outline-pfb-with-names", qmfuzz::JoinType1Input(qmtest::BuildPfm(), qmtest::BuildType1Outline({}, true))},
            {"outline-text-with-names", qmfuzz::JoinType1Input(qmtest::BuildPfm(), qmtest::BuildType1Outline())}};
}

// Puts a carriage return before each line feed: "a\nb" becomes "a\r\nb".
TByteVector WithCrLf(const TByteVector& text)
{
    TByteVector out;
    for (const std::uint8_t c : text) {
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

TSeeds AfmFiles()
{
    qmtest::TType1Names boldItalic;
    boldItalic.FontName = "Test-Serif-BoldItalic";
    boldItalic.Weight = "Bold";
    boldItalic.ItalicAngle = "-12.5";
    qmtest::TType1Names symbol;
    symbol.EncodingScheme = "FontSpecific";
    symbol.IsFixedPitch = "true";
    // A negative count makes BuildAfm leave out the kerning block entirely.
    symbol.KernPairs = -1;
    qmtest::TType1Names odd;
    // An empty family, an angle too large for a double, a kerning block that declares 0 pairs and
    // a 300-character full name.
    odd.FamilyName = "";
    odd.ItalicAngle = "1e400";
    odd.KernPairs = 0;
    odd.FullName = std::string(300, 'F');
    return {{"regular", qmtest::BuildAfm()},
            {"bold-italic", qmtest::BuildAfm(boldItalic)},
            {"symbol-fixed-no-kerning", qmtest::BuildAfm(symbol)},
            {"odd-values", qmtest::BuildAfm(odd)},
            {"crlf", WithCrLf(qmtest::BuildAfm())}};
}

TSeeds BitmapFonts()
{
    qmtest::TFntFields faces;
    faces.ModuleDescription = "FONTRES 100,96,96 : Test Sans 8,10,12";
    faces.Faces = {qmtest::TFntFace{}, qmtest::TFntFace{}, qmtest::TFntFace{0, 1, 700, "", "Test Sans"},
                   qmtest::TFntFace{1, 0, 400, "Device", "Test Vector"}};
    qmtest::TFntFields trueTypeOnly;
    trueTypeOnly.Faces = {qmtest::TFntFace{3, 0, 400, "", "Test TrueType"}};
    qmtest::TFntFields noColon;
    noColon.ModuleDescription = "Test Sans without a colon";
    noColon.AlignShift = 0;
    qmtest::TFntFields wideShift;
    wideShift.AlignShift = 9;
    return {{"one-face", qmtest::BuildNeFont()},
            {"four-faces", qmtest::BuildNeFont(faces)},
            {"truetype-face-only", qmtest::BuildNeFont(trueTypeOnly)},
            {"no-colon-shift0", qmtest::BuildNeFont(noColon)},
            {"shift9", qmtest::BuildNeFont(wideShift)}};
}

// ---- real files ----

TByteVector ReadWholeFile(const fs::path& path)
{
    // A file that fails to open gives an empty vector, because the stream iterator starts at its
    // end.
    std::ifstream in(path, std::ios::binary);
    return TByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian32(const TByteVector& bytes, std::size_t at)
{
    // Out-of-range reads give 0, so a file shorter than 8 bytes yields a table count of 0 and
    // CutTables returns an empty map.
    if (at + 4 > bytes.size())
        return 0;
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The tables of a single SFNT file by tag.
std::map<std::string, TByteVector> CutTables(const TByteVector& font)
{
    std::map<std::string, TByteVector> tables;
    // The SFNT offset table puts the 16-bit table count in the high half of the 32-bit word at
    // byte 4; the 16-byte table records (tag, checksum, offset, length) start at byte 12.
    const std::uint32_t count = BigEndian32(font, 4) >> 16;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * std::size_t{i};
        if (entry + 16 > font.size())
            break;
        const std::string tag(font.begin() + static_cast<std::ptrdiff_t>(entry), font.begin() + static_cast<std::ptrdiff_t>(entry + 4));
        // Held as 64-bit so that offset plus length cannot wrap: 0xFFFFFFF0 + 0x20 would wrap past
        // zero in 32 bits and pass the size check.
        const std::uint64_t offset = BigEndian32(font, entry + 8), length = BigEndian32(font, entry + 12);
        // Tables that run past the file or exceed the seed size are skipped; a repeated tag
        // overwrites the earlier entry in the map.
        if (offset + length <= font.size() && length <= kMaxSeedSize)
            tables[tag] = TByteVector(font.begin() + static_cast<std::ptrdiff_t>(offset),
                                      font.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    return tables;
}

std::vector<fs::path> FontFilesOf(const std::vector<std::string>& folders)
{
    std::vector<fs::path> files;
    for (const auto& folder : folders) {
        std::error_code error;
        // With the error_code overload, a folder that cannot be opened yields no files instead of
        // an exception that would end the run.
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file(error) && entry.file_size(error) <= kMaxScannedFontSize)
                files.push_back(entry.path());
    }
    // Sorting fixes the order of the walk, which decides which files fill each target's real-seed
    // cap from one run to the next.
    std::sort(files.begin(), files.end());
    return files;
}

std::string LowerExtension(const fs::path& path)
{
    // Lowercased so that ".TTF" and ".ttf" pick the same seeds.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Writes seeds into OUTPUT-FOLDER/target/name; the first write to a target empties its folder, so
// a rerun replaces a corpus instead of mixing old and new seeds.
class TCorpus {
public:
    explicit TCorpus(fs::path root) : FRoot(std::move(root)) {}

    void Add(const std::string& target, const TSeeds& seeds)
    {
        for (const auto& seed : seeds)
            Add(target, seed.Name, seed.Bytes);
    }

    void Add(const std::string& target, const std::string& name, const TByteVector& bytes)
    {
        const fs::path folder = FRoot / target;
        // insert reports true only the first time a target is seen, so the folder is cleared once
        // per run.
        if (FCleared.insert({target, true}).second) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        // A seed with a name already written in the same folder overwrites that file, while the
        // count still rises.
        sfnttest::WriteFile((folder / name).string(), bytes);
        ++FCounts[target];
    }

    // Real seeds are capped per target so that one large folder cannot swamp a corpus.
    bool WantsReal(const std::string& target) { return FRealCounts[target]++ < kMaxRealSeedsPerTarget; }

    // Counts are Add calls per target, fixtures and real files together.
    void Report() const
    {
        for (const auto& [target, count] : FCounts)
            std::cout << target << ": " << count << " seeds\n";
    }

private:
    fs::path FRoot;
    std::map<std::string, bool> FCleared;
    std::map<std::string, std::size_t> FCounts;
    std::map<std::string, std::size_t> FRealCounts;
};

// Metrics text and outline files, cut to the seed size: the readers look at their start (and
// a metrics file cut short is still one).
bool AddRealType1File(TCorpus& corpus, const fs::path& path, const std::string& extension, const std::string& name)
{
    const bool afm = extension == ".afm";
    const bool outline = extension == ".t1" || extension == ".pfb" || extension == ".pfa";
    // Returns true for any Type 1 extension even when both caps are full, so AddRealFiles still
    // skips such a file; ".pfm" files are not handled here and are dropped by the later SFNT and
    // bitmap check.
    if (!afm && !outline)
        return false;
    TByteVector bytes = ReadWholeFile(path);
    // Metrics text is cut to 64 KiB and outline files to 8 KiB; shorter files keep their size.
    bytes.resize(std::min<std::size_t>(bytes.size(), afm ? kMaxSeedSize : kMaxRealOutlineSeedSize));
    if (afm && corpus.WantsReal("fuzz_afm"))
        corpus.Add("fuzz_afm", name, bytes);
    if (outline && corpus.WantsReal("fuzz_type1"))
        corpus.Add("fuzz_type1", name, qmfuzz::JoinType1Input(qmtest::BuildPfm(), bytes));
    return true;
}

// A real cmap table behind the mappings target's flag byte (16 columns).
TByteVector CmapSeed(const TByteVector& table)
{
    // Braces make a one-byte vector holding 30, binary 11110: bit 0 is clear, so not a Type 1
    // face, and bits 1-4 give 15, so 15 + 1 = 16 columns.
    TByteVector bytes{30};
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

void AddRealFiles(TCorpus& corpus, const std::vector<std::string>& folders)
{
    static const std::map<std::string, std::string> tableTargets = {
        {"name", "fuzz_table_name"}, {"OS/2", "fuzz_table_os2"}, {"head", "fuzz_table_head"},
        {"maxp", "fuzz_table_maxp"}, {"post", "fuzz_table_post"}, {"kern", "fuzz_table_kern"},
        {"cmap", "fuzz_character_mappings"}};
    for (const fs::path& path : FontFilesOf(folders)) {
        const std::string extension = LowerExtension(path);
        const std::string name = "real-" + path.filename().string();
        if (AddRealType1File(corpus, path, extension, name))
            continue;
        const bool sfnt = extension == ".ttf" || extension == ".otf";
        if (!sfnt && extension != ".fon")
            continue;
        const TByteVector bytes = ReadWholeFile(path);
        // Only small files become whole-file seeds, but tables are still cut from any scanned file
        // up to 8 MiB, each table kept under 64 KiB.
        if (bytes.size() <= kMaxSeedSize) {
            const std::string whole = sfnt ? "fuzz_sfnt" : "fuzz_bitmap_font";
            // One cap check on the whole-file target also gates the table-list and request seeds,
            // which have no cap of their own here.
            if (corpus.WantsReal(whole)) {
                corpus.Add(whole, name, bytes);
                if (sfnt)
                    corpus.Add("fuzz_sfnt_table_list", name, bytes);
                // Index 0 is ".ttf" and index 3 is ".fon" in kRequestExtensions, so ".otf" files
                // are also requested as ".ttf".
                corpus.Add("fuzz_read_request", name, qmfuzz::JoinRequestInput(sfnt ? 0 : 3, 0, bytes));
            }
        }
        if (sfnt)
            for (const auto& [tag, table] : CutTables(bytes))
                if (auto target = tableTargets.find(tag); target != tableTargets.end() && corpus.WantsReal(target->second))
                    corpus.Add(target->second, name, target->second == "fuzz_character_mappings" ? CmapSeed(table) : table);
    }
}

// The character mappings target: a flag byte (Type 1 face, column count), then a cmap.
TSeeds CmapTables()
{
    using namespace cmaptest;
    // The flag byte follows the mappings target's layout: 14 gives (7 + 1) = 8 columns, 22 gives
    // 12, 6 gives 4, and 1 marks a Type 1 face with one column over an empty cmap.
    const auto seed = [](const std::string& name, std::uint8_t flags, const TByteVector& cmap) {
        TByteVector bytes{flags};
        bytes.insert(bytes.end(), cmap.begin(), cmap.end());
        return TSeed{name, bytes};
    };
    return {
        seed("bmp", 30, Cmap({{3, 1, Format4({{0x20, 0x7E, 0, {}}, {0xA0, 0xFF, 0, {}}})}})),
        seed("glyph-array", 14, Cmap({{3, 1, Format4({{0x41, 0x43, 5, {0, 7, 9}}, {0x100, 0x17F, 0xFFE0, {}}})}})),
        seed("full-repertoire", 22, Cmap({{3, 1, Format4({{0x20, 0x7E, 0, {}}})},
                                          {3, 10, Format12({{0x20, 0x7E, 1}, {0x4E00, 0x9FA5, 200}, {0x1F600, 0x1F64F, 9}})}})),
        seed("symbol", 30, Cmap({{3, 0, Format4({{0xF020, 0xF0FF, 0, {}}})}})),
        seed("shift-jis", 6, Cmap({{3, 2, Format4({{0x8140, 0x81FF, 0, {}}})}})),
        seed("type1", 1, {}),
        seed("ansi", 30, Cmap({{1, 0, Format4({{0x20, 0x7E, 0, {}}})}})),
    };
}

void AddRequestSeeds(TCorpus& corpus)
{
    // Each SFNT fixture goes in twice, as ".ttf" with hint 0 and as ".dat" (index 5) with hint 1,
    // so the same bytes run under a plain name and a name that says nothing.
    for (const auto& seed : SfntFonts()) {
        corpus.Add("fuzz_read_request", "ttf-" + seed.Name, qmfuzz::JoinRequestInput(0, 0, seed.Bytes));
        corpus.Add("fuzz_read_request", "dat-hint1-" + seed.Name, qmfuzz::JoinRequestInput(5, 1, seed.Bytes));
    }
    for (const auto& seed : Collections())
        corpus.Add("fuzz_read_request", "ttc-" + seed.Name, qmfuzz::JoinRequestInput(2, 0, seed.Bytes));
    for (const auto& seed : BitmapFonts())
        corpus.Add("fuzz_read_request", "fon-" + seed.Name, qmfuzz::JoinRequestInput(3, 1, seed.Bytes));
    for (const auto& seed : Type1Pairs()) {
        // SplitType1Input reverses JoinType1Input, so only the PFM part of each pair is kept and
        // its outline is dropped.
        const auto metrics = qmfuzz::SplitType1Input(seed.Bytes).Metrics;
        const TByteVector file(metrics.begin(), metrics.end());
        corpus.Add("fuzz_read_request", "pfm-" + seed.Name, qmfuzz::JoinRequestInput(4, 0, file));
        corpus.Add("fuzz_read_request", "pfm-hint2-" + seed.Name, qmfuzz::JoinRequestInput(4, 2, file));
    }
    for (const auto& seed : AfmFiles())
        corpus.Add("fuzz_read_request", "afm-" + seed.Name, qmfuzz::JoinRequestInput(6, 0, seed.Bytes));
    // Index 7 is ".t1": the built outline file read on its own, without a metrics file.
    corpus.Add("fuzz_read_request", "t1-alone", qmfuzz::JoinRequestInput(7, 0, qmtest::BuildType1Outline()));
    corpus.Add("fuzz_read_request", "t1-alone-hint2", qmfuzz::JoinRequestInput(7, 2, qmtest::BuildType1Outline()));
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 for a usage error, kept apart from 1 for a failure during the run.
    if (argc < 2) {
        std::cerr << "usage: fuzz_seed_writer OUTPUT-FOLDER [FONT-FOLDER...]\n";
        return 2;
    }
    try {
        TCorpus corpus(argv[1]);
        // Fixtures go in before real files; each target's folder is cleared on its first Add, so
        // the real seeds added later join it.
        corpus.Add("fuzz_sfnt", SfntFonts());
        corpus.Add("fuzz_sfnt_table_list", SfntFonts());
        corpus.Add("fuzz_collection", Collections());
        corpus.Add("fuzz_type1", Type1Pairs());
        corpus.Add("fuzz_afm", AfmFiles());
        corpus.Add("fuzz_bitmap_font", BitmapFonts());
        corpus.Add("fuzz_table_name", NameTables());
        corpus.Add("fuzz_table_os2", Os2Tables());
        corpus.Add("fuzz_table_head", HeadTables());
        corpus.Add("fuzz_table_maxp", MaxpTables());
        corpus.Add("fuzz_table_post", PostTables());
        corpus.Add("fuzz_table_kern", KernTables());
        corpus.Add("fuzz_character_mappings", CmapTables());
        AddRequestSeeds(corpus);
        // Every argument after the output folder is a font folder; with none, only fixtures are
        // written.
        AddRealFiles(corpus, std::vector<std::string>(argv + 2, argv + argc));
        corpus.Report();
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seed_writer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

/*
 * Checks the light Type 1 reader on printer font metrics files, Adobe font metrics text and
 * outline files written into fresh folders. Binary metrics come from BuildPfm, whose default
 * fields describe a well-formed face; the text and outline files come from the qmtest text
 * builders. IsValidPair and IsValidOutline are static checks on paths. LoadFromFile or
 * LoadFromOutline fill the reader's Item, and ReadExtendedInfo fills a separate record. Every
 * loader is also fed each prefix of a valid file, and the tests pass as long as no fault occurs.
 */
#include "LegacyFontBuilder.h"
#include "ReaderTestSupport.h"
#include "Type1TextBuilder.h"

#include "fontfile/Type1FontLight.h"

#include <gtest/gtest.h>

#include <filesystem>

using fontfile::TExtendedFontInfoRecord;
using fontfile::TType1FontLight;
using qmtest::BuildPfm;
using qmtest::TPfmFields;
using qmtest::Utf8;

namespace {

// For a pair case, MetricsName sets the extension that decides which checks apply. When
// OutlineIsFolder is set, the outline path is created as a directory and OutlineExists is not
// looked at.
struct TPairCase {
    const char* Name;
    const char* MetricsName;
    TPfmFields Fields;
    std::size_t CutTo;    // 0: the whole file
    bool OutlineExists;
    bool OutlineIsFolder;
    bool Expected;
};

// Starts from the default TPfmFields and applies one change. A captureless lambda converts to this
// function pointer, so each case stays one expression.
TPfmFields With(void (*change)(TPfmFields&))
{
    TPfmFields fields;
    change(fields);
    return fields;
}

TEST(Type1FontLight, PairCheck)
{
    // The ".pfm" extension, in either case, skips both the version bit check and the size check.
    // Any other extension needs both of them. The cut cases make 147 bytes the smallest metrics
    // file accepted; at 147 the size mismatch is tolerated, while 146 is rejected.
    const TPairCase cases[] = {
        {"well-formed pair", "a.pfm", {}, 0, true, false, true},
        {"upper-case extension", "a.PFM", {}, 0, true, false, true},
        {"outline missing", "a.pfm", {}, 0, false, false, false},
        {"outline is a folder", "a.pfm", {}, 0, true, true, false},
        {"not a PostScript font", "a.pfm", With([](TPfmFields& f) { f.Type = 128; }), 0, true, false, false},
        {"146 bytes", "a.pfm", {}, 146, true, false, false},
        {"147 bytes", "a.pfm", With([](TPfmFields& f) { f.SizeMatchesFile = false; }), 147, true, false, true},
        {".PFM needs neither version bit nor size",
         "a.pfm", With([](TPfmFields& f) { f.Version = 0; f.SizeMatchesFile = false; }), 0, true, false, true},
        {"other extension, version bit and size", "a.met", {}, 0, true, false, true},
        {"other extension without version bit", "a.met", With([](TPfmFields& f) { f.Version = 0x0200; }), 0, true,
         false, false},
        {"other extension, wrong size", "a.met", With([](TPfmFields& f) { f.SizeMatchesFile = false; }), 0, true,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh folder per case keeps an earlier case's outline file or directory from answering
        // this one.
        const std::string folder = qmtest::FreshFolder("type1-pair");
        auto bytes = BuildPfm(c.Fields);
        if (c.CutTo)
            bytes.resize(c.CutTo);
        const std::string metrics = folder + "/" + c.MetricsName;
        const std::string outline = folder + "/a.pfb";
        qmtest::WriteFile(metrics, bytes);
        if (c.OutlineIsFolder)
            std::filesystem::create_directory(outline);
        else if (c.OutlineExists)
            qmtest::WriteFile(outline, {0x80, 0x01});
        EXPECT_EQ(TType1FontLight::IsValidPair(metrics, outline), c.Expected);
    }
    // Paths that do not exist yield false rather than an exception.
    EXPECT_FALSE(TType1FontLight::IsValidPair("/nonexistent/a.pfm", "/nonexistent/a.pfb"));
}

struct TLoadCase {
    const char* Name;
    TPfmFields Fields;
    const char* Family;
    const char* Registry;
    const char* FaceFull;
    const char* Style;
    bool Regular;
};

TEST(Type1FontLight, LoadGivesNamesAndDerivedStyle)
{
    // The derived style comes only from weight and italic: above 400 is bold, and any nonzero
    // italic byte is italic. So "Test-Serif-Bold" still gives "Regular". The registry name is the
    // PostScript name with hyphens turned into blanks, so "Test-Serif-Bold" becomes "Test Serif
    // Bold".
    const TLoadCase cases[] = {
        {"regular", {}, "Test Serif", "TestSerif Regular", "TestSerif-Regular", "Regular", true},
        {"weight 401 is bold", With([](TPfmFields& f) { f.Weight = 401; }), "Test Serif", "TestSerif Regular",
         "TestSerif-Regular", "Bold", false},
        {"bold italic", With([](TPfmFields& f) { f.Weight = 700; f.Italic = 1; }), "Test Serif", "TestSerif Regular",
         "TestSerif-Regular", "Bold Italic", false},
        {"italic at 400", With([](TPfmFields& f) { f.Italic = 255; }), "Test Serif", "TestSerif Regular",
         "TestSerif-Regular", "Italic", false},
        {"two hyphens become blanks", With([](TPfmFields& f) { f.PostScriptName = "Test-Serif-Bold"; }),
         "Test Serif", "Test Serif Bold", "Test-Serif-Bold", "Regular", true},
        {"no names when the face offset is inside the header", With([](TPfmFields& f) { f.WithNames = false; }), "",
         "", "", "Regular", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = qmtest::FreshFolder("type1-load") + "/a.pfm";
        qmtest::WriteFile(file, BuildPfm(c.Fields));
        TType1FontLight reader;
        reader.LoadFromFile(file);
        const auto& item = reader.Item();
        EXPECT_EQ(Utf8(item.FamilyName()), c.Family);
        EXPECT_EQ(Utf8(item.RegistryName()), c.Registry);
        EXPECT_EQ(Utf8(item.FaceFullName()), c.FaceFull);
        EXPECT_EQ(Utf8(item.StyleName()), c.Style);
        EXPECT_EQ(item.IsRegular(), c.Regular);
        // WeightClass echoes the file's weight, and Italic is true for any nonzero italic byte, 1
        // and 255 alike.
        EXPECT_EQ(item.WeightClass(), c.Fields.Weight);
        EXPECT_EQ(item.Italic(), c.Fields.Italic != 0);
        EXPECT_EQ(item.GdiTypeBits(), 2);
        EXPECT_EQ(item.FontKind(), 3);
        // A metrics-file load leaves the full name and the preferred family empty in every case.
        EXPECT_TRUE(item.FullName().empty());
        EXPECT_TRUE(item.PreferredFamily().empty());
    }
}

TEST(Type1FontLight, NamesStopAt256Characters)
{
    TPfmFields fields;
    fields.FaceName = std::string(300, 'F');
    const std::string file = qmtest::FreshFolder("type1-long") + "/a.pfm";
    qmtest::WriteFile(file, BuildPfm(fields));
    TType1FontLight reader;
    reader.LoadFromFile(file);
    // A 300-character face name yields a family name of exactly 256 characters.
    EXPECT_EQ(reader.Item().FamilyName(), std::u16string(256, u'F'));
}

TEST(Type1FontLight, ExtendedReadGivesKerningPairsAndCopyright)
{
    const std::string folder = qmtest::FreshFolder("type1-extended");
    TPfmFields fields;
    fields.KernPairs = 40000;  // read unsigned
    fields.Copyright = std::string(70, 'C');
    qmtest::WriteFile(folder + "/a.pfm", BuildPfm(fields));
    TType1FontLight reader;
    TExtendedFontInfoRecord record;
    reader.ReadExtendedInfo(folder + "/a.pfm", record);
    EXPECT_EQ(record.KerningPairs, 40000);
    EXPECT_EQ(record.CopyrightNotice, std::u16string(60, u'C'));

    fields.WithNames = false;
    qmtest::WriteFile(folder + "/b.pfm", BuildPfm(fields));
    TExtendedFontInfoRecord untouched;
    reader.ReadExtendedInfo(folder + "/b.pfm", untouched);
    EXPECT_EQ(untouched.KerningPairs, -1);
    EXPECT_TRUE(untouched.CopyrightNotice.empty());
}

TEST(Type1FontLight, MissingFileRaises)
{
    TType1FontLight reader;
    // Both loaders throw for a missing file, whereas IsValidPair returns false for one.
    EXPECT_THROW(reader.LoadFromFile("/nonexistent/a.pfm"), std::exception);
    TExtendedFontInfoRecord record;
    EXPECT_THROW(reader.ReadExtendedInfo("/nonexistent/a.pfm", record), std::exception);
}

TEST(Type1FontLight, EveryPrefixReadsWithoutFault)
{
    const auto bytes = BuildPfm();
    const std::string folder = qmtest::FreshFolder("type1-prefix");
    // A one-byte outline sits beside the metrics file so that the pair check has an existing
    // outline for each prefix.
    qmtest::WriteFile(folder + "/a.pfb", {1});
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        const std::string file = folder + "/a.pfm";
        qmtest::WriteFile(file, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
        TType1FontLight::IsValidPair(file, folder + "/a.pfb");
        TType1FontLight reader;
        reader.LoadFromFile(file);
        TExtendedFontInfoRecord record;
        reader.ReadExtendedInfo(file, record);
    }
}

// Adobe font metrics files and outline files alone give their names as printer font metrics
// files give theirs: the family name, the PostScript name (with blanks for hyphens in the
// registry name) and the derived style.
struct TTextCase {
    const char* Name;
    qmtest::TType1Names Names;
    const char* Family;
    const char* Registry;
    const char* FaceFull;
    const char* Style;
    // The expected weight class: Light 300, the default 400, Medium 500 and Bold 700. Medium at
    // 500 is above 400, so its derived style is "Bold".
    int Weight;
    bool Italic;
    // The expectation for IsSymbol; for outline loads the test requires false whatever this holds.
    bool Symbol;  // read from metrics files only
};

// The same pattern as With, for the text and outline builders' names.
qmtest::TType1Names Names(void (*change)(qmtest::TType1Names&))
{
    qmtest::TType1Names names;
    change(names);
    return names;
}

TEST(Type1FontLight, MetricsTextAndOutlineAloneGiveNamesAsMetricsFilesDo)
{
    // Both "-12" and "9.5" as ItalicAngle make the face italic. With no family name, the part of
    // the PostScript name before its hyphen is used. Bytes that are not UTF-8, such as 0xE9, are
    // read through the ANSI code page and compared as UTF-8 "é".
    const TTextCase cases[] = {
        {"regular", {}, "Test Serif", "TestSerif Regular", "TestSerif-Regular", "Regular", 400, false, false},
        {"bold italic",
         Names([](qmtest::TType1Names& n) { n.FontName = "Test-Serif-BoldItalic"; n.Weight = "Bold"; n.ItalicAngle = "-12"; }),
         "Test Serif", "Test Serif BoldItalic", "Test-Serif-BoldItalic", "Bold Italic", 700, true, false},
        {"medium is bold by the derived style", Names([](qmtest::TType1Names& n) { n.Weight = "Medium"; }),
         "Test Serif", "TestSerif Regular", "TestSerif-Regular", "Bold", 500, false, false},
        {"light oblique", Names([](qmtest::TType1Names& n) { n.Weight = "Light"; n.ItalicAngle = "9.5"; }),
         "Test Serif", "TestSerif Regular", "TestSerif-Regular", "Italic", 300, true, false},
        {"font-specific encoding is a symbol font", Names([](qmtest::TType1Names& n) { n.EncodingScheme = "FontSpecific"; }),
         "Test Serif", "TestSerif Regular", "TestSerif-Regular", "Regular", 400, false, true},
        {"no family name: the PostScript name's family part", Names([](qmtest::TType1Names& n) { n.FamilyName = ""; }),
         "TestSerif", "TestSerif Regular", "TestSerif-Regular", "Regular", 400, false, false},
        {"UTF-8 names", Names([](qmtest::TType1Names& n) { n.FamilyName = "Caf\xC3\xA9"; }), "Caf\xC3\xA9",
         "TestSerif Regular", "TestSerif-Regular", "Regular", 400, false, false},
        {"other bytes are the ANSI code page's", Names([](qmtest::TType1Names& n) { n.FamilyName = "Caf\xE9"; }),
         "Caf\xC3\xA9", "TestSerif Regular", "TestSerif-Regular", "Regular", 400, false, false},
    };
    for (const auto& c : cases) {
        const std::string folder = qmtest::FreshFolder("type1-text");
        qmtest::WriteFile(folder + "/a.afm", qmtest::BuildAfm(c.Names));
        qmtest::WriteFile(folder + "/a.pfb", qmtest::BuildType1Outline(c.Names, true));
        qmtest::WriteFile(folder + "/a.t1", qmtest::BuildType1Outline(c.Names, false));
        // The same case is loaded three times: AFM text through LoadFromFile, and the binary and
        // clear-text outlines through LoadFromOutline. The results must agree except for IsSymbol.
        for (const char* source : {"metrics", "pfb", "t1"}) {
            SCOPED_TRACE(std::string(c.Name) + " from " + source);
            TType1FontLight reader;
            if (std::string(source) == "metrics")
                reader.LoadFromFile(folder + "/a.afm");
            else
                reader.LoadFromOutline(folder + "/a." + source);
            const auto& item = reader.Item();
            EXPECT_EQ(Utf8(item.FamilyName()), c.Family);
            EXPECT_EQ(Utf8(item.RegistryName()), c.Registry);
            EXPECT_EQ(Utf8(item.FaceFullName()), c.FaceFull);
            EXPECT_EQ(Utf8(item.FullName()), c.Names.FullName);
            EXPECT_EQ(Utf8(item.StyleName()), c.Style);
            EXPECT_EQ(item.WeightClass(), c.Weight);
            EXPECT_EQ(item.Italic(), c.Italic);
            EXPECT_EQ(item.IsSymbol(), c.Symbol && std::string(source) == "metrics");
            EXPECT_EQ(item.GdiTypeBits(), 2);
            EXPECT_EQ(item.FontKind(), 3);
        }
    }
}

TEST(Type1FontLight, AnOutlineWithALongClearTextIsReadToItsNames)
{
    // Names behind 20 kilobytes of comments: beyond the first read of the clear text.
    std::string text = qmtest::Type1ClearText();
    // If the clear text lacked "12 dict begin", find would return npos and insert would throw
    // out_of_range, which fails the test.
    text.insert(text.find("12 dict begin"), std::string(20 * 1024, '%') + "\n");
    const std::string file = qmtest::FreshFolder("type1-long-clear-text") + "/a.t1";
    qmtest::WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    TType1FontLight reader;
    reader.LoadFromOutline(file);
    EXPECT_EQ(Utf8(reader.Item().FamilyName()), "Test Serif");
    TExtendedFontInfoRecord record;
    reader.ReadExtendedInfo(file, record);
    EXPECT_EQ(Utf8(record.CopyrightNotice), "(c) Test Foundry");
}

TEST(Type1FontLight, MetricsTextPairsWithAnyExistingOutlineUnderAnyName)
{
    const std::string folder = qmtest::FreshFolder("type1-afm-pair");
    qmtest::WriteFile(folder + "/a.afm", qmtest::BuildAfm());
    qmtest::WriteFile(folder + "/a.metrics", qmtest::BuildAfm());
    qmtest::WriteFile(folder + "/junk.afm", {'j', 'u', 'n', 'k'});
    qmtest::WriteFile(folder + "/a.t1", qmtest::BuildType1Outline());
    // Text metrics pair with an outline whatever the metrics file's extension or the outline's
    // name. They are rejected when the metrics content is junk, when the outline is missing or a
    // folder, or when the two paths are swapped.
    EXPECT_TRUE(TType1FontLight::IsValidPair(folder + "/a.afm", folder + "/a.t1"));
    EXPECT_TRUE(TType1FontLight::IsValidPair(folder + "/a.metrics", folder + "/a.t1"));
    EXPECT_FALSE(TType1FontLight::IsValidPair(folder + "/a.afm", folder + "/missing.t1"));
    EXPECT_FALSE(TType1FontLight::IsValidPair(folder + "/a.afm", folder));
    EXPECT_FALSE(TType1FontLight::IsValidPair(folder + "/junk.afm", folder + "/a.t1"));
    EXPECT_FALSE(TType1FontLight::IsValidPair(folder + "/a.t1", folder + "/a.afm"));

    EXPECT_TRUE(TType1FontLight::IsValidOutline(folder + "/a.t1"));
    EXPECT_FALSE(TType1FontLight::IsValidOutline(folder + "/a.afm"));
    EXPECT_FALSE(TType1FontLight::IsValidOutline(folder + "/missing.t1"));
}

TEST(Type1FontLight, ExtendedReadOfMetricsTextAndOutlineAlone)
{
    const std::string folder = qmtest::FreshFolder("type1-text-extended");
    qmtest::TType1Names names;
    names.KernPairs = 40;
    qmtest::WriteFile(folder + "/kerned.afm", qmtest::BuildAfm(names));
    names.KernPairs = -1;
    qmtest::WriteFile(folder + "/plain.afm", qmtest::BuildAfm(names));
    qmtest::WriteFile(folder + "/a.pfb", qmtest::BuildType1Outline(names, true));

    const std::pair<const char*, int> cases[] = {{"kerned.afm", 40}, {"plain.afm", 0}, {"a.pfb", -1}};
    for (const auto& [file, pairs] : cases) {
        SCOPED_TRACE(file);
        TExtendedFontInfoRecord record;
        TType1FontLight().ReadExtendedInfo(folder + "/" + file, record);
        EXPECT_EQ(record.KerningPairs, pairs);
        EXPECT_EQ(Utf8(record.CopyrightNotice), "(c) Test Foundry");
    }
}

TEST(Type1FontLight, EveryPrefixOfTextFilesReadsWithoutFault)
{
    const std::string folder = qmtest::FreshFolder("type1-text-prefix");
    qmtest::WriteFile(folder + "/a.t1", qmtest::BuildType1Outline());
    // Each prefix of an AFM file and of a binary outline is written to one extensionless path.
    // Every entry point runs on it, including both loaders on the same bytes, and the test
    // requires only that nothing faults.
    for (const auto& bytes : {qmtest::BuildAfm(), qmtest::BuildType1Outline({}, true)}) {
        for (std::size_t size = 0; size <= bytes.size(); ++size) {
            const std::string file = folder + "/cut";
            qmtest::WriteFile(file, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
            TType1FontLight::IsValidPair(file, folder + "/a.t1");
            TType1FontLight::IsValidOutline(file);
            TType1FontLight metrics;
            metrics.LoadFromFile(file);
            TType1FontLight outline;
            outline.LoadFromOutline(file);
            TExtendedFontInfoRecord record;
            metrics.ReadExtendedInfo(file, record);
        }
    }
}

} // namespace

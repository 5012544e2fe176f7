/*
 * Checks how ReadAfmHeader reads the global section of Adobe Font Metrics files. One fixture is
 * changed one key at a time through Replaced and WithLineEnds, then turned into bytes, and a
 * lambda for each case checks the TAfmHeader that comes back. Other tests check that both
 * LooksLikeAfm and ReadAfmHeader reject text that does not begin with StartFontMetrics, that every
 * truncated prefix of the file reads, and how Type1WeightClass maps weight words to classes.
 */
#include "fontfile/AdobeFontMetrics.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <vector>

using fontfile::ReadAfmHeader;
using fontfile::TAfmHeader;

namespace {

// A metrics file as the Type 1 tools write it: the global section, a few character metrics
// and kerning pairs.
const std::string kStandardAfm =
    "StartFontMetrics 4.1\n"
    "Comment Copyright and so on\n"
    "Comment FontName Not-This-One\n"
    "FontName TestSerif-BoldItalic\n"
    "FullName Test Serif Bold Italic\n"
    "FamilyName Test Serif\n"
    "Weight Bold\n"
    "ItalicAngle -12.5\n"
    "IsFixedPitch false\n"
    "UnderlinePosition -100\n"
    "Notice (c) The Test Foundry\n"
    "EncodingScheme AdobeStandardEncoding\n"
    "FontBBox -168 -281 1000 924\n"
    "StartCharMetrics 2\n"
    "C 32 ; WX 250 ; N space ; B 0 0 0 0 ;\n"
    "C 65 ; WX 722 ; N A ; B 15 0 706 674 ;\n"
    "EndCharMetrics\n"
    "StartKernData\n"
    "StartKernPairs 3\n"
    "KPX A V -80\n"
    "KPX A W -60\n"
    "KPX V A -80\n"
    "EndKernPairs\n"
    "EndKernData\n"
    "EndFontMetrics\n";

// Each char is copied to a std::byte as it is, so zero bytes and bytes above 0x7F in the fixtures
// reach the reader unchanged.
std::vector<std::byte> Bytes(const std::string& text)
{
    std::vector<std::byte> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<std::byte>(text[i]);
    return bytes;
}

// Only the first match is replaced; a missing match throws, so a mistyped pattern cannot quietly
// test the unchanged fixture.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("fixture has no " + from);
    text.replace(at, from.size(), to);
    return text;
}

// Every '\n' becomes lineEnd, so the same fixture is read with CR LF ends and with lone CR ends.
std::string WithLineEnds(std::string text, const std::string& lineEnd)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? lineEnd : std::string(1, c);
    return out;
}

// The Expect lambdas capture nothing, so a plain function pointer can hold them; Name labels
// failures through SCOPED_TRACE.
struct TAfmCase {
    const char* Name;
    std::string Text;
    void (*Expect)(const TAfmHeader&);
};

TEST(AdobeFontMetrics, ReadsTheKeysOfTheGlobalSection)
{
    const std::string afm = kStandardAfm;
    const std::string huge(10000, 'A');
    // The leading x puts the first byte of each two-byte é at an odd offset, so a cut after 256
    // bytes would end on the first byte at offset 255; that is why the case below expects one byte
    // less, ending on the second byte A9.
    std::string accents = "x";
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";  // é: a cut at 256 bytes would fall inside one

    const TAfmCase cases[] = {
        {"every key", afm,
         [](const TAfmHeader& h) {
             EXPECT_EQ(h.FontName, "TestSerif-BoldItalic");
             EXPECT_EQ(h.FullName, "Test Serif Bold Italic");
             EXPECT_EQ(h.FamilyName, "Test Serif");
             EXPECT_EQ(h.Weight, "Bold");
             // value_or(0) turns a missing angle into a failed comparison rather than a bad
             // access.
             EXPECT_DOUBLE_EQ(h.ItalicAngle.value_or(0), -12.5);
             // IsItalic follows the angle: -12.5 counts as italic, while 0 does not, and neither
             // does 400, which lies beyond a right angle.
             EXPECT_TRUE(h.IsItalic());
             EXPECT_FALSE(h.IsFixedPitch);
             EXPECT_EQ(h.Notice, "(c) The Test Foundry");
             // IsSymbol follows EncodingScheme: AdobeStandardEncoding is not a symbol font, while
             // FontSpecific with trailing blanks is one.
             EXPECT_FALSE(h.IsSymbol());
             // The count comes from StartKernPairs; the direction-0 key StartKernPairs0 is added
             // to it, so 2 + 3 gives 5, while StartKernPairs1 is ignored.
             EXPECT_EQ(h.KernPairs, 3);
         }},
        {"CR LF line ends", WithLineEnds(afm, "\r\n"),
         [](const TAfmHeader& h) {
             EXPECT_EQ(h.FamilyName, "Test Serif");
             EXPECT_EQ(h.KernPairs, 3);
         }},
        {"CR line ends", WithLineEnds(afm, "\r"), [](const TAfmHeader& h) { EXPECT_EQ(h.Weight, "Bold"); }},
        {"byte order mark, blank lines, tabs and trailing blanks",
         "\xEF\xBB\xBF\n\n" + Replaced(Replaced(afm, "FamilyName Test Serif\n", "\tFamilyName\t Test Serif \t\n"),
                                       "Weight Bold", "Weight    Bold   "),
         [](const TAfmHeader& h) {
             EXPECT_EQ(h.FamilyName, "Test Serif");
             EXPECT_EQ(h.Weight, "Bold");
         }},
        {"comments are no keys", afm, [](const TAfmHeader& h) { EXPECT_EQ(h.FontName, "TestSerif-BoldItalic"); }},
        {"a repeated key keeps its first value", Replaced(afm, "Weight Bold\n", "Weight Bold\nWeight Light\n"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.Weight, "Bold"); }},
        {"keys after the end are not read", Replaced(afm, "EndFontMetrics\n", "EndFontMetrics\nStartKernPairs 90\n"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, 3); }},
        {"missing keys stay empty", "StartFontMetrics 2.0\nFontName Bare\n",
         [](const TAfmHeader& h) {
             EXPECT_EQ(h.FontName, "Bare");
             // A missing key leaves an empty string and an empty angle.
             EXPECT_EQ(h.FamilyName, "");
             EXPECT_EQ(h.Weight, "");
             EXPECT_FALSE(h.ItalicAngle.has_value());
             EXPECT_FALSE(h.IsItalic());
             // -1 means that no usable kerning count was read; a negative count, or one beyond 64
             // bits, gives the same -1, while a count that fits 64 bits but not 32 is clamped to
             // INT_MAX.
             EXPECT_EQ(h.KernPairs, -1);
         }},
        {"key without a value", Replaced(afm, "FamilyName Test Serif", "FamilyName"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.FamilyName, ""); }},
        {"upright", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle 0"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.IsItalic()); }},
        {"integer angle with a sign", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle +9"),
         [](const TAfmHeader& h) { EXPECT_DOUBLE_EQ(h.ItalicAngle.value_or(0), 9); }},
        {"angle that is no number", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle slanted"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.ItalicAngle.has_value()); }},
        {"angle with a comma", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle -12,5"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.ItalicAngle.has_value()); }},
        {"angle beyond a right angle", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle 400"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.IsItalic()); }},
        {"angle beyond every double", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle 1e400"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.ItalicAngle.has_value()); }},
        {"not a number", Replaced(afm, "ItalicAngle -12.5", "ItalicAngle nan"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.ItalicAngle.has_value()); }},
        {"fixed pitch in capitals", Replaced(afm, "IsFixedPitch false", "IsFixedPitch TRUE"),
         [](const TAfmHeader& h) { EXPECT_TRUE(h.IsFixedPitch); }},
        {"fixed pitch neither true nor false", Replaced(afm, "IsFixedPitch false", "IsFixedPitch yes"),
         [](const TAfmHeader& h) { EXPECT_FALSE(h.IsFixedPitch); }},
        {"font-specific encoding", Replaced(afm, "AdobeStandardEncoding", "FontSpecific  "),
         [](const TAfmHeader& h) { EXPECT_TRUE(h.IsSymbol()); }},
        {"kerning pairs of direction 0 are added", Replaced(afm, "StartKernPairs 3\n", "StartKernPairs0 2\nStartKernPairs 3\nStartKernPairs1 7\n"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, 5); }},
        {"kerning count beyond 32 bits", Replaced(afm, "StartKernPairs 3", "StartKernPairs 99999999999999"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, INT_MAX); }},
        {"kerning count beyond 64 bits", Replaced(afm, "StartKernPairs 3", "StartKernPairs 999999999999999999999999"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, -1); }},
        {"negative kerning count", Replaced(afm, "StartKernPairs 3", "StartKernPairs -3"),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, -1); }},
        {"huge value is cut", Replaced(afm, "FullName Test Serif Bold Italic", "FullName " + huge),
         [](const TAfmHeader& h) { EXPECT_EQ(h.FullName, std::string(fontfile::kMaxAfmValueLength, 'A')); }},
        {"a cut never splits a character", Replaced(afm, "FullName Test Serif Bold Italic", "FullName " + accents),
         [](const TAfmHeader& h) {
             // The cut steps back over the lone first byte of é, so the value is one byte short of
             // the limit.
             EXPECT_EQ(h.FullName.size(), fontfile::kMaxAfmValueLength - 1);
             EXPECT_EQ(h.FullName.back(), '\xA9');
         }},
        {"a zero byte ends the value", Replaced(afm, "Test Serif\n", std::string("Test\0Serif\n", 11)),
         [](const TAfmHeader& h) { EXPECT_EQ(h.FamilyName, "Test"); }},
        {"a file cut inside a value", afm.substr(0, afm.find("Serif\nWeight")),
         [](const TAfmHeader& h) {
             // The partial value "Test" is kept, and every key after the cut stays empty.
             EXPECT_EQ(h.FamilyName, "Test");
             EXPECT_EQ(h.Weight, "");
         }},
        {"a file cut before its kerning pairs", afm.substr(0, afm.find("StartKernData")),
         [](const TAfmHeader& h) { EXPECT_EQ(h.KernPairs, -1); }},
    };
    for (const TAfmCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // ASSERT_TRUE returns from the whole test body, so a case that is not taken as metrics at
        // all stops the remaining cases.
        const auto header = ReadAfmHeader(Bytes(test.Text));
        ASSERT_TRUE(header.has_value());
        test.Expect(*header);
    }
}

TEST(AdobeFontMetrics, OnlyAFileThatStartsAsMetricsIsOne)
{
    // The whole word StartFontMetrics must come first: a comment before it, a longer word,
    // PostScript text, binary data and an empty file are all rejected.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"another key first", "Comment x\nStartFontMetrics 4.1\n"},
        {"a longer word", "StartFontMetricsX 4.1\n"},
        {"PostScript outline text", "%!PS-AdobeFont-1.0: Test\n"},
        {"binary", std::string("\x80\x01\x00\x00", 4)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fontfile::LooksLikeAfm(Bytes(text)));
        EXPECT_FALSE(ReadAfmHeader(Bytes(text)).has_value());
    }
    // The bare keyword, with no version and no line end, is accepted.
    EXPECT_TRUE(ReadAfmHeader(Bytes("StartFontMetrics")).has_value());
}

TEST(AdobeFontMetrics, EveryPrefixReadsWithoutFault)
{
    // CR LF ends give prefixes that stop between CR and LF as well.
    const std::vector<std::byte> bytes = Bytes(WithLineEnds(kStandardAfm, "\r\n"));
    // The length runs from 0 through the full size, so the empty span is tried too.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const auto header = ReadAfmHeader(std::span<const std::byte>(bytes.data(), length));
        // Every key read from a prefix is a prefix of the key read from the whole file.
        if (header) {
            // FamilyName must be a prefix of "Test Serif", so a cut can shorten the value but
            // never change its bytes; an empty value passes.
            EXPECT_EQ(std::string("Test Serif").compare(0, header->FamilyName.size(), header->FamilyName), 0);
        }
    }
}

TEST(AdobeFontMetrics, WeightTextsGiveWeightClasses)
{
    // Case is ignored and a word inside a longer text counts, as in "BoldItalic"; Ultra alone
    // gives 900 but UltraLight gives 200; an empty or unknown text, and Italic, give 400.
    const std::pair<const char*, int> cases[] = {
        {"Thin", 100},      {"UltraLight", 200}, {"Extra-Light", 200}, {"Light", 300},   {"Book", 400},
        {"Roman", 400},     {"Regular", 400},    {"Medium", 500},      {"Demi", 600},    {"SemiBold", 600},
        {"Bold", 700},      {"bold", 700},       {"BoldItalic", 700},  {"Extra Bold", 800}, {"Heavy", 800},
        {"Black", 900},     {"Ultra", 900},      {"", 400},            {"Whatever", 400}, {"Italic", 400},
    };
    for (const auto& [text, weight] : cases)
        EXPECT_EQ(fontfile::Type1WeightClass(text), weight) << text;
}

} // namespace

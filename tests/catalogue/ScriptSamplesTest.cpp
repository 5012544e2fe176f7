// What a preview shows for a face that lacks characters of its text: the text when the face
// covers it, else a sample of the script the face covers most, else its first characters.

#include "catalogue/CharacterCoverage.h"
#include "catalogue/FontItem.h"
#include "catalogue/ScriptSamples.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using catalogue::TCharacterCoverage;
using catalogue::TCodePointRange;

TCharacterCoverage Coverage(std::vector<TCodePointRange> ranges)
{
    return TCharacterCoverage(std::move(ranges));
}

// The characters a face for one script typically maps besides its own.
const TCodePointRange kSpaceAndDigits{0x20, 0x20};
const TCodePointRange kBasicLatin{0x20, 0x7E};

TEST(ScriptSamples, CoverageOfText)
{
    const TCharacterCoverage lao = Coverage({{0xE81, 0xEDF}, kSpaceAndDigits});
    EXPECT_TRUE(lao.CoversText(QString::fromUtf16(u"ພາສາ ລາວ")));
    EXPECT_FALSE(lao.CoversText(QStringLiteral("Noto Sans Lao")));
    // White space, controls and joiners need no glyph; an astral character does.
    const TCharacterCoverage latin = Coverage({{0x41, 0x5A}});
    EXPECT_TRUE(latin.CoversText(QString::fromUtf16(u"A\u00A0B\tC\u200D\u200E")));
    EXPECT_FALSE(latin.CoversText(QString::fromUtf16(u"A\U0001F600")));
    EXPECT_TRUE(Coverage({{0x1F600, 0x1F64F}}).CoversText(QString::fromUtf16(u"\U0001F600")));
    EXPECT_TRUE(Coverage({}).CoversText(QString()));
    // Ranges in any order, overlapping, merge.
    const TCharacterCoverage merged = Coverage({{0x50, 0x60}, {0x10, 0x20}, {0x21, 0x30}, {0x55, 0x58}});
    ASSERT_EQ(merged.Ranges().size(), 2u);
    EXPECT_EQ(merged.Ranges()[0].First, 0x10u);
    EXPECT_EQ(merged.Ranges()[0].Last, 0x30u);
    EXPECT_TRUE(merged.Contains(0x60));
    EXPECT_FALSE(merged.Contains(0x61));
    EXPECT_FALSE(merged.Contains(0x0F));
}

TEST(ScriptSamples, TheScriptTheFaceCoversMostChoosesTheSample)
{
    const struct {
        const char* Case;
        std::vector<TCodePointRange> Ranges;
        const char16_t* Sample;
    } cases[] = {
        {"Lao with Latin punctuation", {kBasicLatin, {0xE81, 0xEDF}}, u"ພາສາລາວ"},
        {"Thai", {{0xE01, 0xE5B}, kSpaceAndDigits}, u"ภาษาไทย"},
        {"Greek and Cyrillic, more Cyrillic", {{0x391, 0x3A9}, {0x400, 0x4FF}}, u"Кириллица"},
        {"Han beside kana", {{0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x4E00, 0x9FFF}}, u"漢字"},
        {"Hangul syllables", {{0xAC00, 0xD7A3}, kBasicLatin}, u"한국어"},
        // Khmer needs shaping: the face's first letters of it instead of a word.
        {"Khmer", {kSpaceAndDigits, {0x1780, 0x17F9}}, u"កខគឃងចឆជ"},
        // A sample the face cannot show whole gives way to its letters.
        {"Lao without the vowel signs",
         {{0xE81, 0xE82}, {0xE84, 0xE84}, {0xE87, 0xE88}, {0xE8A, 0xE8A}, {0xE8D, 0xE8D}, {0xE94, 0xE97}},
         u"ກຂຄງຈຊຍດ"},
        // No script but Latin and common characters: the face's first visible characters.
        {"digits only", {kSpaceAndDigits, {0x30, 0x39}}, u"01234567"},
        {"nothing", {}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue::ScriptSample(Coverage(c.Ranges)), QString::fromUtf16(c.Sample)) << c.Case;
}

TEST(ScriptSamples, APreviewKeepsItsTextUnlessTheFaceLacksCharactersOfIt)
{
    catalogue::TFontItem face(QStringLiteral("Noto Sans Lao"), false);
    const QString text = QStringLiteral("Noto Sans Lao");
    // Characters not known (no cmap read): the text as it is.
    EXPECT_EQ(face.TextOrScriptSample(text), text);
    face.SetCoverage(Coverage({{0xE81, 0xEDF}, kSpaceAndDigits}));
    EXPECT_EQ(face.TextOrScriptSample(text), QString::fromUtf16(u"ພາສາລາວ"));
    EXPECT_EQ(face.TextOrScriptSample(QString::fromUtf16(u"ລາວ")), QString::fromUtf16(u"ລາວ"));
    // A face that covers the text keeps it exactly.
    face.SetCoverage(Coverage({kBasicLatin, {0xE81, 0xEDF}}));
    EXPECT_EQ(face.TextOrScriptSample(text), text);
    // Symbol faces draw through their own encoding.
    face.SetCoverage(Coverage({{0xF020, 0xF0FF}}));
    face.SetSymbol(true);
    EXPECT_EQ(face.TextOrScriptSample(text), text);
}

} // namespace

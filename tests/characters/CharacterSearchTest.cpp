// The search of a character by part of its name over a face's characters, and the code
// points the user types.

#include "CmapBuilder.h"

#include "characters/CharacterCells.h"
#include "characters/CharacterDatabase.h"
#include "characters/CharacterSearch.h"
#include "characters/FontCharacterMappings.h"

#include <gtest/gtest.h>

namespace {

using namespace cmaptest;

// Copies the builder's bytes into a QByteArray; the size is cast because the vector's size type is
// unsigned while QByteArray takes a qsizetype.
QByteArray AsBytes(const TByteVector& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Loads a cmap table built in memory, then builds the available blocks, giving mappings ready to
// pass to FindCharacter.
std::unique_ptr<characters::TFontCharacterMappings> Face(const TByteVector& cmap)
{
    auto mappings = std::make_unique<characters::TFontCharacterMappings>();
    mappings->LoadFromCmap(AsBytes(cmap), false);
    mappings->BuildAvailableBlocks();
    return mappings;
}

TEST(CharacterSearch, SearchesOverTheCharactersOfAFace)
{
    // Digits 0 to 5, capital letters, and small a to c only.
    const auto face = Face(Cmap({{3, 1, Format4({{0x30, 0x35, 0, {}}, {0x41, 0x5A, 0, {}}, {0x61, 0x63, 0, {}}})}}));
    const auto& names = characters::CharacterDatabase().Names();
    // From is the code the search starts after, -1 being before the first and 0xFFFFFF above the
    // last; a failed search reports kSearchRestartDown or kSearchRestartUp in Code, by its
    // direction, and spaces around the text are ignored.
    const struct {
        const char* Text;
        std::int32_t From;
        bool Upwards;
        bool Found;
        std::int32_t Code;
    } cases[] = {
        {"digit", -1, false, true, 0x30},
        {"digit", 0x30, false, true, 0x31},
        {"DIGIT", 0x35, false, false, characters::kSearchRestartDown},  // past the last digit of the face
        {"digit", 0xFFFFFF, true, true, 0x35},                          // digits 6 to 9 are skipped
        {"a", -1, false, true, 0x41},                                   // "letter a": capital A first
        {"a", 0x41, false, true, 0x61},
        {"  small letter c ", -1, false, true, 0x63},
        {"small letter z", -1, false, false, characters::kSearchRestartDown},
        {"small letter d", 0xFFFFFF, true, false, characters::kSearchRestartUp},
        {"", -1, false, false, characters::kSearchRestartDown},
    };
    for (const auto& c : cases) {
        const characters::TCharacterSearchResult result =
            characters::FindCharacter(names, *face, QString::fromLatin1(c.Text), c.From, c.Upwards);
        EXPECT_EQ(result.Found, c.Found) << c.Text << " from " << c.From;
        EXPECT_EQ(result.Code, c.Code) << c.Text << " from " << c.From;
    }
    // A lone letter becomes "letter" plus that letter in its own case, which is why "a" above
    // finds capital A at 0x41 before small a; a digit or a non-ASCII letter is left as typed.
    EXPECT_EQ(characters::CharacterSearchText(QStringLiteral("a")), QStringLiteral("letter a"));
    EXPECT_EQ(characters::CharacterSearchText(QStringLiteral(" Q ")), QStringLiteral("letter Q"));
    EXPECT_EQ(characters::CharacterSearchText(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(characters::CharacterSearchText(QStringLiteral("é")), QStringLiteral("é"));
}

TEST(CharacterSearch, EverySearchInASymbolFaceEnds)
{
    // Codes up to 255 are looked up at 0xF000 + code; jumps over absent characters lead back
    // to starts already tried.
    const auto face = Face(Cmap({{3, 0, Format4({{0xF020, 0xF030, 0, {}}, {0xF050, 0xF060, 0, {}}})}}));
    const auto& names = characters::CharacterDatabase().Names();
    // Every text, direction and start is tried, with starts below, inside and between the two
    // mapped ranges and past them; the test checks only that each search returns and that any code
    // it finds is mapped.
    for (const char* text : {"inverted exclamation mark", "latin capital letter a", "letter", "digit", "private use"}) {
        for (const bool upwards : {false, true}) {
            for (const std::int32_t from : {-1, 0x20, 0x45, 0x7F, 0xF040, 0xFFFFFF}) {
                const characters::TCharacterSearchResult result =
                    characters::FindCharacter(names, *face, QString::fromLatin1(text), from, upwards);
                if (result.Found)
                    EXPECT_GE(face->LookUp(result.Code).UnicodeMappingIndex, 0) << text;
            }
        }
    }
    // A present character is found by its Unicode name.
    EXPECT_EQ(characters::FindCharacter(names, *face, QStringLiteral("digit zero"), -1, false).Code, 0x30);
    // 0x50 is found through the second range, mapped at 0xF050; digit zero through 0xF030, the
    // last code of the first range.
    EXPECT_EQ(characters::FindCharacter(names, *face, QStringLiteral("latin capital letter p"), -1, false).Code, 0x50);
}

TEST(CharacterSearch, CodePointsAsTheUserWritesThem)
{
    // Decimal, 0x or 0X hex and U+ hex in either case are read, with spaces trimmed, and a single
    // other character gives its own code; "7" is the number 7, not the character at 0x37. Above
    // 0x10FFFF, negative, a prefix with no digits, two letters or bad hex digits give no code.
    const struct {
        const char* Text;
        std::optional<std::int32_t> Code;
    } cases[] = {
        {"233", 233},       {"0xE9", 0xE9},      {"0Xe9", 0xE9},     {"U+00E9", 0xE9}, {"u+1f600", 0x1F600},
        {"é", 0xE9},        {"A", 0x41},         {"7", 7},           {" 65 ", 65},     {"0x110000", std::nullopt},
        {"-5", std::nullopt}, {"U+", std::nullopt}, {"", std::nullopt}, {"ab", std::nullopt}, {"0xZZ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characters::ParseCodePoint(QString::fromUtf8(c.Text)), c.Code) << c.Text;
    // A character outside the BMP is two UTF-16 units but still counts as a single character.
    EXPECT_EQ(characters::ParseCodePoint(QString::fromUcs4(U"\U0001F600", 1)), 0x1F600);
}

} // namespace

#include "RichTextReader.h"

#include "fontfile/CharsetConversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace characters {

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kTrackedLevels = 100;
// What RTF readers assume before a \uc: one fallback character after each \u.
constexpr int kDefaultFallbackCount = 1;

struct TReadUnit {
    char16_t Value = 0;
    bool Byte = false; // from \'xx or a plain character: converted by the font's character set
};

struct TReadBlock {
    bool Paragraph = false;
    int Font = -1;
    std::vector<TReadUnit> Units;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The end of the group that starts at open ("{"), escaped braces skipped; the size when it
// does not end.
qsizetype GroupEnd(const QByteArray& rtf, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i;
    }
    return rtf.size();
}

// A decimal number at i (with an optional minus); i moves past it.
std::optional<long long> Number(const QByteArray& rtf, qsizetype& i)
{
    qsizetype at = i;
    const bool negative = at < rtf.size() && rtf.at(at) == '-';
    if (negative)
        ++at;
    long long value = 0;
    const qsizetype first = at;
    while (at < rtf.size() && IsDigit(rtf.at(at)) && at - first < 12)
        value = value * 10 + (rtf.at(at++) - '0');
    if (at == first)
        return std::nullopt;
    i = at;
    return negative ? -value : value;
}

// The font table: font number -> character set. The read position moves past the table
// (and past "\viewkind4", where a rich-edit control's document text begins).
std::map<int, int> ReadFontTable(const QByteArray& rtf, qsizetype& position)
{
    std::map<int, int> charsets;
    const qsizetype table = rtf.indexOf("{\\fonttbl");
    if (table < 0)
        return charsets;
    const qsizetype tableEnd = GroupEnd(rtf, table);
    qsizetype entry = rtf.indexOf("{\\f", table + 1);
    while (entry >= 0 && entry < tableEnd) {
        const qsizetype entryEnd = GroupEnd(rtf, entry);
        const qsizetype next = rtf.indexOf("{\\f", entry + 1);
        const qsizetype bound = next >= 0 && next < entryEnd ? next : entryEnd;
        // The digits up to the next backslash are the font number.
        qsizetype digitsEnd = rtf.indexOf('\\', entry + 3);
        if (digitsEnd < 0 || digitsEnd > bound)
            digitsEnd = bound;
        const QByteArray digits = rtf.mid(entry + 3, digitsEnd - entry - 3);
        bool numeric = !digits.isEmpty();
        for (const char c : digits)
            numeric = numeric && IsDigit(c);
        const int font = numeric && digits.size() < 10 ? digits.toInt() : -1;
        int charset = kDefaultCharset;
        const qsizetype charsetAt = rtf.indexOf("\\fcharset", entry);
        if (charsetAt >= 0 && charsetAt < bound) {
            qsizetype at = charsetAt + 9;
            if (const auto value = Number(rtf, at); value && *value >= 0 && *value <= 255)
                charset = static_cast<int>(*value);
        }
        charsets[font] = charset;
        entry = rtf.indexOf("{\\f", entryEnd);
    }
    position = std::min(rtf.size(), tableEnd + 1);
    const qsizetype viewKind = rtf.indexOf("\\viewkind4", position);
    if (viewKind >= 0)
        position = viewKind + 10;
    return charsets;
}

class TRtfTokens {
public:
    explicit TRtfTokens(const QByteArray& rtf)
        : FRtf(rtf)
    {
        FFallback.fill(-1);
    }

    std::vector<TReadBlock> Read(qsizetype position)
    {
        FBlocks.push_back({});
        FPos = position;
        FLevel = OpenGroupsBefore(position);
        while (FPos < FRtf.size()) {
            const char c = FRtf.at(FPos);
            if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ControlWord();
            else
                AddPlain(c);
        }
        return std::move(FBlocks);
    }

private:
    void OpenGroup()
    {
        // An ignorable destination (fonts, generators, pictures of other programs) is no text.
        if (FRtf.mid(FPos, 3) == "{\\*") {
            FPos = GroupEnd(FRtf, FPos) + 1;
            return;
        }
        ++FLevel;
        // A group sets its own count afresh; until then it has the enclosing group's.
        if (FLevel <= kTrackedLevels)
            FFallback[static_cast<std::size_t>(FLevel)] = -1;
        ++FPos;
    }

    void CloseGroup()
    {
        if (FLevel > 0)
            --FLevel;
        ++FPos;
    }

    // The fallback count of the current level: set there, else inherited from the enclosing one.
    int FallbackCount() const
    {
        for (int level = std::min(FLevel, kTrackedLevels); level > 0; --level)
            if (FFallback[static_cast<std::size_t>(level)] >= 0)
                return FFallback[static_cast<std::size_t>(level)];
        return kDefaultFallbackCount;
    }

    void AddPlain(char c)
    {
        ++FPos;
        if (static_cast<unsigned char>(c) >= 32)
            Add(static_cast<unsigned char>(c), true);
    }

    void Add(char16_t value, bool byte)
    {
        if (FBlocks.back().Paragraph)
            FBlocks.push_back({false, FFont, {}});
        FBlocks.back().Units.push_back({value, byte});
    }

    void SetFont(int font)
    {
        FFont = font;
        if (FBlocks.back().Paragraph || !FBlocks.back().Units.empty())
            FBlocks.push_back({false, font, {}});
        else
            FBlocks.back().Font = font;
    }

    bool At(const char* word) const
    {
        return FRtf.mid(FPos, qsizetype(std::strlen(word))) == word;
    }

    // The space that ends a control word belongs to it.
    void SkipDelimiter()
    {
        if (FPos < FRtf.size() && FRtf.at(FPos) == ' ')
            ++FPos;
    }

    void ControlWord()
    {
        if (FPos + 1 >= FRtf.size()) {
            ++FPos;
            return;
        }
        const char next = FRtf.at(FPos + 1);
        if (next == '\\' || next == '{' || next == '}') {
            Add(static_cast<char16_t>(next), false);
            FPos += 2;
        } else if (next == '\'') {
            const int high = FPos + 2 < FRtf.size() ? HexValue(FRtf.at(FPos + 2)) : -1;
            const int low = FPos + 3 < FRtf.size() ? HexValue(FRtf.at(FPos + 3)) : -1;
            if (high >= 0 && low >= 0) {
                Add(static_cast<char16_t>(high * 16 + low), true);
                FPos += 4;
            } else {
                FPos += 2;
            }
        } else if (next == 'f' && FPos + 2 < FRtf.size() && IsDigit(FRtf.at(FPos + 2))) {
            FPos += 2;
            const auto font = Number(FRtf, FPos);
            SetFont(font && *font < (1LL << 30) ? static_cast<int>(*font) : -1);
            SkipDelimiter();
        } else if (At("\\par") && !(FPos + 4 < FRtf.size() && IsLetter(FRtf.at(FPos + 4)))) {
            FPos += 4;
            FBlocks.push_back({true, -1, {}});
            SkipDelimiter();
        } else if (At("\\uc") && FPos + 3 < FRtf.size() && IsDigit(FRtf.at(FPos + 3))) {
            FPos += 3;
            const auto count = Number(FRtf, FPos);
            if (FLevel <= kTrackedLevels && FLevel > 0 && count)
                FFallback[static_cast<std::size_t>(FLevel)] = static_cast<int>(std::min(*count, 16LL));
            SkipDelimiter();
        } else if (next == 'u' && FPos + 2 < FRtf.size() && (IsDigit(FRtf.at(FPos + 2)) || FRtf.at(FPos + 2) == '-')) {
            FPos += 2;
            const auto value = Number(FRtf, FPos);
            SkipDelimiter();
            // A number that is no UTF-16 unit keeps its fallback as the text.
            if (value && *value >= -32768 && *value <= 65535) {
                Add(static_cast<char16_t>(*value < 0 ? *value + 65536 : *value), false);
                SkipFallback(FallbackCount());
            }
        } else {
            SkipWord();
        }
    }

    // The characters (or \'xx escapes) that stand in for a \u for readers without Unicode.
    void SkipFallback(int count)
    {
        for (int i = 0; i < count && FPos < FRtf.size(); ++i) {
            const char c = FRtf.at(FPos);
            if (c == '{' || c == '}')
                return;
            if (c == '\\' && FPos + 1 < FRtf.size() && FRtf.at(FPos + 1) == '\'')
                FPos += 4;
            else if (c == '\\')
                return;
            else
                ++FPos;
        }
        FPos = std::min(FPos, FRtf.size());
    }

    void SkipWord()
    {
        ++FPos; // the backslash
        while (FPos < FRtf.size()) {
            const char c = FRtf.at(FPos);
            if (c == ' ') {
                ++FPos;
                return;
            }
            if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n')
                return;
            ++FPos;
        }
    }

    // The nesting level where reading starts (inside the document's own group).
    int OpenGroupsBefore(qsizetype position) const
    {
        int level = 0;
        for (qsizetype i = 0; i < position && i < FRtf.size(); ++i) {
            const char c = FRtf.at(i);
            if (c == '\\')
                ++i;
            else if (c == '{')
                ++level;
            else if (c == '}' && level > 0)
                --level;
        }
        return level;
    }

    const QByteArray& FRtf;
    qsizetype FPos = 0;
    int FLevel = 0;
    int FFont = -1;
    // Index 1..100: the \uc of that level, -1 while unset there.
    std::array<int, kTrackedLevels + 2> FFallback{};
    std::vector<TReadBlock> FBlocks;
};

QString BlockText(const TReadBlock& block, const std::map<int, int>& charsets)
{
    const auto found = charsets.find(block.Font);
    const int charset = found == charsets.end() ? kDefaultCharset : found->second;
    QString text;
    text.reserve(qsizetype(block.Units.size()));
    for (const TReadUnit& unit : block.Units) {
        char16_t value = unit.Value;
        // Bytes of a font with its own character set are characters of that set's code page.
        if (unit.Byte && charset >= 2 && value < 256) {
            const std::int32_t converted = fontfile::FromCodepointToUnicode(charset, static_cast<std::uint8_t>(value));
            if (converted > 0 && converted <= 0xFFFF)
                value = static_cast<char16_t>(converted);
        }
        text += QChar(value);
    }
    return text;
}

} // namespace

QStringList ReadRtf(const QByteArray& rtf)
{
    qsizetype position = 0;
    const std::map<int, int> charsets = ReadFontTable(rtf, position);
    QStringList lines{QString()};
    for (const TReadBlock& block : TRtfTokens(rtf).Read(position)) {
        if (block.Paragraph)
            lines.append(QString());
        else
            lines.last() += BlockText(block, charsets);
    }
    // A final paragraph mark ends the last line rather than starting an empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().isEmpty())
        return {};
    return lines;
}

} // namespace characters

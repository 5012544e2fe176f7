/*
 * Turns a grid cell's code into the code point shown to the user, and builds the status bar's name
 * for that code point. The name is the database name in lower case, with chosen letters raised
 * back to upper case.
 */
#include "CharacterStatusText.h"

#include "FontCharacterMappings.h"
#include "UnicodeNames.h"

namespace characters {

namespace {

constexpr std::int32_t kSymbolAreaStart = 0xF000;
constexpr std::int32_t kSymbolAreaEnd = 0xF0FF;

// Upper-cases the UTF-16 character (or surrogate pair) at index.
void UpperCaseAt(QString& text, qsizetype index)
{
    // A high surrogate at the very end is taken alone, so the replaced length never runs past the
    // string.
    const qsizetype length = text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    text.replace(index, length, text.mid(index, length).toUpper());
}

} // namespace

std::int32_t DisplayedCode(const TFontCharacterMappings& mappings, std::int32_t cellCode)
{
    if (mappings.SymbolFace() && cellCode >= kSymbolAreaStart && cellCode <= kSymbolAreaEnd)
        return cellCode - kSymbolAreaStart;
    return cellCode;
}

QString CharacterStatusName(const TUnicodeNames& names, std::int32_t displayedCode, bool symbolFace)
{
    if (displayedCode < 0)
        return {};
    QString text = names.NameOf(displayedCode);
    if (symbolFace)
        text = QStringLiteral("Symbol code 0x%1 (%2)").arg(displayedCode, 2, 16, QLatin1Char('0')).arg(text);
    text = text.toLower();
    static const QString capitalLetter = QStringLiteral("capital letter ");
    const qsizetype at = text.indexOf(capitalLetter);
    // The size check skips a trailing "capital letter " that has no letter after it.
    if (at >= 0 && at + capitalLetter.size() < text.size())
        UpperCaseAt(text, at + capitalLetter.size());
    if (!text.isEmpty())
        UpperCaseAt(text, 0);
    return text;
}

} // namespace characters

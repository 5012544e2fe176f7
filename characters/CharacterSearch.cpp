/*
 * Finds the next character in one direction whose name matches the search text and which the face
 * actually has. Each name match is checked against the face's mappings. When the face lacks the
 * match, the search restarts past the run of absent characters, using the neighbour code from the
 * mapping. A set of tried starts ends the loop once a start repeats.
 */
#include "CharacterSearch.h"

#include "FontCharacterMappings.h"
#include "UnicodeNames.h"

#include <unordered_set>

namespace characters {

QString CharacterSearchText(const QString& fieldText)
{
    const QString text = fieldText.trimmed();
    if (text.size() == 1 && text.at(0).unicode() < 0x80 && text.at(0).isLetter())
        return QStringLiteral("letter ") + text;
    return text;
}

TCharacterSearchResult FindCharacter(const TUnicodeNames& names, const TFontCharacterMappings& mappings,
                                     const QString& fieldText, std::int32_t from, bool upwards)
{
    const QString text = CharacterSearchText(fieldText);
    const TCharacterSearchResult finished{false, upwards ? kSearchRestartUp : kSearchRestartDown};
    if (text.isEmpty())
        return finished;
    std::unordered_set<std::int32_t> starts;
    std::int32_t start = from;
    while (starts.insert(start).second) {
        const std::int32_t match = names.FindByName(text, start, upwards);
        if (match < 0)
            return finished;
        const TCharacterMappingInfo info = mappings.LookUp(match);
        if (info.UnicodeMappingIndex >= 0)
            return {true, match};
        // Skip the run of absent characters up to the face's next one.
        const std::int32_t neighbour = upwards ? info.PreviousCode : info.NextCode;
        if (neighbour == -1)
            return finished;
        // The start lands one step from the neighbour, on the side already searched. For example,
        // going down with NextCode 0x41, the next search starts from 0x40.
        start = upwards ? neighbour + 1 : neighbour - 1;
    }
    return finished;
}

} // namespace characters

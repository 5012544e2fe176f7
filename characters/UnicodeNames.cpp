/*
 * Reads UnicodeData.txt text into a list of code and name pairs, with an upper-case copy of each
 * name for searching, and answers name lookups and searches. LoadFromText notes whether codes ever
 * go down. While they never do, NameOf and FindByName begin with a binary search; otherwise they
 * scan the whole list.
 */
#include "UnicodeNames.h"

#include "UnicodeTextFields.h"

#include <algorithm>

namespace characters {

namespace {

constexpr int kUnicode10NameField = 10;

} // namespace

void TUnicodeNames::LoadFromText(std::string_view unicodeDataText)
{
    ForEachTextLine(unicodeDataText, [&](std::string_view line) {
        const std::vector<std::string_view> fields = SplitFields(line, ';');
        if (fields.empty() || fields[0].empty())
            return;
        TUnicodeMapping mapping;
        mapping.Code = HexOrZero(fields[0]);
        mapping.Name = fields.size() > 1 ? QString::fromLatin1(fields[1].data(), qsizetype(fields[1].size())) : QString();
        // A <control> entry with a non-empty field 10 becomes "<control> [text]", with that
        // field's text inside the brackets.
        if (mapping.Name == QLatin1String("<control>") && fields.size() > kUnicode10NameField &&
            !fields[kUnicode10NameField].empty())
            mapping.Name = QStringLiteral("%1 [%2]").arg(
                mapping.Name, QString::fromLatin1(fields[kUnicode10NameField].data(),
                                                  qsizetype(fields[kUnicode10NameField].size())));
        if (!FNames.empty() && mapping.Code < FNames.back().Code)
            FAscending = false;
        const QString upper = mapping.Name.toUpper();
        // Storing the name itself when upper case changes nothing lets both lists share one text
        // buffer.
        FSearchNames.push_back(upper == mapping.Name ? mapping.Name : upper);
        FNames.push_back(std::move(mapping));
    });
}

void TUnicodeNames::Clear()
{
    FNames.clear();
    FSearchNames.clear();
    FAscending = true;
}

QString TUnicodeNames::NameOf(std::int32_t code) const
{
    if (FAscending) {
        // upper_bound finds the first entry above code, so the entry before it is the last one at
        // or below code; among equal codes that is the last in the file.
        const auto after = std::upper_bound(FNames.begin(), FNames.end(), code,
                                            [](std::int32_t c, const TUnicodeMapping& m) { return c < m.Code; });
        return after != FNames.begin() && std::prev(after)->Code == code ? std::prev(after)->Name : QString();
    }
    for (auto it = FNames.rbegin(); it != FNames.rend(); ++it)
        if (it->Code == code)
            return it->Name;
    return {};
}

std::int32_t TUnicodeNames::FindByName(const QString& text, std::int32_t start, bool upwards) const
{
    const QString wanted = text.toUpper();
    const auto matches = [&](std::size_t i) { return FSearchNames[i].contains(wanted); };
    const auto count = FNames.size();
    if (upwards) {
        std::size_t end = count;
        // lower_bound gives the first entry at or above start, so the walk down from there meets
        // only lower codes, highest index first. The Code check below keeps the unsorted walk
        // right.
        if (FAscending)
            end = static_cast<std::size_t>(
                std::lower_bound(FNames.begin(), FNames.end(), start,
                                 [](const TUnicodeMapping& m, std::int32_t c) { return m.Code < c; }) -
                FNames.begin());
        for (std::size_t i = end; i-- > 0;)
            if (FNames[i].Code < start && matches(i))
                return FNames[i].Code;
        return -1;
    }
    std::size_t begin = 0;
    if (FAscending)
        begin = static_cast<std::size_t>(
            std::upper_bound(FNames.begin(), FNames.end(), start,
                             [](std::int32_t c, const TUnicodeMapping& m) { return c < m.Code; }) -
            FNames.begin());
    for (std::size_t i = begin; i < count; ++i)
        if (FNames[i].Code > start && matches(i))
            return FNames[i].Code;
    return -1;
}

} // namespace characters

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
        if (mapping.Name == QLatin1String("<control>") && fields.size() > kUnicode10NameField &&
            !fields[kUnicode10NameField].empty())
            mapping.Name = QStringLiteral("%1 [%2]").arg(
                mapping.Name, QString::fromLatin1(fields[kUnicode10NameField].data(),
                                                  qsizetype(fields[kUnicode10NameField].size())));
        if (!FNames.empty() && mapping.Code < FNames.back().Code)
            FAscending = false;
        FNames.push_back(std::move(mapping));
    });
}

void TUnicodeNames::Clear()
{
    FNames.clear();
    FAscending = true;
}

QString TUnicodeNames::NameOf(std::int32_t code) const
{
    if (FAscending) {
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
    // Names are ASCII: a case-blind comparison with the upper-cased text is the comparison of
    // both in upper case.
    const QString wanted = text.toUpper();
    const auto matches = [&](const TUnicodeMapping& mapping) { return mapping.Name.contains(wanted, Qt::CaseInsensitive); };
    if (upwards) {
        auto end = FNames.end();
        if (FAscending)
            end = std::lower_bound(FNames.begin(), FNames.end(), start,
                                   [](const TUnicodeMapping& m, std::int32_t c) { return m.Code < c; });
        for (auto it = std::make_reverse_iterator(end); it != FNames.rend(); ++it)
            if (it->Code < start && matches(*it))
                return it->Code;
        return -1;
    }
    auto begin = FNames.begin();
    if (FAscending)
        begin = std::upper_bound(FNames.begin(), FNames.end(), start,
                                 [](std::int32_t c, const TUnicodeMapping& m) { return c < m.Code; });
    for (auto it = begin; it != FNames.end(); ++it)
        if (it->Code > start && matches(*it))
            return it->Code;
    return -1;
}

} // namespace characters

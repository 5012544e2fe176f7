#pragma once

// The character names of "UnicodeData.txt": one entry a line in the file's order (ascending
// code points); range entries are kept as they stand, not expanded.

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace characters {

struct TUnicodeMapping {
    std::int32_t Code = 0;
    QString Name;
};

class TUnicodeNames {
public:
    // Appends the entries of the file's text. A line that cannot be read is skipped; a code
    // that is not a hexadecimal number reads as 0.
    void LoadFromText(std::string_view unicodeDataText);
    void Clear();

    int Count() const { return static_cast<int>(FNames.size()); }
    const TUnicodeMapping& Item(int index) const { return FNames[static_cast<std::size_t>(index)]; }

    // The name of a code point, empty when it has none; the last entry of that code wins.
    QString NameOf(std::int32_t code) const;
    // The first name containing text (compared in upper case) whose code point lies above
    // start (downwards) or below it (upwards, walking from the last entry); -1 when none.
    std::int32_t FindByName(const QString& text, std::int32_t start, bool upwards) const;

private:
    std::vector<TUnicodeMapping> FNames;
    // The names in upper case for the search; they share the names' text where it is
    // already upper case, as nearly all are.
    std::vector<QString> FSearchNames;
    bool FAscending = true;  // lets the lookups start by binary search
};

} // namespace characters

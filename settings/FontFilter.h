#pragma once

// Which faces the font filter hides from the font lists and the family box: the criteria of
// a TFilterCriteria applied to one face, rule by rule, stopping at the first that hides it.

#include "settings/FilterCriteria.h"

#include <cstdint>

namespace catalogue {
class TFontItem;
} // namespace catalogue

namespace settings {

// The criteria prepared once (their texts upper-cased) for testing many faces.
class TFontFilter {
public:
    explicit TFontFilter(const TFilterCriteria& criteria);

    // True when the face must not be listed.
    bool IsFilteredOut(const catalogue::TFontItem& face) const;

private:
    bool HiddenByType(std::uint8_t fontKind) const;
    bool HiddenByNamingFields(const catalogue::TFontItem& face) const;

    TFilterCriteria FCriteria;
    QString FFontName;
    QString FFontStyle;
    QString FOtherNamingFields;
};

// Against the criteria of this run.
bool IsFilteredOut(const catalogue::TFontItem& face);

} // namespace settings

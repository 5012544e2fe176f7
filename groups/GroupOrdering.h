#pragma once

// The order of the group tree's columns: "Group Name" by name, "Count" by count then name,
// "Status" by status then name; names and statuses without regard to case, in the user's
// locale.

namespace catalogue {
class TFontCollator;
} // namespace catalogue

namespace groups {

class TGroupItem;

inline constexpr int kGroupNameColumn = 0;
inline constexpr int kGroupCountColumn = 1;
inline constexpr int kGroupStatusColumn = 2;

// Ascending order: negative, zero or positive.
int CompareGroups(const catalogue::TFontCollator& collator, const TGroupItem& a, const TGroupItem& b, int column);

} // namespace groups

#pragma once

// Sorting a font list by a column: the order CompareByColumn gives (a stable sort), with the
// texts ranked once per distinct text and the files' sizes taken once per face rather than at
// every comparison.

#include "settings/FontListColumns.h"

#include <vector>

namespace settings {

void SortFacesByColumn(std::vector<catalogue::TFontItem*>& faces, TColumnKind kind, bool descending);

} // namespace settings

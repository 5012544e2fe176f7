/*
 * Compares two groups for one column of the tree. The name breaks ties in every column.
 */
#include "groups/GroupOrdering.h"

#include "catalogue/FontOrdering.h"
#include "groups/GroupItem.h"

namespace groups {

int CompareGroups(const catalogue::TFontCollator& collator, const TGroupItem& a, const TGroupItem& b, int column)
{
    int order = 0;
    // Counts compare as numbers, so unknown counts (-1) sort before every known count. Any column
    // other than Count and Status, Name included, compares by name alone.
    if (column == kGroupCountColumn)
        order = a.FontCount < b.FontCount ? -1 : (b.FontCount < a.FontCount ? 1 : 0);
    else if (column == kGroupStatusColumn)
        order = collator.Compare(a.Status, b.Status);
    return order != 0 ? order : collator.Compare(a.Name, b.Name);
}

} // namespace groups

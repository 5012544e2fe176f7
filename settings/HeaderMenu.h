#pragma once

// The menu of a list header (TBpmHeader): "Sort &Ascending", "Sort &Descending" (the current
// direction checked when the clicked column is the sort column) and "&Columns...".

#include <Qt>

class QPoint;
class QWidget;

namespace settings {

enum class THeaderMenuChoice { None, SortAscending, SortDescending, Columns };

THeaderMenuChoice ExecHeaderMenu(QWidget* parent, bool clickedIsSortColumn, Qt::SortOrder order,
                                 const QPoint& globalPosition);

} // namespace settings

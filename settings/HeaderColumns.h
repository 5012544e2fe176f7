#pragma once

// The columns of a list header as the user arranged them: display order, widths (kept also
// for hidden columns, so that a column shown again has its old width) and visibility; the
// stored layouts of the lists under "\Columns".

#include "settings/ColumnLayoutStream.h"

#include <Qt>

#include <functional>
#include <vector>

class QHeaderView;
class QString;

namespace settings {

// The columns of a header in display order.
using THeaderData = std::vector<TColumnData>;

THeaderData ReadHeaderColumns(const QHeaderView& header);
// The width of a column, also of a hidden one (its width when it was last shown).
int HeaderColumnWidth(const QHeaderView& header, int column);
void SetHeaderColumnWidth(QHeaderView& header, int column, int width);
void SetHeaderColumnVisible(QHeaderView& header, int column, bool visible);

// Every row's width and visibility; then the visible columns take the display positions
// 0, 1, 2, ... in row order and the hidden ones the positions after them, in row order.
void ApplyHeaderRows(QHeaderView& header, const THeaderData& rows);
// Gives `to` the order, widths and visibility of `from` (the same columns).
void CopyHeaderColumns(const QHeaderView& from, QHeaderView& to);

// Sorts the list a header belongs to.
using TSortApplier = std::function<void(int column, Qt::SortOrder order)>;

// The layout as it would be stored: the columns and the header's sort indicator.
TColumnLayout CurrentColumnLayout(const QHeaderView& header);
// Entry k: the column's width and visibility, then display position k; then the sort (the
// header's indicator alone when no applier is given).
void ApplyColumnLayout(QHeaderView& header, const TColumnLayout& layout, const TSortApplier& sort = {});

// Stores the header's layout under "\Columns" as `name`; failures go to the error log.
void SaveColumnLayout(const QString& name, const QHeaderView& header);
// Applies the stored layout `name`; true when one was applied. A missing value or one of
// another version leaves the header as it is; a damaged one too, with a line in the error log.
bool LoadColumnLayout(const QString& name, QHeaderView& header, const TSortApplier& sort = {});

} // namespace settings

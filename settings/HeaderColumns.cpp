/*
 * Keeps a header's column order, widths and visibility, and moves them in and out of stored
 * layouts. Qt reports nothing useful for the width of a hidden section, so the width is kept in a
 * dynamic property map on the header, keyed by the column number as text. SetHeaderColumnVisible
 * records the width there before hiding, and HeaderColumnWidth reads it back. ReadHeaderColumns
 * and CurrentColumnLayout capture the header in display order. ApplyHeaderRows and
 * ApplyColumnLayout set each width before its visibility, then move the column to the next display
 * position. SaveColumnLayout and LoadColumnLayout pass the layout through the registry settings
 * singleton, turning any std::exception into a log line.
 */
#include "settings/HeaderColumns.h"

#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QHeaderView>
#include <QVariantMap>

#include <exception>

namespace settings {

namespace {

// Qt forgets no width of a hidden section but does not tell it either: we keep it beside.
constexpr const char* kHiddenWidths = "quillmarkHiddenColumnWidths";

// The map is empty, because an invalid property converts to an empty map, until a width has been
// remembered.
QVariantMap HiddenWidths(const QHeaderView& header)
{
    return header.property(kHiddenWidths).toMap();
}

// Read, change and write back the whole map. A later width for the same column replaces the
// earlier one, since both use the same text key.
void RememberHiddenWidth(QHeaderView& header, int column, int width)
{
    QVariantMap widths = HiddenWidths(header);
    widths.insert(QString::number(column), width);
    header.setProperty(kHiddenWidths, widths);
}

} // namespace

// For a hidden column, the remembered width is used. When none was remembered, for instance for a
// section hidden without SetHeaderColumnVisible, the header's default section size is used.
int HeaderColumnWidth(const QHeaderView& header, int column)
{
    if (!header.isSectionHidden(column))
        return header.sectionSize(column);
    return HiddenWidths(header).value(QString::number(column), header.defaultSectionSize()).toInt();
}

// Only a hidden column's width goes into the map; for a visible one the header itself holds the
// size.
void SetHeaderColumnWidth(QHeaderView& header, int column, int width)
{
    if (header.isSectionHidden(column))
        RememberHiddenWidth(header, column, width);
    // On a hidden section Qt keeps the size for the moment it is shown again.
    header.resizeSection(column, width);
}

// Returning when nothing changes keeps a second hide from overwriting the remembered width with
// the size the header reports for an already hidden section.
void SetHeaderColumnVisible(QHeaderView& header, int column, bool visible)
{
    if (header.isSectionHidden(column) == !visible)
        return;
    // The width is taken while the section is still shown, before setSectionHidden.
    if (!visible)
        RememberHiddenWidth(header, column, header.sectionSize(column));
    header.setSectionHidden(column, !visible);
}

// Walks display positions, so entry k is the column shown at position k. Hidden columns are
// included, with their remembered widths.
THeaderData ReadHeaderColumns(const QHeaderView& header)
{
    THeaderData columns;
    columns.reserve(static_cast<std::size_t>(header.count()));
    for (int position = 0; position < header.count(); ++position) {
        const int column = header.logicalIndex(position);
        columns.push_back({column, HeaderColumnWidth(header, column), !header.isSectionHidden(column)});
    }
    return columns;
}

// Two passes over the rows, visible first, with one position counter across both. Example: rows A
// hidden, B visible, C visible put B at 0, C at 1 and A at 2. Out-of-range column numbers are
// skipped without using up a position.
void ApplyHeaderRows(QHeaderView& header, const THeaderData& rows)
{
    int position = 0;
    for (const bool visiblePass : {true, false}) {
        for (const TColumnData& row : rows) {
            if (row.Visible != visiblePass || row.Column < 0 || row.Column >= header.count())
                continue;
            // Width before visibility: a column this row hides then remembers the row's width,
            // read back from the section just resized.
            SetHeaderColumnWidth(header, row.Column, row.Width);
            SetHeaderColumnVisible(header, row.Column, row.Visible);
            // The column moves from wherever it is now; earlier moves already filled the positions
            // below this one.
            header.moveSection(header.visualIndex(row.Column), position++);
        }
    }
}

// The no-op applier makes ApplyColumnLayout skip the indicator, so the target keeps its own sort.
void CopyHeaderColumns(const QHeaderView& from, QHeaderView& to)
{
    TColumnLayout layout;
    layout.Columns = ReadHeaderColumns(from);
    ApplyColumnLayout(to, layout, [](int, Qt::SortOrder) {});
}

TColumnLayout CurrentColumnLayout(const QHeaderView& header)
{
    TColumnLayout layout;
    layout.Columns = ReadHeaderColumns(header);
    const int sortColumn = header.sortIndicatorSection();
    // The sort column is -1 when no indicator is shown or its section is out of range; Descending
    // is then false as well.
    layout.SortColumn = header.isSortIndicatorShown() && sortColumn >= 0 && sortColumn < header.count() ? sortColumn : -1;
    layout.Descending = layout.SortColumn >= 0 && header.sortIndicatorOrder() == Qt::DescendingOrder;
    return layout;
}

// Unlike ApplyHeaderRows, entries keep their given order, hidden ones included. Skipped
// out-of-range entries do not use up a position.
void ApplyColumnLayout(QHeaderView& header, const TColumnLayout& layout, const TSortApplier& sort)
{
    int position = 0;
    for (const TColumnData& entry : layout.Columns) {
        if (entry.Column < 0 || entry.Column >= header.count())
            continue;
        SetHeaderColumnWidth(header, entry.Column, entry.Width);
        SetHeaderColumnVisible(header, entry.Column, entry.Visible);
        header.moveSection(header.visualIndex(entry.Column), position++);
    }
    const Qt::SortOrder order = layout.Descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    // With an applier, the applier alone handles the sort. Without one, only the indicator
    // changes, and it is hidden when SortColumn is negative.
    if (sort) {
        sort(layout.SortColumn, order);
        return;
    }
    header.setSortIndicatorShown(layout.SortColumn >= 0);
    header.setSortIndicator(layout.SortColumn, order);
}

void SaveColumnLayout(const QString& name, const QHeaderView& header)
{
    // A failure to store reaches only the error log; the caller is not told.
    try {
        TFontViewerRegistrySettings::Instance().SaveColumnLayout(name, WriteColumnLayout(CurrentColumnLayout(header)));
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("The column layout \"%1\" could not be stored: %2").arg(name, QString::fromUtf8(error.what())));
    }
}

bool LoadColumnLayout(const QString& name, QHeaderView& header, const TSortApplier& sort)
{
    try {
        QByteArray value;
        if (!TFontViewerRegistrySettings::Instance().LoadColumnLayout(name, value))
            return false;
        // The reading is given the header's column count. The header is changed only on the Read
        // path below.
        const TColumnLayoutReading reading = ReadColumnLayout(value, header.count());
        switch (reading.Result) {
        // Another version is dropped silently; only a damaged value is logged.
        case TColumnLayoutReading::TResult::OtherVersion:
            return false;
        case TColumnLayoutReading::TResult::Damaged:
            support::LogError(QStringLiteral("The column layout \"%1\" is damaged (%2); the list keeps its default columns")
                                  .arg(name, reading.Error));
            return false;
        case TColumnLayoutReading::TResult::Read:
            break;
        }
        ApplyColumnLayout(header, reading.Layout, sort);
        return true;
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("The column layout \"%1\" could not be read: %2").arg(name, QString::fromUtf8(error.what())));
        return false;
    }
}

} // namespace settings

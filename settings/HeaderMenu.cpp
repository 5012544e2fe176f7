/*
 * Builds the header's context menu on the stack, shows it modally at a screen position, and maps
 * the chosen action to a THeaderMenuChoice. Nothing persists between calls.
 */
#include "settings/HeaderMenu.h"

#include <QMenu>

namespace settings {

THeaderMenuChoice ExecHeaderMenu(QWidget* parent, bool clickedIsSortColumn, Qt::SortOrder order,
                                 const QPoint& globalPosition)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("TBpmHeader"));
    QAction* ascending = menu.addAction(QStringLiteral("Sort &Ascending"));
    ascending->setObjectName(QStringLiteral("pmHeaderSortAscending"));
    ascending->setCheckable(true);
    // A direction is checked only when the clicked column is the sort column; on any other column
    // neither is checked.
    ascending->setChecked(clickedIsSortColumn && order == Qt::AscendingOrder);
    QAction* descending = menu.addAction(QStringLiteral("Sort &Descending"));
    descending->setObjectName(QStringLiteral("pmHeaderSortDescending"));
    descending->setCheckable(true);
    descending->setChecked(clickedIsSortColumn && order == Qt::DescendingOrder);
    menu.addSeparator();
    QAction* columns = menu.addAction(QStringLiteral("&Columns..."));
    columns->setObjectName(QStringLiteral("pmHeaderColumns"));

    // Blocks until the menu closes. Dismissing it yields null, which falls through to None.
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == ascending)
        return THeaderMenuChoice::SortAscending;
    if (chosen == descending)
        return THeaderMenuChoice::SortDescending;
    if (chosen == columns)
        return THeaderMenuChoice::Columns;
    return THeaderMenuChoice::None;
}

} // namespace settings

/*
 * Runs the font information export wizard over a font list: it collects every item of the list in
 * row order and the selected items sorted by row, skipping rows without an item, and passes both
 * to the wizard. The command is offered only while the list has rows.
 */
#include "app/MainFrmExport.h"

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "webexport/widgets/ExportFrm.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace app {

void ExportFontInformationOf(QWidget* owner, const TFontListView* list)
{
    if (!list)
        return;
    const TFontListModel& model = list->Model();
    std::vector<catalogue::TFontItem*> all;
    for (int row = 0; row < model.rowCount(); ++row)
        if (catalogue::TFontItem* face = model.ItemAt(row))
            all.push_back(face);
    // Selected rows are sorted so the selection follows list order, not selection order.
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = list->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<catalogue::TFontItem*> selected;
    for (const int row : rows)
        if (catalogue::TFontItem* face = model.ItemAt(row))
            selected.push_back(face);
    webexport::ExportFontInformation(owner, all, selected);
}

bool ExportFontInformationEnabled(const TFontListView* list)
{
    return list && list->Model().rowCount() > 0;
}

} // namespace app

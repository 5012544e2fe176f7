// The columns of the three font lists and the group tree: View › Columns, its button on the
// Fonts panel and the headers' "&Columns..." open the Columns dialog for a list; the lists'
// layouts are restored at start and stored when the window goes.

#include "app/MainFrm.h"

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "groups/widgets/GroupTreeView.h"
#include "settings/ColumnsFrm.h"
#include "settings/HeaderColumns.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

namespace app {

namespace {

const QString kActiveLayout = QStringLiteral("Active");
const QString kBrowseLayout = QStringLiteral("Browse");
const QString kGroupTreeLayout = QStringLiteral("Groups");
const QString kGroupFontsLayout = QStringLiteral("Group");

settings::TSortApplier SortOf(TFontListView* list)
{
    return [list](int column, Qt::SortOrder order) { list->SortBy(column, order); };
}

} // namespace

void TMainFormFM::BuildColumnCommands()
{
    // The item is laid out with the window's other commands; beside Sort By when alone.
    auto* columns = findChild<QAction*>(QStringLiteral("tbmiViewColumns"));
    if (!columns) {
        columns = new QAction(QStringLiteral("&Columns..."), this);
        columns->setObjectName(QStringLiteral("tbmiViewColumns"));
        if (QMenu* view = tbMenuBar->findChild<QMenu*>(QStringLiteral("miView"))) {
            const QList<QAction*> items = view->actions();
            const qsizetype sortBy = items.indexOf(miViewSortBy->menuAction());
            view->insertAction(sortBy >= 0 && sortBy + 1 < items.size() ? items[sortBy + 1] : nullptr, columns);
        }
    }
    connect(columns, &QAction::triggered, this, &TMainFormFM::tbmiViewColumnsClick);
    // The button is the menu item's: its icon, its text as the tip, its enabled state.
    if (SpTBXItem1)
        SpTBXItem1->setDefaultAction(columns);

    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts})
        connect(list, &TFontListView::ColumnsRequested, this, [this, list] { OpenColumnsDialog(*list); });
    connect(vstGroups, &groups::TGroupTreeView::ColumnsRequested, this, [this] { OpenColumnsDialog(*vstGroups); });
}

QToolButton* TMainFormFM::CreateColumnsButton(QWidget* parent)
{
    SpTBXItem1 = new QToolButton(parent);
    SpTBXItem1->setObjectName(QStringLiteral("SpTBXItem1"));
    SpTBXItem1->setAutoRaise(true);
    // Clicking leaves the focus where it is: it tells which list of the Groups tab is meant.
    SpTBXItem1->setFocusPolicy(Qt::NoFocus);
    return SpTBXItem1;
}

void TMainFormFM::tbmiViewColumnsClick()
{
    if (tcFonts->currentIndex() == kGroupsTab && vstGroups->hasFocus()) {
        OpenColumnsDialog(*vstGroups);
        return;
    }
    if (TFontListView* list = CurrentList())
        OpenColumnsDialog(*list);
}

void TMainFormFM::OpenColumnsDialog(QTreeView& list)
{
    if (!settings::TColumnsForm::Execute(*list.header(), this))
        return;
    // Hiding or showing the preview column changes the rows' height.
    if (auto* fontList = qobject_cast<TFontListView*>(&list))
        fontList->RemeasureRows();
    list.viewport()->update();
}

void TMainFormFM::RestoreColumnLayouts()
{
    // The Browse and group lists start as a copy of the Active list's header.
    for (TFontListView* list : {vstBrowseFonts, vstGroupFonts}) {
        settings::CopyHeaderColumns(*vstActiveFonts->header(), *list->header());
        list->SortBy(vstActiveFonts->Model().SortColumn(), vstActiveFonts->Model().SortOrder());
    }
    settings::LoadColumnLayout(kActiveLayout, *vstActiveFonts->header(), SortOf(vstActiveFonts));
    settings::LoadColumnLayout(kBrowseLayout, *vstBrowseFonts->header(), SortOf(vstBrowseFonts));
    settings::LoadColumnLayout(kGroupTreeLayout, *vstGroups->header(),
                               [this](int column, Qt::SortOrder order) { vstGroups->SortBy(column, order); });
    settings::LoadColumnLayout(kGroupFontsLayout, *vstGroupFonts->header(), SortOf(vstGroupFonts));
    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts})
        list->RemeasureRows();
}

void TMainFormFM::SaveColumnLayouts()
{
    settings::SaveColumnLayout(kActiveLayout, *vstActiveFonts->header());
    settings::SaveColumnLayout(kBrowseLayout, *vstBrowseFonts->header());
    settings::SaveColumnLayout(kGroupTreeLayout, *vstGroups->header());
    settings::SaveColumnLayout(kGroupFontsLayout, *vstGroupFonts->header());
}

} // namespace app

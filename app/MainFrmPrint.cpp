// Print and Print Preview in the File menu, the Standard toolbar and the font list popup.

#include "app/MainFrm.h"

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "catalogue/FontItem.h"
#include "printing/widgets/PrintCommands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace app {

namespace {

// The faces of the list's rows, or of its selected rows, in row order.
std::vector<catalogue::TFontItem*> FacesOfList(const TFontListView& list, bool selectedOnly)
{
    // Rows are gathered first and looked up afterwards, so both branches share the lookup below
    // and its skipping of rows that hold no item.
    std::vector<int> rows;
    if (selectedOnly) {
        // Without a selection model the selected-only list stays empty, and no faces are returned.
        if (const QItemSelectionModel* selection = list.selectionModel())
            for (const QModelIndex& index : selection->selectedRows())
                rows.push_back(index.row());
        // selectedRows makes no promise about row order; sorting makes the faces follow the list
        // from top to bottom, e.g. rows 5, 2, 9 give faces in the order 2, 5, 9.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < list.Model().rowCount(); ++row)
            rows.push_back(row);
    }
    std::vector<catalogue::TFontItem*> faces;
    for (int row : rows)
        if (catalogue::TFontItem* face = list.Model().ItemAt(row))
            faces.push_back(face);
    return faces;
}

} // namespace

// The same two action objects go into the File menu, the Standard toolbar and the font list popup,
// so enabling or disabling one action changes every place it appears.
void TMainFormFM::BuildPrintCommands()
{
    miFilePrint = new QAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("&Print..."), this);
    miFilePrint->setObjectName(QStringLiteral("miFilePrint"));
    miFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+P works anywhere in the main window, not only while the menu or toolbar has focus.
    miFilePrint->setShortcutContext(Qt::WindowShortcut);
    miFilePrintPreview = new QAction(QIcon::fromTheme(QStringLiteral("document-print-preview")),
                                     QStringLiteral("Print Previe&w..."), this);
    miFilePrintPreview->setObjectName(QStringLiteral("miFilePrintPreview"));
    connect(miFilePrint, &QAction::triggered, this, [this] { PrintCurrentList(false); });
    connect(miFilePrintPreview, &QAction::triggered, this, [this] { PrintCurrentList(true); });

    if (auto* file = tbMenuBar->findChild<QMenu*>(QStringLiteral("miFile"))) {
        // Before Exit, the menu's last item.
        QAction* last = file->actions().isEmpty() ? nullptr : file->actions().last();
        // With an empty menu, last is null and insertAction appends instead of inserting before
        // Exit.
        file->insertAction(last, miFilePrint);
        file->insertAction(last, miFilePrintPreview);
        file->insertSeparator(last);
    }
    tbStandard->addSeparator();
    tbStandard->addAction(miFilePrint);
    tbStandard->addAction(miFilePrintPreview);
    // The toolbar buttons are created by addAction, so their object names can only be set once
    // they exist.
    if (QWidget* button = tbStandard->widgetForAction(miFilePrint))
        button->setObjectName(QStringLiteral("btnPrint"));
    if (QWidget* button = tbStandard->widgetForAction(miFilePrintPreview))
        button->setObjectName(QStringLiteral("btnPrintPreview"));
    if (pmFonts) {
        pmFonts->addSeparator();
        pmFonts->addAction(miFilePrint);
    }
    // Sets the starting enabled state from the current tab and its rows.
    UpdatePrintCommands();
}

void TMainFormFM::UpdatePrintCommands()
{
    // Also called from the selection timer, which can run before the actions have been built.
    if (!miFilePrint)
        return;
    const int tab = tcFonts->currentIndex();
    const TFontListView* list = CurrentList();
    // A tab counts as scanning only while its own worker thread exists; e.g. on the Browse tab
    // with the browse thread running, printing stays off even though rows are shown.
    const bool scanning = (tab == kActiveTab && FActiveFontsThread) || (tab == kBrowseTab && FBrowseFontsThread);
    const bool rows = list && list->Model().rowCount() > 0 && !scanning;
    miFilePrint->setEnabled(rows);
    miFilePrintPreview->setEnabled(rows);
}

void TMainFormFM::PrintCurrentList(bool preview)
{
    TFontListView* list = CurrentList();
    if (!list || list->Model().rowCount() == 0)
        return;
    // This only tells the print options whether they can offer "selected rows"; the rows actually
    // printed are read later through the callback.
    const bool hasSelection = list->selectionModel() && list->selectionModel()->hasSelection();
    // While this flag is set, the system-fonts timer skips its rescans, so the faces handed to
    // printing are not replaced during the job; the flag is cleared once RunPrintCommand returns.
    FFlags.PrintingOrExporting = true;
    printing::RunPrintCommand(this, preview ? printing::TPrintCommand::PrintPreview : printing::TPrintCommand::Print,
                              hasSelection, [this](bool selectedOnly) {
                                  // The list as it is now: it may have changed while the options were open.
                                  const TFontListView* current = CurrentList();
                                  return current ? FacesOfList(*current, selectedOnly)
                                                 : std::vector<catalogue::TFontItem*>();
                              });
    FFlags.PrintingOrExporting = false;
}

} // namespace app

/*
 * A dialog that lists the tasks of one font operation and runs them through a
 * TFontOperationThread. Callers add source fonts or families, which are copied into tasks the form
 * owns. Prepare, which Start calls on the first show if needed, builds the rows, restores the
 * stored column layout and creates the engine with the catalogue wrapped in
 * TMainThreadFontCatalogue. Engine events arrive on this thread. EngineStart asks for
 * confirmation, EngineProgress and EngineFontDone move the label, the bar and the rows, and
 * EngineFinished shows the summary and may close the window. While Running() holds, Escape, the
 * close box and done() are refused, and the destructor stops the engine and serves its calls until
 * it ends.
 */
#include "operations/FontProFrm.h"

#include "operations/FontProFrmCatalogue.h"
#include "settings/WindowPosition.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/GlobalFontManagerUnit.h"
#include "catalogue/FontOrdering.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/FontListColumns.h"
#include "settings/HeaderColumns.h"
#include "settings/HeaderLook.h"
#include "support/LoggerUnit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace operations {

namespace {

using operations::TFontItemPro;
using operations::TFontOperation;
using operations::TThreadState;
using settings::TFontViewerRegistrySettings;

constexpr QSize kMinimumSize{400, 300};
// EngineFontDone refreshes every row at most once in this many milliseconds; EngineFinished always
// refreshes.
constexpr qint64 kRepaintIntervalMs = 50;
constexpr int kExclamationSound = 48;
constexpr int kButtonBottomMargin = 6;

// The columns in the order of the header labels. The Family cell also carries the task's index
// under Qt::UserRole.
enum TColumn { ColFamily = 0, ColStyle, ColStatus, ColFileName, ColFolder };

qint64 Tick() { return QDateTime::currentMSecsSinceEpoch(); }

// "/a/b.ttf" gives "/a", "/b.ttf" gives "/", and a name without a slash gives an empty folder.
QString FolderWithoutSeparator(const QString& file)
{
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : file.left(slash);
}

// The shortcut's own name for a shortcut item, else the font file.
QString ShownFile(const TFontItemPro& task) { return task.ViaShortcut() ? task.ShortcutPath() : task.FontFile(); }

// The File Name column: for Type 1 fonts both file names, joined by "|".
QString FileNameText(const TFontItemPro& task)
{
    // For a task with a second file, "/x/a.pfm" and "/y/a.pfb" give "a.pfm|a.pfb". Shortcut tasks
    // show only the shortcut's name.
    const QString first = QFileInfo(ShownFile(task)).fileName();
    if (task.ViaShortcut() || task.SecondFile().isEmpty())
        return first;
    return first + QLatin1Char('|') + QFileInfo(task.SecondFile()).fileName();
}

// The Folder column: for Type 1 fonts whose files lie apart both folders, joined by "|".
QString FolderText(const TFontItemPro& task)
{
    const QString first = FolderWithoutSeparator(ShownFile(task));
    if (task.ViaShortcut() || task.SecondFile().isEmpty())
        return first;
    const QString second = FolderWithoutSeparator(task.SecondFile());
    // When both files share a folder, the folder is shown once.
    return second == first ? first : first + QLatin1Char('|') + second;
}

// A row orders by its task in the list's sort column; equal keys in the fonts' default order.
class TTaskRow : public QTreeWidgetItem {
public:
    TTaskRow(QTreeWidget* list, const TFontItemPro& task) : QTreeWidgetItem(list), FTask(task) {}

    // The Family column compares only by the default order, because its own order stays 0. Style
    // uses the style comparison of the font lists, and the other columns compare their cell text
    // with the collator. A row of another type falls back to Qt's text comparison.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* that = dynamic_cast<const TTaskRow*>(&other);
        if (!that)
            return QTreeWidgetItem::operator<(other);
        // Rows live on the main thread; one collator serves every comparison.
        static const catalogue::TFontCollator collator;
        const int column = treeWidget() ? treeWidget()->sortColumn() : ColFamily;
        int order = 0;
        switch (column) {
        case ColFamily:
            break;
        case ColStyle:
            order = settings::CompareByColumn(collator, FTask, that->FTask, settings::TColumnKind::Style);
            break;
        default:
            order = collator.Compare(text(column), other.text(column));
            break;
        }
        if (order == 0)
            order = settings::CompareDefaultOrder(collator, FTask, that->FTask);
        return order < 0;
    }

private:
    // Refers to a task owned by the form's task list, which the row reads on each comparison, so
    // the tasks must outlive the rows.
    const TFontItemPro& FTask;
};

// The default confirmation box. Its answer carries both the button pressed and the "show again"
// choice that Confirm stores.
support::TWarningBoxAnswer WarningBox(QWidget* owner, const QString& caption, const QString& message)
{
    return support::WideWarningBox(owner, caption, message, true, kExclamationSound,
                                   support::TMessageKind::Information);
}

} // namespace

// Both callbacks are members, so the confirmation box and the status refresh of finished tasks can
// be replaced. By default the status refresh asks the global font manager.
TFontProForm::TFontProForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , FConfirmation(WarningBox)
    , FStatusUpdater([](catalogue::TFontItem& face) {
        catalogue::TGlobalFontManager::Instance().UpdateStatusOfNonActiveFace(face);
    })
{
    setObjectName(QStringLiteral("FontProForm"));
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumSize);
    auto* layout = new QVBoxLayout(this);

    vstFonts = new QTreeWidget(this);
    vstFonts->setObjectName(QStringLiteral("vstFonts"));
    vstFonts->setRootIsDecorated(false);
    vstFonts->setUniformRowHeights(true);
    // Type image, status image and overlay side by side, as in the font lists.
    vstFonts->setIconSize(QSize(24, 16));
    vstFonts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstFonts->setHeaderLabels({QStringLiteral("Font Family Name"), QStringLiteral("Font Style"), QStringLiteral("Status"),
                               QStringLiteral("File Name"), QStringLiteral("Folder")});
    settings::FollowHeaderLook(*vstFonts->header());
    vstFonts->header()->setSectionsClickable(true);
    vstFonts->header()->setSortIndicatorShown(false);
    ApplyColumnSizing();
    // Status gets no width because ApplyColumnSizing makes it the stretching column.
    const std::pair<int, int> widths[] = {{ColFamily, 130}, {ColStyle, 80}, {ColFileName, 110}, {ColFolder, 130}};
    for (const auto& [column, width] : widths)
        vstFonts->setColumnWidth(column, width);
    // A header click sorts by that column, switching direction on a repeated click.
    connect(vstFonts->header(), &QHeaderView::sectionClicked, this, &TFontProForm::HeaderClick);
    layout->addWidget(vstFonts, 1);

    auto* pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottom = new QVBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, kButtonBottomMargin);
    lblAction = new QLabel(pnlBottom);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    bottom->addWidget(lblAction);
    pbProgress = new QProgressBar(pnlBottom);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    bottom->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    sbAutoClose = new QToolButton(pnlBottom);
    sbAutoClose->setObjectName(QStringLiteral("sbAutoClose"));
    sbAutoClose->setCheckable(true);
    sbAutoClose->setText(QStringLiteral("Pin"));
    sbAutoClose->setToolTip(QStringLiteral("Keep this window open when the operation succeeded"));
    btnStop = new QPushButton(QStringLiteral("&Stop"), pnlBottom);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, &TFontProForm::StopOrClose);
    // The pin sits at the left; the button stays centred as the window is resized.
    buttons->addWidget(sbAutoClose);
    buttons->addStretch(1);
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    buttons->addSpacing(sbAutoClose->sizeHint().width());
    bottom->addLayout(buttons);
    layout->addWidget(pnlBottom);
    resize(720, 400);
}

TFontProForm::~TFontProForm()
{
    // From here every engine handler returns at once, and EngineStart refuses a run that has not
    // begun.
    FDestroying = true;
    if (FEngine && FEngine->isRunning()) {
        // The worker may be waiting for one of our handlers: serve its calls until it ends.
        FEngine->Stop();
        while (!FEngine->wait(10))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Null entries are skipped, and each call appends to the tasks already added. Each task is a copy,
// so the run never writes to the source fonts.
void TFontProForm::AddSourceFonts(const std::vector<const catalogue::TFontItem*>& fonts)
{
    for (const catalogue::TFontItem* font : fonts) {
        if (!font)
            continue;
        auto task = std::make_unique<TFontItemPro>(font->FamilyNameText(), font->ActiveListItem());
        task->CopyFrom(*font);
        task->SetFaceIndex(font->FaceIndex());
        // The regular-face test of the display name reads these; the task shows the
        // source's own name.
        task->SetOS2Read(font->OS2Read());
        task->SetOS2Regular(font->OS2Regular());
        FTasks.push_back(std::move(task));
    }
}

// Flattens the families in order, each family's faces in their own order, into one list for
// AddSourceFonts.
void TFontProForm::AddSourceFamilies(const catalogue::TFontFamilyList& families)
{
    std::vector<const catalogue::TFontItem*> fonts;
    for (int f = 0; f < families.Count(); ++f) {
        const catalogue::TFontFamilyItem* family = families.Family(f);
        for (int i = 0; i < family->Count(); ++i)
            fonts.push_back(family->Item(i));
    }
    AddSourceFonts(fonts);
}

QString TFontProForm::CaptionWord() const { return operations::OperationCaptionWord(FOperation); }

// For example "Install Fonts". The layout is stored per operation, and done() saves it under the
// same name.
QString TFontProForm::ColumnLayoutName() const { return CaptionWord() + QStringLiteral(" Fonts"); }

// Must run before Start, which calls it when no engine exists yet. A second call replaces the
// engine and rebuilds the rows.
void TFontProForm::Prepare()
{
    setWindowTitle(CaptionWord() + QStringLiteral(" Fonts"));
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
    settings::RememberDialogPosition(*this, TFontViewerRegistrySettings::ApplicationBaseKey()
                                      + QStringLiteral("\\Position\\Fonts Window\\") + CaptionWord());
    // Pressed means the window stays open.
    sbAutoClose->setChecked(!settings.GetAutoCloseAfterSuccessfulFontOperation());

    vstFonts->clear();
    for (std::size_t i = 0; i < FTasks.size(); ++i) {
        const TFontItemPro& task = *FTasks[i];
        auto* row = new TTaskRow(vstFonts, task);
        // The row stores its task's index, so a row still finds its task after sorting has
        // reordered the rows.
        row->setData(ColFamily, Qt::UserRole, static_cast<int>(i));
        row->setText(ColFamily, task.FamilyNameText());
        if (FRowImages)
            row->setIcon(ColFamily, FRowImages(task));
        row->setText(ColStyle, task.StyleText());
        row->setText(ColFileName, FileNameText(task));
        row->setText(ColFolder, FolderText(task));
        FTasks[i]->SetNode(static_cast<int>(i));
    }
    // After the rows, so that a stored sort orders them.
    settings::LoadColumnLayout(ColumnLayoutName(), *vstFonts->header(),
                               [this](int column, Qt::SortOrder order) { SortBy(column, order); });

    // The catalogue is moved into the wrapper, leaving FCatalogue empty. A later Prepare therefore
    // falls back to the global catalogue.
    FEngine = std::make_unique<operations::TFontOperationThread>();
    FEngine->SetOperation(FOperation);
    FEngine->SetDestinationFolder(FDestinationFolder);
    std::vector<TFontItemPro*> tasks;
    for (const auto& task : FTasks)
        tasks.push_back(task.get());
    FEngine->SetTasks(std::move(tasks));
    if (!FCatalogue)
        FCatalogue = operations::CreateGlobalFontOperationCatalogue();
    FEngine->SetCatalogue(std::make_unique<TMainThreadFontCatalogue>(this, std::move(FCatalogue)));
}

void TFontProForm::ApplyColumnSizing()
{
    QHeaderView* header = vstFonts->header();
    // Status alone stretches with the window. The other columns keep the widths set in the
    // constructor and can be resized by the user.
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == ColStatus ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TFontProForm::SetCatalogue(std::unique_ptr<operations::TFontOperationCatalogue> catalogue)
{
    FCatalogue = std::move(catalogue);
}

bool TFontProForm::PinPressed() const { return sbAutoClose->isChecked(); }

void TFontProForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FStarted makes only the first show start the run. Later shows of the same window do nothing.
    if (!FStarted)
        Start();
}

void TFontProForm::Start()
{
    FStarted = true;
    if (!FEngine)
        Prepare();
    // OnFontStart is left unassigned. Each handler runs on this thread while the worker waits.
    FEngine->OnStart = [this](operations::TFontOperationThread*, bool& continueRun) { EngineStart(continueRun); };
    FEngine->OnProgress = [this](const QString& text, int percent) { EngineProgress(text, percent); };
    FEngine->OnFontDone = [this](operations::TFontOperationThread*, TFontItemPro* item) { EngineFontDone(item); };
    FEngine->OnFinished = [this](operations::TFontOperationThread*, TThreadState state) { EngineFinished(state); };
    FRunning = true;
    FEngine->start();
}

// Only uninstall, unload and delete can ask, and each only while its warning setting is on. An
// empty task list needs no confirmation.
bool TFontProForm::Confirm()
{
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
    const std::size_t count = FTasks.size();
    if (count == 0)
        return true;
    const TFontItemPro& first = *FTasks.front();
    const QString countText = QString::number(count);
    QString caption;
    QString message;
    std::function<void(bool)> store;
    switch (FOperation) {
    case TFontOperation::Uninstall:
        if (!settings.GetWarnFontOperationUninstall())
            return true;
        caption = QStringLiteral("Confirm uninstall");
        message = count == 1
            ? QStringLiteral("Are you sure you want to uninstall '") + first.DisplayName() + QStringLiteral("'?")
            : QStringLiteral("Are you sure you want to uninstall these ") + countText + QStringLiteral(" items?");
        store = [&settings](bool on) { settings.SetWarnFontOperationUninstall(on); };
        break;
    case TFontOperation::Unload: {
        // Group unloads are not asked.
        if (!settings.GetWarnFontOperationUnloadWhenInstalled())
            return true;
        // An unload asks only when at least one task is an installed font, since only those come
        // back at the next login.
        bool anyInstalled = false;
        for (const auto& task : FTasks)
            anyInstalled = anyInstalled || task->HasStatus(catalogue::FontStatus::Installed);
        if (!anyInstalled)
            return true;
        caption = QStringLiteral("Confirm unload");
        message = count == 1
            ? QStringLiteral("This font is currently installed. The next time you log in, it will be activated "
                             "again. To permanently deactivate a font, you should uninstall it. Are you sure you want "
                             "to unload '")
                + first.DisplayName() + QStringLiteral("'?")
            : QStringLiteral("One or more of these fonts are currently installed. The next time you log in, they "
                             "will be activated again. To permanently deactivate a font, you should uninstall it. Are "
                             "you sure you want to unload these ")
                + countText + QStringLiteral(" items?");
        store = [&settings](bool on) { settings.SetWarnFontOperationUnloadWhenInstalled(on); };
        break;
    }
    case TFontOperation::Delete:
        if (!settings.GetWarnFontOperationDelete())
            return true;
        caption = QStringLiteral("Confirm delete");
        if (count > 1)
            message = QStringLiteral("Are you sure you want to delete these ") + countText + QStringLiteral(" items?");
        else if (first.ViaShortcut())
            message = QStringLiteral("Are you sure you want to delete 'Shortcut to ")
                + QFileInfo(first.ShortcutPath()).completeBaseName() + QStringLiteral("'?");
        else
            message = QStringLiteral("Are you sure you want to delete '") + first.DisplayName() + QStringLiteral("'?");
        store = [&settings](bool on) { settings.SetWarnFontOperationDelete(on); };
        break;
    default:
        return true;
    }
    // Any answer but Yes cancels the run and leaves the "show again" setting as it was.
    const support::TWarningBoxAnswer answer = FConfirmation(this, caption, message);
    if (answer.Result != support::TMessageResult::Yes)
        return false;
    store(answer.ShowAgain);
    return true;
}

void TFontProForm::EngineStart(bool& continueRun)
{
    if (FDestroying) {
        continueRun = false;
        return;
    }
    try {
        // A confirmation that raises is logged and cancels the run, so no task is started.
        continueRun = Confirm();
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("In TFontProForm confirmation - ") + QString::fromUtf8(error.what()));
        continueRun = false;
    }
    // The preview font is made inactive for the run. EngineFinished makes it active again whether
    // or not the run started.
    if (continueRun && FPreviewFont)
        FPreviewFont->SetActive(false);
}

void TFontProForm::EngineProgress(const QString& text, int percent)
{
    // While stopping, progress is ignored; EngineFinished then writes the summary over the label.
    if (FDestroying || FStopping)
        return;
    if (lblAction->text() != text)
        lblAction->setText(text);
    pbProgress->setValue(percent);
}

void TFontProForm::EngineFontDone(TFontItemPro* item)
{
    if (FDestroying)
        return;
    // The count drives the bar between the engine's throttled reports, and max keeps the bar from
    // moving back. Example: 3 of 12 tasks done gives 25.
    ++FDoneCount;
    // The engine reports its progress at most every 200 ms; the bar follows every task done.
    if (!FStopping && !FTasks.empty())
        pbProgress->setValue(std::max(pbProgress->value(), FDoneCount * 100 / static_cast<int>(FTasks.size())));
    if (std::llabs(Tick() - FLastRepaintTick) > kRepaintIntervalMs)
        RefreshRows();
    // The list follows the run.
    for (int r = 0; item && r < vstFonts->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = vstFonts->topLevelItem(r);
        if (FTasks[static_cast<std::size_t>(row->data(ColFamily, Qt::UserRole).toInt())].get() == item) {
            vstFonts->scrollToItem(row);
            break;
        }
    }
    emit FontDone(item);
}

// Examples: one task with none processed gives "The task is not processed."; 7 of 10 processed
// with 2 failures gives "7 out of 10 tasks are processed. 2 tasks failed."
QString TFontProForm::SummaryText(int processed, int failed, int total)
{
    QString text;
    if (total == 1)
        text = processed > 0 ? QStringLiteral("The task is processed.") : QStringLiteral("The task is not processed.");
    else if (processed < total)
        text = QStringLiteral("%1 out of %2 tasks are processed.").arg(processed).arg(total);
    else
        text = QStringLiteral("All %1 tasks processed.").arg(total);
    if (failed > 0)
        text += QStringLiteral(" %1 tasks failed.").arg(failed);
    return text;
}

void TFontProForm::EngineFinished(TThreadState state)
{
    if (FDestroying)
        return;
    FRunning = false;
    FStopping = false;
    const int succeeded = FEngine->SucceededCount();
    const int failed = FEngine->FailedCount();
    // Aborted tasks are neither succeeded nor failed, so a stopped run shows fewer processed than
    // total.
    const int processed = succeeded + failed;
    const int total = static_cast<int>(FTasks.size());
    lblAction->setText(SummaryText(processed, failed, total));
    if (total > 0)
        pbProgress->setValue(processed * 100 / total);
    RefreshRows();
    btnStop->setText(QStringLiteral("Close"));
    btnStop->setEnabled(true);
    btnStop->setDefault(true);
    btnStop->setFocus();
    if (FPreviewFont)
        FPreviewFont->SetActive(true);
    // The listener is told only when at least one task ran.
    if (processed > 0 && OnFontsChanged)
        OnFontsChanged();
    emit RunFinished(state);
    // Closes on its own only after a completed run in which every task ran and none failed, and
    // only while the pin is not pressed.
    if (state == TThreadState::Completed && failed == 0 && processed == total && !PinPressed())
        accept();
}

void TFontProForm::RefreshRows()
{
    FLastRepaintTick = Tick();
    for (int r = 0; r < vstFonts->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = vstFonts->topLevelItem(r);
        TFontItemPro& task = *FTasks[static_cast<std::size_t>(row->data(ColFamily, Qt::UserRole).toInt())];
        // Only tasks the engine is done with: the status of the rest is still its input.
        if (FStatusUpdater && !task.StatusText().isEmpty() && &task != FEngine->CurrentItem()
            && !task.ActiveListItem())
            FStatusUpdater(task);
        row->setText(ColStatus, task.StatusText());
        // The status image follows what the run did to the face.
        if (FRowImages)
            row->setIcon(ColFamily, FRowImages(task));
        // The whole text, also when the column cuts it, and on a second line why it failed (the
        // system's text for the path) or what else happened.
        row->setToolTip(ColStatus, task.Detail().isEmpty() ? task.StatusText()
                                                           : task.StatusText() + QLatin1Char('\n') + task.Detail());
        // The cast reaches the font item's own status text, which TFontItemPro::StatusText hides;
        // the task's result stays in the Status column.
        row->setToolTip(ColFamily, task.StatusText().isEmpty() ? QString() : static_cast<const catalogue::TFontItem&>(task).StatusText());
    }
}

void TFontProForm::HeaderClick(int column)
{
    // A click on the sorted column while ascending turns it descending; any other click sorts
    // ascending.
    SortBy(column, column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFontProForm::SortBy(int column, Qt::SortOrder order)
{
    // An out-of-range column, such as -1 from a stored layout without sorting, hides the indicator
    // and leaves the rows as they are.
    if (column < 0 || column >= vstFonts->columnCount()) {
        FSortColumn = -1;
        vstFonts->header()->setSortIndicatorShown(false);
        return;
    }
    FSortOrder = order;
    FSortColumn = column;
    vstFonts->header()->setSortIndicatorShown(true);
    vstFonts->header()->setSortIndicator(column, FSortOrder);
    vstFonts->sortItems(column, FSortOrder);
    // Typing searches from the current cell's column: make it the sort column.
    QTreeWidgetItem* current = vstFonts->currentItem() ? vstFonts->currentItem() : vstFonts->topLevelItem(0);
    if (current)
        vstFonts->setCurrentItem(current, column, QItemSelectionModel::NoUpdate);
}

void TFontProForm::StopOrClose()
{
    // A press during the run only requests the stop. Presses while stopping are ignored, and a
    // press after the finished event closes the window.
    if (FRunning) {
        // The engine ends after its current task; the finished event then shows the summary.
        // Until then the window cannot be closed, so the engine never outlives its handlers.
        FEngine->Stop();
        FRunning = false;
        FStopping = true;
        btnStop->setEnabled(false);
        return;
    }
    if (FStopping)
        return;
    btnStop->setText(QStringLiteral("Close"));
    accept();
}

void TFontProForm::reject()
{
    // Escape closes the window only when no engine runs.
    if (Running())
        return;
    QDialog::reject();
}

void TFontProForm::closeEvent(QCloseEvent* event)
{
    if (Running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFontProForm::done(int result)
{
    // The column layout is saved only when the window really closes, so a refusal during a run
    // saves nothing.
    if (Running())
        return;
    settings::SaveColumnLayout(ColumnLayoutName(), *vstFonts->header());
    QDialog::done(result);
}

} // namespace operations

/*
 * Shows the characters of the selected face in a grid, one block after another, and keeps the
 * current character that the zoom pane, status bar and find window read. The model, the cell
 * delegate and the grid share FState, which holds the cell size, the label band, the fonts and the
 * mappings. SetFace reloads the mappings, refills the block combo, rebuilds the layout and then
 * returns to the remembered code point. A change of the grid's current cell updates FCurrentCell
 * and FCurrentCode, moves the block combo to match and emits CurrentCharacterChanged.
 * FChangingFont, FLayoutRunning and FBlockChangeGuard stop the combo, scrolling and layout from
 * re-entering each other.
 */
#include "CharactersPanel.h"

#include "CharacterCellDelegate.h"
#include "CharacterCellSizes.h"
#include "CharacterGrid.h"
#include "CharacterGridModel.h"
#include "CharacterImageCopy.h"
#include "CharacterOutput.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontItemCharacters.h"
#include "characters/CharacterCells.h"
#include "characters/CharacterDatabase.h"
#include "characters/CharacterStatusText.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace characters {

namespace {

constexpr int kNarrowPanel = 499;
constexpr int kNarrowComboReserve = 160;
constexpr int kMinimumComboWidth = 90;
constexpr int kWideComboWidth = 270;
constexpr int kLayoutPasses = 3;

QToolButton* BlockButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    // The block buttons start disabled. RefillBlockCombo and the block handlers enable them once
    // there are blocks to step through.
    button->setEnabled(false);
    return button;
}

} // namespace

TCharactersPanel::TCharactersPanel(QWidget* parent)
    : QWidget(parent)
{
    // The pointers in FState are set before BuildControls, so the delegate and the grid that
    // receive FState find them set from the start.
    FState.Mappings = &FMappings;
    FState.Fonts = &FFonts;
    FState.CellSize = CellSizeOfIndex(kDefaultCellSizeIndex);
    FState.LabelBand = LabelBandOf(FState.CellSize);
    BuildControls();
    RebuildLayout();
}

TCharactersPanel::~TCharactersPanel() = default;

void TCharactersPanel::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    tbCharacters = new QWidget(this);
    tbCharacters->setObjectName(QStringLiteral("tbCharacters"));
    auto* bar = new QHBoxLayout(tbCharacters);
    bar->setContentsMargins(2, 2, 2, 0);
    cbUnicodeBlocks = new QComboBox(tbCharacters);
    cbUnicodeBlocks->setObjectName(QStringLiteral("cbUnicodeBlocks"));
    cbUnicodeBlocks->setEnabled(false);
    cbUnicodeBlocks->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnPreviousUnicodeBlock = BlockButton(tbCharacters, "btnPreviousUnicodeBlock", Qt::UpArrow, QStringLiteral("Previous Block"));
    btnNextUnicodeBlock = BlockButton(tbCharacters, "btnNextUnicodeBlock", Qt::DownArrow, QStringLiteral("Next Block"));
    cbCharacterGridCellSize = new QComboBox(tbCharacters);
    cbCharacterGridCellSize->setObjectName(QStringLiteral("cbCharacterGridCellSize"));
    cbCharacterGridCellSize->setToolTip(QStringLiteral("Character Grid Cell Size"));
    cbCharacterGridCellSize->addItems(SizeCaptions());
    // The default size is chosen before the currentIndexChanged connection is made, so
    // construction does not run OnCellSizeChosen.
    cbCharacterGridCellSize->setCurrentIndex(kDefaultCellSizeIndex);
    bar->addWidget(cbUnicodeBlocks);
    bar->addWidget(btnPreviousUnicodeBlock);
    bar->addWidget(btnNextUnicodeBlock);
    bar->addStretch(1);
    bar->addWidget(cbCharacterGridCellSize);
    layout->addWidget(tbCharacters);

    FModel = new TCharacterGridModel(FMappings, this);
    FDelegate = new TCharacterCellDelegate(FState, this);
    gridOwnerDraw = new TCharacterGrid(FState, this);
    gridOwnerDraw->setObjectName(QStringLiteral("gridOwnerDraw"));
    gridOwnerDraw->setModel(FModel);
    gridOwnerDraw->setItemDelegate(FDelegate);
    gridOwnerDraw->horizontalHeader()->hide();
    gridOwnerDraw->verticalHeader()->hide();
    gridOwnerDraw->horizontalHeader()->setMinimumSectionSize(1);
    gridOwnerDraw->verticalHeader()->setMinimumSectionSize(1);
    gridOwnerDraw->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridOwnerDraw->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridOwnerDraw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridOwnerDraw->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridOwnerDraw->setSelectionMode(QAbstractItemView::SingleSelection);
    gridOwnerDraw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridOwnerDraw->setTabKeyNavigation(false);
    gridOwnerDraw->setShowGrid(true);
    gridOwnerDraw->setWordWrap(false);
    gridOwnerDraw->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid itself is watched for keys and resizes, and its viewport for mouse events. See
    // eventFilter.
    gridOwnerDraw->installEventFilter(this);
    gridOwnerDraw->viewport()->installEventFilter(this);
    layout->addWidget(gridOwnerDraw, 1);

    FContextMenu = new QMenu(this);
    FContextMenu->setObjectName(QStringLiteral("pmCharacters"));
    QAction* copy = FContextMenu->addAction(QStringLiteral("&Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("pmCharactersCopy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* image = FContextMenu->addAction(QStringLiteral("Copy as &Image to Clipboard"));
    image->setObjectName(QStringLiteral("pmCharactersCopyImage"));
    image->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    image->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FContextMenu->addSeparator();
    QAction* toSample = FContextMenu->addAction(QStringLiteral("Add to &Sample"));
    toSample->setObjectName(QStringLiteral("pmCharactersAddToSample"));
    QMenu* background = FContextMenu->addMenu(QStringLiteral("Add to &Background Application"));
    background->setObjectName(QStringLiteral("pmCharactersAddToBackground"));
    QAction* formatted = background->addAction(QStringLiteral("Formatted Text (RTF)"));
    formatted->setObjectName(QStringLiteral("pmCharactersAddFormatted"));
    QAction* plain = background->addAction(QStringLiteral("Unformatted Text (Plain)"));
    plain->setObjectName(QStringLiteral("pmCharactersAddPlain"));
    FContextMenu->addSeparator();
    QAction* settingsItem = FContextMenu->addAction(QStringLiteral("&Edit Character Settings..."));
    settingsItem->setObjectName(QStringLiteral("pmCharactersEditSettings"));
    // The copy actions are also added to the panel itself, so Ctrl+C and Ctrl+M work while focus
    // is inside the panel without the menu being open.
    addAction(copy);
    addAction(image);
    connect(copy, &QAction::triggered, this, &TCharactersPanel::CopyToClipboard);
    connect(image, &QAction::triggered, this, &TCharactersPanel::CopyAsImage);
    connect(toSample, &QAction::triggered, this, &TCharactersPanel::AddToSampleRequested);
    connect(formatted, &QAction::triggered, this, [this] { emit AddToBackgroundRequested(true); });
    connect(plain, &QAction::triggered, this, [this] { emit AddToBackgroundRequested(false); });
    connect(settingsItem, &QAction::triggered, this, &TCharactersPanel::EditCharacterSettingsRequested);
    // Copying needs a face and a code point; the rest of the menu a code point above 0.
    connect(FContextMenu, &QMenu::aboutToShow, this, [this, copy, image, toSample, background] {
        // Code 0 can still be copied, but it cannot be added to the sample or to another
        // application.
        const bool any = Face() && FCurrentCell.Code >= 0;
        copy->setEnabled(any);
        image->setEnabled(any);
        toSample->setEnabled(any && FCurrentCell.Code > 0);
        background->setEnabled(any && FCurrentCell.Code > 0);
    });
    connect(gridOwnerDraw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { FContextMenu->popup(gridOwnerDraw->viewport()->mapToGlobal(position)); });

    connect(gridOwnerDraw->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentCellChanged(current); });
    connect(gridOwnerDraw->verticalScrollBar(), &QScrollBar::valueChanged, this, &TCharactersPanel::OnScrolled);
    connect(gridOwnerDraw, &QAbstractItemView::doubleClicked, this, [this] {
        if (Face())
            emit CharacterActivated();
    });
    connect(cbUnicodeBlocks, &QComboBox::currentIndexChanged, this, &TCharactersPanel::OnBlockChosen);
    connect(cbCharacterGridCellSize, &QComboBox::currentIndexChanged, this, &TCharactersPanel::OnCellSizeChosen);
    // Both steps are clamped to the combo's range. The resulting index change runs OnBlockChosen,
    // which jumps to that block.
    connect(btnPreviousUnicodeBlock, &QToolButton::clicked, this,
            [this] { cbUnicodeBlocks->setCurrentIndex(std::max(0, cbUnicodeBlocks->currentIndex() - 1)); });
    connect(btnNextUnicodeBlock, &QToolButton::clicked, this, [this] {
        cbUnicodeBlocks->setCurrentIndex(std::min(cbUnicodeBlocks->count() - 1, cbUnicodeBlocks->currentIndex() + 1));
    });
}

// --- The selected font

void TCharactersPanel::SetFace(catalogue::TFontItem* face)
{
    // Re-entry is ignored while a face change is already running.
    if (FChangingFont)
        return;
    FChangingFont = true;
    FState.FontChanging = true;
    // Without a face the current code point is -1; the last valid one is gone back to.
    const std::int32_t remembered = FCurrentCode >= 0 ? FCurrentCode : FLastValidCode;
    FFonts.SetFace(face);
    catalogue::LoadCharacterMappings(face, FMappings);
    FState.HasFace = face != nullptr;
    // OnCurrentCellChanged returns early while FChangingFont is set, so the cell changes caused by
    // refilling and layout do not overwrite the current code.
    RefillBlockCombo();
    RebuildLayout();
    FState.FontChanging = false;
    FChangingFont = false;
    // GoToCode runs only after both flags are cleared, so its own OnCurrentCellChanged call takes
    // effect.
    GoToCode(remembered);
    gridOwnerDraw->viewport()->update();
}

void TCharactersPanel::RefillBlockCombo()
{
    // The guard makes OnBlockChosen return before jumping while clear, addItem and setCurrentIndex
    // fire currentIndexChanged.
    ++FBlockChangeGuard;
    cbUnicodeBlocks->clear();
    for (int i = 0; i < FMappings.AvailableBlockCount(); ++i) {
        const TAvailableUnicodeBlock& block = FMappings.AvailableBlock(i);
        // Each item reads "name (available of total)". The total never drops below the available
        // count, so 100 available in a block listed with 95 shows "(100 of 100)". The item's data
        // is the block's index.
        cbUnicodeBlocks->addItem(QStringLiteral("%1 (%2 of %3)")
                                     .arg(block.Block->Name)
                                     .arg(block.Count)
                                     .arg(std::max(block.Block->CharacterCount, block.Count)),
                                 i);
    }
    const bool any = cbUnicodeBlocks->count() > 0;
    cbUnicodeBlocks->setEnabled(any);
    cbUnicodeBlocks->setCurrentIndex(any ? 0 : -1);
    --FBlockChangeGuard;
    // The buttons are set after the guard is released, because OnBlockChosen also sets them, even
    // under the guard.
    btnPreviousUnicodeBlock->setEnabled(false);
    btnNextUnicodeBlock->setEnabled(cbUnicodeBlocks->count() > 1);
}

// --- Layout

void TCharactersPanel::RebuildLayout()
{
    // Re-entry is ignored, for example from a resize caused by the layout itself.
    if (FLayoutRunning)
        return;
    FLayoutRunning = true;
    gridOwnerDraw->BeginUpdate();
    int columns = 1;
    // Showing or hiding the vertical scroll bar changes the viewport width and so the column
    // count. For example, 400 pixels with 40-pixel cells gives 10 columns, but if the bar then
    // appears and leaves 383 pixels, only 9 fit. The passes stop as soon as the bar's state stays
    // the same, and there are at most 3.
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        const bool barShowing = gridOwnerDraw->VerticalScrollBarShowing();
        // At least one column is kept, even when the viewport is narrower than a cell.
        columns = std::max(1, gridOwnerDraw->viewport()->width() / FState.CellSize);
        FModel->Reset(columns, FState.HasFace);
        ApplyRowHeights(columns);
        gridOwnerDraw->doItemsLayout();
        if (gridOwnerDraw->VerticalScrollBarShowing() == barShowing)
            break;
    }
    ShareColumnWidths(columns);
    if (catalogue::TFontItem* face = Face())
        face->SetCharacterCount(FMappings.GridSize(columns).Characters);
    gridOwnerDraw->EndUpdate();
    FLayoutRunning = false;
}

void TCharactersPanel::ApplyRowHeights(int columns)
{
    QHeaderView* rows = gridOwnerDraw->verticalHeader();
    const int height = FState.CellSize + FState.LabelBand;
    // Every row is one cell plus the label band high. The first row of each block is taller by the
    // caption band's height.
    rows->setDefaultSectionSize(height);
    rows->resizeSection(0, height + kCaptionBandHeight);
    std::int64_t row = 0;
    // The loop stops once a block would start past the model's last row.
    for (int i = 0; i < FMappings.AvailableBlockCount() && row < FModel->rowCount(); ++i) {
        rows->resizeSection(static_cast<int>(row), height + kCaptionBandHeight);
        row += TFontCharacterMappings::RowsOf(FMappings.AvailableBlock(i), columns);
    }
}

void TCharactersPanel::ShareColumnWidths(int columns)
{
    // Each column gets the remaining width divided by the remaining columns, so the leftover
    // pixels go to the last columns. For example, 403 pixels over 10 columns gives seven columns
    // of 40 and three of 41, 403 in total.
    int remaining = gridOwnerDraw->viewport()->width();
    for (int column = 0; column < columns; ++column) {
        const int width = std::max(1, remaining / (columns - column));
        gridOwnerDraw->horizontalHeader()->resizeSection(column, width);
        remaining -= width;
    }
}

int TCharactersPanel::Columns() const
{
    return FModel->Columns();
}

// --- Going to a code point

bool TCharactersPanel::GoToCode(std::int32_t code)
{
    const int columns = FModel->Columns();
    if (HasCharacters()) {
        // CellOfCode gives no cell when the mappings lack the code. In that case the fallback
        // below runs.
        if (const std::optional<TGridCell> cell = CellOfCode(FMappings, columns, code)) {
            if (gridOwnerDraw->FocusCell(cell->Column, cell->Row)) {
                OnCurrentCellChanged(gridOwnerDraw->currentIndex());
                return true;
            }
            support::LogError(QStringLiteral("doFocusCell for TheCharacterMappingInfo.UnicodeMappingIndex %1 failed. (%2, %3)")
                                  .arg(FMappings.LookUp(code).UnicodeMappingIndex)
                                  .arg(cell->Column)
                                  .arg(cell->Row));
        }
    }
    // FCurrentCode is cleared before focusing. If OnCurrentCellChanged then returns early on an
    // invalid index, the current code stays -1.
    FCurrentCode = -1;
    // The fallback focuses column 0 of the row that NearestBlockRow picks, or row 0 when the face
    // has no characters.
    const std::int32_t row = HasCharacters() ? NearestBlockRow(FMappings, CharacterDatabase().Blocks(), columns, code) : 0;
    gridOwnerDraw->FocusCell(0, row);
    OnCurrentCellChanged(gridOwnerDraw->currentIndex());
    return false;
}

TCharacterSearchResult TCharactersPanel::FindNext(const QString& text, bool upwards)
{
    // The search starts from the current code point and uses the character names and this face's
    // mappings.
    const TCharacterSearchResult result =
        FindCharacter(CharacterDatabase().Names(), FMappings, text, FCurrentCode, upwards);
    if (result.Found)
        GoToCode(result.Code);
    // The result's code becomes the starting point of the next search, whether or not a match was
    // found. Only a miss needs the explicit signal, because GoToCode already emitted one through
    // OnCurrentCellChanged.
    FCurrentCode = result.Code;
    if (!result.Found)
        emit CurrentCharacterChanged();
    return result;
}

// --- The current cell

void TCharactersPanel::OnCurrentCellChanged(const QModelIndex& current)
{
    if (!current.isValid() || FChangingFont)
        return;
    // Without a face the cell counts as empty, with code -1. Otherwise the cell's code comes from
    // the mappings at this column count.
    FCurrentCell = FState.HasFace ? FMappings.CellCharacter(FModel->Columns(), current.column(), current.row())
                                  : TCellCharacter{-1, -1};
    FCurrentCode = FCurrentCell.Code >= 0 ? DisplayedCode(FMappings, FCurrentCell.Code) : -1;
    // Only non-negative codes are remembered, so SetFace can return to the last real character
    // after passing through empty cells.
    if (FCurrentCode >= 0)
        FLastValidCode = FCurrentCode;
    SyncBlockComboToRow(current.row());
    NotifyCurrentCharacter();
}

void TCharactersPanel::NotifyCurrentCharacter()
{
    emit CurrentCharacterChanged();
}

TCharacterStatusTexts TCharactersPanel::StatusTexts() const
{
    TCharacterStatusTexts texts;
    // Without a face all fields stay empty. Without a current code only the character count is
    // filled in.
    if (!FState.HasFace)
        return texts;
    texts.Font = QStringLiteral("%1 characters").arg(FMappings.GridSize(FModel->Columns()).Characters);
    if (FCurrentCode < 0)
        return texts;
    // The status bar always shows at least 4 hex digits, for example "0x0041" for 65, unlike the
    // cell labels of CodeLabel.
    texts.Hex = QStringLiteral("0x%1").arg(FCurrentCode, 4, 16, QLatin1Char('0'));
    texts.Dec = QString::number(FCurrentCode);
    texts.Character = CharacterStatusName(CharacterDatabase().Names(), FCurrentCode, FMappings.SymbolFace());
    return texts;
}

// --- Blocks

std::int32_t TCharactersPanel::FirstRowOfBlock(int blockIndex) const
{
    // The first row of a block is the sum of the rows of all blocks before it at the current
    // column count. It is summed in 64 bits and then narrowed.
    std::int64_t row = 0;
    for (int i = 0; i < blockIndex && i < FMappings.AvailableBlockCount(); ++i)
        row += TFontCharacterMappings::RowsOf(FMappings.AvailableBlock(i), FModel->Columns());
    return static_cast<std::int32_t>(row);
}

int TCharactersPanel::BlockIndexOfRow(int row) const
{
    const TBlockAtRow at = FMappings.BlockAtRow(FModel->Columns(), row);
    // The block's index is its distance from the first available block. The result is -1 when the
    // row lies in no block.
    return at.Block ? static_cast<int>(at.Block - &FMappings.AvailableBlock(0)) : -1;
}

void TCharactersPanel::SyncBlockComboToRow(int row)
{
    // While the guard is raised, OnBlockChosen is already placing the grid, and moving the combo
    // here would start another jump.
    if (!HasCharacters() || FBlockChangeGuard > 0)
        return;
    const int index = BlockIndexOfRow(row);
    if (index >= 0 && index != cbUnicodeBlocks->currentIndex()) {
        // The guard keeps this index change from running OnBlockChosen, which would scroll and
        // refocus the grid.
        ++FBlockChangeGuard;
        cbUnicodeBlocks->setCurrentIndex(index);
        --FBlockChangeGuard;
    }
    btnPreviousUnicodeBlock->setEnabled(cbUnicodeBlocks->currentIndex() > 0);
    btnNextUnicodeBlock->setEnabled(cbUnicodeBlocks->currentIndex() < cbUnicodeBlocks->count() - 1);
}

void TCharactersPanel::OnBlockChosen(int index)
{
    // The buttons follow the index even during a guarded refill. The jump itself is skipped under
    // the guard or for index -1.
    btnPreviousUnicodeBlock->setEnabled(index > 0);
    btnNextUnicodeBlock->setEnabled(index >= 0 && index < cbUnicodeBlocks->count() - 1);
    if (FBlockChangeGuard > 0 || index < 0)
        return;
    ++FBlockChangeGuard;
    const int row = FirstRowOfBlock(index);
    // Without a scroll bar the block's first row is already visible, so the grid only returns to
    // the top.
    if (gridOwnerDraw->VerticalScrollBarShowing())
        gridOwnerDraw->scrollTo(FModel->index(row, 0), QAbstractItemView::PositionAtTop);
    else
        gridOwnerDraw->scrollToTop();
    // Under the guard, the focus change's own OnCurrentCellChanged skips syncing the combo. It is
    // then run again with the guard lowered.
    gridOwnerDraw->FocusCell(0, row);
    --FBlockChangeGuard;
    OnCurrentCellChanged(gridOwnerDraw->currentIndex());
}

void TCharactersPanel::OnScrolled()
{
    // Scrolling during a layout pass is ignored. Otherwise the combo follows the block of the top
    // visible row.
    if (!FLayoutRunning)
        SyncBlockComboToRow(gridOwnerDraw->rowAt(0));
}

// --- Cell sizes and options

int TCharactersPanel::CellSizeIndex() const
{
    return cbCharacterGridCellSize->currentIndex();
}

void TCharactersPanel::SetCellSizeIndex(int index)
{
    // The index is clamped to the combo's range. The combo's signal then runs OnCellSizeChosen,
    // but only when the index actually changes.
    cbCharacterGridCellSize->setCurrentIndex(std::clamp(index, 0, cbCharacterGridCellSize->count() - 1));
}

void TCharactersPanel::OnCellSizeChosen(int index)
{
    FState.CellSize = CellSizeOfIndex(index);
    FState.LabelBand = LabelBandOf(FState.CellSize);
    // The code is taken before the rebuild, because the new column count moves every character to
    // another cell.
    const std::int32_t remembered = FCurrentCode;
    RebuildLayout();
    GoToCode(remembered);
}

void TCharactersPanel::SetLabelOptions(const TCharacterLabelOptions& options)
{
    FState.Labels = options;
    gridOwnerDraw->viewport()->update();
}

void TCharactersPanel::SetCaptionStyle(TCaptionStyle style)
{
    FState.CaptionStyle = style;
    gridOwnerDraw->viewport()->update();
}

void TCharactersPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitBlockCombo();
}

void TCharactersPanel::GridResized()
{
    // Resizes that happen during a face change or a layout pass are ignored. SetFace and
    // RebuildLayout lay out the grid themselves.
    if (FChangingFont || FLayoutRunning)
        return;
    if (HasCharacters()) {
        const std::int32_t remembered = FCurrentCode;
        RebuildLayout();
        GoToCode(remembered);
    } else {
        RebuildLayout();
    }
}

void TCharactersPanel::FitBlockCombo()
{
    // Above 499 pixels the combo has a fixed width of 270. Below that it gets the panel width
    // minus the other controls' hints and 160 pixels, and never less than 90. For example, a width
    // of 450 with 100 pixels of other controls gives 190.
    if (width() > kNarrowPanel) {
        cbUnicodeBlocks->setFixedWidth(kWideComboWidth);
        return;
    }
    const int others = btnPreviousUnicodeBlock->sizeHint().width() + btnNextUnicodeBlock->sizeHint().width() +
                       cbCharacterGridCellSize->sizeHint().width();
    cbUnicodeBlocks->setFixedWidth(std::max(kMinimumComboWidth, width() - others - kNarrowComboReserve));
}

// --- Mouse and keys

bool TCharactersPanel::eventFilter(QObject* watched, QEvent* event)
{
    // HandleKey decides whether a key press is consumed or left to the grid.
    if (watched == gridOwnerDraw && event->type() == QEvent::KeyPress)
        return HandleKey(static_cast<QKeyEvent*>(event));
    if (watched == gridOwnerDraw && event->type() == QEvent::Resize) {
        // After the grid has taken its new size.
        QMetaObject::invokeMethod(this, &TCharactersPanel::GridResized, Qt::QueuedConnection);
        // The resize is not consumed, so the grid still handles it itself.
        return false;
    }
    if (watched == gridOwnerDraw->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return HandleMouse(static_cast<QMouseEvent*>(event));
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TCharactersPanel::HandleMouse(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // A press or double click on a caption band is swallowed, so the current cell stays where it
    // was.
    if (event->type() != QEvent::MouseMove && gridOwnerDraw->InCaptionBand(position))
        return true;  // a click on a caption band leaves the selection
    const bool right = event->type() == QEvent::MouseMove ? (event->buttons() & Qt::RightButton) != 0
                                                          : event->button() == Qt::RightButton;
    // Left-button events pass on to the grid unchanged.
    if (!right)
        return false;
    if (gridOwnerDraw->InCaptionBand(position))
        return event->type() == QEvent::MouseMove;
    const QModelIndex cell = gridOwnerDraw->indexAt(position);
    // A right press or a right-button drag moves the focus to the selectable cell under the
    // pointer, so the menu acts on that cell. A press is then passed on, so the context menu still
    // opens, while a drag is consumed.
    if (cell.isValid() && (FModel->flags(cell) & Qt::ItemIsSelectable))
        gridOwnerDraw->FocusCell(cell.column(), cell.row());
    return event->type() == QEvent::MouseMove;
}

bool TCharactersPanel::HandleKey(QKeyEvent* event)
{
    // Keys with Shift, Ctrl or Alt are left to the grid.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QModelIndex current = gridOwnerDraw->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int row = current.isValid() ? current.row() : 0;
    const int lastColumn = FModel->Columns() - 1;
    const int lastRow = FModel->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Home:
        // Home and End go to the first or last row and keep the column.
        gridOwnerDraw->FocusCell(column, 0);
        return true;
    case Qt::Key_End:
        gridOwnerDraw->FocusCell(column, lastRow);
        return true;
    case Qt::Key_Left:
        // Left at column 0 wraps to the last column of the row above, and Right at the last column
        // wraps to the first column of the row below. At the very first or last cell the key is
        // consumed without moving, and everywhere else the grid moves as usual.
        if (column != 0)
            return false;
        if (row > 0)
            gridOwnerDraw->FocusCell(lastColumn, row - 1);
        return true;
    case Qt::Key_Right:
        if (column != lastColumn)
            return false;
        if (row < lastRow)
            gridOwnerDraw->FocusCell(0, row + 1);
        return true;
    default:
        return false;
    }
}

// --- Copying

void TCharactersPanel::CopyToClipboard()
{
    if (!Face() || FCurrentCell.Code < 0)
        return;
    // window() is the owner of any confirmation box that CopyCharacterToClipboard shows.
    CopyCharacterToClipboard(window(), Face(), FCurrentCell.Code);
}

void TCharactersPanel::CopyAsImage()
{
    if (!Face())
        return;
    // Only a face is required here. The current cell is passed on as it stands, even when its code
    // is -1.
    CopyCharacterImage(FFonts, FCurrentCell, palette());
}

} // namespace characters

/*
 * Builds the Sample panel: a bar holds an editable combo of named text samples, a point-size spin
 * box and three exclusive alignment buttons, above a plain-text memo that shows the text in the
 * selected face. The TTextSamples store is the model. Choosing a sample fills the memo, and
 * editing the memo writes the current name and lines back to the store. The name gets a "*" when
 * the text no longer equals the sample it came from. FGuard counts nested self-updates, and while
 * it is above zero the memo and combo signals these updates cause are ignored. Copy, cut, paste
 * and print go through the panel's context menu and key filter, not the memo's defaults.
 */
#include "SamplePanel.h"

#include "SampleFontRegistry.h"

#include "CharacterOutput.h"

#include "catalogue/FontItem.h"
#include "characters/CharacterClipboard.h"
#include "characters/TextSamples.h"
#include "settings/FileVersionInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace characters {

namespace {

// Longest sample name NewSampleName produces, in characters.
constexpr int kNameLength = 20;
constexpr int kDefaultSize = 18;
constexpr int kMinimumBoxWidth = 60;
constexpr int kMaximumBoxWidth = 150;
// Pixels left free beside the combo box when it is fitted to the panel width.
constexpr int kBoxReserve = 10;

bool IsBlank(QChar c)
{
    // Other_Control characters count as blank as well as whitespace.
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// Trims IsBlank characters from both ends; empty or all-blank text gives an empty string.
QString Trimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text.at(first)))
        ++first;
    while (last > first && IsBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QToolButton* AlignmentButton(QWidget* parent, const char* name, const QString& hint, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    // Without a theme icon the button shows the first letter of its hint, for example "A" for
    // Align Left and "C" for Center.
    if (button->icon().isNull())
        button->setText(hint.left(1));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

Qt::Alignment QtAlignmentOf(TSampleAlignment alignment)
{
    switch (alignment) {
    case TSampleAlignment::Right: return Qt::AlignRight;
    case TSampleAlignment::Centre: return Qt::AlignHCenter;
    // Left and any other value map to left alignment.
    default: return Qt::AlignLeft;
    }
}

} // namespace

// Takes the name from the start of the text: trim, turn each line break into a space, cut to 20
// characters, trim again. For example, "The quick brown fox jumps" is cut to "The quick brown fox
// " and ends as "The quick brown fox".
QString NewSampleName(const QString& text)
{
    QString name = Trimmed(text);
    // Replacing the pair first keeps a CRLF from becoming two spaces.
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : name)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return Trimmed(name.left(kNameLength));
}

TSamplePanel::TSamplePanel(TTextSamples& samples, QWidget* parent)
    : QWidget(parent)
    , FSamples(samples)
{
    // Order matters: ClipboardChanged enables FPasteItem, which exists only after
    // BuildContextMenu, and ApplyFont reads the size spin box made in BuildControls.
    BuildControls();
    BuildContextMenu();
    ApplyFont();
    ClipboardChanged();
}

void TSamplePanel::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 0);
    cbTextSamples = new QComboBox(this);
    cbTextSamples->setObjectName(QStringLiteral("cbTextSamples"));
    cbTextSamples->setToolTip(QStringLiteral("Text Sample"));
    cbTextSamples->setEditable(true);
    // Typing in the combo never adds an item; its edit text only shows the current name.
    cbTextSamples->setInsertPolicy(QComboBox::NoInsert);
    spFontSize = new QSpinBox(this);
    spFontSize->setObjectName(QStringLiteral("spFontSize"));
    spFontSize->setToolTip(QStringLiteral("Font Size"));
    spFontSize->setRange(kMinimumSampleSize, kMaximumSampleSize);
    spFontSize->setValue(kDefaultSize);
    btnAlignmentLeft = AlignmentButton(this, "btnAlignmentLeft", QStringLiteral("Align Left"), "format-justify-left");
    btnAlignmentCenter = AlignmentButton(this, "btnAlignmentCenter", QStringLiteral("Center"), "format-justify-center");
    btnAlignmentRight = AlignmentButton(this, "btnAlignmentRight", QStringLiteral("Align Right"), "format-justify-right");
    auto* alignments = new QButtonGroup(this);
    alignments->setExclusive(true);
    for (QToolButton* button : {btnAlignmentLeft, btnAlignmentCenter, btnAlignmentRight})
        alignments->addButton(button);
    btnAlignmentLeft->setChecked(true);
    bar->addWidget(cbTextSamples, 1);
    bar->addWidget(spFontSize);
    bar->addWidget(btnAlignmentLeft);
    bar->addWidget(btnAlignmentCenter);
    bar->addWidget(btnAlignmentRight);
    layout->addLayout(bar);

    mmSamples = new QPlainTextEdit(this);
    mmSamples->setObjectName(QStringLiteral("mmSamples"));
    mmSamples->setFrameShape(QFrame::NoFrame);
    mmSamples->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmSamples->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sends the memo's own copy and cut keys to the panel; see eventFilter.
    mmSamples->installEventFilter(this);
    layout->addWidget(mmSamples, 1);

    // activated fires for a user's choice, not for setCurrentIndex, so RefillSamples does not
    // trigger a selection through it.
    connect(cbTextSamples, &QComboBox::activated, this, &TSamplePanel::OnSampleChosen);
    connect(mmSamples, &QPlainTextEdit::textChanged, this, &TSamplePanel::OnMemoChanged);
    connect(spFontSize, &QSpinBox::valueChanged, this, &TSamplePanel::ApplyFont);
    // Applies the checked button's alignment to the memo's document.
    connect(alignments, &QButtonGroup::buttonClicked, this, [this] { SetAlignment(Alignment()); });
    connect(mmSamples, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmSample->popup(mmSamples->viewport()->mapToGlobal(at)); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TSamplePanel::ClipboardChanged);
}

QAction* TSamplePanel::AddMenuItem(const QString& caption, const char* name, const QKeySequence& key)
{
    QAction* item = pmSample->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        item->setShortcut(key);
        // Items added to the memo fire their shortcut only while the memo or one of its children
        // has focus.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        mmSamples->addAction(item);
    }
    return item;
}

void TSamplePanel::BuildContextMenu()
{
    pmSample = new QMenu(this);
    pmSample->setObjectName(QStringLiteral("pmSample"));
    connect(AddMenuItem(QStringLiteral("&Add to Text Samples"), "pmSampleAddToTextSamples"), &QAction::triggered,
            this, &TSamplePanel::AddToTextSamples);
    pmSample->addSeparator();
    connect(AddMenuItem(QStringLiteral("Cu&t"), "pmSampleCut", QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, [this] {
                // What is cut goes through the same copy as "&Copy"; No to its confirmation
                // keeps the text.
                if (CopySelection())
                    mmSamples->textCursor().removeSelectedText();
            });
    connect(AddMenuItem(QStringLiteral("&Copy"), "pmSampleCopy", QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &TSamplePanel::CopySelection);
    // Paste has two shortcuts, so it is set up here directly instead of through AddMenuItem's
    // single key.
    FPasteItem = AddMenuItem(QStringLiteral("&Paste"), "pmSamplePaste");
    FPasteItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    FPasteItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mmSamples->addAction(FPasteItem);
    connect(FPasteItem, &QAction::triggered, mmSamples, &QPlainTextEdit::paste);
    pmSample->addSeparator();
    connect(AddMenuItem(QStringLiteral("Print..."), "pmSamplePrint"), &QAction::triggered, this, &TSamplePanel::Print);
    pmSample->addSeparator();
    connect(AddMenuItem(QStringLiteral("&Delete"), "pmSampleDelete"), &QAction::triggered, this,
            [this] { mmSamples->textCursor().removeSelectedText(); });
    connect(AddMenuItem(QStringLiteral("&Select All"), "pmSampleSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, mmSamples, &QPlainTextEdit::selectAll);
    pmSample->addSeparator();
    connect(AddMenuItem(QStringLiteral("&Edit Text Samples..."), "pmSampleEditTextSamples"), &QAction::triggered,
            this, [this] {
                // Does nothing while no handler is set.
                if (OnEditTextSamples)
                    OnEditTextSamples();
            });
}

// --- Samples

void TSamplePanel::RefillSamples()
{
    // Guarded so that clearing and refilling the combo and the memo does not write back into the
    // store.
    ++FGuard;
    cbTextSamples->clear();
    for (const TTextSample& sample : FSamples.Samples())
        cbTextSamples->addItem(sample.Name);
    FChosenSample = FSamples.SelectedIndex();
    if (FChosenSample >= 0) {
        cbTextSamples->setCurrentIndex(FChosenSample);
    } else {
        // A changed sample ("Name*") is still compared with the sample it came from.
        const QString name = FSamples.CurrentName();
        if (name.endsWith(QLatin1Char('*')))
            FChosenSample = cbTextSamples->findText(name.chopped(1), Qt::MatchExactly);
        cbTextSamples->setCurrentIndex(-1);
        cbTextSamples->setEditText(name);
    }
    ShowMemoLines(FSamples.CurrentLines());
    --FGuard;
}

void TSamplePanel::OnSampleChosen(int index)
{
    if (FGuard > 0)
        return;
    ++FGuard;
    FSamples.Select(index);
    FChosenSample = FSamples.SelectedIndex();
    ShowMemoLines(FSamples.CurrentLines());
    cbTextSamples->setEditText(FSamples.CurrentName());
    --FGuard;
}

void TSamplePanel::ShowMemoLines(const QStringList& lines)
{
    ++FGuard;
    mmSamples->setPlainText(lines.join(QLatin1Char('\n')));
    --FGuard;
}

QStringList TSamplePanel::MemoLines() const
{
    const QString text = mmSamples->toPlainText();
    // An empty memo gives no lines; split would give one empty line and so differ from a sample
    // with no lines.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TSamplePanel::OnMemoChanged()
{
    if (FGuard > 0)
        return;
    ++FGuard;
    const QStringList lines = MemoLines();
    // With no chosen sample, or an index past the store's count, only the name and lines are
    // stored.
    if (FChosenSample >= 0 && FChosenSample < FSamples.Count()) {
        const TTextSample& sample = FSamples.At(FChosenSample);
        // Editing the text back to the sample's lines selects it again and drops the "*".
        if (lines == sample.Lines) {
            FSamples.Select(FChosenSample);
            cbTextSamples->setCurrentIndex(FChosenSample);
            cbTextSamples->setEditText(sample.Name);
        } else {
            FSamples.Select(-1);
            cbTextSamples->setEditText(sample.Name + QLatin1Char('*'));
        }
    }
    // currentText is the edit text, so the stored name is whatever the combo shows, "*" included.
    FSamples.SetCurrentName(cbTextSamples->currentText());
    FSamples.SetCurrentLines(lines);
    --FGuard;
}

void TSamplePanel::AddToTextSamples()
{
    const QString text = mmSamples->toPlainText();
    FSamples.Add({NewSampleName(text), MemoLines()});
    // Selects the store's last sample, then refills the combo and memo from the store.
    FSamples.Select(FSamples.Count() - 1);
    RefillSamples();
}

// --- Font, size and alignment

void TSamplePanel::SetFace(catalogue::TFontItem* face)
{
    FFace = face;
    // Read before FFont.SetFace, so a different count afterwards shows that registering this face
    // removed a registration.
    const int removals = TSampleFontRegistry::Instance().Removals();
    FFont.SetFace(face);
    // The memo keeps a font equal to the one it has, and with it the engine of a file whose
    // registration just went for one of the same family name.
    if (TSampleFontRegistry::Instance().Removals() != removals)
        mmSamples->setFont(QFont());
    ApplyFont();
}

void TSamplePanel::ApplyFont()
{
    // Without a registered face, TSampleFont::At gives the system's general font at this size.
    mmSamples->setFont(FFont.At(spFontSize->value()));
}

int TSamplePanel::FontSize() const
{
    return spFontSize->value();
}

void TSamplePanel::SetFontSize(int points)
{
    // Sizes outside the range are clamped here before they reach the spin box.
    spFontSize->setValue(std::clamp(points, kMinimumSampleSize, kMaximumSampleSize));
}

TSampleAlignment TSamplePanel::Alignment() const
{
    // Right is tested first, then Centre; when neither is checked the result is Left.
    if (btnAlignmentRight->isChecked())
        return TSampleAlignment::Right;
    if (btnAlignmentCenter->isChecked())
        return TSampleAlignment::Centre;
    return TSampleAlignment::Left;
}

void TSamplePanel::SetAlignment(TSampleAlignment alignment)
{
    // The buttons are set too, so a call from code leaves them matching the memo.
    btnAlignmentLeft->setChecked(alignment == TSampleAlignment::Left);
    btnAlignmentCenter->setChecked(alignment == TSampleAlignment::Centre);
    btnAlignmentRight->setChecked(alignment == TSampleAlignment::Right);
    QTextOption option = mmSamples->document()->defaultTextOption();
    option.setAlignment(QtAlignmentOf(alignment));
    mmSamples->document()->setDefaultTextOption(option);
    // The plain-text layout reads the option when it lays out again.
    mmSamples->document()->markContentsDirty(0, mmSamples->document()->characterCount());
}

// --- Editing

void TSamplePanel::InsertCharacter(std::int32_t code)
{
    // Nothing is inserted without a face, or for a code of zero or below.
    if (!FFace || code <= 0)
        return;
    mmSamples->insertPlainText(CharacterText(code));
}

bool TSamplePanel::CopySelection()
{
    QString selected = mmSamples->textCursor().selectedText();
    if (selected.isEmpty())
        return false;
    // QTextCursor::selectedText marks line breaks with U+2029, which becomes "\n" again before the
    // text is split into lines.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // An empty selection returns false without touching the clipboard; otherwise this call's
    // result decides whether Cut then removes the selection.
    return CopyToClipboardConfirmed(window(), FFace, selected.split(QLatin1Char('\n')), false, spFontSize->value());
}

bool TSamplePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The memo's own Ctrl+C and Ctrl+X would copy plain text without asking: they take the
    // panel's copy instead.
    if (watched == mmSamples && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            // Consumed even when nothing is selected, so the memo never runs its own copy.
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            if (CopySelection())
                mmSamples->textCursor().removeSelectedText();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSamplePanel::ClipboardChanged()
{
    const QMimeData* content = QApplication::clipboard()->mimeData();
    // Paste is enabled only for non-empty clipboard text, and no mime data disables it.
    FPasteItem->setEnabled(content && content->hasText() && !content->text().isEmpty());
}

// --- Printing

void TSamplePanel::PrintTo(QPrinter& printer) const
{
    printer.setDocName(settings::FileVersionInfo().ProductName + QStringLiteral(" - Samples"));
    QTextDocument document;
    // The printout uses the memo's current font and alignment.
    document.setDefaultFont(mmSamples->font());
    QTextOption option = document.defaultTextOption();
    option.setAlignment(QtAlignmentOf(Alignment()));
    // Breaks long words anywhere, so a word wider than the page wraps instead of running off it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(mmSamples->toPlainText());
    document.print(&printer);
}

void TSamplePanel::Print()
{
    // Printing runs only when the dialog is accepted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings::FileVersionInfo().ProductName + QStringLiteral(" - Samples"));
    QPrintDialog dialog(&printer, window());
    dialog.setObjectName(QStringLiteral("dlgPrintSample"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

// --- Layout

void TSamplePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Refits the combo on each resize.
    FitSamplesBox();
}

void TSamplePanel::FitSamplesBox()
{
    // others sums the size hints of the spin box and the three buttons. For example, at width 400
    // with others at 122, the combo gets 400 - 122 - 10 = 268, clamped to 150. At width 150 it
    // gets 18, raised to 60.
    int others = spFontSize->sizeHint().width();
    for (QToolButton* button : {btnAlignmentLeft, btnAlignmentCenter, btnAlignmentRight})
        others += button->sizeHint().width();
    cbTextSamples->setFixedWidth(std::clamp(width() - others - kBoxReserve, kMinimumBoxWidth, kMaximumBoxWidth));
}

} // namespace characters

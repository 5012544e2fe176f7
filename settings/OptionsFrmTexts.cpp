// The Preview Text and Text Samples tabs of the options dialog: lists of named texts edited in
// place, with their order and the entry in use kept by the editors of characters/.

#include "settings/OptionsFrm.h"

#include "characters/SampleTextFile.h"
#include "settings/ReorderList.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace settings {

namespace {

constexpr int kMaximumTitleLength = 100;
// One filter is shared by the load and save file dialogs of the Text Samples tab.
const QString kTextFileFilter = QStringLiteral("Text Files (*.txt);;All Files (*)");

// Sets the object name and returns the same pointer, so creating, naming and assigning a widget
// fit in one expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The tabs keep Delete, Up and Down as members because their enabled state changes. Add is only
// connected, since it is always enabled.
struct TListButtons {
    QPushButton* Add;
    QPushButton* Delete;
    QPushButton* Up;
    QPushButton* Down;
};

// "&Add", "&Delete", "Move &Up", "Move D&own" in a column beside a list.
TListButtons AddListButtons(QWidget* page, QBoxLayout* column, const char* prefix)
{
    // For example the prefix "btnPreview" names the buttons "btnPreviewAdd", "btnPreviewDelete",
    // "btnPreviewUp" and "btnPreviewDown".
    const QString name = QLatin1String(prefix);
    TListButtons buttons{new QPushButton(QStringLiteral("&Add"), page), new QPushButton(QStringLiteral("&Delete"), page),
                         new QPushButton(QStringLiteral("Move &Up"), page), new QPushButton(QStringLiteral("Move D&own"), page)};
    buttons.Add->setObjectName(name + QStringLiteral("Add"));
    buttons.Delete->setObjectName(name + QStringLiteral("Delete"));
    buttons.Up->setObjectName(name + QStringLiteral("Up"));
    buttons.Down->setObjectName(name + QStringLiteral("Down"));
    for (QPushButton* button : {buttons.Add, buttons.Delete, buttons.Up, buttons.Down})
        column->addWidget(button);
    // The stretch keeps the buttons packed at the top of the column.
    column->addStretch(1);
    return buttons;
}

// A row of -1 turns both off. For a count of 3, row 0 enables only Down and row 2 enables only Up.
// A single entry enables neither.
void EnableMoves(int row, int count, QPushButton* up, QPushButton* down)
{
    up->setEnabled(row > 0);
    down->setEnabled(row >= 0 && row < count - 1);
}

} // namespace

// --- Preview Text

QWidget* TOptionsForm::BuildPreviewTextTab()
{
    auto* page = Named(new QWidget(this), "tsPreviewText");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Text Sample"), page));
    auto* listRow = new QHBoxLayout;
    layout->addLayout(listRow);
    // Being a TReorderList, drops arrive through OnMove below instead of moving rows in the list.
    lbPreviewTexts = Named(new TReorderList(page), "lbPreviewTexts");
    listRow->addWidget(lbPreviewTexts, 1);
    auto* column = new QVBoxLayout;
    listRow->addLayout(column);
    const TListButtons buttons = AddListButtons(page, column, "btnPreview");
    btnPreviewDelete = buttons.Delete;
    btnPreviewUp = buttons.Up;
    btnPreviewDown = buttons.Down;

    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    auto* titleLabel = new QLabel(QStringLiteral("&Title:"), page);
    edPreviewTitle = Named(new QLineEdit(page), "edPreviewTitle");
    // The edit holds at most kMaximumTitleLength characters.
    edPreviewTitle->setMaxLength(kMaximumTitleLength);
    titleLabel->setBuddy(edPreviewTitle);
    auto* textLabel = new QLabel(QStringLiteral("&Preview text:"), page);
    edPreviewText = Named(new QLineEdit(page), "edPreviewText");
    textLabel->setBuddy(edPreviewText);
    fields->addWidget(titleLabel, 0, 0);
    fields->addWidget(edPreviewTitle, 0, 1);
    fields->addWidget(textLabel, 1, 0);
    fields->addWidget(edPreviewText, 1, 1);
    chkSymbolText = Named(new QCheckBox(QStringLiteral("&Show this text for Symbol fonts:"), page), "chkSymbolText");
    edSymbolText = Named(new QLineEdit(QStringLiteral("AbCdEfGhIj"), page), "edSymbolText");
    layout->addWidget(chkSymbolText);
    layout->addWidget(edSymbolText);

    // The stored values are set before the connections at the end of this method, so these calls
    // do not write back into FPreviews.
    chkSymbolText->setChecked(FPreviews->UseSymbolText());
    edSymbolText->setText(FPreviews->SymbolText());
    edSymbolText->setEnabled(FPreviews->UseSymbolText());

    // Any change of the current row that happens outside a QSignalBlocker reloads the edits and
    // the button states.
    connect(lbPreviewTexts, &QListWidget::currentRowChanged, this, [this] { PreviewSelected(); });
    // Dragging an entry goes through the same MovePreview as the Up and Down buttons.
    lbPreviewTexts->OnMove = [this](int from, int to) { MovePreview(from, to); };
    connect(buttons.Add, &QPushButton::clicked, this, [this] { AddPreview(); });
    connect(btnPreviewDelete, &QPushButton::clicked, this, [this] { DeletePreview(); });
    // At row 0 the target is -1, and with no selection the source is -1; MovePreview ignores both.
    connect(btnPreviewUp, &QPushButton::clicked, this,
            [this] { MovePreview(lbPreviewTexts->currentRow(), lbPreviewTexts->currentRow() - 1); });
    connect(btnPreviewDown, &QPushButton::clicked, this,
            [this] { MovePreview(lbPreviewTexts->currentRow(), lbPreviewTexts->currentRow() + 1); });
    // FFilling is true while PreviewSelected loads the edits, which keeps that load from writing
    // back. Only the one item's text is updated, because refilling the list would run
    // PreviewSelected and reset the edit while the user types.
    connect(edPreviewTitle, &QLineEdit::textChanged, this, [this](const QString& title) {
        if (FFilling)
            return;
        const int row = lbPreviewTexts->currentRow();
        FPreviews->SetTitle(row, title);
        // item returns null for row -1.
        if (QListWidgetItem* item = lbPreviewTexts->item(row))
            item->setText(title);
    });
    // Each keystroke goes straight into FPreviews at the current row; there is no separate apply
    // step.
    connect(edPreviewText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!FFilling)
            FPreviews->SetText(lbPreviewTexts->currentRow(), text);
    });
    // The choice is written at once and also enables or disables the symbol text edit.
    connect(chkSymbolText, &QCheckBox::toggled, this, [this](bool on) {
        FPreviews->SetUseSymbolText(on);
        edSymbolText->setEnabled(on);
    });
    // This handler has no FFilling guard because edSymbolText is only filled before it is
    // connected.
    connect(edSymbolText, &QLineEdit::textChanged, this, [this](const QString& text) { FPreviews->SetSymbolText(text); });
    return page;
}

// Rebuilds the list from FPreviews->Entries() and selects select. The blocker silences
// currentRowChanged during the rebuild, so PreviewSelected runs once at the end, even when the
// selected row number does not change.
void TOptionsForm::FillPreviewList(int select)
{
    {
        const QSignalBlocker blocker(lbPreviewTexts);
        lbPreviewTexts->clear();
        for (const characters::TPreviewText& entry : FPreviews->Entries())
            lbPreviewTexts->addItem(entry.Name);
        // A select outside 0 to Count-1, such as -1 or Count, leaves nothing selected.
        lbPreviewTexts->setCurrentRow(select >= 0 && select < FPreviews->Count() ? select : -1);
    }
    PreviewSelected();
}

void TOptionsForm::PreviewSelected()
{
    const int row = lbPreviewTexts->currentRow();
    const bool any = row >= 0 && row < FPreviews->Count();
    // While the two edits are loaded, FFilling keeps their textChanged handlers from writing into
    // FPreviews.
    FFilling = true;
    edPreviewTitle->setText(any ? FPreviews->Entries()[static_cast<std::size_t>(row)].Name : QString());
    edPreviewText->setText(any ? FPreviews->Entries()[static_cast<std::size_t>(row)].Text : QString());
    FFilling = false;
    // With no valid row the edits and Delete are disabled; Add is left alone.
    for (QWidget* control : {static_cast<QWidget*>(edPreviewTitle), static_cast<QWidget*>(edPreviewText),
                             static_cast<QWidget*>(btnPreviewDelete)})
        control->setEnabled(any);
    EnableMoves(any ? row : -1, FPreviews->Count(), btnPreviewUp, btnPreviewDown);
}

void TOptionsForm::AddPreview()
{
    // The row that Add returns is selected. The title is then focused and selected so that typing
    // replaces it.
    FillPreviewList(FPreviews->Add());
    edPreviewTitle->setFocus();
    edPreviewTitle->selectAll();
}

void TOptionsForm::DeletePreview()
{
    // The list is refilled with the row that Delete returns; a value out of range leaves nothing
    // selected.
    FillPreviewList(FPreviews->Delete(lbPreviewTexts->currentRow()));
}

void TOptionsForm::MovePreview(int from, int to)
{
    // This rejects the case with no selection and targets past either end. For example Down on the
    // last of 3 rows gives a target of 3, which is not less than 3, so nothing moves.
    if (from < 0 || to < 0 || to >= FPreviews->Count())
        return;
    // The list is rebuilt from FPreviews in its new order, with the row that Move returns
    // selected.
    FillPreviewList(FPreviews->Move(from, to));
}

// --- Text Samples

QWidget* TOptionsForm::BuildTextSamplesTab()
{
    auto* page = Named(new QWidget(this), "tsTextSamples");
    auto* layout = new QVBoxLayout(page);
    auto* listRow = new QHBoxLayout;
    layout->addLayout(listRow);
    // Drops are reported through OnMove below; the list does not reorder its own rows.
    lbTextSamples = Named(new TReorderList(page), "lbTextSamples");
    listRow->addWidget(lbTextSamples, 1);
    auto* column = new QVBoxLayout;
    listRow->addLayout(column);
    const TListButtons buttons = AddListButtons(page, column, "btnSample");
    btnSampleDelete = buttons.Delete;
    btnSampleUp = buttons.Up;
    btnSampleDown = buttons.Down;

    auto* titleRow = new QHBoxLayout;
    layout->addLayout(titleRow);
    auto* titleLabel = new QLabel(QStringLiteral("&Title:"), page);
    edSampleTitle = Named(new QLineEdit(page), "edSampleTitle");
    edSampleTitle->setMaxLength(kMaximumTitleLength);
    titleLabel->setBuddy(edSampleTitle);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(edSampleTitle, 1);

    auto* textRow = new QHBoxLayout;
    layout->addLayout(textRow);
    auto* textLabel = new QLabel(QStringLiteral("Sampl&e text:"), page);
    textRow->addWidget(textLabel);
    textRow->addStretch(1);
    // Load and Save act on the selected sample, so SampleSelected enables them only when a row is
    // valid.
    btnSampleLoad = Named(new QPushButton(QStringLiteral("&Load..."), page), "btnSampleLoad");
    btnSampleSave = Named(new QPushButton(QStringLiteral("&Save..."), page), "btnSampleSave");
    textRow->addWidget(btnSampleLoad);
    textRow->addWidget(btnSampleSave);
    mmSampleText = Named(new QPlainTextEdit(page), "mmSampleText");
    textLabel->setBuddy(mmSampleText);
    layout->addWidget(mmSampleText, 1);

    connect(lbTextSamples, &QListWidget::currentRowChanged, this, [this] { SampleSelected(); });
    lbTextSamples->OnMove = [this](int from, int to) { MoveSample(from, to); };
    connect(buttons.Add, &QPushButton::clicked, this, [this] { AddSample(); });
    connect(btnSampleDelete, &QPushButton::clicked, this, [this] { DeleteSample(); });
    connect(btnSampleUp, &QPushButton::clicked, this,
            [this] { MoveSample(lbTextSamples->currentRow(), lbTextSamples->currentRow() - 1); });
    connect(btnSampleDown, &QPushButton::clicked, this,
            [this] { MoveSample(lbTextSamples->currentRow(), lbTextSamples->currentRow() + 1); });
    // This follows the same pattern as the preview title: it is guarded by FFilling and updates
    // only the one item.
    connect(edSampleTitle, &QLineEdit::textChanged, this, [this](const QString& title) {
        if (FFilling)
            return;
        const int row = lbTextSamples->currentRow();
        FSamples->SetTitle(row, title);
        if (QListWidgetItem* item = lbTextSamples->item(row))
            item->setText(title);
    });
    // QPlainTextEdit::textChanged carries no text, so the whole plain text is read again on each
    // change.
    connect(mmSampleText, &QPlainTextEdit::textChanged, this, [this] {
        if (!FFilling)
            FSamples->SetText(lbTextSamples->currentRow(), mmSampleText->toPlainText());
    });
    connect(btnSampleLoad, &QPushButton::clicked, this, [this] { LoadSampleText(); });
    connect(btnSampleSave, &QPushButton::clicked, this, [this] { SaveSampleText(); });
    return page;
}

// This works like FillPreviewList, for FSamples.
void TOptionsForm::FillSampleList(int select)
{
    {
        const QSignalBlocker blocker(lbTextSamples);
        lbTextSamples->clear();
        for (const characters::TTextSample& sample : FSamples->Samples())
            lbTextSamples->addItem(sample.Name);
        lbTextSamples->setCurrentRow(select >= 0 && select < FSamples->Count() ? select : -1);
    }
    SampleSelected();
}

// The text comes from TTextSamplesEditor::TextOf rather than from a field of the sample.
void TOptionsForm::SampleSelected()
{
    const int row = lbTextSamples->currentRow();
    const bool any = row >= 0 && row < FSamples->Count();
    FFilling = true;
    edSampleTitle->setText(any ? FSamples->Samples()[static_cast<std::size_t>(row)].Name : QString());
    mmSampleText->setPlainText(any ? characters::TTextSamplesEditor::TextOf(FSamples->Samples()[static_cast<std::size_t>(row)])
                                   : QString());
    FFilling = false;
    // Load and Save are disabled together with the edits when no sample is selected.
    for (QWidget* control : {static_cast<QWidget*>(edSampleTitle), static_cast<QWidget*>(mmSampleText),
                             static_cast<QWidget*>(btnSampleDelete), static_cast<QWidget*>(btnSampleLoad),
                             static_cast<QWidget*>(btnSampleSave)})
        control->setEnabled(any);
    EnableMoves(any ? row : -1, FSamples->Count(), btnSampleUp, btnSampleDown);
}

void TOptionsForm::AddSample()
{
    // The new sample's title is selected so that typing renames it.
    FillSampleList(FSamples->Add());
    edSampleTitle->setFocus();
    edSampleTitle->selectAll();
}

void TOptionsForm::DeleteSample()
{
    FillSampleList(FSamples->Delete(lbTextSamples->currentRow()));
}

void TOptionsForm::MoveSample(int from, int to)
{
    // This applies the same bounds as MovePreview.
    if (from < 0 || to < 0 || to >= FSamples->Count())
        return;
    FillSampleList(FSamples->Move(from, to));
}

// Without a selected sample the loaded text would have no entry to go to, so this returns early.
void TOptionsForm::LoadSampleText()
{
    if (lbTextSamples->currentRow() < 0)
        return;
    const QString path = AskOpenFileName(FSampleFolder, kTextFileFilter);
    // An empty path ends the load without any change.
    if (path.isEmpty())
        return;
    // The chosen folder is remembered for the next dialog, even if reading the file then fails.
    FSampleFolder = QFileInfo(path).absolutePath();
    const characters::TSampleTextFile file = characters::ReadSampleTextFile(path);
    // With no text, the error is shown and the edit keeps its current content.
    if (!file.Text) {
        ShowMessage(file.Error);
        return;
    }
    // Through the edit, as if typed: the sample (and the text in use) take it.
    mmSampleText->setPlainText(*file.Text);
}

// Writes the text as the edit shows it, and shows any non-empty error string returned by the
// write.
void TOptionsForm::SaveSampleText()
{
    if (lbTextSamples->currentRow() < 0)
        return;
    const QString path = AskSaveFileName(FSampleFolder, kTextFileFilter);
    if (path.isEmpty())
        return;
    // The save folder also becomes the starting folder for the next load.
    FSampleFolder = QFileInfo(path).absolutePath();
    if (const QString error = characters::WriteSampleTextFile(path, mmSampleText->toPlainText()); !error.isEmpty())
        ShowMessage(error);
}

} // namespace settings

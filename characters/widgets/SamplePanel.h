#pragma once

// The Sample panel: the text sample combo, the size and alignment of the text, and the memo
// in which the user types in the selected font, with its context menu.

#include "SampleFont.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QSpinBox;
class QToolButton;

namespace catalogue {
class TFontItem;
}

namespace characters {

class TTextSamples;

// Alignment as the settings store it.
enum class TSampleAlignment : int { Left = 0, Right = 1, Centre = 2 };

inline constexpr int kMinimumSampleSize = 5;
inline constexpr int kMaximumSampleSize = 128;

class TSamplePanel final : public QWidget {
    Q_OBJECT

public:
    TSamplePanel(TTextSamples& samples, QWidget* parent = nullptr);

    void SetFace(catalogue::TFontItem* face);
    catalogue::TFontItem* Face() const { return FFace; }

    // Fills the combo from the samples and shows the chosen one (or the current name and text).
    void RefillSamples();
    int FontSize() const;
    void SetFontSize(int points);
    TSampleAlignment Alignment() const;
    void SetAlignment(TSampleAlignment alignment);

    // The character replaces the memo's selection (is inserted at the caret).
    void InsertCharacter(std::int32_t code);
    // "&Add to Text Samples": the memo's text as a new sample, named by its first 20 visible
    // characters, chosen at once.
    void AddToTextSamples();
    // "&Copy": the selection as RTF and text at the panel's size, after the confirmation;
    // false when nothing was copied.
    bool CopySelection();
    // The memo's text on the printer's pages, in the memo's font and alignment.
    void PrintTo(QPrinter& printer) const;
    // "Print...": the print dialog, then PrintTo.
    void Print();
    // Paste is enabled only while the clipboard holds text.
    void ClipboardChanged();

    QPlainTextEdit* Memo() const { return mmSamples; }
    QComboBox* SamplesBox() const { return cbTextSamples; }
    QMenu* ContextMenu() const { return pmSample; }
    QStringList MemoLines() const;

    // Where "&Edit Text Samples..." goes (the options dialog on its text-samples page).
    std::function<void()> OnEditTextSamples;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildContextMenu();
    void OnSampleChosen(int index);
    void OnMemoChanged();
    void ApplyFont();
    void ShowMemoLines(const QStringList& lines);
    void FitSamplesBox();
    QAction* AddMenuItem(const QString& caption, const char* name, const QKeySequence& key = {});

    TTextSamples& FSamples;
    catalogue::TFontItem* FFace = nullptr;
    TSampleFont FFont;
    // The sample the combo chose last: the one typing is compared with.
    int FChosenSample = -1;
    int FGuard = 0;

    QComboBox* cbTextSamples = nullptr;
    QSpinBox* spFontSize = nullptr;
    QToolButton* btnAlignmentLeft = nullptr;
    QToolButton* btnAlignmentCenter = nullptr;
    QToolButton* btnAlignmentRight = nullptr;
    QPlainTextEdit* mmSamples = nullptr;
    QMenu* pmSample = nullptr;
    QAction* FPasteItem = nullptr;
};

// The name of a new sample: the text without leading and trailing white space and control
// characters, its line breaks as spaces, at most 20 characters.
QString NewSampleName(const QString& text);

} // namespace characters

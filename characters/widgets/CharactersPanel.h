#pragma once

// The Characters panel: every character of the selected font in a grid, block by block, the
// block combo with its previous and next buttons, and the cell size combo. It keeps the
// current character that the zoom pane, the status bar and the find window use.

#include "CharacterFonts.h"
#include "CharacterGridState.h"

#include "characters/CharacterSearch.h"
#include "characters/FontCharacterMappings.h"

#include <QWidget>

class QComboBox;
class QMenu;
class QToolButton;

namespace catalogue {
class TFontItem;
}

namespace characters {

class TCharacterCellDelegate;
class TCharacterGrid;
class TCharacterGridModel;

// The status bar fields of the current character.
struct TCharacterStatusTexts {
    QString Font;       // sbpFont: "%d characters"
    QString Hex;        // sbpHex
    QString Dec;        // sbpDec
    QString Character;  // sbpCharacter
};

class TCharactersPanel final : public QWidget {
    Q_OBJECT

public:
    explicit TCharactersPanel(QWidget* parent = nullptr);
    ~TCharactersPanel() override;

    // The selected font changed (or was re-read): reload the mappings, refill the block combo,
    // rebuild the layout and go to the current code point.
    void SetFace(catalogue::TFontItem* face);
    catalogue::TFontItem* Face() const { return FFonts.Face(); }
    bool HasCharacters() const { return FMappings.AvailableBlockCount() > 0; }

    // Focuses the code point's cell; when the face lacks it the current code point becomes
    // -1 and the nearest block is shown. True when the cell was found.
    bool GoToCode(std::int32_t code);
    // Runs the find window's search from the current code point; the current code point
    // becomes the match, or the restart code when nothing is found.
    TCharacterSearchResult FindNext(const QString& text, bool upwards);

    std::int32_t CurrentCode() const { return FCurrentCode; }
    void SetCurrentCode(std::int32_t code)
    {
        FCurrentCode = code;
        if (code >= 0)
            FLastValidCode = code;
    }
    TCellCharacter CurrentCell() const { return FCurrentCell; }
    // The last current code point that was not negative; -1 before there was one.
    std::int32_t LastValidCode() const { return FLastValidCode; }
    TCharacterStatusTexts StatusTexts() const;

    int CellSizeIndex() const;
    void SetCellSizeIndex(int index);
    void SetLabelOptions(const TCharacterLabelOptions& options);
    void SetCaptionStyle(TCaptionStyle style);

    // The copy commands of the grid's menu (also the zoom pane's).
    void CopyToClipboard();
    void CopyAsImage();
    QMenu* ContextMenu() const { return FContextMenu; }

    const TFontCharacterMappings& Mappings() const { return FMappings; }
    TCharacterFonts& Fonts() { return FFonts; }
    TCharacterGrid* Grid() const { return gridOwnerDraw; }
    int Columns() const;

signals:
    // The current character (or the face) changed: zoom pane and status bar refresh.
    void CurrentCharacterChanged();
    // Double click on a character: the "ActionForDoubleClick" of the options.
    void CharacterActivated();
    // The grid menu's "Add to &Sample", "Add to &Background Application" and
    // "&Edit Character Settings...".
    void AddToSampleRequested();
    void AddToBackgroundRequested(bool formatted);
    void EditCharacterSettingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void RefillBlockCombo();
    void RebuildLayout();
    void ApplyRowHeights(int columns);
    void ShareColumnWidths(int columns);
    std::int32_t FirstRowOfBlock(int blockIndex) const;
    int BlockIndexOfRow(int row) const;
    void SyncBlockComboToRow(int row);
    void OnCurrentCellChanged(const QModelIndex& current);
    void OnBlockChosen(int index);
    void OnCellSizeChosen(int index);
    void OnScrolled();
    bool HandleKey(QKeyEvent* event);
    bool HandleMouse(QMouseEvent* event);
    void FitBlockCombo();
    void GridResized();
    void NotifyCurrentCharacter();

    TFontCharacterMappings FMappings;
    TCharacterFonts FFonts;
    TCharacterGridState FState;
    TCharacterGridModel* FModel = nullptr;
    TCharacterCellDelegate* FDelegate = nullptr;

    QWidget* tbCharacters = nullptr;
    QComboBox* cbUnicodeBlocks = nullptr;
    QToolButton* btnPreviousUnicodeBlock = nullptr;
    QToolButton* btnNextUnicodeBlock = nullptr;
    QComboBox* cbCharacterGridCellSize = nullptr;
    TCharacterGrid* gridOwnerDraw = nullptr;
    QMenu* FContextMenu = nullptr;

    TCellCharacter FCurrentCell{-1, -1};
    std::int32_t FCurrentCode = -1;
    std::int32_t FLastValidCode = -1;
    int FBlockChangeGuard = 0;
    bool FLayoutRunning = false;
    bool FChangingFont = false;
};

} // namespace characters

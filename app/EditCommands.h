#pragma once

// The Edit commands that act on whatever has the focus: Cut, Copy, Paste, Delete, Rename,
// Select All and Invert Selection serve the font lists, the group tree, the sample editor, the
// character grid and the information panel alike. Their enabled states follow the focus, the
// selection there and the clipboard.

#include "app/FontCommands.h"

#include <QObject>

#include <array>

class QAction;

namespace app {

// Where the focus is. Anything else counts as the current font list.
enum class TEditFocus { FontList, GroupTree, SampleEditor, CharacterGrid, InformationPanel };

struct TEditState {
    TEditFocus Focus = TEditFocus::FontList;
    // The current font list.
    TFontListKind List = TFontListKind::None;
    int Rows = 0;
    int SelectedRows = 0;
    bool ActiveFontSelected = false;  // a selected row is an active font (IsActiveFont)
    bool EnumerationRunning = false;
    // The group tree.
    bool GroupSelected = false;
    bool GroupChangeable = false;
    // The sample editor.
    bool EditorHasText = false;
    bool EditorTextSelected = false;
    // The character grid.
    bool CharacterSelected = false;
    // The information panel: the selected row has a value.
    bool InformationValueSelected = false;
    // The clipboard.
    bool ClipboardHasFiles = false;
    bool ClipboardHasText = false;
};

enum class TEditCommand { Cut, Copy, Paste, Delete, Rename, SelectAll, InvertSelection };
inline constexpr int kEditCommandCount = 7;

bool EditCommandEnabled(TEditCommand command, const TEditState& state);

// Not through a shortcut, and installed, loaded or file loaded but not similar installed:
// its file is in use by the system, so it is not moved away by a cut or a drag.
bool IsActiveFont(const catalogue::TFontItem& face);

// The actions of Cut, Copy, Paste, Select All and Invert Selection. Delete and Rename are the
// font commands' actions; their states are set here too.
class TEditCommands : public QObject {
    Q_OBJECT
public:
    TEditCommands(QObject* owner, QAction* deleteAction, QAction* renameAction);

    QAction* Action(TEditCommand command) const { return FActions[static_cast<std::size_t>(command)]; }
    void SetState(const TEditState& state);
    const TEditState& State() const { return FState; }

private:
    std::array<QAction*, kEditCommandCount> FActions{};
    TEditState FState;
};

} // namespace app

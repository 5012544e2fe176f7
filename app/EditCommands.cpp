/*
 * Decides which Edit commands are enabled from a snapshot of the focused widget and its
 * selections, and owns the Cut, Copy, Paste, Select All and Invert Selection actions. The Delete
 * and Rename actions are created by the caller and only registered here, so the same rules govern
 * them. Each SetState call stores the snapshot and recomputes the enabled flag of every registered
 * action; the rules depend on nothing else. IsActiveFont tells from a font entry's status flags
 * whether it counts as active.
 */
#include "app/EditCommands.h"

#include "catalogue/FontItem.h"

#include <QAction>
#include <QKeySequence>

namespace app {

namespace {

bool FontListCommandEnabled(TEditCommand command, const TEditState& state)
{
    const bool selected = state.SelectedRows > 0;
    switch (command) {
    case TEditCommand::Copy: return selected;
    // Cut is stricter than Copy: it also needs no running enumeration and no active font among the
    // selected rows.
    case TEditCommand::Cut: return selected && !state.EnumerationRunning && !state.ActiveFontSelected;
    case TEditCommand::Delete:
    case TEditCommand::Rename: return selected && !state.EnumerationRunning;
    case TEditCommand::Paste:
        // Pasting files needs a list that can take them, which is never the Active list and never
        // the absence of a list.
        return state.List != TFontListKind::Active && state.List != TFontListKind::None && state.ClipboardHasFiles;
    case TEditCommand::SelectAll:
    // Select All and Invert Selection need only rows, whether or not any are selected.
    case TEditCommand::InvertSelection: return state.Rows > 0;
    }
    return false;
}

bool SampleEditorCommandEnabled(TEditCommand command, const TEditState& state)
{
    switch (command) {
    case TEditCommand::Cut:
    case TEditCommand::Copy:
    case TEditCommand::Delete: return state.EditorTextSelected;
    case TEditCommand::SelectAll: return state.EditorHasText;
    case TEditCommand::Paste: return state.ClipboardHasText;
    // Rename and Invert Selection are never available in the sample editor.
    default: return false;
    }
}

bool GroupTreeCommandEnabled(TEditCommand command, const TEditState& state)
{
    switch (command) {
    case TEditCommand::Copy: return state.GroupSelected;
    case TEditCommand::Delete:
    case TEditCommand::Rename: return state.GroupSelected && state.GroupChangeable;
    case TEditCommand::Paste: return state.GroupSelected && state.ClipboardHasFiles;
    // Cut, Select All and Invert Selection are never available in the group tree; Copy works even
    // on a group that cannot be changed.
    default: return false;
    }
}

} // namespace

bool EditCommandEnabled(TEditCommand command, const TEditState& state)
{
    // The focus picks the rule set; the character grid and the information panel offer only Copy,
    // and only while something is selected.
    switch (state.Focus) {
    case TEditFocus::CharacterGrid: return command == TEditCommand::Copy && state.CharacterSelected;
    case TEditFocus::InformationPanel: return command == TEditCommand::Copy && state.InformationValueSelected;
    case TEditFocus::SampleEditor: return SampleEditorCommandEnabled(command, state);
    case TEditFocus::GroupTree: return GroupTreeCommandEnabled(command, state);
    case TEditFocus::FontList: return FontListCommandEnabled(command, state);
    }
    // Reached only for a focus value outside the enum.
    return false;
}

bool IsActiveFont(const catalogue::TFontItem& face)
{
    using namespace catalogue::FontStatus;
    // The font must not come through a shortcut, must carry the installed or loaded status mask
    // and must not carry SimilarInstalled.
    return !face.ViaShortcut() && face.HasStatus(Installed | Loaded | FileLoaded) && !face.HasStatus(SimilarInstalled);
}

TEditCommands::TEditCommands(QObject* owner, QAction* deleteAction, QAction* renameAction)
    : QObject(owner)
{
    const struct {
        TEditCommand Command;
        const char* Name;
        const char* Caption;
        QKeySequence Key;
    } items[] = {
        {TEditCommand::Cut, "miEditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {TEditCommand::Copy, "miEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {TEditCommand::Paste, "miEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {TEditCommand::SelectAll, "miEditSelectAll", "&Select All", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {TEditCommand::InvertSelection, "miEditInvertSelection", "I&nvert Selection", QKeySequence()},
    };
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromLatin1(item.Caption), this);
        action->setObjectName(QLatin1String(item.Name));
        // The keys act in the widgets the window adds the action to; the sample editor, the
        // grid and the information panel have their own, and one key in two places at once
        // would fire neither.
        action->setShortcut(item.Key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Stored by enum value, so a command's number is its index in the array.
        FActions[static_cast<std::size_t>(item.Command)] = action;
    }
    // Delete and Rename come from the caller and may be null; SetState skips empty slots.
    FActions[static_cast<std::size_t>(TEditCommand::Delete)] = deleteAction;
    FActions[static_cast<std::size_t>(TEditCommand::Rename)] = renameAction;
    // Gives Select All an icon text of its own, used where the action is shown by its icon text
    // rather than by its menu caption.
    Action(TEditCommand::SelectAll)->setIconText(QStringLiteral("Select &All"));
    // Applies the default state once, so every action's enabled flag matches it from the start.
    SetState(TEditState());
}

void TEditCommands::SetState(const TEditState& state)
{
    FState = state;
    // Walks every index from 0 to kEditCommandCount − 1 and casts it back to the enum; the count
    // must equal the number of enumerators.
    for (int i = 0; i < kEditCommandCount; ++i) {
        const auto command = static_cast<TEditCommand>(i);
        if (QAction* action = Action(command))
            action->setEnabled(EditCommandEnabled(command, FState));
    }
}

} // namespace app

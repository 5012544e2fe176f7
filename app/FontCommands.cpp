/*
 * Builds one QAction per font command from a fixed text table and enables each from the last
 * selection the main window sent. A triggered action first goes to OnDispatch, then is checked
 * against that selection again, and then runs either an operation in the modal task window or the
 * rename dialog. While either dialog is open, a scope object reports it through OnTaskWindowOpen
 * and remembers the open form or rename face, so that FaceGoes can clear them if the face is
 * freed. The std::function members carry the results back to the main window and let tests replace
 * the dialogs.
 */
#include "app/FontCommands.h"
#include "app/TaskWindowImages.h"

#include "operations/FontProFrm.h"
#include "operations/RenameFontFrm.h"
#include "operations/FontFileRename.h"
#include "operations/FontRegistryUnit.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <exception>

namespace app {

namespace {

using operations::TFontOperation;
using settings::TFontViewerRegistrySettings;

constexpr int kExclamationSound = 48;

// Ties each command to its action's object name, its menu text and the shorter text shown on
// toolbar buttons and popup items.
struct TCommandText {
    TFontCommand Command;
    const char* Name;
    const char* MenuText;
    const char* ButtonText;  // toolbar buttons and popup items
};

// The constructor fills the action array from these rows alone.
constexpr TCommandText kCommandTexts[] = {
    {TFontCommand::Install, "miFontInstall", "&Install Fonts", "&Install"},
    {TFontCommand::Uninstall, "miFontUninstall", "&Uninstall Fonts", "&Uninstall"},
    {TFontCommand::Load, "miFontLoad", "&Load Fonts", "&Load"},
    {TFontCommand::Unload, "miFontUnload", "U&nload Fonts", "Unloa&d"},
    {TFontCommand::Delete, "miEditDelete", "&Delete", "&Delete"},
    {TFontCommand::MoveToFolder, "miEditMoveSelectedFonts", "&Move to Folder...", "&Move to Folder..."},
    {TFontCommand::CopyToFolder, "miEditCopySelectedFonts", "C&opy to Folder...", "C&opy to Folder..."},
    {TFontCommand::Rename, "miEditRename", "&Rename", "&Rename..."},
};

QString PickFolder(QWidget* owner, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, title, start);
}

QString WithSeparator(const QString& folder)
{
    // "/fonts" becomes "/fonts/"; "/fonts/" stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

bool FontCommandEnabled(TFontCommand command, const TFontSelection& selection)
{
    // The four activation commands need the main window's selected font and an idle enumeration.
    // Copy to Folder needs only selected rows, even while the enumeration runs. Delete, Move and
    // Rename need rows and no enumeration. With rows selected, no selected font and the
    // enumeration running, only Copy to Folder is enabled.
    const bool cur = selection.SelectedFont != nullptr;
    const bool sel = !selection.Items.empty();
    const bool busy = selection.EnumerationRunning;
    switch (command) {
    case TFontCommand::Install:
    case TFontCommand::Uninstall:
    case TFontCommand::Load:
    case TFontCommand::Unload: return cur && !busy;
    case TFontCommand::CopyToFolder: return sel;
    case TFontCommand::Delete:
    case TFontCommand::MoveToFolder:
    case TFontCommand::Rename: return sel && !busy;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

TFontCommands::TFontCommands(QWidget* owner)
    : QObject(owner)
    , FOwner(owner)
{
    for (const TCommandText& text : kCommandTexts) {
        auto* action = new QAction(QString::fromLatin1(text.MenuText), this);
        action->setObjectName(QLatin1String(text.Name));
        action->setIconText(QString::fromLatin1(text.ButtonText));
        const TFontCommand command = text.Command;
        // The command is captured by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        FActions[static_cast<std::size_t>(command)] = action;
    }
    // Del and F2 belong to the font lists (the sample editor and the group tree have their
    // own): the main window adds these two actions to its list views.
    Action(TFontCommand::Delete)->setShortcut(QKeySequence(Qt::Key_Delete));
    Action(TFontCommand::Delete)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Action(TFontCommand::Rename)->setShortcut(QKeySequence(Qt::Key_F2));
    Action(TFontCommand::Rename)->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // Default dialogs; the header lets tests replace each of them.
    ChooseFolder = [this](const QString& title, const QString& start) { return PickFolder(FOwner, title, start); };
    ShowMessage = [](const QString& message, support::TMessageKind kind, int sound) {
        support::WideMessageBox(message, kind, support::TMessageButtons::OK, sound);
    };
    ExecTaskWindow = [](operations::TFontProForm& form) { return form.exec(); };
    ExecRenameForm = [](operations::TRenameFontForm& form) { return form.exec() == QDialog::Accepted; };
    // An empty selection disables all eight actions until the main window sends its first
    // selection.
    SetSelection(TFontSelection());
}

TFontCommands::~TFontCommands() = default;

void TFontCommands::SetSelection(const TFontSelection& selection)
{
    FSelection = selection;
    for (const TCommandText& text : kCommandTexts)
        Action(text.Command)->setEnabled(FontCommandEnabled(text.Command, FSelection));
}

void TFontCommands::FaceGoes(const catalogue::TFontItem* face)
{
    if (!face)
        return;
    // Every occurrence of the face leaves the selected rows, not just the first one.
    std::erase(FSelection.Items, face);
    if (FSelection.SelectedFont == face)
        FSelection.SelectedFont = nullptr;
    if (FSelection.FocusedFont == face)
        FSelection.FocusedFont = nullptr;
    if (FRenameItem == face)
        FRenameItem = nullptr;
    // The open task window's preview font is dropped too, so the form never shows a freed face.
    if (FOpenForm && FOpenForm->PreviewFont() == face)
        FOpenForm->SetPreviewFont(nullptr);
}

void TFontCommands::Run(TFontCommand command)
{
    // The focused control gets the first say, so Del or F2 in the group tree or the sample editor
    // acts there instead of on the font list.
    if (OnDispatch && OnDispatch(command))
        return;
    // A shortcut may fire before the timer disabled the action.
    if (!FontCommandEnabled(command, FSelection))
        return;
    switch (command) {
    case TFontCommand::Install: RunOnSelection(TFontOperation::Install); break;
    case TFontCommand::Uninstall: RunOnSelection(TFontOperation::Uninstall); break;
    case TFontCommand::Load: RunOnSelection(TFontOperation::Load); break;
    case TFontCommand::Unload: RunOnSelection(TFontOperation::Unload); break;
    case TFontCommand::Delete: RunOnSelection(TFontOperation::Delete); break;
    case TFontCommand::MoveToFolder: MoveOrCopy(TFontOperation::Move); break;
    case TFontCommand::CopyToFolder: MoveOrCopy(TFontOperation::Copy); break;
    case TFontCommand::Rename: Rename(); break;
    }
}

void TFontCommands::RunOnSelection(TFontOperation operation, const QString& destination)
{
    // A copy of the selected rows as const pointers; an empty selection starts no window.
    std::vector<const catalogue::TFontItem*> fonts(FSelection.Items.begin(), FSelection.Items.end());
    if (fonts.empty())
        return;
    RunOperation(operation, fonts, destination);
}

void TFontCommands::MoveOrCopy(TFontOperation operation)
{
    const QString title = operation == TFontOperation::Move
        ? QStringLiteral("Select a folder to move the font files to:")
        : QStringLiteral("Select a folder to copy the font files to:");
    TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
    // The picker starts in the last-used folder; an empty answer means cancelled, and nothing is
    // remembered or run.
    const QString folder = ChooseFolder(title, settings.GetMoveAndCopyToFolder());
    if (folder.isEmpty())
        return;
    // The folder is remembered with its trailing slash, and the same string becomes the
    // destination.
    settings.SetMoveAndCopyToFolder(WithSeparator(folder));
    RunOnSelection(operation, WithSeparator(folder));
}

bool TFontCommands::RunOperation(TFontOperation operation, const std::vector<const catalogue::TFontItem*>& fonts,
                                 const QString& destination)
{
    operations::TFontProForm form(FOwner);
    form.SetOperation(operation);
    form.SetDestinationFolder(destination);
    // The preview is the main window's selected font, which need not be among the fonts operated
    // on.
    form.SetPreviewFont(FSelection.SelectedFont);
    form.AddSourceFonts(fonts);
    return ExecuteForm(form);
}

bool TFontCommands::RunGroupOperation(TFontOperation operation, const catalogue::TFontFamilyList& group)
{
    operations::TFontProForm form(FOwner);
    form.SetOperation(operation);
    form.SetPreviewFont(FSelection.SelectedFont);
    form.AddSourceFamilies(group);
    return ExecuteForm(form);
}

bool TFontCommands::ExecuteForm(operations::TFontProForm& form)
{
    // The form's font-change signal is passed on to OnFontsChanged.
    form.OnFontsChanged = [this] { FontsChanged(); };
    // The catalogue and the status updater are only set when provided; otherwise the form keeps
    // its own.
    if (CreateCatalogue)
        form.SetCatalogue(CreateCatalogue());
    if (UpdateStatusOfFace)
        form.SetStatusUpdater(UpdateStatusOfFace);
    form.SetRowImages(TaskRowIcon);
    form.Prepare();
    // The scope is built before FOpenForm is set. Its destructor clears FOpenForm once the window
    // closes, even when exec throws, so FaceGoes never reaches a destroyed form.
    const TModalWindowScope open(*this);
    FOpenForm = &form;
    const bool ok = ExecTaskWindow(form) == QDialog::Accepted;
    if (ok)
        TFontViewerRegistrySettings::Instance().SetAutoCloseAfterSuccessfulFontOperation(!form.PinPressed());
    return ok;
}

TFontCommands::TModalWindowScope::TModalWindowScope(TFontCommands& commands) : FCommands(commands)
{
    if (FCommands.OnTaskWindowOpen)
        FCommands.OnTaskWindowOpen(true);
}

TFontCommands::TModalWindowScope::~TModalWindowScope()
{
    // Both pointers are cleared before the main window hears that the dialog closed, so its
    // resumed rescans meet no stale face.
    FCommands.FOpenForm = nullptr;
    FCommands.FRenameItem = nullptr;
    if (FCommands.OnTaskWindowOpen)
        FCommands.OnTaskWindowOpen(false);
}

void TFontCommands::FontsChanged()
{
    if (OnFontsChanged)
        OnFontsChanged();
}

void TFontCommands::Rename()
{
    // A rename works on the current list's focused font, not on the main window's selected font.
    catalogue::TFontItem* item = FSelection.FocusedFont;
    const auto refuse = [this](const QString& message) {
        ShowMessage(message, support::TMessageKind::Information, kExclamationSound);
    };
    if (!item) {
        refuse(QStringLiteral("No font item selected."));
        return;
    }
    if (item->FontFile().isEmpty()) {
        refuse(QStringLiteral("It is not possible to rename the font file of the selected font item, because the "
                              "source file is unknown."));
        return;
    }
    if (item->IsSystemFont()) {
        refuse(QStringLiteral("It is not possible to rename the font file of the selected font item, because this is "
                              "a system font."));
        return;
    }

    if (OnFileRenameRunning)
        OnFileRenameRunning(true);
    // The flag is cleared when Rename returns by any path. Because this guard is declared before
    // the form and the scope, it is destroyed after them: OnTaskWindowOpen(false) comes first,
    // then OnFileRenameRunning(false).
    struct TClearFlag {
        TFontCommands& Commands;
        ~TClearFlag()
        {
            if (Commands.OnFileRenameRunning)
                Commands.OnFileRenameRunning(false);
        }
    } clearFlag{*this};

    operations::TRenameFontForm form(FOwner);
    form.Prepare(item->DisplayName(), item->FontFile(), item->SecondFile());
    const TModalWindowScope open(*this);
    FRenameItem = item;
    // A cancelled dialog renames nothing.
    if (!ExecRenameForm(form))
        return;
    // The face may have left its list while the dialog was open: nothing to rename then.
    item = FRenameItem;
    if (!item)
        return;
    const QString oldFile = item->FontFile();
    const QString oldSecond = item->SecondFile();
    // When the main file name did not change, nothing is renamed, even if the second file name
    // differs.
    if (form.FontFile() == oldFile)
        return;

    operations::TFontFileRenameResult result;
    try {
        // Any standard exception is logged with the old file name and treated like a failed
        // rename.
        operations::TFontRegistry registry(true);
        result = operations::RenameFontFiles(*item, form.FontFile(), form.SecondFile(), registry);
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Rename %1: %2").arg(oldFile, QString::fromUtf8(error.what())));
        result.Outcome = operations::TRenameOutcome::Failed;
    }
    // Unchanged and FileExists end here. Failed and Succeeded both go on, so the face is selected
    // again either way.
    switch (result.Outcome) {
    case operations::TRenameOutcome::Unchanged: return;
    case operations::TRenameOutcome::FileExists:
        ShowMessage(QStringLiteral("Renaming failed. File %1 already exists.").arg(QFileInfo(result.ExistingFile).fileName()),
                    support::TMessageKind::Error, support::kNoSound);
        return;
    case operations::TRenameOutcome::Failed:
    case operations::TRenameOutcome::Succeeded: break;
    }
    // Only a successful rename makes the Browse catalogue follow the new file names.
    if (result.Outcome == operations::TRenameOutcome::Succeeded && OnFontFileRenamed)
        OnFontFileRenamed(oldFile, oldSecond, item->FontFile(), item->SecondFile());
    if (OnSelectFont)
        OnSelectFont(item);
    if (result.Outcome == operations::TRenameOutcome::Failed) {
        ShowMessage(QStringLiteral("Renaming failed. The file might be in use by another process."),
                    support::TMessageKind::Information, support::kNoSound);
        return;
    }
    // The font-change flag is set only when the rename result reports that the active fonts
    // changed.
    if (result.FontsChanged)
        FontsChanged();
}

} // namespace app

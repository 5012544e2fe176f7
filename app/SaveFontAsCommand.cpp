/*
 * Puts the "Save Font As..." command on an action with Ctrl+S and runs it. Run takes the selected
 * font and refuses with an information message when FontSavable says no. Otherwise it asks for a
 * path through ChooseFile and hands the face and path to SaveFontToFile. The dialog and the
 * message box sit behind the replaceable ChooseFile and ShowMessage members, which the constructor
 * fills with the real ones. Because the dialog runs its own event loop, Run asks SelectedFont
 * again afterwards and compares a TFaceIdentity snapshot before anything is written.
 */
#include "app/SaveFontAsCommand.h"

#include "catalogue/FontItem.h"
#include "support/LoggerUnit.h"

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QStandardPaths>
#include <QWidget>

namespace app {

namespace {

// Opens a modal save dialog in the documents folder with the proposed name filled in. An empty
// result stands for both cancel and no selection, and Run treats either as nothing to do.
QString AskForFile(QWidget* owner, const TSaveFontAsDialogSetup& setup)
{
    QFileDialog dialog(owner, QStringLiteral("Save Font As"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(setup.Filter);
    dialog.setDefaultSuffix(setup.DefaultSuffix);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(setup.ProposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// What identifies the face across the dialog: the same pointer may hold another face by then.
struct TFaceIdentity {
    QString DisplayName;
    QString FontFile;
    std::uint8_t Kind = 0;

    explicit TFaceIdentity(const catalogue::TFontItem& face)
        : DisplayName(face.DisplayName()), FontFile(face.FontFile()), Kind(face.FontKind())
    {
    }
    // The defaulted comparison checks all three fields, so a face counts as the same only when
    // display name, file and kind all match.
    bool operator==(const TFaceIdentity&) const = default;
};

} // namespace

TSaveFontAsCommand::TSaveFontAsCommand(QWidget* owner)
    : QObject(owner)
    , FOwner(owner)
{
    FAction = new QAction(QStringLiteral("Save Font &As..."), owner);
    FAction->setObjectName(QStringLiteral("miFileSaveAs"));
    FAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FAction->setShortcutContext(Qt::WindowShortcut);
    connect(FAction, &QAction::triggered, this, &TSaveFontAsCommand::Run);

    // Captures this so the dialog uses FOwner, the main window, as its parent.
    ChooseFile = [this](const TSaveFontAsDialogSetup& setup) { return AskForFile(FOwner, setup); };
    ShowMessage = [](const QString& message, support::TMessageKind kind, int sound) {
        support::WideMessageBox(message, kind, support::TMessageButtons::OK, sound);
    };
}

void TSaveFontAsCommand::Run()
{
    catalogue::TFontItem* face = SelectedFont ? SelectedFont() : nullptr;
    if (!face)
        return;
    if (!FontSavable(*face)) {
        ShowMessage(UnknownSourceMessage(*face), support::TMessageKind::Information, support::kNoSound);
        return;
    }
    const TFaceIdentity identity(*face);
    const QString path = ChooseFile(SaveFontAsDialogSetup(*face));
    if (path.isEmpty())
        return;
    // The selection may have changed or been freed while the dialog was open. If it is gone or
    // differs in name, file or kind, the save is dropped without a message.
    face = SelectedFont ? SelectedFont() : nullptr;
    if (!face || !(TFaceIdentity(*face) == identity))
        return;
    const TSaveFontAsResult saved = SaveFontToFile(*face, path);
    if (saved.Result.Ok())
        return;
    // A successful save shows nothing. A failure is logged with the path and cause, then shown
    // using the name taken before the dialog.
    support::LogError(QStringLiteral("Save font %1 as %2: %3").arg(identity.DisplayName, path, saved.Result.Cause));
    ShowMessage(QStringLiteral("The font %1 could not be saved.\n\n%2").arg(identity.DisplayName, saved.Result.Cause),
                support::TMessageKind::Error, support::kNoSound);
}

} // namespace app

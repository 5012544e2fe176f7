/*
 * Shows a modal dialog while a TFileTransferThread copies, moves or links files, and returns each
 * file's outcome. Run starts the thread, then shows the form. The thread's handlers reach
 * Progress, AskReplace and Finished on the form's thread while the worker waits for them. Finished
 * closes the dialog through a queued done(). Cancel only asks the thread to stop; the form closes
 * when the thread finishes. The free functions build the caption, the replace question and the
 * failure summary shown to the user.
 */
#include "operations/FileTransferProgressFrm.h"

#include "support/WideMessageFrm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace {

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// Yes replaces and No skips. Any other result, such as Cancel or closing the box, ends the run.
TReplaceAnswer AskWithMessageBox(const QString& destination)
{
    switch (support::WideMessageBox(ReplaceQuestion(destination), support::TMessageKind::Confirmation,
                                    support::TMessageButtons::YesNoCancel, support::kNoSound)) {
    case support::TMessageResult::Yes: return TReplaceAnswer::Replace;
    case support::TMessageResult::No: return TReplaceAnswer::Skip;
    default: return TReplaceAnswer::Cancel;
    }
}

} // namespace

QString TransferCaption(TTransferKind kind)
{
    switch (kind) {
    case TTransferKind::Copy: return QStringLiteral("Copying Files");
    case TTransferKind::Move: return QStringLiteral("Moving Files");
    case TTransferKind::Link: return QStringLiteral("Creating Shortcuts");
    }
    return {};
}

QString ReplaceQuestion(const QString& destination)
{
    return QStringLiteral("This folder already contains a file named \"%1\".\n\n"
                          "Do you want to replace it? The file that is there goes to the Trash.")
        .arg(NameOf(destination));
}

// Each failed outcome gives one line: its cause, or the source path when the cause is empty.
// Skipped and cancelled files are left out.
QString TransferFailureText(TTransferKind kind, const std::vector<TTransferOutcome>& outcomes)
{
    QStringList lines;
    for (const TTransferOutcome& outcome : outcomes)
        if (outcome.Status == TTransferStatus::Failed)
            lines << (outcome.Cause.isEmpty() ? outcome.Source : outcome.Cause);
    if (lines.isEmpty())
        return {};
    const QString verb = kind == TTransferKind::Move ? QStringLiteral("moved")
        : kind == TTransferKind::Link               ? QStringLiteral("linked")
                                                     : QStringLiteral("copied");
    return QStringLiteral("Some files could not be %1:\n").arg(verb) + lines.join(QLatin1Char('\n'));
}

TFileTransferProgressForm::TFileTransferProgressForm(TTransferKind kind, QStringList files, const QString& folder,
                                                     QWidget* parent)
    : QDialog(parent)
    , FThread(std::make_unique<TFileTransferThread>(kind, std::move(files), folder))
{
    setObjectName(QStringLiteral("FileTransferProgressForm"));
    setWindowTitle(TransferCaption(kind));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setMinimumWidth(360);
    lblFile->setTextFormat(Qt::PlainText);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    // The bar counts files: with three files it shows 0, 1 and 2 as each starts, then 3 from
    // Finished.
    pbProgress->setRange(0, static_cast<int>(FThread->Files().size()));
    pbProgress->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TFileTransferProgressForm::reject);
    layout->addWidget(lblFile);
    layout->addWidget(pbProgress);
    layout->addWidget(buttons);

    // These defaults are set in the constructor so that a caller can replace either one before
    // Run.
    AskReplace = [](const QString&, const QString& destination) { return AskWithMessageBox(destination); };
    ExecForm = [](TFileTransferProgressForm& form) { form.exec(); };
    FThread->OnProgress = [this](int index, int count, const QString& file) { Progress(index, count, file); };
    // The form's AskReplace is read each time a question comes, so a later change still takes
    // effect. Without it, the answer is Skip.
    FThread->OnAskReplace = [this](const QString& source, const QString& destination) {
        return AskReplace ? AskReplace(source, destination) : TReplaceAnswer::Skip;
    };
    FThread->OnFinished = [this](const std::vector<TTransferOutcome>&) { Finished(); };
}

TFileTransferProgressForm::~TFileTransferProgressForm()
{
    // The thread's handlers point here: it ends before the form goes.
    FThread->Stop();
    FThread->wait();
}

// ExecForm returns when Finished or a finished-state reject closes the dialog. Stop and wait then
// make sure the thread is done before its outcomes are read.
std::vector<TTransferOutcome> TFileTransferProgressForm::Run()
{
    FThread->start();
    if (ExecForm)
        ExecForm(*this);
    // Closed early (Cancel): the file under way is finished first.
    FThread->Stop();
    FThread->wait();
    return FThread->Outcomes();
}

void TFileTransferProgressForm::reject()
{
    if (FFinished) {
        QDialog::reject();
        return;
    }
    // The form stays until the file under way is done and the thread hands over its end.
    FThread->Stop();
    // The button is disabled so that the stop is asked for once. The thread still calls Finished
    // when the current file is done, and that closes the form.
    btnCancel->setEnabled(false);
}

void TFileTransferProgressForm::Progress(int index, int count, const QString& file)
{
    lblFile->setText(NameOf(file));
    pbProgress->setMaximum(count);
    pbProgress->setValue(index);
}

void TFileTransferProgressForm::Finished()
{
    FFinished = true;
    pbProgress->setValue(pbProgress->maximum());
    // exec() may not have begun yet when the run is quick: done() then ends it at once.
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

} // namespace operations

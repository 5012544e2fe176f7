#pragma once

// The progress of dropped or pasted files being copied, moved or linked into a folder: the
// file under way, a bar and "Cancel" (the file under way is finished, the rest are left). The
// work runs in a TFileTransferThread; a name that is taken is asked about here. The form
// closes itself when the run ends.

#include "operations/FileTransferThread.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace operations {

class TFileTransferProgressForm : public QDialog {
    Q_OBJECT
public:
    TFileTransferProgressForm(TTransferKind kind, QStringList files, const QString& folder, QWidget* parent = nullptr);
    ~TFileTransferProgressForm() override;

    // Runs the transfer while the form is shown (modal) and answers what became of each file.
    std::vector<TTransferOutcome> Run();

    // "Replace the file that is there?"; the program's message box (Yes replaces, No skips,
    // Cancel ends) unless set.
    std::function<TReplaceAnswer(const QString& source, const QString& destination)> AskReplace;
    // Shows the form while it works; exec() unless set (tests run it without a loop of its own).
    std::function<void(TFileTransferProgressForm& form)> ExecForm;

    TFileTransferThread& Thread() const { return *FThread; }

    void reject() override;

private:
    void Progress(int index, int count, const QString& file);
    void Finished();

    std::unique_ptr<TFileTransferThread> FThread;
    bool FFinished = false;
    QLabel* lblFile = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The caption of a run: "Copying Files", "Moving Files", "Creating Shortcuts".
QString TransferCaption(TTransferKind kind);
// The question about a taken name, with the name part of destination.
QString ReplaceQuestion(const QString& destination);
// The text about the files that failed (empty when none did): one line per file with its cause.
QString TransferFailureText(TTransferKind kind, const std::vector<TTransferOutcome>& outcomes);

} // namespace operations

#pragma once

// Copying or moving files that the user dropped or pasted into a folder, one after the other,
// as a file manager does: a name that is taken is replaced only when the user says so (the
// replaced file goes to the Trash), and nothing is lost on the way. A copy that fails half way
// (a full disk, a read-only folder, a source that vanished) leaves no partial file behind and
// keeps the source; a move removes its source only after the copy is verified.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace operations {

enum class TTransferMode { Copy, Move };

// The answer to "replace the file that is there?".
enum class TReplaceAnswer { Replace, Skip, ReplaceAll, SkipAll, Cancel };

enum class TTransferStatus { Done, Skipped, Failed, Cancelled };

struct TTransferOutcome {
    QString Source;
    QString Destination;
    TTransferStatus Status = TTransferStatus::Failed;
    bool Replaced = false;  // a file of that name went to the Trash
    QString Cause;          // why it failed or was skipped
};

class TFileTransfer {
public:
    // folder: the destination, with or without a trailing "/".
    TFileTransfer(TTransferMode mode, QStringList files, const QString& folder);

    // Asked for each name that is taken (not for a file onto itself); Cancel ends the run.
    // Without it, taken names are skipped.
    std::function<TReplaceAnswer(const QString& source, const QString& destination)> AskReplace;
    // Before each file: its index from 0, the count and the file.
    std::function<void(int index, int count, const QString& file)> OnProgress;
    // Polled between files: true ends the run; the rest count as cancelled.
    std::function<bool()> Cancelled;

    std::vector<TTransferOutcome> Run();

    TTransferMode Mode() const { return FMode; }
    const QStringList& Files() const { return FFiles; }
    const QString& Folder() const { return FFolder; }

private:
    TTransferOutcome TransferOne(const QString& source);
    TTransferOutcome ReplaceOne(const QString& source, const QString& destination);

    TTransferMode FMode;
    QStringList FFiles;
    QString FFolder;
    // A "to all" answer given earlier.
    bool FReplaceAll = false;
    bool FSkipAll = false;
    bool FCancelRequested = false;
};

// A file's place in folder: folder (with a trailing "/") and the file's name.
QString DestinationIn(const QString& folder, const QString& file);

} // namespace operations

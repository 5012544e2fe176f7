#pragma once

// A TFileTransfer (or the making of shortcuts) in a worker thread. Its events are delivered on
// the thread that created it, synchronised: the worker waits while the handler runs, so that
// the replace question gets its answer before the next file.

#include "operations/FileTransfer.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

namespace operations {

enum class TTransferKind { Copy, Move, Link };

class TFileTransferThread : public QThread {
public:
    TFileTransferThread(TTransferKind kind, QStringList files, const QString& folder, QObject* parent = nullptr);
    ~TFileTransferThread() override;

    std::function<void(int index, int count, const QString& file)> OnProgress;
    std::function<TReplaceAnswer(const QString& source, const QString& destination)> OnAskReplace;
    // Once, at the end.
    std::function<void(const std::vector<TTransferOutcome>& outcomes)> OnFinished;

    // The file under way is finished; the rest count as cancelled.
    void Stop() { FStopRequested = true; }
    bool StopRequested() const { return FStopRequested.load(); }

    TTransferKind Kind() const { return FKind; }
    const QStringList& Files() const { return FFiles; }
    const QString& Folder() const { return FFolder; }
    // Valid once the run ended.
    const std::vector<TTransferOutcome>& Outcomes() const { return FOutcomes; }

protected:
    void run() override;

private:
    void Synchronize(const std::function<void()>& call);

    TTransferKind FKind;
    QStringList FFiles;
    QString FFolder;
    std::vector<TTransferOutcome> FOutcomes;
    std::atomic<bool> FStopRequested{false};
    QThread* FOwnerThread = nullptr;
};

} // namespace operations

/*
 * Shows the progress of a print job running on a TPrintProgressThread and lets the user stop it.
 * The thread is created the first time the dialog is shown. It reports through callbacks that are
 * queued back to the dialog's thread and ends the dialog through Finished, which records the
 * outcome and accepts unless the outcome was stopped. Stop, Escape and closing all go through
 * reject, which waits for the thread and marks the outcome stopped. The destructor waits too, so
 * the thread ends before the report and target it uses can go.
 */
#include "PrintProgressForm.h"

#include "printing/PrintProgressThread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

TPrintProgressForm::TPrintProgressForm(QWidget* parent, TPreviewFonts& report, TPrintTarget& target,
                                       const TPrintRange& range, int pagesPerJob)
    : QDialog(parent), FReport(report), FTarget(target), FRange(range), FPagesPerJob(pagesPerJob)
{
    setObjectName(QStringLiteral("TPrintProgressForm"));
    setWindowTitle(QStringLiteral("Print Progress"));
    auto* layout = new QVBoxLayout(this);
    lblProgress = new QLabel(QStringLiteral("Preparing print job..."), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setMinimumWidth(300);
    layout->addWidget(lblProgress);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    layout->addWidget(pbProgress);
    auto* row = new QHBoxLayout;
    btnStop = new QPushButton(QStringLiteral("&Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    row->addStretch(1);
    row->addWidget(btnStop);
    row->addStretch(1);
    layout->addLayout(row);
    connect(btnStop, &QPushButton::clicked, this, &TPrintProgressForm::btnStopClick);
}

TPrintProgressForm::~TPrintProgressForm()
{
    StopThread();
}

void TPrintProgressForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show after a hide keeps the running job instead of starting another.
    if (FThread)
        return;
    FThread = std::make_unique<TPrintProgressThread>(FReport, FTarget, FRange, FPagesPerJob);
    const QPointer<TPrintProgressForm> self(this);
    // The callbacks are called from the print thread; each posts a queued call so the widgets are
    // touched only on the dialog's thread.
    FThread->OnProgress = [self](int printed, int total) {
        QMetaObject::invokeMethod(self, [self, printed, total] { self->Progress(printed, total); }, Qt::QueuedConnection);
    };
    FThread->OnFinished = [self](const TPrintOutcome& outcome) {
        QMetaObject::invokeMethod(self, [self, outcome] { self->Finished(outcome); }, Qt::QueuedConnection);
    };
    FThread->start();
}

void TPrintProgressForm::Progress(int printed, int total)
{
    lblProgress->setText(QStringLiteral("Printed %1 out of %2 pages").arg(printed).arg(total));
    // Example: 3 of 8 pages gives 3*100/8 = 37 by integer division; a total of 0 shows 0 instead
    // of dividing by zero.
    pbProgress->setValue(total > 0 ? printed * 100 / total : 0);
}

void TPrintProgressForm::Finished(const TPrintOutcome& outcome)
{
    FOutcome = outcome;
    // The thread has already finished here, so StopThread only waits and frees it.
    StopThread();
    if (outcome.Stopped)
        QDialog::reject();
    else
        accept();
}

void TPrintProgressForm::StopThread()
{
    // With no thread this does nothing, so Finished, reject and the destructor may each call it.
    if (!FThread)
        return;
    FThread->Terminate();
    FThread->wait();
    FThread.reset();
}

void TPrintProgressForm::btnStopClick()
{
    reject();
}

void TPrintProgressForm::reject()
{
    // The page in progress is finished first; then the dialog closes.
    if (FThread) {
        FThread->Terminate();
        FThread->wait();
        // Stopped is set only while a thread still runs; a reject after Finished has cleared the
        // thread leaves the outcome as recorded.
        FOutcome.Stopped = true;
    }
    StopThread();
    QDialog::reject();
}

} // namespace printing

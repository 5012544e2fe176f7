/*
 * Runs the web export in a TExportToWebThread while showing its progress. The first show schedules
 * Start through a zero timer. Start moves the faces into a new thread, routes its progress to the
 * label and bar, and resumes it. OnFinished drops the thread pointer and stores the result, and a
 * second zero timer reports that result and closes the dialog. Stop, Esc and the close button
 * delete a running thread and reject; FThread is non-null only while a run is going.
 */
#include "ExportProgressFrm.h"

#include "support/ExecutorUnit.h"
#include "support/FontHelper.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace webexport {

namespace {
// At most this many warnings go into the message box; every warning is still logged.
constexpr int kShownWarnings = 10;
}

TExportProgressForm::TExportProgressForm(TWebExportParameters parameters, TExportFaces faces, QWidget* parent)
    : QDialog(parent)
    , FParameters(std::move(parameters))
    , FFaces(std::move(faces))
{
    setObjectName(QStringLiteral("ExportProgressForm"));
    setWindowTitle(QStringLiteral("Export Progress"));
    setFont(support::TFontHelper::DefaultInterfaceFont());
    lblAction = new QLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    btnStop = new QPushButton(QStringLiteral("&Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, &TExportProgressForm::StopClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAction);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

TExportProgressForm::~TExportProgressForm()
{
    // FThread is null after Finished or StopClick, so only a run still in progress is stopped and
    // deleted here, and the self-freeing thread is never deleted twice.
    if (FThread) {
        FThread->Stop();
        delete FThread;
    }
}

void TExportProgressForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FStarted keeps a later show, after a hide, from starting a second thread on the already
    // moved-out faces.
    if (!FStarted) {
        FStarted = true;
        // The zero timer lets the dialog paint before the run begins.
        QTimer::singleShot(0, this, &TExportProgressForm::Start);
    }
}

void TExportProgressForm::Start()
{
    FThread = new TExportToWebThread(FParameters, std::move(FFaces));
    FThread->OnProgress = [this](const QString& text, int percentage) {
        lblAction->setText(text);
        pbProgress->setValue(percentage);
    };
    FThread->OnFinished = [this](const TWebExportResult& result) { Finished(result); };
    FThread->Resume();
}

void TExportProgressForm::Finished(const TWebExportResult& result)
{
    // The thread frees itself once this call returned.
    FThread = nullptr;
    FResult = result;
    // Shown after the worker was released, so that a message box never holds it.
    QTimer::singleShot(0, this, [this] {
        Report(FResult);
        // Only a stopped run closes as Rejected; Done, Failed and Refused all close as Accepted
        // after their report.
        done(FResult.Outcome == TWebExportOutcome::Stopped ? QDialog::Rejected : QDialog::Accepted);
    });
}

void TExportProgressForm::Report(const TWebExportResult& result)
{
    switch (result.Outcome) {
    // A refusal is shown as information only; nothing is logged or opened.
    case TWebExportOutcome::Refused:
        support::WideMessageBox(result.Message, support::TMessageKind::Information, support::TMessageButtons::OK);
        return;
    case TWebExportOutcome::Failed:
        support::WideMessageBox(QStringLiteral("The web export stopped: ") + result.Message,
                                support::TMessageKind::Error, support::TMessageButtons::OK);
        return;
    case TWebExportOutcome::Stopped:
        return;
    case TWebExportOutcome::Done:
        break;
    }
    // Warnings are handled only for a Done run, since every other outcome returned above.
    for (const QString& warning : result.Warnings)
        support::LogError(QStringLiteral("Web export: ") + warning);
    if (!result.Warnings.isEmpty()) {
        // With 13 warnings, the first 10 are listed, followed by "... and 3 more.".
        QStringList shown = result.Warnings.mid(0, kShownWarnings);
        if (result.Warnings.size() > kShownWarnings)
            shown << QStringLiteral("... and %1 more.").arg(result.Warnings.size() - kShownWarnings);
        support::WideMessageBox(QStringLiteral("The web pages were written, with these problems:\n") + shown.join(u'\n'),
                                support::TMessageKind::Warning, support::TMessageButtons::OK);
    }
    if (result.OpenMainPage) {
        support::TbcxExecutor executor;
        executor.Wait = false;
        executor.HideOwner = false;
        executor.FileName = QLatin1Char('"') + result.MainPage + QLatin1Char('"');
        executor.Execute();
    }
}

void TExportProgressForm::StopClick()
{
    if (FThread) {
        FThread->Stop();
        delete FThread;
        FThread = nullptr;
    }
    // Stopped is recorded here because a stopped run gets no OnFinished call, so Result() still
    // tells the caller how the run ended.
    FResult.Outcome = TWebExportOutcome::Stopped;
    QDialog::reject();
}

void TExportProgressForm::reject()
{
    // Esc and the window's close button stop the run as "&Stop" does.
    StopClick();
}

} // namespace webexport

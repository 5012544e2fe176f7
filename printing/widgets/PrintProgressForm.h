#pragma once

// "Print Progress": runs the print job in its thread, shows the pages printed, and stops it.

#include "printing/PrintJob.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace printing {

class TPreviewFonts;
class TPrintProgressThread;
class TPrintTarget;

class TPrintProgressForm final : public QDialog {
    Q_OBJECT
public:
    // The print starts when the dialog is shown; report and target outlive the dialog.
    TPrintProgressForm(QWidget* parent, TPreviewFonts& report, TPrintTarget& target, const TPrintRange& range,
                       int pagesPerJob);
    ~TPrintProgressForm() override;

    const TPrintOutcome& Outcome() const { return FOutcome; }
    void btnStopClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Progress(int printed, int total);
    void Finished(const TPrintOutcome& outcome);
    void StopThread();

    TPreviewFonts& FReport;
    TPrintTarget& FTarget;
    TPrintRange FRange;
    int FPagesPerJob;
    TPrintOutcome FOutcome;
    std::unique_ptr<TPrintProgressThread> FThread;
    QLabel* lblProgress = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnStop = nullptr;
};

} // namespace printing

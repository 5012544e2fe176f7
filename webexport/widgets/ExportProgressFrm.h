#pragma once

// "Export Progress": runs the web export in its thread, shows what it does, and stops it on
// "&Stop". Closes with OK when the run ended, with Cancel when it was stopped.

#include "webexport/ExportToWebThreadUnit.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace webexport {

class TExportProgressForm : public QDialog {
    Q_OBJECT
public:
    TExportProgressForm(TWebExportParameters parameters, TExportFaces faces, QWidget* parent = nullptr);
    ~TExportProgressForm() override;

    // The finished run's result (empty until then).
    const TWebExportResult& Result() const { return FResult; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Start();
    void StopClick();
    void Finished(const TWebExportResult& result);
    void Report(const TWebExportResult& result);

    TWebExportParameters FParameters;
    TExportFaces FFaces;
    TExportToWebThread* FThread = nullptr;  // frees itself after a run to its end
    TWebExportResult FResult;
    bool FStarted = false;

    QLabel* lblAction = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnStop = nullptr;
};

} // namespace webexport

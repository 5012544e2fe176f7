#pragma once

// One run of the web export: the main page, the letter pages and the preview images from
// the templates, in the calling thread. TExportToWebThread runs it in a worker; the
// command-line tool and the tests call it directly.

#include "webexport/ExportFaces.h"
#include "webexport/ExportToWebUtilsUnit.h"
#include "webexport/WebExportParameters.h"

#include "platform/OutputFile.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace webexport {

enum class TWebExportOutcome {
    Done,
    Stopped,
    Refused,  // nothing exported: same folders, a missing template (an information box)
    Failed,   // ended by an error; Message says where
};

struct TWebExportResult {
    TWebExportOutcome Outcome = TWebExportOutcome::Done;
    QString Message;        // the information or error text
    QStringList Warnings;   // what went wrong without ending the run
    int Files = 0;          // files written: pages, images and copied files
    int Fonts = 0;          // fonts exported
    int Pages = 0;          // HTML pages written, the main page included
    int Images = 0;         // preview images written
    bool OpenMainPage = false;  // the caller opens index.html in the browser
    QString MainPage;       // its full path
};

class TExportToWebGenerator {
public:
    using TProgressEvent = std::function<void(const QString& text, int percentage)>;
    using TStopQuery = std::function<bool()>;

    TExportToWebGenerator(TWebExportParameters parameters, TExportFaces faces);

    // Called at most once per 750 ms while working, and once at the end.
    TProgressEvent OnProgress;
    TStopQuery StopRequested;

    TWebExportResult Run();

private:
    struct TFailure {
        QString Message;
    };

    bool Stopping() const { return StopRequested && StopRequested(); }
    bool Prepare(TWebExportResult& result);
    void CopyTemplateFiles(TWebExportResult& result);
    void WriteFile(const QString& relative, const QByteArray& bytes, TWebExportResult& result, int& counter);
    QString MainPage() const;
    QString LetterPage(int group, int page, int pageCount, const QString& fontList) const;
    QString FontEntry(catalogue::TFontItem& face, TWebExportResult& result);
    void MakePreviewImage(catalogue::TFontItem& face, const QString& name, TWebExportResult& result);
    void ReportProgress(const QString& text, int percentage, bool final);

    TWebExportParameters FParameters;
    TExportFaces FFaces;
    QString FTemplateFolder;  // with a trailing "/"
    QString FOutputFolder;
    QString FMainTemplate;
    QString FPageTemplate;
    QString FItemTemplate;
    TGroupCounts FCounts{};
    TImageNames FImageNames;
    qint64 FLastProgress = -1;
    QString FLastProgressText;
    int FLastPercentage = 0;
};

} // namespace webexport

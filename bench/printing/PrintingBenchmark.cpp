// printing: the character-set report of the largest installed face and of every face
// (offscreen).
//
//   printing [--passes N] [FOLDER...]
//
// FOLDER defaults to /usr/share/fonts (searched recursively). Prints:
// - first page: from the confirmed options (report made, pagination started) until page 1 of
//   the largest face (the most characters) is drawn at the preview's Fit Page size;
// - pagination: every face's character set paginated in the background, with the longest time
//   the main thread went without serving its events meanwhile;
// - pdf: the largest face's character-set report written as a PDF file: pages a second and
//   bytes a page; and the same for the font listing of every face.

#include "app/cli/FontFileFinder.h"
#include "app/cli/ReportFacesOfFile.h"
#include "characters/FontCharacterMappings.h"
#include "printing/PdfPrintTarget.h"
#include "printing/PreviewFontsCharacterGrid.h"
#include "printing/ReportFactory.h"
#include "printing/ReportPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace printing;

// Sorts a copy and takes the upper of the two middle values for an even count, e.g. {4, 1, 3, 2}
// sorts to {1, 2, 3, 4} and gives index 2, the value 3; no values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QPageLayout A4()
{
    // Portrait A4 with no margins; every measurement below derives its paper rectangle from this
    // one layout, so their page counts agree.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// Page 1 drawn as the preview draws it at Fit Page in a window of 1000 × 800 pixels.
void DrawFirstPage(TPreviewFonts& report)
{
    const QRect paper = report.PageRect();
    // The 20 pixels less than the 1000 × 800 window leave a border, and the smaller ratio keeps
    // the whole page inside: a page rectangle of 800 × 1100 gives min(1.225, 0.709) = 0.709, an
    // image of 567 × 780.
    const double scale = std::min(980.0 / paper.width(), 780.0 / paper.height());
    QImage image(static_cast<int>(paper.width() * scale), static_cast<int>(paper.height() * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Only the drawing's time matters; the image is dropped when the function returns.
    report.DrawPage(painter, 1, TDrawTarget::Preview);
}

std::size_t LargestFace(const TReportFaces& faces, int& characters)
{
    std::size_t largest = 0;
    // Starting below zero lets face 0 win even with no characters, and the strict comparison keeps
    // the first of equal faces in the sorted order.
    characters = -1;
    // One mappings object is loaded again for each face rather than one kept per face.
    characters::TFontCharacterMappings mappings;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        LoadReportMappings(faces[i], mappings);
        const int count = mappings.GridSize(1).Characters;
        if (count > characters) {
            characters = count;
            largest = i;
        }
    }
    return largest;
}

void FirstPage(const TReportFace& face, int passes)
{
    std::vector<double> times;
    int pages = 0;
    for (int pass = 0; pass < passes; ++pass) {
        QElapsedTimer timer;
        timer.start();
        // The clock starts before the report is made, so report creation and the start of
        // pagination count toward the first page.
        const auto report = CreateReport(TReportKind::CharacterSet, {face}, TReportSettings());
        report->SetPageRect(PaperRectOf(A4()));
        report->Prepare();
        // Waits until pagination has produced a page, or has finished with none, before page 1 can
        // be drawn.
        while (report->PageCount() == 0 && !report->PageCountFinal())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        DrawFirstPage(*report);
        times.push_back(timer.nsecsElapsed() / 1e6);
        // Outside the timed part: the pass finishes paginating so the next pass starts fresh and
        // the page count is final.
        while (!report->PageCountFinal())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pages = report->PageCount();
    }
    std::printf("first page: %.1f ms median, %.1f ms worst over %d passes (%d pages in all)\n", Median(times),
                *std::max_element(times.begin(), times.end()), passes, pages);
}

void Pagination(const TReportFaces& faces)
{
    const auto report = CreateReport(TReportKind::CharacterSet, faces, TReportSettings());
    QElapsedTimer sinceTick;
    qint64 worstGap = 0;
    QTimer tick;
    tick.setInterval(10);
    // The tick runs only when the event loop is served, so the time since the previous tick is how
    // long the main thread was held; a 40 ms step of background pagination shows as a gap of about
    // 40 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worstGap = std::max(worstGap, sinceTick.elapsed());
        sinceTick.restart();
    });
    QElapsedTimer timer;
    timer.start();
    // Started before Prepare, so work Prepare does before returning counts toward the first gap.
    sinceTick.start();
    tick.start();
    report->SetPageRect(PaperRectOf(A4()));
    report->Prepare();
    while (!report->PageCountFinal())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tick.stop();
    std::printf("pagination: %zu faces, %d pages in %.2f s; the main thread's longest wait for its events %lld ms\n",
                faces.size(), report->PageCount(), timer.nsecsElapsed() / 1e9, static_cast<long long>(worstGap));
}

void Pdf(const char* what, TReportKind kind, const TReportFaces& faces)
{
    const QString path = QDir::temp().filePath(QStringLiteral("quillmark-bench-printing.pdf"));
    const auto report = CreateReport(kind, faces, TReportSettings());
    // Pagination is finished before the clock starts, so the time covers writing the PDF alone.
    PrepareAndWait(*report, PaperRectOf(A4()));
    TPdfPrintTarget target(path, A4());
    TPrintJobOptions options;
    QElapsedTimer timer;
    timer.start();
    const TPrintOutcome outcome = RunPrintJob(*report, target, options);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 size = QFileInfo(path).size();
    std::printf("pdf %s: %d pages in %.2f s, %.1f pages/s, %lld bytes, %lld bytes a page%s\n", what, outcome.Printed,
                seconds, outcome.Printed / std::max(seconds, 1e-9), static_cast<long long>(size),
                static_cast<long long>(outcome.Printed > 0 ? size / outcome.Printed : 0),
                outcome.Completed ? "" : " (FAILED)");
    QFile::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int passes = 5;
    QStringList folders;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        // Any other argument, and a --passes with no value after it, is taken as a folder.
        if (arguments[i] == QLatin1String("--passes") && i + 1 < arguments.size())
            passes = std::max(1, arguments[++i].toInt());
        else
            folders << arguments[i];
    }
    if (folders.isEmpty())
        folders << QStringLiteral("/usr/share/fonts");

    const TReportSettings settings;
    TReportFaces faces;
    for (const QString& folder : folders)
        for (const QString& file : cli::FindFontFiles(folder, true))
            cli::AddReportFacesOfFile(file, settings, faces);
    // Sorted before the largest face is chosen, so equal counts go to the earliest face in this
    // order.
    SortReportFaces(faces);
    if (faces.empty()) {
        std::fprintf(stderr, "No faces found.\n");
        return 1;
    }
    int characters = 0;
    // A copy, so the single-face reports below can be built from it alone.
    const TReportFace largest = faces[LargestFace(faces, characters)];
    std::printf("faces: %zu; the largest: %s (%s), %d characters\n", faces.size(), qPrintable(largest.Name),
                qPrintable(largest.FontFile), characters);
    FirstPage(largest, passes);
    Pagination(faces);
    Pdf("character set of the largest face", TReportKind::CharacterSet, {largest});
    Pdf("font listing of every face", TReportKind::FontListing, faces);
    return 0;
}

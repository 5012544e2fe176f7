// export: the web export and the text export over faces of a set of font folders (offscreen).
//
//   export [--faces N] [--text-faces N] [--passes N] [FOLDER...]
//
// FOLDER defaults to /usr/share/fonts (searched recursively). The faces read there are
// repeated until N faces (default 1,000) are exported as web pages with GIF previews through
// the shipped templates into a fresh folder, and until --text-faces (default 3,000) as plain
// text and RTF. Prints the fastest of the passes (default 3) and faces per second.

#include "app/cli/FaceItemOfRecord.h"
#include "app/cli/FontFileFinder.h"
#include "fontfile/FontFileFaces.h"
#include "platform/PathBytes.h"
#include "webexport/ExportFaces.h"
#include "webexport/ExportToWebGenerator.h"
#include "webexport/TextExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace {

// Faces and TextFaces are the counts exported as web pages and as text, Passes the repetitions per
// export; parsing keeps each at least 1.
struct TOptions {
    int Faces = 1000;
    int TextFaces = 3000;
    int Passes = 3;
    QStringList Folders;
};

// A flag counts only when a value follows it; given last, it is taken as a folder.
TOptions ParseOptions(const QStringList& arguments)
{
    TOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const bool value = i + 1 < arguments.size();
        if (arguments[i] == QLatin1String("--faces") && value)
            options.Faces = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--text-faces") && value)
            options.TextFaces = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--passes") && value)
            options.Passes = std::max(1, arguments[++i].toInt());
        else
            options.Folders << arguments[i];
    }
    if (options.Folders.isEmpty())
        options.Folders << QStringLiteral("/usr/share/fonts");
    return options;
}

// The faces of the folders with their details, as the Browse list holds them.
webexport::TExportFaces ReadFaces(const QStringList& folders)
{
    // Faces of the Unreadable kind are left out. A throw ends the current file only: faces already
    // pushed from it stay, and the scan goes on with the next file.
    webexport::TExportFaces faces;
    for (const QString& folder : folders)
        for (const QString& file : cli::FindFontFiles(folder, true)) {
            fontfile::TFontReadRequest request;
            request.FirstFile = platform::EncodePath(file).toStdString();
            try {
                const fontfile::TFontReadResult result = fontfile::ReadFontFileFaces(request);
                for (std::size_t i = 0; i < result.Items.Count(); ++i) {
                    if (result.Items[i].FontKind() == fontfile::FontKind::Unreadable)
                        continue;
                    // No second file is passed for these faces.
                    auto face = cli::FaceItemOfRecord(file, QString(), result.Items[i], static_cast<int>(i));
                    // The reference count is 1 while the details are read and back to 0 before the
                    // face is stored.
                    face->SetRefCount(1);
                    face->ReadDetails();
                    face->SetRefCount(0);
                    faces.push_back(std::move(face));
                }
            } catch (const std::exception&) {
            }
        }
    return faces;
}

// Cycles through the faces by index modulo their number: three faces and count 7 give faces 0, 1,
// 2, 0, 1, 2, 0, each a snapshot. faces must not be empty, which main checks before any call.
webexport::TExportFaces Repeated(const webexport::TExportFaces& faces, int count)
{
    webexport::TExportFaces result;
    for (int i = 0; i < count; ++i)
        result.push_back(webexport::SnapshotFace(*faces[static_cast<std::size_t>(i) % faces.size()]));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is chosen only when the caller has set no platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const TOptions options = ParseOptions(app.arguments());
    const webexport::TExportFaces read = ReadFaces(options.Folders);
    if (read.empty()) {
        std::fprintf(stderr, "no faces found\n");
        return 1;
    }
    std::printf("faces read: %zu, exported as %d (web) and %d (text)\n", read.size(), options.Faces, options.TextFaces);

    double bestWeb = std::numeric_limits<double>::max();
    webexport::TWebExportResult last;
    // Each pass writes into a fresh temporary folder that is removed at the end of the pass; the
    // repeated faces and the generator are built before the clock starts, so only Run is timed.
    for (int pass = 0; pass < options.Passes; ++pass) {
        QTemporaryDir output;
        webexport::TWebExportParameters parameters;
        parameters.TemplateFolder = webexport::DefaultTemplateFolder();
        parameters.OutputFolder = output.path();
        parameters.OpenMainPage = false;
        webexport::TExportToWebGenerator generator(parameters, Repeated(read, options.Faces));
        QElapsedTimer clock;
        clock.start();
        last = generator.Run();
        bestWeb = std::min(bestWeb, clock.nsecsElapsed() / 1e9);
        // A failed pass ends the program with status 1; its time has already been taken.
        if (last.Outcome != webexport::TWebExportOutcome::Done) {
            std::fprintf(stderr, "web export failed: %s\n", qPrintable(last.Message));
            return 1;
        }
    }
    // Pages, images and files come from the last pass; faces per second divides the face count by
    // the fastest time, so 1,000 faces in 2.5 s give 400.
    std::printf("web   %d faces: %d pages, %d images, %d files; %.3f s, %.0f faces/s (fastest of %d)\n",
                options.Faces, last.Pages, last.Images, last.Files, bestWeb, options.Faces / bestWeb, options.Passes);

    // The snapshots are built once and shared by every text pass; the raw pointers stay valid
    // because textFaces outlives the loop.
    const webexport::TExportFaces textFaces = Repeated(read, options.TextFaces);
    std::vector<catalogue::TFontItem*> pointers;
    for (const auto& face : textFaces)
        pointers.push_back(face.get());
    // The text written for each face; the plain text export separates faces with CR LF.
    const QString each = QStringLiteral("{Font_Name} {Font_Type_Short}\r\n{Font_File_Names}");
    double bestText = std::numeric_limits<double>::max();
    double bestRtf = std::numeric_limits<double>::max();
    // One folder serves every pass, so each pass writes over the files of the one before.
    QTemporaryDir textFolder;
    for (int pass = 0; pass < options.Passes; ++pass) {
        QElapsedTimer clock;
        clock.start();
        // The timed span includes building the text and writing the file.
        webexport::WriteExportFile(textFolder.filePath(QStringLiteral("fonts.txt")),
                                   webexport::PlainTextExport(pointers, each, QStringLiteral("\r\n")).toUtf8());
        bestText = std::min(bestText, clock.nsecsElapsed() / 1e9);
        clock.restart();
        webexport::WriteExportFile(textFolder.filePath(QStringLiteral("fonts.rtf")),
                                   webexport::RtfExport(pointers, each, 12, QStringLiteral("DejaVu Sans")));
        bestRtf = std::min(bestRtf, clock.nsecsElapsed() / 1e9);
    }
    std::printf("text  %d faces: %.3f s\nrtf   %d faces: %.3f s\n", options.TextFaces, bestText, options.TextFaces, bestRtf);
    return 0;
}

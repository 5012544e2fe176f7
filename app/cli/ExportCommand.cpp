/*
 * Parses the export options and collects catalogue faces from the named files and folders. The
 * faces go either to the web generator, which takes them over, or to the plain-text or RTF writer.
 * Each run ends with one JSON line of counts. Read problems go to standard error and make the exit
 * status 1 but do not stop the export of the faces that were read.
 */
#include "ExportCommand.h"

#include "FaceItemOfRecord.h"
#include "FontFileFinder.h"
#include "JsonLine.h"

#include "fontfile/FileNames.h"
#include "fontfile/FontFileFaces.h"
#include "fontfile/Type1FontLight.h"
#include "platform/FileOperations.h"
#include "platform/PathBytes.h"
#include "support/FontHelper.h"
#include "webexport/ExportToWebGenerator.h"
#include "webexport/TextExport.h"

#include <QTextStream>

#include <exception>
#include <optional>

namespace cli {

namespace {

enum class TExportKind { None, Web, Text, Rtf };

// Kind and Output are set together by exactly one of --web, --text or --rtf. PerPage and Template
// serve only the web export, Each serves text and RTF, and Size serves RTF alone.
struct TExportOptions {
    TExportKind Kind = TExportKind::None;
    QString Output;
    QString Template;
    int PerPage = 10;
    // The default line per face ends in CRLF, the same separator the plain-text export joins faces
    // with.
    QString Each = QStringLiteral("{Font_Name} {Font_Type_Short}\r\n{Font_File_Names}");
    QString Size;
    bool Recursive = false;
    QStringList Paths;
};

// Refuses a second kind, so "--web a --text b" becomes a usage error instead of letting the last
// option win.
bool SetKind(TExportOptions& options, TExportKind kind, const QString& value)
{
    if (options.Kind != TExportKind::None)
        return false;
    options.Kind = kind;
    options.Output = value;
    return true;
}

bool ParseOptions(const QStringList& arguments, TExportOptions& options)
{
    bool endOfOptions = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Checked before value() is called, so value never reads past the end. "--" and
        // "--recursive" are matched first, because they take no value and may come last.
        const bool hasValue = i + 1 < arguments.size();
        // Moves i onto the value it returns; the loop's own increment then steps to the next
        // argument.
        auto value = [&] { return arguments[++i]; };
        // Everything not starting with "--" is a path, including single-dash text such as "-x",
        // and so is every argument after "--".
        if (endOfOptions || !argument.startsWith(QLatin1String("--"))) {
            options.Paths << argument;
            continue;
        }
        if (argument == QLatin1String("--"))
            endOfOptions = true;
        else if (argument == QLatin1String("--recursive"))
            options.Recursive = true;
        else if (!hasValue) {
            QTextStream(stderr) << "Missing value for " << argument << '\n';
            return false;
        } else if (argument == QLatin1String("--web")) {
            if (!SetKind(options, TExportKind::Web, value()))
                return false;
        } else if (argument == QLatin1String("--text")) {
            if (!SetKind(options, TExportKind::Text, value()))
                return false;
        } else if (argument == QLatin1String("--rtf")) {
            if (!SetKind(options, TExportKind::Rtf, value()))
                return false;
        } else if (argument == QLatin1String("--template"))
            options.Template = value();
        else if (argument == QLatin1String("--each"))
            options.Each = value();
        else if (argument == QLatin1String("--size"))
            options.Size = value();
        else if (argument == QLatin1String("--per-page")) {
            bool ok = false;
            options.PerPage = value().toInt(&ok);
            if (!ok) {
                QTextStream(stderr) << "--per-page needs a number\n";
                return false;
            }
        } else {
            QTextStream(stderr) << "Unknown option: " << argument << '\n';
            return false;
        }
    }
    // A line is accepted only with a kind, non-empty output and at least one path; for example
    // "--text '' a.ttf" is rejected here.
    return options.Kind != TExportKind::None && !options.Output.isEmpty() && !options.Paths.isEmpty();
}

// The faces of the named files and folders, read as the Browse list reads them.
class TFaceCollector {
public:
    explicit TFaceCollector(bool recursive) : FRecursive(recursive) {}

    void Add(const QString& path)
    {
        switch (platform::EntryKindOf(path)) {
        case platform::TEntryKind::Folder:
            for (const QString& file : FindFontFiles(path, FRecursive))
                AddFile(file);
            break;
        case platform::TEntryKind::File:
            AddFile(path);
            break;
        default:
            Problem(path + QStringLiteral(": Font file not found"));
        }
    }

    webexport::TExportFaces& Faces() { return FFaces; }
    bool AllRead() const { return FAllRead; }

private:
    void Problem(const QString& text)
    {
        QTextStream(stderr) << text << '\n';
        FAllRead = false;
    }

    // Reads one file's faces. A Type 1 outline with a metrics file beside it is read with the
    // metrics file first and the outline second, and its faces and messages use the metrics file's
    // name.
    void AddFile(const QString& givenFile)
    {
        QString file = givenFile;
        // An unreadable file is reported with its cause and adds no faces.
        if (const platform::TFileResult readable = platform::CheckReadableFile(file); !readable.Ok()) {
            Problem(readable.Cause);
            return;
        }
        fontfile::TFontReadRequest request;
        request.FirstFile = platform::EncodePath(file).toStdString();
        if (fontfile::IsType1OutlineFileName(request.FirstFile)) {
            const std::string metrics = fontfile::FindType1MetricsFile(request.FirstFile);
            if (!metrics.empty()) {
                // FirstFile becomes the metrics file, SecondFile the outline, and the kind hint is
                // Type1.
                request = {metrics, request.FirstFile, fontfile::TFontKindHint::Type1};
                file = platform::DecodePath(QByteArray::fromStdString(metrics));
            }
        }
        fontfile::TFontReadResult result;
        // An exception from the reader becomes one problem line, and the file adds no faces.
        try {
            result = fontfile::ReadFontFileFaces(request);
        } catch (const std::exception& error) {
            Problem(file + QStringLiteral(": ") + QString::fromUtf8(error.what()));
            return;
        }
        const QString secondFile = platform::DecodePath(QByteArray::fromStdString(request.SecondFile));
        for (std::size_t i = 0; i < result.Items.Count(); ++i) {
            const fontfile::TGeneralFontInfoItem& record = result.Items[i];
            // An unreadable record is reported with the result's failure text, but the file's
            // other faces are still added.
            if (record.FontKind() == fontfile::FontKind::Unreadable) {
                Problem(file + QStringLiteral(": ") + QString::fromUtf8(result.FailureText.c_str()));
                continue;
            }
            auto face = FaceItemOfRecord(file, secondFile, record, static_cast<int>(i));
            // The reference count is 1 only while details are read, as in AddDetailsFields, so
            // each collected face already carries its details.
            face->SetRefCount(1);
            face->ReadDetails();
            face->SetRefCount(0);
            FFaces.push_back(std::move(face));
        }
    }

    bool FRecursive;
    bool FAllRead = true;
    webexport::TExportFaces FFaces;
};

// The pointers borrow from faces, which must outlive every use of the returned vector.
std::vector<catalogue::TFontItem*> Pointers(const webexport::TExportFaces& faces)
{
    std::vector<catalogue::TFontItem*> result;
    for (const auto& face : faces)
        result.push_back(face.get());
    return result;
}

void PrintCounts(int files, int fonts, int pages, int images, const QString& error)
{
    TJsonLine line;
    line.Number("files", files).Number("fonts", fonts).Number("pages", pages).Number("images", images);
    if (!error.isEmpty())
        line.String("error", error);
    WriteJsonLine(line);
}

// The faces are taken by value and moved into the generator. The counts are printed even when the
// generator fails, with its message as the error. The status is 0 only when the generator is done
// and every file was read.
int RunWeb(const TExportOptions& options, webexport::TExportFaces faces, bool allRead)
{
    webexport::TWebExportParameters parameters;
    parameters.TemplateFolder = options.Template.isEmpty() ? webexport::DefaultTemplateFolder() : options.Template;
    parameters.OutputFolder = options.Output;
    parameters.PageMaxNoFonts = options.PerPage;
    // Leaves the main page unopened, since the command line only writes files.
    parameters.OpenMainPage = false;
    webexport::TExportToWebGenerator generator(parameters, std::move(faces));
    const webexport::TWebExportResult result = generator.Run();
    for (const QString& warning : result.Warnings)
        QTextStream(stderr) << warning << '\n';
    const bool done = result.Outcome == webexport::TWebExportOutcome::Done;
    PrintCounts(result.Files, result.Fonts, result.Pages, result.Images, done ? QString() : result.Message);
    return done && allRead ? 0 : 1;
}

int RunText(const TExportOptions& options, const webexport::TExportFaces& faces, bool allRead)
{
    const auto pointers = Pointers(faces);
    // RTF uses the --size text through RtfFontSize and the default interface font's family. Plain
    // text joins faces with CRLF and is written as UTF-8.
    const QByteArray bytes =
        options.Kind == TExportKind::Rtf
            ? webexport::RtfExport(pointers, options.Each, webexport::RtfFontSize(options.Size),
                                   support::TFontHelper::DefaultInterfaceFont().family())
            : webexport::PlainTextExport(pointers, options.Each, QStringLiteral("\r\n")).toUtf8();
    const platform::TFileResult written = webexport::WriteExportFile(options.Output, bytes);
    // "files" is 1 or 0 by whether the write succeeded, and "fonts" counts every collected face;
    // text exports report no pages or images.
    PrintCounts(written.Ok() ? 1 : 0, static_cast<int>(faces.size()), 0, 0, written.Cause);
    return written.Ok() && allRead ? 0 : 1;
}

} // namespace

int TExportCommand::Run(const QStringList& arguments)
{
    TExportOptions options;
    // Any parse failure, including one that already printed its own message, ends with the usage
    // line and kUsageError.
    if (!ParseOptions(arguments, options)) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    TFaceCollector collector(options.Recursive);
    for (const QString& path : options.Paths)
        collector.Add(path);
    // The faces are moved out only on the web path; AllRead reads a separate flag and is
    // unaffected by the move.
    if (options.Kind == TExportKind::Web)
        return RunWeb(options, std::move(collector.Faces()), collector.AllRead());
    return RunText(options, collector.Faces(), collector.AllRead());
}

} // namespace cli

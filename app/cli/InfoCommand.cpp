/*
 * Implements the info verb. ParseOptions fills TInfoOptions, then TInfoRun walks each named path,
 * expands folders through FindFontFiles and reads every file with ReadFontFileFaces. A Type 1
 * outline file that has a metrics file is read as that pair and reported under the metrics file's
 * name. Each face is one JSON line, with the table directory or extended info added for --tables
 * and the engine's details for --details. Every failure is also a JSON line with an error, and it
 * makes the exit status 1.
 */
#include "InfoCommand.h"

#include "DetailsFields.h"
#include "FaceRecordJson.h"
#include "FontFileFinder.h"
#include "JsonLine.h"

#include "fontfile/FileNames.h"
#include "fontfile/FontFileFaces.h"
#include "fontfile/OpenTypeLight.h"
#include "fontfile/Type1FontLight.h"

#include "operations/Type1Companion.h"
#include "platform/FileOperations.h"
#include "platform/PathBytes.h"

#include <QTextStream>

#include <exception>

namespace cli {

namespace {

struct TInfoOptions {
    bool Recursive = false;
    bool Tables = false;
    bool Details = false;
    QStringList Paths;
};

// Options and paths may be mixed up to a "--"; every later argument is a path, even one that
// starts with "--" or is a second "--". Fails on an unknown option or when no path remains.
bool ParseOptions(const QStringList& arguments, TInfoOptions& options)
{
    bool endOfOptions = false;
    for (const QString& argument : arguments) {
        if (!endOfOptions && argument == QLatin1String("--"))
            endOfOptions = true;
        else if (!endOfOptions && argument == QLatin1String("--recursive"))
            options.Recursive = true;
        else if (!endOfOptions && argument == QLatin1String("--tables"))
            options.Tables = true;
        else if (!endOfOptions && argument == QLatin1String("--details"))
            options.Details = true;
        else if (!endOfOptions && argument.startsWith(QLatin1String("--"))) {
            QTextStream(stderr) << "Unknown option: " << argument << '\n';
            return false;
        } else
            options.Paths << argument;
    }
    return !options.Paths.isEmpty();
}

// Byte-exact: a name that is not UTF-8 reaches the reader unchanged.
std::string LocalName(const QString& path)
{
    return platform::EncodePath(path).toStdString();
}

QString FromLocalName(const std::string& name)
{
    // The reverse of LocalName, used for every byte name that is printed or shown.
    return platform::DecodePath(QByteArray::fromStdString(name));
}

// An info error line has only the file and the error, with no "succeeded" key.
void PrintError(const QString& file, const QString& error)
{
    WriteJsonLine(TJsonLine().String("file", file).String("error", error));
}

// What the information panel would show beyond the record: read again from the file. A
// failure leaves the record empty, as the panel leaves its rows empty.
fontfile::TExtendedFontInfoRecord ExtendedInfo(const fontfile::TFontReadRequest& request,
                                               const fontfile::TGeneralFontInfoItem& item)
{
    fontfile::TExtendedFontInfoRecord record;
    try {
        switch (item.FontKind()) {
        case fontfile::FontKind::PostScriptType1: {
            // The metrics file of a pair given either way round; an outline file alone.
            const bool firstIsOutline = fontfile::IsType1OutlineFileName(request.FirstFile) && !request.SecondFile.empty();
            fontfile::TType1FontLight().ReadExtendedInfo(firstIsOutline ? request.SecondFile : request.FirstFile,
                                                         record);
            break;
        }
        case fontfile::FontKind::TrueType:
        case fontfile::FontKind::OpenTypeTrueType:
        case fontfile::FontKind::OpenTypePostScript:
            // TrueType and OpenType faces take their table list from the first file only.
            fontfile::TOpenTypeLight().ReadTableList(request.FirstFile, record);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // Anything read before the exception is discarded, so no half-filled record is printed.
        record.Reset();
    }
    return record;
}

// A metrics file is half a font without its outline file.
QString MissingOutline(const QString& file, const fontfile::TFontReadRequest& request)
{
    // Only names ending in .pfm or .afm, in any case, are checked; every other file gets an empty
    // text.
    if (!file.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive)
        && !file.endsWith(QLatin1String(".afm"), Qt::CaseInsensitive))
        return {};
    // An empty text from MissingOutlineText lets the caller go on to print the faces.
    return operations::MissingOutlineText(file, FromLocalName(request.SecondFile));
}

// Holds the options by reference, so they must outlive the run, and FAllRead, which any failure
// clears and Run turns into the exit status.
class TInfoRun {
public:
    explicit TInfoRun(const TInfoOptions& options)
        : FOptions(options)
    {
    }

    int Run()
    {
        // Paths are read in the order given; the files of a folder come in FindFontFiles' sorted
        // order.
        for (const QString& path : FOptions.Paths) {
            const platform::TEntryKind kind = platform::EntryKindOf(path);
            if (kind == platform::TEntryKind::Folder) {
                for (const QString& file : FindFontFiles(path, FOptions.Recursive))
                    ReadFile(file);
            } else if (kind == platform::TEntryKind::File) {
                ReadFile(path);
            } else {
                // A path that is neither a file nor a folder is reported, and the walk goes on
                // with the next path.
                PrintError(path, QStringLiteral("Font file not found: ") + path);
                FAllRead = false;
            }
        }
        return FAllRead ? 0 : 1;
    }

private:
    void ReadFile(const QString& givenFile)
    {
        // A copy, because file may be replaced by the metrics file's name below, so later lines
        // name the file that was actually read.
        QString file = givenFile;
        // A file that cannot be read has no names to show: say why instead.
        if (const platform::TFileResult readable = platform::CheckReadableFile(file); !readable.Ok()) {
            PrintError(file, readable.Cause);
            FAllRead = false;
            return;
        }
        fontfile::TFontReadRequest request;
        request.FirstFile = LocalName(file);
        // An outline file with a metrics file is that file's face: read as the pair.
        if (fontfile::IsType1OutlineFileName(request.FirstFile)) {
            // An empty result means there is no metrics file, and the outline file is then read
            // alone.
            const std::string metrics = fontfile::FindType1MetricsFile(request.FirstFile);
            if (!metrics.empty()) {
                // The metrics file becomes FirstFile and the outline file SecondFile, with a Type
                // 1 hint for the reader.
                request = {metrics, request.FirstFile, fontfile::TFontKindHint::Type1};
                file = FromLocalName(metrics);
            }
        }
        fontfile::TFontReadResult result;
        try {
            result = fontfile::ReadFontFileFaces(request);
        } catch (const std::exception& error) {
            PrintError(file, QString::fromUtf8(error.what()));
            FAllRead = false;
            return;
        }
        // A first file ending in .AFM that yields no face gets the missing-outline message; any
        // other file gets the general one.
        if (result.Items.Empty()) {
            PrintError(file, fontfile::HasExtension(request.FirstFile, ".AFM")
                                 ? QStringLiteral("The outline file (.pfb, .pfa or .t1) of this metrics file was not found.")
                                 : QStringLiteral("No font face could be read from this file."));
            FAllRead = false;
            return;
        }
        // Even when faces were read, a metrics file whose outline is missing is reported instead
        // of its faces.
        if (const QString missing = MissingOutline(file, request); !missing.isEmpty()) {
            PrintError(file, missing);
            FAllRead = false;
            return;
        }
        // The face's position in the result is passed on as its index for --details.
        for (std::size_t i = 0; i < result.Items.Count(); ++i)
            PrintFace(file, request, result, result.Items[i], static_cast<int>(i));
    }

    void PrintFace(const QString& file, const fontfile::TFontReadRequest& request,
                   const fontfile::TFontReadResult& result, const fontfile::TGeneralFontInfoItem& item, int faceIndex)
    {
        TJsonLine line;
        // secondFile is printed even when empty, so every face line starts with the same keys.
        line.String("file", file).String("secondFile", FromLocalName(request.SecondFile));
        AddFaceFields(line, item);
        if (FOptions.Tables)
            AddExtendedFields(line, ExtendedInfo(request, item),
                              item.FontKind() == fontfile::FontKind::PostScriptType1);
        if (FOptions.Details)
            AddDetailsFields(line, file, FromLocalName(request.SecondFile), item, faceIndex);
        if (item.FontKind() == fontfile::FontKind::Unreadable) {
            // The reader raised; the record keeps what was read before, and the reason is shown.
            line.String("error", QString::fromUtf8(result.FailureText.c_str()));
            // The face's line is still written, but the run's exit status becomes 1.
            FAllRead = false;
        }
        WriteJsonLine(line);
    }

    const TInfoOptions& FOptions;
    bool FAllRead = true;
};

} // namespace

// Bad options print the usage and return kUsageError; otherwise the status is TInfoRun's 0 or 1.
int TInfoCommand::Run(const QStringList& arguments)
{
    TInfoOptions options;
    if (!ParseOptions(arguments, options)) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    return TInfoRun(options).Run();
}

} // namespace cli

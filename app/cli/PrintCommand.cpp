/*
 * Runs the print command: the arguments are parsed, each named file or folder adds its faces to
 * one list under the stored report settings, and the list is sorted and handed to the report of
 * the chosen kind. That report is written as a PDF with the chosen paper, orientation and page
 * range. One JSON line then names the PDF, the report, the face count and, on success, the pages.
 */
#include "PrintCommand.h"

#include "FontFileFinder.h"
#include "JsonLine.h"
#include "ReportFacesOfFile.h"

#include "printing/ReportFactory.h"
#include "printing/ReportPdf.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace cli {

namespace {

// The parsed command line. The defaults stand for options not given, while ReportName, Pdf and
// Paths must be filled for ParseArguments to accept it.
struct TPrintArguments {
    printing::TReportKind Kind = printing::TReportKind::FontInformation;
    QString ReportName;
    QPageSize Paper = QPageSize(QPageSize::A4);
    bool Landscape = false;
    printing::TPrintRange Range;
    bool Recursive = false;
    QString Pdf;
    QStringList Paths;
};

// Maps the four --report names to their report kinds by exact, case-sensitive match; any other
// name, including an empty one, answers nullopt.
std::optional<printing::TReportKind> KindOfName(const QString& name)
{
    if (name == QLatin1String("information"))
        return printing::TReportKind::FontInformation;
    if (name == QLatin1String("charset"))
        return printing::TReportKind::CharacterSet;
    if (name == QLatin1String("listing"))
        return printing::TReportKind::FontListing;
    if (name == QLatin1String("compact"))
        return printing::TReportKind::CompactFontListing;
    return std::nullopt;
}

// Empty when the arguments are understood, else what is wrong with them.
QString ParseArguments(const QStringList& arguments, TPrintArguments& parsed)
{
    // Set by a lone "--"; every argument after it is a path, even one beginning with "--".
    bool endOfOptions = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool option = !endOfOptions && argument.startsWith(QLatin1String("--"));
        // Takes the next argument as the option's value and moves i past it. At the end of the
        // list it answers an empty string, so "--report" last fails as an unknown report and
        // "--pdf" last as a missing PDF.
        const auto value = [&]() -> QString { return i + 1 < arguments.size() ? arguments[++i] : QString(); };
        if (!option) {
            parsed.Paths << argument;
        } else if (argument == QLatin1String("--")) {
            endOfOptions = true;
        } else if (argument == QLatin1String("--report")) {
            parsed.ReportName = value();
            const auto kind = KindOfName(parsed.ReportName);
            if (!kind)
                return QStringLiteral("Unknown report: ") + parsed.ReportName;
            parsed.Kind = *kind;
        } else if (argument == QLatin1String("--paper")) {
            const QString paper = value();
            if (paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
                parsed.Paper = QPageSize(QPageSize::A4);
            else if (paper.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
                parsed.Paper = QPageSize(QPageSize::Letter);
            else
                return QStringLiteral("Unknown paper: ") + paper;
        } else if (argument == QLatin1String("--landscape")) {
            parsed.Landscape = true;
        } else if (argument == QLatin1String("--pages")) {
            // At most nine digits keep toInt within int; "2-5" passes, while "0-5", "5-2" and "5"
            // are refused.
            static const QRegularExpression range(QStringLiteral(R"(^(\d{1,9})-(\d{1,9})$)"));
            const auto match = range.match(value());
            if (!match.hasMatch() || match.captured(1).toInt() < 1 || match.captured(1).toInt() > match.captured(2).toInt())
                return QStringLiteral("--pages needs FROM-TO with 1 <= FROM <= TO");
            parsed.Range.FirstPage = match.captured(1).toInt();
            parsed.Range.LastPage = match.captured(2).toInt();
        } else if (argument == QLatin1String("--recursive")) {
            parsed.Recursive = true;
        } else if (argument == QLatin1String("--pdf")) {
            parsed.Pdf = value();
        } else {
            return QStringLiteral("Unknown option: ") + argument;
        }
    }
    // Required values are checked only after the whole list is read, so options may come in any
    // order.
    if (parsed.ReportName.isEmpty())
        return QStringLiteral("--report is missing");
    if (parsed.Pdf.isEmpty())
        return QStringLiteral("--pdf is missing");
    if (parsed.Paths.isEmpty())
        return QStringLiteral("No font file or folder named");
    return {};
}

} // namespace

int TPrintCommand::Run(const QStringList& arguments)
{
    TPrintArguments parsed;
    if (const QString problem = ParseArguments(arguments, parsed); !problem.isEmpty()) {
        QTextStream(stderr) << problem << "\nUsage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    const printing::TReportSettings settings =
        printing::LoadReportSettings(settings::TFontViewerRegistrySettings::OpenApplicationSettings());
    printing::TReportFaces faces;
    bool allFound = true;
    for (const QString& path : parsed.Paths) {
        const QFileInfo info(path);
        // A folder adds the font files FindFontFiles picks, descending only with --recursive. A
        // path that is neither file nor folder makes the exit status 1, but the PDF is still
        // written from the rest.
        if (info.isDir()) {
            for (const QString& file : FindFontFiles(path, parsed.Recursive))
                AddReportFacesOfFile(file, settings, faces);
        } else if (info.isFile()) {
            AddReportFacesOfFile(path, settings, faces);
        } else {
            QTextStream(stderr) << "Font file not found: " << path << '\n';
            allFound = false;
        }
    }
    printing::SortReportFaces(faces);
    // Counted before faces is moved into the report, after which the list can no longer be read.
    const int faceCount = static_cast<int>(faces.size());
    const auto report = printing::CreateReport(parsed.Kind, std::move(faces), settings);
    const QPageLayout layout(parsed.Paper, parsed.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF());
    const printing::TPrintOutcome outcome = printing::WriteReportPdf(*report, parsed.Pdf, layout, parsed.Range);
    TJsonLine line;
    line.String("pdf", parsed.Pdf).String("report", parsed.ReportName).Number("faces", faceCount);
    // A failed write gives exit status 1 and an error field instead of pages, with a fixed text
    // when the writer gives none.
    if (!outcome.Completed) {
        line.String("error", outcome.Error.isEmpty() ? QStringLiteral("The PDF file was not written.") : outcome.Error);
        WriteJsonLine(line);
        return 1;
    }
    line.Number("pages", outcome.Printed);
    WriteJsonLine(line);
    return allFound ? 0 : 1;
}

} // namespace cli

// Reports of real faces written as PDF files: what their text layer holds, a face that cannot
// be drawn, pagination stopped by closing, and the file-system faults of the output file.

#include "IsolatedEnvironment.h"
#include "ScratchMount.h"

#include "printing/PdfPrintTarget.h"
#include "printing/PreviewFontsCharacterGrid.h"
#include "printing/ReportFactory.h"
#include "printing/ReportPdf.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

using namespace printing;

// Folder the DejaVu font files are read from; it ends in a slash because file names are appended
// to it directly.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Returns a path for name inside a printing folder of the isolated environment's scratch area. The
// folder is created first so the output file can be opened there; the file itself is not created.
QString Scratch(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/printing";
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Builds a face whose name and family name are both name, with file set in both FontFile and
// Location.FontFile. The sample lines and paragraph come from a default TReportSettings, so each
// face prints the texts the report uses by default.
TReportFace Face(const QString& name, const QString& file)
{
    TReportFace face;
    face.Name = name;
    face.FamilyName = name;
    face.FontFile = file;
    // QFileInfo gives size 0 for a file that does not exist, so a missing font still yields a
    // face.
    face.FileSize = QFileInfo(file).size();
    face.FontKind = 5;
    face.GdiTypeBits = 4;
    face.Location.FontFile = file;
    const TReportSettings defaults;
    face.Line1 = defaults.Line1;
    face.Line2 = defaults.Line2;
    face.Paragraph = defaults.Paragraph;
    return face;
}

// The three faces most tests print, in this order; the first test checks pdffonts output for
// exactly their file base names.
TReportFaces DejaVuFaces()
{
    return {Face(QStringLiteral("DejaVu Sans"), kDejaVu + "DejaVuSans.ttf"),
            Face(QStringLiteral("DejaVu Sans Mono"), kDejaVu + "DejaVuSansMono.ttf"),
            Face(QStringLiteral("DejaVu Serif"), kDejaVu + "DejaVuSerif.ttf")};
}

// A4 portrait with zero margins; the same layout gives the PDF page size and, through PaperRectOf,
// the rect the pages are laid out in.
QPageLayout A4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// The text layer of a PDF file, page by page; empty without poppler's pdftotext.
QStringList PdfPages(const QString& pdf)
{
    QProcess process;
    // -layout keeps the placement of the text, and - as the output file sends the text to standard
    // output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed start, a run longer than one minute or a non-zero exit all give an empty list,
    // which the callers' page-count assertions then fail on.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves one trailing piece that is
    // empty or whitespace. For a three-page file the split gives four pieces and the last is
    // dropped.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The fonts a PDF file embeds, as pdffonts lists them.
QString PdfFonts(const QString& pdf)
{
    // Empty on the same failures as PdfPages, in which case the callers' contains checks fail
    // instead of skipping.
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Only pdftotext is looked up; when pdffonts is missing, PdfFonts returns empty and the font
// checks fail.
bool HasPdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

TEST(ReportOutput, TextLayerHoldsHeadersFaceNamesAndPageNumbers)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The header and footer use placeholders, which the checks below expect to be filled per
    // report and per page. The page placeholders are written in mixed case here and are still
    // expected to be replaced; the second page of Font Information reads Page 2 of 3.
    TReportSettings settings;
    settings.HeaderLeft = QStringLiteral("{title} for testing");
    settings.FooterRight = QStringLiteral("Page {page_number} of {Number_Of_Pages}");
    struct TCase {
        TReportKind Kind;
        const char* Title;
        int Pages;
    };
    // The expected page counts are those for the three DejaVu faces on A4 with no margins.
    const TCase cases[] = {
        {TReportKind::FontInformation, "Font Information", 3},
        {TReportKind::FontListing, "Font Listing", 1},
        {TReportKind::CompactFontListing, "Compact Font Listing", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // A new report is created for each kind, so each one paginates its own faces.
        const auto report = CreateReport(c.Kind, DejaVuFaces(), settings);
        // The kind's number goes into the file name, so the three outputs don't overwrite one
        // another.
        const QString pdf = Scratch(QStringLiteral("kind%1.pdf").arg(static_cast<int>(c.Kind)));
        const TPrintOutcome outcome = WriteReportPdf(*report, pdf, A4(), {});
        ASSERT_TRUE(outcome.Completed) << outcome.Error.toStdString();
        const QStringList pages = PdfPages(pdf);
        // ASSERT rather than EXPECT, so the loop below never indexes past the end of pages.
        ASSERT_EQ(pages.size(), c.Pages);
        for (int n = 1; n <= c.Pages; ++n) {
            const QString& text = pages[n - 1];
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.Title) + " for testing")) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(n).arg(c.Pages))) << text.toStdString();
        }
        const QString all = pages.join(QLatin1Char('\n'));
        // Every face name must appear somewhere in the document, on any page.
        for (const TReportFace& face : report->Faces())
            EXPECT_TRUE(all.contains(face.Name)) << face.Name.toStdString();
        // The faces go in as embedded fonts, not as outlines of every glyph.
        const QString fonts = PdfFonts(pdf);
        // The trailing space makes each name match only where it ends, so "DejaVuSans" does not
        // also match the DejaVuSansMono line.
        for (const char* name : {"DejaVuSans ", "DejaVuSansMono ", "DejaVuSerif "})
            EXPECT_TRUE(fonts.contains(QLatin1String(name))) << fonts.toStdString();
        // The faces held for drawing are those of the last page only.
        EXPECT_LE(report->FacesInUse(), 3 * 4 + 11 * 3);
    }
}

TEST(ReportOutput, CharacterSetPagesOfARangeAndAFaceWithoutCharacters)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A .ttf file holding 300 spaces has no font data, so it gives the face that cannot be drawn.
    const QString damaged = Scratch(QStringLiteral("damaged.ttf"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, ' '));
    }
    // The broken face comes first, so it takes page 1 and DejaVu Sans starts on page 2.
    TReportFaces faces = {Face(QStringLiteral("Broken Face"), damaged), DejaVuFaces().front()};
    TPreviewFontsCharacterGrid report(std::move(faces), TReportSettings());
    // PageCount is read only after PrepareAndWait, and it is the total the footers below are
    // expected to print.
    PrepareAndWait(report, PaperRectOf(A4()));
    const int count = report.PageCount();
    // The face that cannot be drawn has its title page; DejaVu Sans has many pages.
    ASSERT_GT(count, 10);
    // Face indices count from 0 in the order the faces were given.
    EXPECT_EQ(report.Page(1).Face, 0);
    EXPECT_EQ(report.Page(1).Rows, (TPageRows{0, -1}));
    EXPECT_EQ(report.Page(2).Face, 1);

    const QString pdf = Scratch(QStringLiteral("charset.pdf"));
    TPrintRange range;
    // The range is 1-based and inclusive: pages 1 to 3 give three PDF pages. The footers still
    // count the whole report, so with 12 pages the third one reads Page 3 of 12.
    range.FirstPage = 1;
    range.LastPage = 3;
    // RunPrintJob with an explicit PDF target is used here because the job options carry the page
    // range.
    TPdfPrintTarget target(pdf, A4());
    TPrintJobOptions options;
    options.Range = range;
    const TPrintOutcome outcome = RunPrintJob(report, target, options);
    ASSERT_TRUE(outcome.Completed) << outcome.Error.toStdString();
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Broken Face")));
    // The text drawn in place of the characters of a face that cannot be drawn.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("<Font not accessible>")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of %1").arg(count)));
    // Page 2 is the first page of DejaVu Sans and shows the Basic Latin block heading.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Basic Latin")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Page 3 of %1").arg(count)));
}

TEST(ReportOutput, ClosingTheReportStopsItsPagination)
{
    // Many faces keep the thread busy; the report goes while it runs.
    TReportFaces faces;
    // 120 faces of one file make pagination long enough that it is still running 50 ms after
    // Prepare, which the PageCountFinal check confirms.
    for (int i = 0; i < 120; ++i)
        faces.push_back(Face(QStringLiteral("Face %1").arg(i), kDejaVu + "DejaVuSans.ttf"));
    auto report = std::make_unique<TPreviewFontsCharacterGrid>(std::move(faces), TReportSettings());
    int handed = 0;
    report->OnPageCount = [&handed](int) { ++handed; };
    // The page rect is set before Prepare, which starts pagination and returns without waiting for
    // the count, unlike PrepareAndWait.
    report->SetPageRect(PaperRectOf(A4()));
    report->Prepare();
    QThread::msleep(50);
    EXPECT_FALSE(report->PageCountFinal());
    // Destroying the report while pagination runs is the close under test.
    report.reset();
    // Hand-overs queued before the close are not delivered to the freed report.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The test has no result to compare; it passes by reaching this line.
    SUCCEED();
}

TEST(ReportOutput, AFolderWithoutRightsGivesAnErrorAndNoFile)
{
    const QString folder = Scratch(QStringLiteral("locked"));
    QDir().mkpath(folder);
    // chattr +i makes the folder refuse new entries even for root; Active is false when that could
    // not be set.
    qmtest::ImmutableFolder immutable(folder);
    if (!immutable.Active())
        GTEST_SKIP() << "needs root for chattr +i";
    const auto report = CreateReport(TReportKind::FontListing, DejaVuFaces(), TReportSettings());
    const TPrintOutcome outcome = WriteReportPdf(*report, folder + "/out.pdf", A4(), {});
    EXPECT_FALSE(outcome.Completed);
    // The error names the full path of the file that could not be written.
    EXPECT_TRUE(outcome.Error.contains(folder + "/out.pdf")) << outcome.Error.toStdString();
    // Hidden files are listed too, so a leftover temporary file would also fail this check.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ReportOutput, AFullDiskGivesAnErrorAndKeepsTheOldFile)
{
    // The tmpfs is small enough that it fills up while the Font Information report is written.
    qmtest::TmpfsMount disk(Scratch(QStringLiteral("small")), 64);
    if (!disk.Active())
        GTEST_SKIP() << "needs root to mount a tmpfs";
    const QString pdf = disk.Folder() + "/out.pdf";
    {
        // An existing file with the content "old" must survive the failed write unchanged.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const auto report = CreateReport(TReportKind::FontInformation, DejaVuFaces(), TReportSettings());
    const TPrintOutcome outcome = WriteReportPdf(*report, pdf, A4(), {});
    EXPECT_FALSE(outcome.Completed);
    EXPECT_FALSE(outcome.Error.isEmpty());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Exactly one file is left, the old one, with no partial or temporary file beside it.
    EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

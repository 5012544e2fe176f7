// Page counts of the four reports from their layout rules, the character-set page breaks, the
// order of printed pages and the split into print jobs.

#include "printing/PdfPrintTarget.h"
#include "printing/PreviewFontsFontInformation.h"
#include "printing/PreviewFontsFontListing.h"
#include "printing/PreviewFontsFontListingCompact.h"
#include "printing/PrintJob.h"
#include "printing/PrintJobPlan.h"
#include "printing/ReportPagination.h"
#include "printing/ReportPlaceholders.h"
#include "printing/ReportSettings.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPicture>

#include <set>

namespace {

using namespace printing;

// Checks the report layout rules without a display or printer. Listing reports are laid out on
// borderless papers, using faces that carry only a name. The functions for character-row breaks,
// print order, job sizes, placeholders and typed values are fed tables of cases, each under
// SCOPED_TRACE so a failure names its case. TNumberedReport records which pages are drawn, and
// TRecordingTarget records titles, pages per document and abort flags, so that what RunPrintJob
// does can be read back exactly.
QRect Paper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    return PaperRectOf(QPageLayout(QPageSize(size), orientation, QMarginsF()));
}

// Faces named Face 0, Face 1 and so on, with every other field default; enough for layouts that
// only count faces.
TReportFaces Faces(int count)
{
    TReportFaces faces(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        faces[static_cast<std::size_t>(i)].Name = QStringLiteral("Face %1").arg(i);
    return faces;
}

struct TListingCase {
    const char* Name;
    QPageSize::PageSizeId Size;
    QPageLayout::Orientation Orientation;
    int Listing;         // fonts per page with Line2
    int ListingOneLine;  // with Line2 empty
    // The compact listing is laid out in the test below after Line2 has been cleared.
    int Compact;
};

// With 20 mm margins: content heights 257, 170, 239.4 and 175.9 mm.
const TListingCase kListingCases[] = {
    {"A4 portrait", QPageSize::A4, QPageLayout::Portrait, 10, 18, 36},
    {"A4 landscape", QPageSize::A4, QPageLayout::Landscape, 6, 12, 24},
    {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait, 9, 17, 34},
    {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape, 7, 12, 24},
};

// Face counts are chosen so the page count proves the fonts per page. With n a page, 2n+1 faces
// give 3 pages, n one-line faces fill exactly 1 page, and n+1 compact faces spill onto a second
// page. For A4 portrait, 21 faces at 10 a page give pages of 10, 10 and 1.
TEST(ReportLayout, ListingsHoldTheirFontsPerPageOnEachPaper)
{
    for (const TListingCase& c : kListingCases) {
        SCOPED_TRACE(c.Name);
        TReportSettings settings;
        TPreviewFontsFontListing listing(Faces(c.Listing * 2 + 1), settings);
        listing.SetPageRect(Paper(c.Size, c.Orientation));
        listing.Prepare();
        EXPECT_EQ(listing.FontsPerPage(), c.Listing);
        EXPECT_EQ(listing.PageCount(), 3);
        EXPECT_TRUE(listing.PageCountFinal());

        // Clearing Line2 changes the settings for both the one-line and the compact cases that
        // follow.
        settings.Line2.clear();
        TPreviewFontsFontListing oneLine(Faces(c.ListingOneLine), settings);
        oneLine.SetPageRect(Paper(c.Size, c.Orientation));
        oneLine.Prepare();
        EXPECT_EQ(oneLine.FontsPerPage(), c.ListingOneLine);
        EXPECT_EQ(oneLine.PageCount(), 1);

        TPreviewFontsFontListingCompact compact(Faces(c.Compact + 1), settings);
        compact.SetPageRect(Paper(c.Size, c.Orientation));
        compact.Prepare();
        EXPECT_EQ(compact.FontsPerPage(), c.Compact);
        EXPECT_EQ(compact.PageCount(), 2);
    }
}

// No faces give no pages, and the information sheet has one page per face, so 7 faces give 7
// pages.
TEST(ReportLayout, EmptyRangeHasNoPagesAndTheSheetHasOnePerFace)
{
    const TReportSettings settings;
    TPreviewFontsFontListing listing(Faces(0), settings);
    listing.SetPageRect(Paper(QPageSize::A4, QPageLayout::Portrait));
    listing.Prepare();
    EXPECT_EQ(listing.PageCount(), 0);
    TPreviewFontsFontInformation sheet(Faces(7), settings);
    sheet.SetPageRect(Paper(QPageSize::A4, QPageLayout::Portrait));
    sheet.Prepare();
    EXPECT_EQ(sheet.PageCount(), 7);
    EXPECT_EQ(sheet.Title(), QStringLiteral("Font Information"));
}

// Paper units are hundredths of a millimetre (A4 is 21000 by 29700), so a 10 mm top margin becomes
// y 1000 and a 20 mm left margin becomes x 2000. The far corner is the last included point, hence
// the -1, inside 25 mm on the right and 15.5 mm at the bottom.
TEST(ReportLayout, MarginsAreTakenFromThePaper)
{
    TReportSettings settings;
    settings.Margins = {10.0, 15.5, 20.0, 25.0};
    TPreviewFontsFontListing listing(Faces(1), settings);
    listing.SetPageRect(Paper(QPageSize::A4, QPageLayout::Portrait));
    EXPECT_EQ(listing.ContentRect(), QRect(QPoint(2000, 1000), QPoint(21000 - 2500 - 1, 29700 - 1550 - 1)));
}

// BlockStarts are the rows that begin a block, ContentHeight is in hundredths of a millimetre, and
// each TPageRows is the first and last row of a page; {0, -1} is a page with no rows.
struct TRowsCase {
    const char* Name;
    std::int32_t Rows;
    std::set<std::int32_t> BlockStarts;
    int ContentHeight;
    std::vector<TPageRows> Pages;
};

TEST(ReportLayout, CharacterRowsBreakWhereTheContentIsFull)
{
    // 257 mm content leaves 242 mm for rows: a row is 13 mm, 17.4 mm when it begins a block.
    const TRowsCase cases[] = {
        {"no blocks: the title alone", 0, {}, 25700, {{0, -1}}},
        {"one short block", 3, {0}, 25700, {{0, 2}}},
        {"one block over two pages", 20, {0}, 25700, {{0, 17}, {18, 19}}},
        {"a second block's caption", 20, {0, 10}, 25700, {{0, 16}, {17, 19}}},
        {"exactly full", 18, {0}, 25700, {{0, 17}}},
        {"a page lower than a row", 3, {0}, 1600, {{0, 0}, {1, 1}, {2, 2}}},
    };
    // Worked case: a block at row 0 takes 17.4 mm, then 17 more rows of 13 mm reach 238.4 mm
    // within 242, and one more row would make 251.4. So page 1 holds rows 0 to 17. With a second
    // block at row 10, rows 0 to 16 come to 229.8 mm, and row 17 would pass 242. A page lower than
    // a row still takes one row each.
    for (const TRowsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto pages = PaginateCharacterRows(
            c.Rows, [&](std::int32_t row) { return c.BlockStarts.count(row) > 0; }, c.ContentHeight);
        EXPECT_EQ(pages, c.Pages);
    }
}

// -1 for both pages means all pages. A range past the count is cut to it, so 4 to 9 of 5 gives 4
// and 5. When the device makes the copies, each page is sent once.
TEST(ReportLayout, PagesInPrintOrderWithCopiesTheDeviceDoesNotMake)
{
    struct TCase {
        const char* Name;
        TPrintRange Range;
        int PageCount;
        std::vector<int> Pages;
    };
    const TCase cases[] = {
        {"all pages", {-1, -1, 1, false, false}, 3, {1, 2, 3}},
        {"collated copies", {2, 3, 3, true, false}, 5, {2, 3, 2, 3, 2, 3}},
        {"uncollated copies", {2, 3, 3, false, false}, 5, {2, 2, 2, 3, 3, 3}},
        {"the device copies", {2, 3, 3, true, true}, 5, {2, 3}},
        {"the current page only", {4, 4, 1, false, false}, 5, {4}},
        {"outside the count", {4, 9, 1, false, false}, 5, {4, 5}},
        {"no pages", {-1, -1, 2, true, false}, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PagesToPrint(c.Range, c.PageCount), c.Pages);
    }
}

// Printers get jobs of at most the pages per job, so 5 pages at 2 give 2, 2 and 1; a file gets one
// job of all pages. A job size of 0 gives jobs of one page, and no pages give no jobs.
TEST(ReportLayout, JobsOfAFewPagesForPrintersAndOneDocumentForAFile)
{
    EXPECT_EQ(PrintJobSizes(5, 2, true), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(PrintJobSizes(5, 2, false), (std::vector<int>{5}));
    EXPECT_EQ(PrintJobSizes(4, 9999, true), (std::vector<int>{4}));
    EXPECT_EQ(PrintJobSizes(2, 0, true), (std::vector<int>{1, 1}));
    EXPECT_TRUE(PrintJobSizes(0, 2, true).empty());
}

// Names match in any letter case and every occurrence is replaced. Unknown names and an unclosed
// brace stay as typed. Date_Time gives the same text as date and time joined by a space.
TEST(ReportLayout, PagePlaceholdersInAnyLetterCaseEveryTime)
{
    TPagePlaceholders values;
    values.Title = QStringLiteral("Font Listing");
    values.PageNumber = 3;
    values.PageCount = 12;
    values.When = QDateTime(QDate(2024, 2, 29), QTime(13, 5));
    EXPECT_EQ(ExpandPagePlaceholders(QStringLiteral("page {page_number} of {NUMBER_of_pages}, {Page_Number}"), values),
              QStringLiteral("page 3 of 12, 3"));
    EXPECT_EQ(ExpandPagePlaceholders(QStringLiteral("{title}"), values), QStringLiteral("Font Listing"));
    const QString dateTime = ExpandPagePlaceholders(QStringLiteral("{Date_Time}"), values);
    EXPECT_EQ(dateTime, ExpandPagePlaceholders(QStringLiteral("{date} {TIME}"), values));
    EXPECT_FALSE(dateTime.contains(QLatin1Char('{')));
    EXPECT_EQ(ExpandPagePlaceholders(QStringLiteral("{Unknown} {Page_Number"), values),
              QStringLiteral("{Unknown} {Page_Number"));
}

// Margins are read with a dot only; a comma, empty text or a negative value gives the default 20.
// Pages-per-job text that is no number, or 0, gives 2.
TEST(ReportLayout, TypedMarginsAndPagesPerJob)
{
    EXPECT_DOUBLE_EQ(MarginOfText(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(MarginOfText(QStringLiteral("12,5")), 20.0);
    EXPECT_DOUBLE_EQ(MarginOfText(QStringLiteral("")), 20.0);
    EXPECT_DOUBLE_EQ(MarginOfText(QStringLiteral("-3")), 20.0);
    EXPECT_EQ(PagesPerJobOfText(QStringLiteral("25")), 25);
    EXPECT_EQ(PagesPerJobOfText(QStringLiteral("many")), 2);
    EXPECT_EQ(PagesPerJobOfText(QStringLiteral("0")), 2);
    EXPECT_EQ(ReportKindOf(7), TReportKind::FontInformation);
    EXPECT_EQ(ReportKindOf(3), TReportKind::CompactFontListing);
}

// A report of numbered blank pages, and a target that records what reaches it.
class TNumberedReport final : public TPreviewFonts {
public:
    // The count is known, so it is marked final at once; Prepare does nothing and the pages stay
    // blank.
    TNumberedReport(int pages) : TPreviewFonts({}, {}), FPages(pages) { SetPageCountFinal(true); }
    QString Title() const override { return QStringLiteral("Numbers"); }
    int PageCount() const override { return FPages; }
    void Prepare() override {}
    std::vector<int> Drawn;

protected:
    // Draws nothing and only records the page number n that is passed in.
    void DrawContent(QPainter&, int n, TDrawTarget) override { Drawn.push_back(n); }

private:
    int FPages;
};

// Jobs has one entry per document. It starts at 1 for the first page and each NewPage raises it,
// so it holds the pages of each document. The constructor flag makes SplitsDocuments act as a
// printer when true and as a file when false.
class TRecordingTarget final : public TPrintTarget {
public:
    explicit TRecordingTarget(bool printer) : FPrinter(printer) {}
    bool BeginDocument(const QString& title) override
    {
        Titles.push_back(title);
        Jobs.push_back(1);
        // Painting goes into a QPicture, so no device is needed.
        return FPainter.begin(&FPicture);
    }
    bool NewPage() override
    {
        ++Jobs.back();
        return true;
    }
    bool EndDocument(bool aborted) override
    {
        Aborted.push_back(aborted);
        return FPainter.end();
    }
    QPainter& Painter() override { return FPainter; }
    QRect PaperRect() const override { return {0, 0, 21000, 29700}; }
    bool SplitsDocuments() const override { return FPrinter; }
    QString ErrorText() const override { return {}; }

    std::vector<QString> Titles;
    std::vector<int> Jobs;
    std::vector<bool> Aborted;

private:
    bool FPrinter;
    QPicture FPicture;
    QPainter FPainter;
};

TEST(PrintJob, PrinterJobsCarryAtMostThePagesPerJob)
{
    TNumberedReport report(5);
    report.SetPageRect({0, 0, 21000, 29700});
    TRecordingTarget printer(true);
    TPrintJobOptions options;
    options.PagesPerJob = 2;
    // 5 pages at 2 per job give three documents of 2, 2 and 1 pages, and each page is drawn once,
    // in order. The title is the report's title with a prefix.
    const TPrintOutcome outcome = RunPrintJob(report, printer, options);
    EXPECT_TRUE(outcome.Completed);
    EXPECT_EQ(outcome.Printed, 5);
    EXPECT_EQ(printer.Jobs, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(printer.Titles.front(), QStringLiteral("Quillmark - Numbers"));
    EXPECT_EQ(report.Drawn, (std::vector<int>{1, 2, 3, 4, 5}));

    TNumberedReport again(5);
    again.SetPageRect({0, 0, 21000, 29700});
    TRecordingTarget file(false);
    // To a file, the same options give one document of six pages: pages 2 and 3 in three
    // uncollated copies, 2, 2, 2, 3, 3, 3.
    options.Range = {2, 3, 3, false, false};
    EXPECT_TRUE(RunPrintJob(again, file, options).Completed);
    EXPECT_EQ(file.Jobs, (std::vector<int>{6}));
    EXPECT_EQ(again.Drawn, (std::vector<int>{2, 2, 2, 3, 3, 3}));
}

TEST(PrintJob, StoppingEndsAfterThePageInProgress)
{
    TNumberedReport report(6);
    report.SetPageRect({0, 0, 21000, 29700});
    TRecordingTarget printer(true);
    TPrintJobOptions options;
    options.PagesPerJob = 4;
    // Stop turns true once three pages are drawn, so printing ends after page 3 with 3 pages
    // printed.
    options.Stop = [&report] { return report.Drawn.size() >= 3; };
    const TPrintOutcome outcome = RunPrintJob(report, printer, options);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_FALSE(outcome.Completed);
    EXPECT_EQ(outcome.Printed, 3);
    // The printer's document already begun is ended, not thrown away.
    EXPECT_EQ(printer.Aborted, (std::vector<bool>{false}));

    TNumberedReport toFile(6);
    toFile.SetPageRect({0, 0, 21000, 29700});
    TRecordingTarget file(false);
    // The file job stops after two pages, and its single document is ended as aborted.
    options.Stop = [&toFile] { return toFile.Drawn.size() >= 2; };
    EXPECT_TRUE(RunPrintJob(toFile, file, options).Stopped);
    // A file stopped half way is not kept.
    EXPECT_EQ(file.Aborted, (std::vector<bool>{true}));
}

// Pages are numbered from 1: page 0, and page 3 of a 2-page report, are skipped, so only page 2 is
// drawn.
TEST(PrintJob, PagesOutsideTheCountAreNotDrawn)
{
    TNumberedReport report(2);
    report.SetPageRect({0, 0, 21000, 29700});
    QPicture picture;
    QPainter painter(&picture);
    report.DrawPage(painter, 0, TDrawTarget::Preview);
    report.DrawPage(painter, 3, TDrawTarget::Preview);
    report.DrawPage(painter, 2, TDrawTarget::Preview);
    EXPECT_EQ(report.Drawn, (std::vector<int>{2}));
}

} // namespace

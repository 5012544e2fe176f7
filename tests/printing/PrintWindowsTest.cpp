// The Print Options dialog, the preview window and the print progress dialog, driven as a user
// would, over reports of real faces written to PDF files.

#include "IsolatedEnvironment.h"
#include "PrivatePrintServer.h"

#include "printing/PdfPrintTarget.h"
#include "printing/ReportFactory.h"
#include "printing/widgets/MarginSpinBox.h"
#include "printing/widgets/PreviewForm.h"
#include "printing/widgets/PrintProgressForm.h"
#include "printing/widgets/PrinterPrintTarget.h"
#include "printing/widgets/ReportSettingsForm.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QThread>

namespace {

using namespace printing;

// Drives the print options dialog, the preview and the progress dialog through their named child
// controls, and checks what they show and the settings, pages and files they produce. Reports are
// built from copies of three DejaVu faces and laid out on borderless A4 paper. WaitFor runs the
// event loop for results that arrive later. The preview and options-placement tests open the
// application settings before each test and free them after it. The real-queue test runs only when
// the private CUPS server can be had, and skips otherwise.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Builds copies times three faces: Sans, Mono and Serif, repeated in that order. Each is named
// after its file without the .ttf suffix, so a copies of 8 gives 24 faces. Line1 and Line2 are
// taken from default settings, so every face carries the same two sample lines.
TReportFaces DejaVuFaces(int copies = 1)
{
    TReportFaces faces;
    const TReportSettings defaults;
    for (int i = 0; i < copies; ++i)
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf"}) {
            TReportFace face;
            face.Name = QString::fromLatin1(file).chopped(4);
            face.FontFile = kDejaVu + QString::fromLatin1(file);
            face.Location.FontFile = face.FontFile;
            face.GdiTypeBits = 4;
            face.FontKind = 5;
            face.Line1 = defaults.Line1;
            face.Line2 = defaults.Line2;
            faces.push_back(face);
        }
    return faces;
}

// Returns a path in a windows folder under the isolated scratch directory and creates the folder
// first. mkpath also succeeds when the folder already exists, so each call can make it again.
QString Scratch(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/windows";
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Sets PDF output and an A4 portrait layout with zero margins, so the printer adds no margins of
// its own to the sheet.
void PdfPrinter(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

// Looks up a named descendant of type T. A missing child records a nonfatal failure that names it,
// and the function then returns null.
template <typename T>
T* Child(const QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Polls done while processing events for up to ms milliseconds, 30 s by default. It sleeps 2 ms
// between rounds so the loop does not spin. It asks done once more at the end, so a condition that
// turns true during the last round still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// With the third argument false there is no selection, so the selected-fonts choice is disabled
// and all fonts is chosen; with true, selected fonts is chosen. Choosing a report kind updates the
// description. Settings() reads back the margins, pages-per-job text and header text typed into
// the controls.
TEST(PrintOptions, RangeFollowsTheSelectionAndTheControlsGiveTheSettings)
{
    QPrinter printer;
    PdfPrinter(printer);
    TReportSettings settings;
    settings.Kind = TReportKind::FontListing;
    {
        TReportSettingsForm form(nullptr, settings, false, printer, QStringLiteral("Print"));
        EXPECT_TRUE(Child<QRadioButton>(form, "rbAllFonts")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(form, "rbSelectedFonts")->isEnabled());
        EXPECT_FALSE(form.SelectedFontsOnly());
        EXPECT_EQ(Child<QLabel>(form, "lblDescription")->text(), QStringLiteral("Prints several fonts per page."));
        Child<QRadioButton>(form, "rbCompactFontListing")->setChecked(true);
        EXPECT_EQ(Child<QLabel>(form, "lblDescription")->text(),
                  QStringLiteral("Prints several fonts per page in two columns."));
        EXPECT_EQ(Child<TMarginSpinBox>(form, "edTop")->text(), QStringLiteral("20.0"));
        // A comma is no decimal separator here: the margin reads as 20.0.
        Child<TMarginSpinBox>(form, "edTop")->findChild<QLineEdit*>()->setText(QStringLiteral("12,5"));
        Child<TMarginSpinBox>(form, "edLeft")->findChild<QLineEdit*>()->setText(QStringLiteral("12.5"));
        // 'many' is no number, so pages per job falls back to 2, the value checked below.
        Child<QComboBox>(form, "cbPagesPerJob")->setCurrentText(QStringLiteral("many"));
        Child<QComboBox>(form, "cbHeaderLeft")->setCurrentText(QStringLiteral("Page {page_number}"));
        const TReportSettings chosen = form.Settings();
        EXPECT_EQ(chosen.Kind, TReportKind::CompactFontListing);
        EXPECT_DOUBLE_EQ(chosen.Margins.Top, 20.0);
        EXPECT_DOUBLE_EQ(chosen.Margins.Left, 12.5);
        EXPECT_EQ(chosen.PagesPerJob, 2);
        EXPECT_EQ(chosen.HeaderLeft, QStringLiteral("Page {page_number}"));
        EXPECT_EQ(Child<QComboBox>(form, "cbLine1")->count(), 10);
        EXPECT_EQ(Child<QComboBox>(form, "cbFooterRight")->count(), 7);
    }
    // Here true says fonts are selected, and the selected-fonts choice is then chosen from the
    // start.
    TReportSettingsForm withSelection(nullptr, settings, true, printer, QStringLiteral("Preview..."));
    EXPECT_TRUE(Child<QRadioButton>(withSelection, "rbSelectedFonts")->isChecked());
    EXPECT_TRUE(withSelection.SelectedFontsOnly());
}

// The preview keeps its placement in the settings.
class PrintPreview : public ::testing::Test {
protected:
    // Each test opens the application settings first and frees the instance afterwards, so stored
    // window placements do not carry over into the next test.
    void SetUp() override { settings::TFontViewerRegistrySettings::OpenApplicationSettings(); }
    void TearDown() override { settings::TBaseRegistrySettings::FreeInstance(); }
};

// The options dialog keeps its place as the program's other dialogs do.
using PrintOptionsPlace = PrintPreview;

// Moving and enlarging the form and then rejecting it stores a Position value under the Print
// Options Window key. A new form with another button caption reads that value and opens at the
// same point and size.
TEST_F(PrintOptionsPlace, IsStoredWhenClosedAndUsedTheNextTime)
{
    QPrinter printer;
    PdfPrinter(printer);
    QSize size;
    {
        TReportSettingsForm form(nullptr, TReportSettings(), false, printer, QStringLiteral("Print"));
        form.show();
        form.move(123, 145);
        // Enlarged by 40 by 20 pixels, so the stored size differs from the default size a new form
        // would get.
        size = form.size() + QSize(40, 20);
        form.resize(size);
        // Rejecting the form, as a cancel does, is enough to store its placement; the form is then
        // destroyed at the end of the scope.
        form.reject();
    }
    const QString key =
        settings::TFontViewerRegistrySettings::ApplicationBaseKey() + QStringLiteral("\\Print Options Window");
    EXPECT_FALSE(settings::ReadRegistryText(key, QStringLiteral("Position"), QString()).isEmpty());
    TReportSettingsForm again(nullptr, TReportSettings(), false, printer, QStringLiteral("Preview..."));
    EXPECT_EQ(again.pos(), QPoint(123, 145));
    EXPECT_EQ(again.size(), size);
}

// Eight copies give 24 faces, so the listing has three pages. The first, previous, next and last
// actions are enabled according to the current page. Typed page numbers outside 1 to 3, or that
// are not numbers, are refused and the preview stays on its page.
TEST_F(PrintPreview, PagesAreNavigatedAndTypedPagesAndZoomsAreChecked)
{
    QPrinter printer;
    PdfPrinter(printer);
    TReportSettings settings;
    const auto report = CreateReport(TReportKind::FontListing, DejaVuFaces(8), settings);
    TPreviewForm form(nullptr, *report, printer);
    form.show();
    ASSERT_EQ(form.PageCount(), 3);  // 24 faces, 10 a page
    EXPECT_EQ(form.CurrentPage(), 1);
    auto* page = Child<QLineEdit>(form, "edPage");
    EXPECT_EQ(page->text(), QStringLiteral("1 of 3"));
    EXPECT_FALSE(Child<QAction>(form, "btnFirstPage")->isEnabled());
    EXPECT_TRUE(Child<QAction>(form, "btnNextPage")->isEnabled());
    Child<QAction>(form, "btnLastPage")->trigger();
    EXPECT_EQ(form.CurrentPage(), 3);
    EXPECT_FALSE(Child<QAction>(form, "btnNextPage")->isEnabled());
    EXPECT_TRUE(Child<QAction>(form, "btnPreviousPage")->isEnabled());
    for (const char* refused : {"0", "4", "two"}) {
        EXPECT_FALSE(form.EnterPageText(QString::fromLatin1(refused)));
        EXPECT_EQ(form.CurrentPage(), 3);
    }
    // Blanks around the number are accepted, so ' 2 ' moves to page 2.
    EXPECT_TRUE(form.EnterPageText(QStringLiteral(" 2 ")));
    EXPECT_EQ(page->text(), QStringLiteral("2 of 3"));
    // Typed into the focused field and confirmed with Return, as a user does: the field
    // shows where the preview is, also after a refused number.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    page->setFocus();
    ASSERT_TRUE(page->hasFocus());
    // Typing 1 moves to page 1. Typing 9 is refused, and the field is set back to '1 of 3', the
    // page still shown.
    for (const auto& [typed, shown] : {std::pair{"1", "1 of 3"}, std::pair{"9", "1 of 3"}}) {
        page->selectAll();
        QTest::keyClicks(page, QString::fromLatin1(typed));
        QTest::keyClick(page, Qt::Key_Return);
        EXPECT_EQ(page->text(), QString::fromLatin1(shown)) << typed;
    }
    EXPECT_EQ(form.CurrentPage(), 1);
    auto* zoom = Child<QComboBox>(form, "cbZoom");
    // ' 74.6 %' is read as 74.6 percent and shown rounded to 75%. A typed percentage leaves Fit
    // Page unchecked.
    EXPECT_TRUE(form.EnterZoomText(QStringLiteral(" 74.6 %")));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("75%"));
    EXPECT_FALSE(Child<QAction>(form, "btnFitPage")->isChecked());
    EXPECT_FALSE(form.EnterZoomText(QStringLiteral("big")));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("75%"));
    // A named zoom mode is accepted as text and checks the matching fit action.
    EXPECT_TRUE(form.EnterZoomText(QStringLiteral("Fit Width")));
    EXPECT_TRUE(Child<QAction>(form, "btnFitWidth")->isChecked());
    // repaint paints the page at once, so drawing at Fit Width runs inside the test.
    form.repaint();
}

// An empty face list gives zero pages: the page field reads '0 of 0', and every navigation action
// and Print stay disabled. The form is never shown.
TEST_F(PrintPreview, NoFontsGiveNoPagesAndNoNavigation)
{
    QPrinter printer;
    PdfPrinter(printer);
    const auto report = CreateReport(TReportKind::CompactFontListing, {}, TReportSettings());
    TPreviewForm form(nullptr, *report, printer);
    EXPECT_EQ(Child<QLineEdit>(form, "edPage")->text(), QStringLiteral("0 of 0"));
    for (const char* name : {"btnFirstPage", "btnPreviousPage", "btnNextPage", "btnLastPage", "btnPrint"})
        EXPECT_FALSE(Child<QAction>(form, name)->isEnabled()) << name;
}

// 120 faces in the character-set report: page 1 becomes current while the page count is not yet
// final. After the form is rejected and destroyed, processing events adds no pages, so the count
// stays where it was and never becomes final.
TEST_F(PrintPreview, CharacterSetShowsItsFirstPageWhileCountingAndStopsWhenClosed)
{
    QPrinter printer;
    PdfPrinter(printer);
    const auto report = CreateReport(TReportKind::CharacterSet, DejaVuFaces(40), TReportSettings());
    auto form = std::make_unique<TPreviewForm>(nullptr, *report, printer);
    form->show();
    ASSERT_TRUE(WaitFor([&] { return form->CurrentPage() == 1; }));
    form->repaint();
    EXPECT_FALSE(report->PageCountFinal());
    form->reject();
    form.reset();
    // Closed: the pagination ended and hands nothing more over.
    const int count = report->PageCount();
    QApplication::processEvents();
    EXPECT_EQ(report->PageCount(), count);
    EXPECT_FALSE(report->PageCountFinal());
}

// Prepares the 3-page listing on A4 and prints pages 1 to 2 in two collated copies that the device
// does not make: 1, 2, 1, 2, four pages in all. The label starts with its preparing text and ends
// with the final count.
TEST(PrintProgress, PrintsTheRangeAndStopsOnRequest)
{
    const auto report = CreateReport(TReportKind::FontListing, DejaVuFaces(8), TReportSettings());
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    report->SetPageRect(PaperRectOf(a4));
    report->Prepare();
    const QString pdf = Scratch(QStringLiteral("progress.pdf"));
    {
        TPdfPrintTarget target(pdf, a4);
        // The range fields are first page, last page, copies, collate and device copies. The last
        // argument is pages per job.
        TPrintProgressForm form(nullptr, *report, target, TPrintRange{1, 2, 2, true, false}, 2);
        EXPECT_EQ(Child<QLabel>(form, "lblProgress")->text(), QStringLiteral("Preparing print job..."));
        // exec runs the dialog until printing ends; the checks read the outcome afterwards.
        form.exec();
        EXPECT_TRUE(form.Outcome().Completed);
        EXPECT_EQ(form.Outcome().Printed, 4);
        EXPECT_EQ(Child<QLabel>(form, "lblProgress")->text(), QStringLiteral("Printed 4 out of 4 pages"));
    }
    EXPECT_TRUE(QFile::exists(pdf));

    const auto charset = CreateReport(TReportKind::CharacterSet, DejaVuFaces(10), TReportSettings());
    charset->SetPageRect(PaperRectOf(a4));
    charset->Prepare();
    const QString stopped = Scratch(QStringLiteral("stopped.pdf"));
    TPdfPrintTarget target(stopped, a4);
    // An empty TPrintRange prints all pages, as in the queue test below.
    TPrintProgressForm form(nullptr, *charset, target, TPrintRange{}, 2);
    form.show();
    QThread::msleep(100);
    // btnStopClick is called directly, as a click on Stop would call it, after a short pause.
    form.btnStopClick();
    EXPECT_TRUE(form.Outcome().Stopped);
    EXPECT_FALSE(form.Outcome().Completed);
    // A file stopped half way is not left behind.
    EXPECT_FALSE(QFile::exists(stopped));
}

// The jobs a CUPS queue knows (finished or not); -1 when lpstat cannot tell.
int QueueJobs(const QString& printer)
{
    // lpstat prints one line per job and empty lines are dropped, so a queue with no jobs gives 0.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), printer});
    if (!lpstat.waitForFinished(10000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        return -1;
    return static_cast<int>(QString::fromLocal8Bit(lpstat.readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                .size());
}

// Prints the 3-page listing through a QPrinter on the private server's queue. The queue must hold
// no jobs before and exactly two jobs after.
TEST(PrintProgress, ThroughARealPrinterQueue)
{
    if (const QString why = qmtest::TPrivatePrintServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    qmtest::TPrivatePrintServer server;
    const QString problem = server.Start();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    const QPrinterInfo queue = QPrinterInfo::printerInfo(QString::fromLatin1(qmtest::TPrivatePrintServer::kQueue));
    ASSERT_FALSE(queue.isNull()) << "the print system does not offer the test's queue";
    // The paper rectangle of the report is taken from this printer below.
    QPrinter printer(queue, QPrinter::HighResolution);
    // 24 faces, 10 a page: three pages, sent as two jobs of at most two pages.
    const auto report = CreateReport(TReportKind::FontListing, DejaVuFaces(8), TReportSettings());
    report->SetPageRect(PrinterPaperRect(printer));
    report->Prepare();
    ASSERT_EQ(report->PageCount(), 3);
    const int jobsBefore = QueueJobs(printer.printerName());
    // Start clears the server's folders, so the queue starts empty and a count of 2 afterwards
    // means the two jobs of this run.
    ASSERT_EQ(jobsBefore, 0);
    TPrinterPrintTarget target(printer);
    TPrintProgressForm form(nullptr, *report, target, TPrintRange{}, 2);
    form.exec();
    EXPECT_TRUE(form.Outcome().Completed) << form.Outcome().Error.toStdString();
    EXPECT_EQ(form.Outcome().Printed, 3);
    EXPECT_EQ(form.Outcome().Jobs, 2);
    // Both jobs reached the queue.
    EXPECT_EQ(QueueJobs(printer.printerName()), 2) << printer.printerName().toStdString();
}

} // namespace

// The windows opened over the print preview, read back from a real X server with xwd as a
// screenshot tool reads them: they show what they paint, not black. The binary starts its own
// Xvfb; without Xvfb or xwd its tests skip.

#include "IsolatedEnvironment.h"
#include "OwnDisplayMain.h"
#include "VirtualDisplay.h"
#include "XwdCapture.h"

#include "platform/ScreenColormap.h"
#include "printing/ReportFactory.h"
#include "printing/widgets/PreviewForm.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// libxkbcommon-x11 reads atom names from the server's reply with strndup past their end (the
// reply is not NUL-terminated): the sanitizer's stricter strndup would stop every X client.
extern "C" const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

namespace {

using namespace printing;

TReportFaces DejaVuFace()
{
    TReportFace face;
    face.Name = QStringLiteral("DejaVu Sans");
    face.FamilyName = face.Name;
    face.FontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    face.Location.FontFile = face.FontFile;
    face.GdiTypeBits = 4;
    face.FontKind = 5;
    return {face};
}

// Share of the pixels that are the same in both pictures (0 when their sizes differ).
double SameShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            same += (x.pixel(column, row) & 0xffffff) == (y.pixel(column, row) & 0xffffff);
    return double(same) / (double(x.width()) * x.height());
}

// Reads the window with xwd until it shows what the widget paints (the paint reaches the
// server a little after the window is exposed) or the time is up: the share of equal pixels of
// the last reading, 0 with problem set when xwd could not read it.
double ReadUntilPainted(QWidget& window, std::string& problem)
{
    QDeadlineTimer limit(10000);
    double share = 0.0;
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            continue;
        const QImage shown = qmtest::CaptureWithXwd(window.winId(), problem);
        if (shown.isNull())
            return 0.0;
        share = SameShare(shown, window.grab().toImage());
    } while (share < 0.9 && !limit.hasExpired());
    return share;
}

class WindowsOverThePreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qmtest::TestDisplay().Problem().empty())
            GTEST_SKIP() << qmtest::TestDisplay().Problem();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        settings::TFontViewerRegistrySettings::OpenApplicationSettings();
        FPrinter.setOutputFormat(QPrinter::PdfFormat);
        FPrinter.setOutputFileName(QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) +
                                   "/preview.pdf");
    }
    void TearDown() override { settings::TBaseRegistrySettings::FreeInstance(); }

    QPrinter FPrinter;
};

// The main window lies under the preview, which covers it as when maximised; each window
// opened then lies wholly inside the main window's rectangle, as a dialog over the preview does.
TEST_F(WindowsOverThePreview, ShowWhatTheyPaintToAScreenshot)
{
    struct TCase {
        const char* Window;
        // Opens the window; a modal one is read while it runs, from the watch below.
        std::function<void(TPreviewForm&)> Open;
    };
    std::unique_ptr<QLabel> probe;
    const TCase cases[] = {
        {"the Print button's print dialog",
         [](TPreviewForm& form) { form.findChild<QAction*>(QStringLiteral("btnPrint"))->trigger(); }},
        {"the Print Settings button's page setup dialog",
         [](TPreviewForm& form) { form.findChild<QAction*>(QStringLiteral("btnPrintSettings"))->trigger(); }},
        {"a window without a parent",
         [&probe](TPreviewForm&) {
             probe = std::make_unique<QLabel>(QStringLiteral("Probe window"));
             probe->setAutoFillBackground(true);
             probe->setGeometry(560, 400, 240, 120);
             probe->show();
         }},
    };
    QWidget main;
    main.setGeometry(64, 90, 1152, 720);
    main.show();
    const auto report = CreateReport(TReportKind::FontInformation, DejaVuFace(), TReportSettings());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Window);
        TPreviewForm form(&main, *report, FPrinter);
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.show();
        QDeadlineTimer exposed(10000);
        while (!(form.windowHandle() && form.windowHandle()->isExposed()) && !exposed.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_GT(form.PageCount(), 0);

        std::string problem;
        double share = -1.0;
        QTimer watch;
        watch.setInterval(100);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &form)
                return;
            watch.stop();
            share = ReadUntilPainted(*modal, problem);
            modal->close();
        });
        watch.start();
        c.Open(form);
        if (probe) {
            share = ReadUntilPainted(*probe, problem);
            probe.reset();
        }
        watch.stop();
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_GE(share, 0.0) << "no window was opened";
        // Read from the covered main window instead, it came out black.
        EXPECT_GE(share, 0.9);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return qmtest::RunTestsOnOwnDisplay(argc, argv, "1280x900x24", true, [](QApplication& app) {
        // As the program does when it starts.
        platform::UseScreenColormapForWindows(app);
    });
}

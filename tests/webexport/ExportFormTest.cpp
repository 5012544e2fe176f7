// The export wizard driven as a user drives it: range, paths through the pages, the text
// targets on Finish, and the settings it keeps.

#include "webexport/widgets/ExportFrm.h"
#include "webexport/widgets/ExportProgressFrm.h"

#include "WebExportTestSupport.h"

#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <set>

using namespace webexport;
using namespace webexporttest;

namespace {

// A missing widget is recorded as a non-fatal failure naming it, and the lookup still returns
// nullptr.
template <class T>
T* Find(QWidget& form, const char* name)
{
    T* widget = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// click() runs the button's handlers before it returns, so the wizard has already moved on when
// the test checks it.
void Click(QWidget& form, const char* name)
{
    Find<QPushButton>(form, name)->click();
}

// The program's settings, as the main window opens them at start-up.
class ExportForm : public ::testing::Test {
protected:
    // Opened before each test so that LoadSettings and the stored-value checks use the same
    // settings instance.
    void SetUp() override { settings::TFontViewerRegistrySettings::OpenApplicationSettings(); }
};

// Owned keeps the three faces alive, and All passes raw pointers to them to the form. The pointers
// point at the faces rather than into the vector, so they survive Owned growing.
struct TFaces {
    TExportFaces Owned;
    std::vector<catalogue::TFontItem*> All;
    TFaces()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            Owned.push_back(Face(QLatin1String(name)));
            All.push_back(Owned.back().get());
        }
    }
};

// Catches what the program hands to the desktop to open.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // While this object exists, a file URL given to QDesktopServices::openUrl reaches Open instead
    // of a desktop program. The destructor removes the handler.
    TOpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls << url; }
};

} // namespace

TEST_F(ExportForm, HelpOpensItsPageAndTheSidePictureIsDrawn)
{
    TFaces faces;
    TExportForm form(faces.All, {});
    form.LoadSettings();
    form.resize(640, 460);
    form.show();
    QWidget* picture = form.findChild<QWidget*>(QStringLiteral("imgWizard"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    const QImage image = picture->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Every fourth pixel in each direction is sampled. More than 20 distinct colours means a
    // picture was drawn.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << "a picture, not a plain area";

    // A missing page would show a message box and wait for the user.
    const QString page = QStringLiteral(QUILLMARK_BINARY_DIR "/share/quillmark/help/FM_Export_Wizard.html");
    ASSERT_TRUE(QFile::exists(page));
    // The handler is installed before the click, and exactly one URL must arrive: the built help
    // page.
    TOpenedUrls opened;
    Click(form, "btnHelp");
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0], QUrl::fromLocalFile(page));
    EXPECT_TRUE(form.isVisible()) << "Help leaves the wizard open";
}

TEST_F(ExportForm, RangeFollowsTheSelection)
{
    TFaces faces;
    const struct {
        std::size_t selected;
        bool allChecked;
        bool selectedEnabled;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // Takes the first c.selected faces of All.
        std::vector<catalogue::TFontItem*> selected(faces.All.begin(), faces.All.begin() + static_cast<long>(c.selected));
        TExportForm form(faces.All, selected);
        form.LoadSettings();
        EXPECT_EQ(Find<QRadioButton>(form, "rbAllFonts")->isChecked(), c.allChecked);
        EXPECT_EQ(Find<QRadioButton>(form, "rbSelectedFonts")->isEnabled(), c.selectedEnabled);
        EXPECT_EQ(form.ChosenFaces().size(), c.allChecked ? 3u : c.selected);
        EXPECT_TRUE(Find<QRadioButton>(form, "rbWeb")->isChecked());
        EXPECT_EQ(form.CurrentPage(), TExportForm::Step1);
        EXPECT_TRUE(Find<QPushButton>(form, "btnBack")->isHidden());
    }
}

TEST_F(ExportForm, WebPathKeepsWhatWasTypedAndStoresIt)
{
    TFaces faces;
    TExportForm form(faces.All, {});
    form.LoadSettings();
    EXPECT_TRUE(Find<QLineEdit>(form, "edTemplateFolder")->text().endsWith(QStringLiteral("/template")));
    EXPECT_TRUE(Find<QLineEdit>(form, "edOutputFolder")->text().endsWith(QStringLiteral("/Font Export")));
    // The web target is the default, so Next leads to the Web page.
    Click(form, "btnNext");
    EXPECT_EQ(form.CurrentPage(), TExportForm::Web);
    Find<QComboBox>(form, "cbMaxFonts")->setEditText(QStringLiteral("25"));
    Find<QLineEdit>(form, "edOutputFolder")->setText(QStringLiteral("/tmp/site"));
    Click(form, "btnNext");
    EXPECT_EQ(form.CurrentPage(), TExportForm::Image);
    // On the last page of the web path, Next turns into Finish, and pressing it accepts the
    // dialog.
    EXPECT_EQ(Find<QPushButton>(form, "btnNext")->text(), QStringLiteral("&Finish"));
    // "wide" is not a number, so the width stays at 740, as checked below.
    Find<QLineEdit>(form, "edImageWidth")->setText(QStringLiteral("wide"));
    Find<QLineEdit>(form, "edImageText")->setText(QStringLiteral("{Font_Family_Name}"));
    // Going back and forth must keep what was typed on both pages.
    Click(form, "btnBack");
    EXPECT_EQ(form.CurrentPage(), TExportForm::Web);
    EXPECT_EQ(Find<QComboBox>(form, "cbMaxFonts")->currentText(), QStringLiteral("25"));
    Click(form, "btnNext");
    EXPECT_EQ(Find<QLineEdit>(form, "edImageText")->text(), QStringLiteral("{Font_Family_Name}"));
    Click(form, "btnNext");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.WebFinished());
    const TWebExportParameters p = form.WebParameters();
    EXPECT_EQ(p.PageMaxNoFonts, 25);
    EXPECT_EQ(p.ImageWidth, 740);  // not a number
    EXPECT_EQ(p.OutputFolder, QStringLiteral("/tmp/site"));
    // Finish also stores the values in the settings opened in SetUp.
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    EXPECT_EQ(settings.GetExportWebPageMaxNoFonts(), 25);
    EXPECT_EQ(settings.GetExportWebFolderOutput(), QStringLiteral("/tmp/site"));
    EXPECT_EQ(settings.GetExportWebPreviewImageText(), QStringLiteral("{Font_Family_Name}"));
}

TEST_F(ExportForm, TextTargetsShowTheirFieldsAndFinish)
{
    TFaces faces;
    const struct {
        const char* target;
        bool fileShown;
        bool sizeShown;
    } cases[] = {{"rbPlainText", true, false}, {"rbRtf", true, true}, {"rbClipboardPlain", false, false},
                 {"rbClipboardFormatted", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TExportForm form(faces.All, {});
        form.LoadSettings();
        // isVisible is true only for shown widgets with shown ancestors, so the form must be on
        // screen for the field checks.
        form.show();
        Find<QRadioButton>(form, c.target)->setChecked(true);
        Click(form, "btnNext");
        EXPECT_EQ(form.CurrentPage(), TExportForm::File);
        EXPECT_EQ(Find<QLineEdit>(form, "edFileName")->isVisible(), c.fileShown);
        EXPECT_EQ(Find<QLineEdit>(form, "edFontSize")->isVisible(), c.sizeShown);
        // Two spaces count as blank, so Next is disabled only where a file name is required.
        Find<QLineEdit>(form, "edFileName")->setText(QStringLiteral("  "));
        EXPECT_EQ(Find<QPushButton>(form, "btnNext")->isEnabled(), !c.fileShown);
        Click(form, "btnBack");
        EXPECT_EQ(form.CurrentPage(), TExportForm::Step1);
        // Back to Step1 restores both the label and the enabled state of Next.
        EXPECT_EQ(Find<QPushButton>(form, "btnNext")->text(), QStringLiteral("&Next >"));
        EXPECT_TRUE(Find<QPushButton>(form, "btnNext")->isEnabled());
    }
}

TEST_F(ExportForm, FinishWritesTheFileOrTheClipboard)
{
    TFaces faces;
    const QString file = FreshFolder(QStringLiteral("wizard")) + QStringLiteral("/fonts.rtf");
    {
        // With one face selected the range stays All, so the RTF holds Alpha and Gamma, not only
        // Beta.
        TExportForm form(faces.All, {faces.All[1]});
        form.LoadSettings();
        Find<QRadioButton>(form, "rbRtf")->setChecked(true);
        Click(form, "btnNext");
        Find<QPlainTextEdit>(form, "edCustomText")->setPlainText(QStringLiteral("{FONT_NAME}"));
        Find<QLineEdit>(form, "edFileName")->setText(file);
        Find<QLineEdit>(form, "edFontSize")->setText(QStringLiteral("1000"));
        Click(form, "btnNext");
        EXPECT_EQ(form.result(), QDialog::Accepted);
        const QByteArray rtf = ReadAll(file);
        EXPECT_NE(rtf.indexOf("\\fs1024 Alpha"), -1);
        EXPECT_NE(rtf.indexOf("\\fs1024 Gamma"), -1);
        // 1000 is stored as 512, and the RTF's \fs1024 is that size in half points.
        EXPECT_EQ(settings::TFontViewerRegistrySettings::Instance().GetExportTextFontSize(), 512);
        EXPECT_EQ(settings::TFontViewerRegistrySettings::Instance().GetExportTextFilename(), file);
    }
    // With two faces selected the range is Selected, so only Alpha and Gamma go to the clipboard:
    // plain text one name per line, and RTF under text/rtf.
    TExportForm form(faces.All, {faces.All[0], faces.All[2]});
    form.LoadSettings();
    Find<QRadioButton>(form, "rbClipboardFormatted")->setChecked(true);
    Click(form, "btnNext");
    Click(form, "btnNext");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Alpha\nGamma\n"));
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
}

namespace {

// count faces sharing one font file with families "DejaVu Sans 0" and upward. They all start with
// D, so they land on the d pages.
TExportFaces DejaVuFaces(int count)
{
    TExportFaces faces;
    for (int i = 0; i < count; ++i) {
        TFaceSpec spec;
        spec.Family = QStringLiteral("DejaVu Sans %1").arg(i);
        spec.File = DejaVuSans();
        faces.push_back(Face(spec));
    }
    return faces;
}

// OpenMainPage is off, so a finished run does not ask for the main page to be opened.
TWebExportParameters ProgressParameters(const QString& output)
{
    TWebExportParameters p;
    p.TemplateFolder = QStringLiteral(QUILLMARK_BINARY_DIR "/share/quillmark/template");
    p.OutputFolder = output;
    p.OpenMainPage = false;
    p.ImageWidth = 100;
    p.ImageHeight = 20;
    return p;
}

} // namespace

TEST_F(ExportForm, ProgressRunsTheExportToItsEnd)
{
    const QString output = FreshFolder(QStringLiteral("progress"));
    // With the default of 10 faces per page, 12 faces fill d-1 with 10 and d-2 with 2.
    TExportProgressForm progress(ProgressParameters(output), DejaVuFaces(12));
    EXPECT_EQ(progress.exec(), QDialog::Accepted);
    EXPECT_EQ(progress.Result().Outcome, TWebExportOutcome::Done);
    EXPECT_EQ(progress.Result().Images, 12);
    EXPECT_TRUE(QFile::exists(output + QStringLiteral("/fonts-d-2.html")));
    // The bar ends at 100, and the label keeps the last step's text.
    EXPECT_EQ(Find<QProgressBar>(progress, "pbProgress")->value(), 100);
    EXPECT_EQ(Find<QLabel>(progress, "lblAction")->text(), QStringLiteral("Exporting pages"));
}

TEST_F(ExportForm, StopEndsTheRunWithCancel)
{
    const QString output = FreshFolder(QStringLiteral("progressstop"));
    TExportProgressForm progress(ProgressParameters(output), DejaVuFaces(400));
    // The zero timer fires once exec's event loop runs and clicks Stop, so exec returns Rejected.
    QTimer::singleShot(0, &progress, [&] { Find<QPushButton>(progress, "btnStop")->click(); });
    EXPECT_EQ(progress.exec(), QDialog::Rejected);
    EXPECT_EQ(progress.Result().Outcome, TWebExportOutcome::Stopped);
    // Whatever was written is whole: no temporary files.
    QDirIterator it(output, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')));
    // At 10 per page, 400 faces would reach fonts-d-40, so its absence shows the run ended early.
    EXPECT_FALSE(QFile::exists(output + QStringLiteral("/fonts-d-40.html")));
}

#include "ExportFormTest.moc"

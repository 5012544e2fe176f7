// Whole web export runs into scratch folders: pages, navigation, escaping, encodings,
// images, overwrite rules, stops and failures.

#include "webexport/ExportToWebGenerator.h"

#include "WebExportTestSupport.h"

#include "ScratchMount.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace webexport;
using namespace webexporttest;

namespace {

// A small template folder whose pages show every placeholder plainly.
QString MakeTemplates(const QString& name, const QByteArray& itemExtra = {})
{
    // screen.css stands for the template's other files, which are copied to the output as they
    // are.
    const QString folder = FreshFolder(name);
    WriteAll(folder + QStringLiteral("/mainpage.htf"), "<title>{TITLE}</title>\n<p>{FONT_COUNT}</p>\n<nav>{NAV_ALPHABET}</nav>\n");
    WriteAll(folder + QStringLiteral("/fontpage.htf"),
             "<title>{TITLE}</title>\n<h1>{CUR_SUB_COL}</h1>\n<nav>{NAV_ALPHABET}</nav>\n<p>{NAV_SUB_PAGES}</p>\n"
             "<ol>\n{FONT_LIST}</ol>\n<p>{FONT_COUNT}</p>\n");
    WriteAll(folder + QStringLiteral("/fontitem.htf"),
             "<li id=\"{WEB_EXPORT_FONT_ID}\" title=\"{FONT_NAME}\">{FONT_NAME}|{FONT_FAMILY_NAME}|{FONT_COPYRIGHT_100}|"
             "{FONT_TRADEMARK}|{FONT_VENDOR}|{FONT_DESIGNER}|<img src=\"{FONT_PREVIEW_REL}\" width=\"{FONT_PREVIEW_WIDTH}\" "
             "height=\"{FONT_PREVIEW_HEIGHT}\">|<img src=\"{FONT_TYPE_REL}\" alt=\"{FONT_TYPE_DESCR}\">"
             + itemExtra + "</li>\n");
    WriteAll(folder + QStringLiteral("/screen.css"), "body{}");
    return folder;
}

// PageMaxNoFonts is left at its default, which the 25-font test shows to be 10 per page.
TWebExportParameters Parameters(const QString& templates, const QString& output)
{
    TWebExportParameters p;
    p.TemplateFolder = templates;
    p.OutputFolder = output;
    p.OpenMainPage = true;
    p.ImageWidth = 120;
    p.ImageHeight = 30;
    p.ImageFontSize = 12;
    return p;
}

TExportFaces Faces(const QStringList& families)
{
    TExportFaces faces;
    for (const QString& family : families)
        faces.push_back(Face(family));
    return faces;
}

QString Page(const QString& path)
{
    return QString::fromUtf8(ReadAll(path));
}

// Lists hidden files too, as paths relative to folder (mid drops the folder and its slash), sorted
// so that lists compare in a fixed order.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

TEST(ExportToWebGenerator, ThreePagesOfTwentyFiveFonts)
{
    const QString templates = MakeTemplates(QStringLiteral("t25"));
    const QString output = FreshFolder(QStringLiteral("o25"));
    QStringList families;
    // Padding to two digits makes the names sort from "Alpha 00" to "Alpha 24".
    for (int i = 0; i < 25; ++i)
        families << QStringLiteral("Alpha %1").arg(i, 2, 10, QLatin1Char('0'));
    families << QStringLiteral("Beta");
    TExportToWebGenerator generator(Parameters(templates, output), Faces(families));
    QStringList progress;
    generator.OnProgress = [&](const QString& text, int percentage) { progress << text + QString::number(percentage); };
    const TWebExportResult result = generator.Run();
    ASSERT_EQ(result.Outcome, TWebExportOutcome::Done) << result.Message.toStdString();
    EXPECT_EQ(result.Fonts, 26);
    // 25 A faces at 10 per page fill a-1 and a-2 with 10 each and a-3 with 5. Beta gets b-1, and
    // with the index that makes 5 pages. Files are 5 pages, 26 images and screen.css, so 32.
    EXPECT_EQ(result.Pages, 5);  // index, a-1..a-3, b-1
    EXPECT_EQ(result.Images, 26);
    EXPECT_EQ(result.Files, 5 + 26 + 1);
    EXPECT_TRUE(result.OpenMainPage);
    EXPECT_EQ(result.MainPage, output + QStringLiteral("/index.html"));
    EXPECT_EQ(progress.last(), QStringLiteral("Exporting pages100"));

    const QString first = Page(output + QStringLiteral("/fonts-a-1.html"));
    // The current page is a "hot" span and the others are links, followed by a Next link. The
    // first page has no Prev.
    EXPECT_NE(first.indexOf(QStringLiteral("<p><span class=\"hot\">1</span> <a href=\"./fonts-a-2.html\">2</a> "
                                           "<a href=\"./fonts-a-3.html\">3</a>  <a href=\"./fonts-a-2.html\">Next</a></p>")),
              -1);
    EXPECT_EQ(first.indexOf(QStringLiteral("Prev")), -1);
    EXPECT_EQ(first.count(QStringLiteral("<li ")), 10);
    EXPECT_EQ(Page(output + QStringLiteral("/fonts-a-3.html")).count(QStringLiteral("<li ")), 5);
    EXPECT_NE(first.indexOf(QStringLiteral("<title>Fonts starting with letter A</title>")), -1);
    EXPECT_NE(first.indexOf(QStringLiteral("<h1>A</h1>")), -1);
    // The current letter is highlighted, a letter with fonts is linked with its count as title,
    // and C, which has no fonts, is plain text.
    EXPECT_NE(first.indexOf(QStringLiteral("<span class=\"hot\">A</span> <a href=\"./fonts-b-1.html\" title=\"1 font\">B</a> C")), -1);
    EXPECT_NE(first.indexOf(QStringLiteral("<p>26</p>")), -1);
    // Lines end in CR LF, with no lone LF.
    const QByteArray bytes = ReadAll(output + QStringLiteral("/fonts-a-1.html"));
    // The two counts match only if every LF follows a CR. The page must also not start with a
    // UTF-8 byte order mark.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Written under a temporary name and renamed, yet with the permissions of a new file.
    EXPECT_TRUE(QFileInfo(output + QStringLiteral("/fonts-a-1.html")).permissions() & QFile::ReadOther);

    const QString main = Page(output + QStringLiteral("/index.html"));
    EXPECT_NE(main.indexOf(QStringLiteral("<title>Fonts</title>")), -1);
    EXPECT_NE(main.indexOf(QStringLiteral("<a href=\"./fonts-a-1.html\" title=\"25 fonts\">A</a>")), -1);

    // Every page and image a page names exists.
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"\\.?/?([^\"]+)\""));
    for (const QString& file : FilesBelow(output)) {
        if (!file.endsWith(QStringLiteral(".html")))
            continue;
        const QString page = Page(output + QLatin1Char('/') + file);
        for (auto match = reference.globalMatch(page); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (target.startsWith(QStringLiteral("images/ft")))
                continue;  // the type icons of the template, which this one does without
            EXPECT_TRUE(QFile::exists(output + QLatin1Char('/') + target)) << file.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST(ExportToWebGenerator, NoLimitPutsAGroupOnOnePage)
{
    const QString templates = MakeTemplates(QStringLiteral("tnolimit"));
    const QString output = FreshFolder(QStringLiteral("onolimit"));
    QStringList families;
    for (int i = 0; i < 25; ++i)
        families << QStringLiteral("Cee %1").arg(i);
    TWebExportParameters p = Parameters(templates, output);
    // 0 means no limit: all 25 faces go on c-1, no c-2 exists, and the sub-page navigation is
    // empty.
    p.PageMaxNoFonts = 0;
    TExportToWebGenerator generator(p, Faces(families));
    ASSERT_EQ(generator.Run().Outcome, TWebExportOutcome::Done);
    EXPECT_EQ(Page(output + QStringLiteral("/fonts-c-1.html")).count(QStringLiteral("<li ")), 25);
    EXPECT_FALSE(QFile::exists(output + QStringLiteral("/fonts-c-2.html")));
    EXPECT_NE(Page(output + QStringLiteral("/fonts-c-1.html")).indexOf(QStringLiteral("<p></p>")), -1);
}

TEST(ExportToWebGenerator, GroupsImageNamesAndOtherFonts)
{
    const QString templates = MakeTemplates(QStringLiteral("tgroups"));
    const QString output = FreshFolder(QStringLiteral("ogroups"));
    TExportToWebGenerator generator(Parameters(templates, output),
                                    Faces({QStringLiteral("Arial"), QString::fromUtf16(u"\u00e9l\u00e9gant"),
                                           QStringLiteral("Arial"), QStringLiteral("3 Dee"), QStringLiteral("Arial")}));
    ASSERT_EQ(generator.Run().Outcome, TWebExportOutcome::Done);
    // Repeated families get numbered names: arial, arial1, arial2. Characters outside ASCII
    // letters and digits are dropped, so "élégant" becomes "lgant", and a space becomes "_".
    for (const char* image : {"arial", "arial1", "arial2", "3_dee", "lgant"})
        EXPECT_TRUE(QFile::exists(output + QStringLiteral("/images/fonts/") + QLatin1String(image) + QStringLiteral(".gif")))
            << image;
    // A non-ASCII first letter files a face under "un", titled Other fonts, which the index links
    // as "?".
    const QString other = Page(output + QStringLiteral("/fonts-un-1.html"));
    EXPECT_NE(other.indexOf(QStringLiteral("<title>Other fonts</title>")), -1);
    EXPECT_NE(other.indexOf(QString::fromUtf16(u"\u00e9l\u00e9gant")), -1);
    // A first digit files a face under "no".
    EXPECT_NE(Page(output + QStringLiteral("/fonts-no-1.html")).indexOf(QStringLiteral("<title>Fonts starting with a digit</title>")), -1);
    EXPECT_NE(Page(output + QStringLiteral("/index.html")).indexOf(QStringLiteral("title=\"1 font\">?</a>")), -1);
}

TEST(ExportToWebGenerator, FaceTextsAreEscapedEverywhere)
{
    const QString templates = MakeTemplates(QStringLiteral("tescape"), "<span title=\"{FONT_COPYRIGHT}\">{FONT_FILE_NAME_EX}</span>");
    const QString output = FreshFolder(QStringLiteral("oescape"));
    TFaceSpec spec;
    spec.Family = QStringLiteral("Evil<script>alert(\"x\")</script>");
    spec.Copyright = QStringLiteral("\"><script>alert(1)</script>");
    spec.Trademark = QStringLiteral("<b>TM</b> & co");
    spec.Vendor = QStringLiteral("<img src=x onerror=alert(1)>");
    spec.VendorUrl = QStringLiteral("javascript:alert(1)");
    spec.Designer = QStringLiteral("D\"esigner");
    spec.DesignerUrl = QStringLiteral("https://example.com/?a=\"><script>");
    spec.File = QStringLiteral("/fonts/<script>.ttf");
    TExportFaces faces;
    faces.push_back(Face(spec));
    TExportToWebGenerator generator(Parameters(templates, output), std::move(faces));
    ASSERT_EQ(generator.Run().Outcome, TWebExportOutcome::Done);
    const QString page = Page(output + QStringLiteral("/fonts-e-1.html"));
    EXPECT_EQ(page.indexOf(QStringLiteral("<script")), -1) << page.toStdString();
    EXPECT_EQ(page.indexOf(QStringLiteral("<img src=x")), -1);
    EXPECT_EQ(page.indexOf(QStringLiteral("<b>")), -1);
    EXPECT_EQ(page.indexOf(QStringLiteral("javascript:")), -1);
    // Markup and quotes must come out as entities in attributes and in text alike, and the
    // vendor's script address must vanish entirely.
    EXPECT_NE(page.indexOf(QStringLiteral("title=\"Evil&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;\"")), -1);
    EXPECT_NE(page.indexOf(QStringLiteral("|&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;|&lt;b&gt;TM&lt;/b&gt; &amp; co|")), -1);
    EXPECT_NE(page.indexOf(QStringLiteral("|&lt;img src=x onerror=alert(1)&gt;|")), -1);
    // An address that is no valid URL is no link.
    EXPECT_NE(page.indexOf(QStringLiteral("|D&quot;esigner|")), -1);
    EXPECT_NE(page.indexOf(QStringLiteral(">&lt;script&gt;.ttf</span>")), -1);
    // Every attribute value is closed where the template closes it: quotes come in pairs.
    for (const QString& line : page.split(QStringLiteral("\r\n")))
        EXPECT_EQ(line.count(QLatin1Char('"')) % 2, 0) << line.toStdString();
}

TEST(ExportToWebGenerator, PagesAreRealUtf8AndTemplatesInEitherEncoding)
{
    const QString templates = MakeTemplates(QStringLiteral("tutf8"));
    // A template that is not UTF-8 is read in the system code page (1252 here): "é" as E9.
    WriteAll(templates + QStringLiteral("/mainpage.htf"), "<p>caf\xE9 {FONT_COUNT}</p>\n");
    const QString output = FreshFolder(QStringLiteral("outf8"));
    // The family holds a character above U+FFFF, whose UTF-8 form is four bytes, F0 9F 98 80.
    const QString family = QStringLiteral("Emoji ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" Sans");
    TExportToWebGenerator generator(Parameters(templates, output), Faces({family}));
    ASSERT_EQ(generator.Run().Outcome, TWebExportOutcome::Done);
    const QByteArray bytes = ReadAll(output + QStringLiteral("/fonts-e-1.html"));
    EXPECT_NE(bytes.indexOf("Emoji \xF0\x9F\x98\x80 Sans"), -1);
    EXPECT_EQ(bytes.indexOf("\xED\xA0"), -1);  // no surrogate encoded on its own
    // Any invalid UTF-8 sequence sets the decoder's error flag.
    QStringDecoder strict(QStringDecoder::Utf8);
    (void)strict.decode(bytes);
    EXPECT_FALSE(strict.hasError());
    // The E9 read from the template comes out as C3 A9, the template's LF as CR LF, and
    // {FONT_COUNT} as 1.
    EXPECT_EQ(ReadAll(output + QStringLiteral("/index.html")), QByteArray("<p>caf\xC3\xA9 1</p>\r\n"));
}

TEST(ExportToWebGenerator, ExistingFilesStayWhenOverwritingIsOff)
{
    const QString templates = MakeTemplates(QStringLiteral("tkeep"));
    const QString output = FreshFolder(QStringLiteral("okeep"));
    QDir().mkpath(output + QStringLiteral("/images/fonts"));
    WriteAll(output + QStringLiteral("/index.html"), "mine");
    WriteAll(output + QStringLiteral("/screen.css"), "my css");
    WriteAll(output + QStringLiteral("/images/fonts/arial.gif"), "my gif");
    TWebExportParameters p = Parameters(templates, output);
    // With OverwriteFiles off, the existing index, style sheet and arial.gif must stay, while the
    // second Arial still gets a new arial1.gif.
    p.OverwriteFiles = false;
    TExportToWebGenerator generator(p, Faces({QStringLiteral("Arial"), QStringLiteral("Arial")}));
    const TWebExportResult result = generator.Run();
    ASSERT_EQ(result.Outcome, TWebExportOutcome::Done);
    EXPECT_EQ(ReadAll(output + QStringLiteral("/index.html")), QByteArray("mine"));
    EXPECT_EQ(ReadAll(output + QStringLiteral("/screen.css")), QByteArray("my css"));
    EXPECT_EQ(ReadAll(output + QStringLiteral("/images/fonts/arial.gif")), QByteArray("my gif"));
    EXPECT_TRUE(QFile::exists(output + QStringLiteral("/images/fonts/arial1.gif")));
    // The counts cover only files actually written: fonts-a-1 and arial1.gif, not the kept index
    // and image.
    EXPECT_EQ(result.Pages, 1);
    EXPECT_EQ(result.Images, 1);
    // No temporary file is left behind.
    for (const QString& file : FilesBelow(output))
        EXPECT_FALSE(file.contains(QStringLiteral("/.")) || file.startsWith(QLatin1Char('.'))) << file.toStdString();
}

TEST(ExportToWebGenerator, RefusedRunsWriteNothing)
{
    const QString templates = MakeTemplates(QStringLiteral("trefuse"));
    {
        // The trailing slash still makes the output the template folder, and the message quotes
        // the folder as it was given.
        TExportToWebGenerator generator(Parameters(templates, templates + QStringLiteral("/")), Faces({QStringLiteral("A")}));
        const TWebExportResult result = generator.Run();
        EXPECT_EQ(result.Outcome, TWebExportOutcome::Refused);
        EXPECT_EQ(result.Message,
                  QStringLiteral("Template folder and Output folder point to the same folder %1/.").arg(templates));
        EXPECT_FALSE(QFile::exists(templates + QStringLiteral("/index.html")));
    }
    // Without fontpage.htf the run is refused before anything is written into the output folder.
    QFile::remove(templates + QStringLiteral("/fontpage.htf"));
    const QString output = FreshFolder(QStringLiteral("orefuse"));
    TExportToWebGenerator generator(Parameters(templates, output), Faces({QStringLiteral("A")}));
    const TWebExportResult result = generator.Run();
    EXPECT_EQ(result.Outcome, TWebExportOutcome::Refused);
    EXPECT_EQ(result.Message, QStringLiteral("Template %1/fontpage.htf not found").arg(templates));
    EXPECT_TRUE(FilesBelow(output).isEmpty());
    EXPECT_FALSE(result.OpenMainPage);
}

TEST(ExportToWebGenerator, StopAfterTheMainPageAndEmptyLists)
{
    const QString templates = MakeTemplates(QStringLiteral("tstop"));
    const QString output = FreshFolder(QStringLiteral("ostop"));
    TExportToWebGenerator generator(Parameters(templates, output), Faces({QStringLiteral("A"), QStringLiteral("B")}));
    // StopRequested turns true once index.html exists, so the run stops right after the main page
    // and the copied style sheet.
    generator.StopRequested = [&] { return QFile::exists(output + QStringLiteral("/index.html")); };
    const TWebExportResult result = generator.Run();
    EXPECT_EQ(result.Outcome, TWebExportOutcome::Stopped);
    EXPECT_FALSE(result.OpenMainPage);
    EXPECT_EQ(FilesBelow(output), QStringList({QStringLiteral("index.html"), QStringLiteral("screen.css")}));

    const QString empty = FreshFolder(QStringLiteral("oempty"));
    // With no faces the run still writes the index and style sheet and counts as Done, but
    // OpenMainPage is false.
    TExportToWebGenerator none(Parameters(templates, empty), {});
    const TWebExportResult nothing = none.Run();
    EXPECT_EQ(nothing.Outcome, TWebExportOutcome::Done);
    EXPECT_FALSE(nothing.OpenMainPage);
    EXPECT_EQ(FilesBelow(empty), QStringList({QStringLiteral("index.html"), QStringLiteral("screen.css")}));
}

TEST(ExportToWebGenerator, PreviewImagesOfRealAndUndrawableFaces)
{
    const QString templates = MakeTemplates(QStringLiteral("timages"));
    const QString output = FreshFolder(QStringLiteral("oimages"));
    TExportFaces faces;
    TFaceSpec real;
    real.Family = QStringLiteral("DejaVu Sans");
    real.File = DejaVuSans();
    faces.push_back(Face(real));
    TFaceSpec vanished;
    vanished.Family = QStringLiteral("Gone");
    vanished.File = output + QStringLiteral("/no-such-font.ttf");
    faces.push_back(Face(vanished));
    TWebExportParameters p = Parameters(templates, output);
    p.ImageWidth = 200;
    p.ImageHeight = 40;
    p.ImageForeground = qRgb(200, 0, 0);
    TExportToWebGenerator generator(p, std::move(faces));
    const TWebExportResult result = generator.Run();
    ASSERT_EQ(result.Outcome, TWebExportOutcome::Done);

    const auto gif = DecodeGif(ReadAll(output + QStringLiteral("/images/fonts/dejavu_sans.gif")));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Width, 200);
    EXPECT_EQ(gif->Height, 40);
    EXPECT_EQ(gif->Comment, "DejaVu Sans");
    // The top-left pixel is transparent background, and the palette must hold the 200,0,0
    // foreground.
    ASSERT_GE(gif->TransparentIndex, 0);
    EXPECT_EQ(gif->Pixels.front(), gif->TransparentIndex);
    // The text was drawn in the foreground colour.
    const bool hasRed = std::any_of(gif->Palette.begin(), gif->Palette.end(),
                                    [](const GifColorType& c) { return c.Red == 200 && c.Green == 0 && c.Blue == 0; });
    EXPECT_TRUE(hasRed);
    // A face whose file vanished still gets an image (its name), and the run says so.
    EXPECT_TRUE(DecodeGif(ReadAll(output + QStringLiteral("/images/fonts/gone.gif"))));
    ASSERT_EQ(result.Warnings.size(), 1);
    EXPECT_NE(result.Warnings.front().indexOf(QStringLiteral("no-such-font.ttf")), -1);
}

TEST(ExportToWebGenerator, UnwritableOutputIsReportedAndKeepsWhatWasWritten)
{
    if (!qmtest::RunsAsRoot())
        GTEST_SKIP() << "needs root for chattr +i";
    const QString templates = MakeTemplates(QStringLiteral("tfault"));
    const QString output = FreshFolder(QStringLiteral("ofault"));
    QDir().mkpath(output + QStringLiteral("/images/fonts"));
    WriteAll(output + QStringLiteral("/index.html"), "old");
    {
        // The folder is made immutable for this block. The run fails with index.html in its
        // message, and the old content stays.
        qmtest::ImmutableFolder frozen(output);
        ASSERT_TRUE(frozen.Active());
        TExportToWebGenerator generator(Parameters(templates, output), Faces({QStringLiteral("A")}));
        const TWebExportResult result = generator.Run();
        EXPECT_EQ(result.Outcome, TWebExportOutcome::Failed);
        EXPECT_NE(result.Message.indexOf(output + QStringLiteral("/index.html")), -1) << result.Message.toStdString();
        EXPECT_FALSE(result.OpenMainPage);
    }
    EXPECT_EQ(ReadAll(output + QStringLiteral("/index.html")), QByteArray("old"));

    // A full disk: the page that did not fit is reported, the pages before it stay whole.
    const QString small = FreshFolder(QStringLiteral("ofull"));
    // The tmpfs size is deliberately small: 400 families of more than 200 characters at 20 per
    // page fill it partway through the run.
    qmtest::TmpfsMount disk(small, 64);
    ASSERT_TRUE(disk.Active());
    QStringList families;
    for (int i = 0; i < 400; ++i)
        families << QStringLiteral("Font %1 ").arg(i) + QString(200, u'x');
    TWebExportParameters p = Parameters(templates, small);
    p.PageMaxNoFonts = 20;
    TExportToWebGenerator generator(p, Faces(families));
    const TWebExportResult result = generator.Run();
    EXPECT_EQ(result.Outcome, TWebExportOutcome::Failed);
    EXPECT_NE(result.Message.indexOf(QStringLiteral("No space left on device")), -1) << result.Message.toStdString();
    for (const QString& file : FilesBelow(small)) {
        // A name starting with '.' would be a temporary left behind, and every page that is there
        // must end in CR LF, that is, be whole.
        EXPECT_FALSE(QFileInfo(file).fileName().startsWith(QLatin1Char('.'))) << file.toStdString();
        if (file.endsWith(QStringLiteral(".html")))
            EXPECT_TRUE(ReadAll(small + QLatin1Char('/') + file).endsWith("\r\n")) << file.toStdString();
    }
}
